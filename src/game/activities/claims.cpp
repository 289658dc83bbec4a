/*
 * Builds the dated part of a claim key, looks keys up among those on the player's record, and
 * reads the date of the latest sign-in. EnterPeriod notes a sign-in date on the same record to
 * tell a new period from one already entered. The table of stack limits stands apart from the
 * claims.
 */
#include "game/activities/claims.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

struct StackWarning {
  std::string_view name;
  double limit;
};

constexpr StackWarning kStackWarnings[] = {{"蛋炒饭", 10000},     {"龙鳞", 3000000},     {"龙血石", 3000000},
                                           {"空冥石", 3000000},   {"青龙宝珠", 3000000}, {"白虎宝珠", 3000000},
                                           {"朱雀宝珠", 3000000}, {"玄武宝珠", 3000000}, {"玄星石", 5000000},
                                           {"极冰石胆", 800000},  {"心法直升卷", 1000}};

}  // namespace

std::string PeriodSuffix(DateTime firstDay, DateTime lastDay) {
  return Cat("_", firstDay.Format(kClaimDateFormat), lastDay.Format(kClaimDateFormat));
}

// The name put before the suffix must hold no underscore of its own, or it is cut short there. A
// key without any underscore comes back whole. The view points into the argument and must not
// outlive it.
std::string_view DisplayName(std::string_view claimKey) { return claimKey.substr(0, claimKey.find('_')); }

bool HasClaimed(const BasePlayer& player, std::string_view claimKey) { return Has(player.active, claimKey); }

std::optional<DateTime> LastSignIn(const BasePlayer& player) {
  // The sign-in count runs one ahead of the list index, so a count of 0 gives -1, which is no
  // entry.
  const int last = player.GetSignt() - 1;
  if (!HasIndex(player.log.signlist, last)) return std::nullopt;
  return DateTime::Parse(player.log.signlist[last]);
}

// Compares the last noted date with the period, both ends included. What gets noted is the
// sign-in, not the period's first day, so the sign-in passed must lie within the period; otherwise
// the next opening would count as new again and reset the rounds. An unreadable last entry is
// treated like an empty list.
bool EnterPeriod(Player& player, DateTime lastSignIn, DateTime firstDay, DateTime lastDay) {
  std::vector<std::string>& entered = player.activity.godreachSwitchList;
  if (!entered.empty()) {
    const auto latest = DateTime::Parse(entered.back());
    if (latest && *latest >= firstDay && *latest <= lastDay) return false;
  }
  entered.push_back(lastSignIn.Format(kClaimDateFormat));
  player.activity.godreachPercent = 1;
  player.activity.luckPercent = 1;
  return true;
}

double WarningLimit(std::string_view itemName) {
  const StackWarning* warning = FindIf(kStackWarnings, [&](const StackWarning& row) { return row.name == itemName; });
  return warning ? warning->limit : 0;
}

}  // namespace biluo

#include "game/core/records/base_role.h"

#include <unordered_set>

#include "engine/containers.h"
#include "engine/strings.h"

namespace biluo {
namespace {

struct StrengthTier {
  std::string_view opening, closing;
  float factor;
};

constexpr std::array<StrengthTier, 5> kStrengthTiers = {
    {{"[", "]", 1.2f}, {"【", "】", 1.5f}, {"[强", "]", 1.95f}, {"【强", "】", 2.33f}, {"[强", "]", 3.21f}}};
// The stat that a monster is strengthened in grows this many times more than its rewards.
constexpr float kStatBoost = 5;

constexpr std::array kSectElements = {"金", "木", "水", "火", "土", "全"};
constexpr int kDateLength = 10;

}  // namespace

float BaseRole::GetName(MonsterStrength tier, std::string_view statLetter) {
  if (!HasIndex(kStrengthTiers, static_cast<int>(tier))) tier = MonsterStrength::Lord;
  const StrengthTier& row = kStrengthTiers[static_cast<int>(tier)];
  nickName += Cat(row.opening, statLetter, row.closing);
  return row.factor;
}

void BaseRole::StrengthenAttack(MonsterStrength tier, bool addExp) {
  const float factor = GetName(tier, "攻");
  attack *= factor * kStatBoost;
  if (addExp) exp *= factor;
}

void BaseRole::StrengthenDefence(MonsterStrength tier, bool addExp) {
  const float factor = GetName(tier, "防");
  defence *= factor * kStatBoost;
  if (addExp) exp *= factor;
}

void BaseRole::StrengthenHp(MonsterStrength tier, bool addExp) {
  const float factor = GetName(tier, "体");
  maxHp *= factor * kStatBoost;
  hp = maxHp;
  if (addExp) exp *= factor;
}

void BaseRole::StrengthenGold(MonsterStrength tier, bool addExp) {
  const float factor = GetName(tier, "金");
  gold *= factor;
  if (addExp) exp *= factor;
}

void BaseRole::StrengthenExp(MonsterStrength tier) {
  const float factor = GetName(tier, "经");
  gold *= factor;
  exp *= factor * kStatBoost;
}

void BaseRole::GetMainAttribute() {
  if (const int sect = static_cast<int>(art); HasIndex(kSectElements, sect)) artAttribute = kSectElements[sect];
}

int BaseRole::GetSignt() const {
  std::unordered_set<std::string_view> days;
  for (const std::string& day : log.signlist) {
    if (Length(day) < kDateLength) return 1;
    days.insert(day);
  }
  return SizeOf(days);
}

DateTime BaseRole::GetSignTime() const {
  const int last = GetSignt() - 1;
  return HasIndex(log.signlist, last) ? DateTime::Parse(log.signlist[last]).value_or(DateTime()) : DateTime();
}

std::optional<DateTime> BaseRole::CreatedAt() const {
  return log.signlist.empty() ? std::nullopt : DateTime::Parse(log.signlist.front());
}

}  // namespace biluo

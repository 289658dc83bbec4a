/*
 * Turns a row of the shared account table into what a request needs: the area that keeps the
 * document, the password from the settings and the address of the endpoint. It also decides, by
 * the character's age, whether a read or a write may go ahead. The functions keep no state of
 * their own: they take the facts from the row, the edition from GameConfig and the server clock
 * from LoginRole.
 */
#include "game/world/shared_accounts.h"

#include <stdexcept>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/records/base_player.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

struct Group {
  int first, last;
};
constexpr Group kIosGroups[] = {{1, 6}};
constexpr Group kOtherGroups[] = {{1, 22}, {23, 26}, {27, 28}};

// The two entries of the shipped address list: the other editions', then iOS's.
constexpr char kBaseAddresses[] = "T12";
constexpr size_t kIosBase = 1;

}  // namespace

const SharedAccount& SharedAccountOf(AccountType type) {
  const auto* found = FindIf(kSharedAccounts, [type](const SharedAccount& account) { return account.type == type; });
  if (!found) throw std::invalid_argument(Cat("account type ", static_cast<int>(type), " holds no shared document"));
  return *found;
}

int GuildAreaGroup(int mergedArea) {
  // The explicit span gives both arms one type, since the two arrays differ in length.
  for (const Group& group : GameConfig::isIos() ? std::span<const Group>(kIosGroups) : kOtherGroups) {
    // The group's first area stands for the whole group: outside iOS, 24 gives 23, while 29 lies
    // in no group and comes back as 29.
    if (mergedArea >= group.first && mergedArea <= group.last) return group.first;
  }
  return mergedArea;
}

int DocumentArea(const SharedAccount& account, int playerArea) {
  if (account.areaRule == AreaRule::Fixed) return account.fixedArea;
  return GuildAreaGroup(MergeArea(playerArea));
}

std::optional<double> CharacterAgeHours(const BasePlayer& player) {
  const auto created = player.CreatedAt();
  if (!created) return std::nullopt;
  constexpr double kSecondsPerHour = 3600;
  return static_cast<double>((LoginRole::instance->nowtime - *created).seconds) / kSecondsPerHour;
}

bool OldEnough(const SharedAccount& account, bool writer) {
  // Returns before the creation date is looked at, so an unreadable date matters only where a gate
  // applies.
  if (account.ageHours == 0 || (writer && !account.ageGatesWriter)) return true;
  const auto age = CharacterAgeHours(CurrentBasePlayer());
  // An unreadable creation date counts as too young.
  return age && *age >= account.ageHours;
}

std::string SharedPassword(const SharedAccount& account) {
  const FixedAccount fixed{account.type, account.key};
  return CurrentSettings().Get(fixed.PasswordSetting());
}

std::string SharedAddress(const SharedAccount& account, const std::string& url) {
  // A backend named in the settings serves every edition alike, at an address that is not the iOS base.
  if (!account.crossPlatform || !GameConfig::isIos()) return url;
  const auto bases = Split(LoadText(kBaseAddresses), "^");
  const std::string iosBase = EncryptionCode::DecompressString(bases.at(kIosBase));
  const std::string otherBase = EncryptionCode::DecompressString(bases.at(0));
  return url.starts_with(iosBase) ? otherBase + url.substr(iosBase.size()) : url;
}

}  // namespace biluo

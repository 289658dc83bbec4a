// The fixed accounts of the backend whose first save field holds a document that many players share, and the facts
// of each: where its document lives, how it is read and written, and what a failure says. The cycle over them is in
// world/shared_document.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/accounts.h"

namespace biluo {

struct BasePlayer;

// Which area's copy of the account holds the document.
enum class AreaRule {
  Fixed,       // one document for all areas
  GuildGroup,  // one for each guild area group
};

enum class ReadBy {
  GetRole,  // with the player's own token
  Login,    // with the account's password
};

// What the writer sends. Every writer logs in first and so holds the fresh server copy.
enum class WriteFrom {
  ServerCopy,   // the server copy with the feature's change
  LocalCopy,    // the copy that the feature holds
  GuildLevels,  // the local copy, once its guild level agrees with the server copy's
};

// The digits after "账号异常" and "-账号数据错误".
struct SiteNumbers {
  std::optional<int> shortReply;  // none: a short reply ends the sequence silently
  int noDocument;
};

struct SharedAccount {
  AccountType type;
  std::string_view key;  // the backend account's name
  AreaRule areaRule;
  int fixedArea;       // where the rule is Fixed
  bool crossPlatform;  // one document for every edition, reached at the other editions' address even from iOS
  ReadBy readBy;
  WriteFrom writeFrom;   // what its feature's change does; the cycle itself always changes the server copy
  const char* rollCode;  // the three letters of an update the backend refused
  int ageHours;          // the character's least age in hours; 0 for none
  bool ageGatesWriter;   // the age gate holds for writers too, not only readers
  bool pauses;           // waits a moment before its first request
  SiteNumbers reader, writer;
  // Shown for a packed document that is not the feature's record; when null, the tip of a missing document.
  const char* damagedText = nullptr;
};

// The enumerators are spelt short inside the table only.
namespace rows {
using enum AreaRule;
using enum ReadBy;
using enum WriteFrom;

// clang-format off
inline constexpr std::array kSharedAccounts = {
    //            type                      key                area rule   area  cross  read     write        roll   age  writer pauses reader sites          writer sites
    SharedAccount{AccountType::Guild,       "GangAccount2",    GuildGroup, 0,    false, GetRole, GuildLevels, "AAA", 168, false, true,  {std::nullopt, 6},    {8, 8},
                  "帮派数据错误，请重新登陆"},
    SharedAccount{AccountType::WorldBoss,   "OVERLOAD2",       Fixed,      0,    false, GetRole, LocalCopy,   "BBB", 168, false, true,  {7, 7},              {9, 9}},
    SharedAccount{AccountType::CityBoss,    "84062731X1City2", Fixed,      1,    false, GetRole, LocalCopy,   "CCC", 120, true,  false, {7, 7},              {9, 9}},
    SharedAccount{AccountType::TeamBoss,    "47203958X260813", Fixed,      1,    false, GetRole, LocalCopy,   "DDD", 120, true,  false, {7, 1117},           {9, 9}},
    SharedAccount{AccountType::DeifyRank,   "DeifyRank",       Fixed,      7,    true,  Login,   ServerCopy,  "CCC", 0,   false, true,  {7, 7},              {9, 9}},
    SharedAccount{AccountType::Broadcast,   "SuoNa",           Fixed,      7,    true,  Login,   ServerCopy,  "CCC", 0,   false, true,  {7, 7},              {9, 9}},
    SharedAccount{AccountType::TeamDungeon, "TEAMCOPY",        Fixed,      3,    true,  Login,   ServerCopy,  "CCC", 0,   false, true,  {7112, 711},         {9, 9}},
    // Its result upload sends the local copy after testing the server copy: a change that checks and replaces.
    SharedAccount{AccountType::GuildMelee,  "SanGUO",          Fixed,      7,    true,  Login,   ServerCopy,  "CCC", 0,   false, true,  {7, 7},              {9, 9}},
};
// clang-format on

}  // namespace rows
using rows::kSharedAccounts;

// The keys are the backend's own names for these accounts.
constexpr bool KeysMatchTheBackend() {
  for (const SharedAccount& shared : kSharedAccounts) {
    bool found = false;
    for (const FixedAccount& fixed : kFixedAccounts) {
      found = found || (fixed.type == shared.type && fixed.name == shared.key);
    }
    if (!found) return false;
  }
  return true;
}
static_assert(KeysMatchTheBackend());

// The row of that type; throws for a type that has none.
const SharedAccount& SharedAccountOf(AccountType type);

// Areas merged for the guild: outside the iOS edition, 1 to 22 are one group, 23 to 26 another and 27 and 28 a
// third; on iOS 1 to 6 are one. Every other area is a group of its own. Takes an area already merged.
int GuildAreaGroup(int mergedArea);

// The area of the account's document. A reader starts from the login's area, a writer from the player's `server`;
// both hold the same number.
int DocumentArea(const SharedAccount& account, int playerArea);

// Hours from the character's creation (the first sign-in) to the server clock; none when that date is unreadable.
std::optional<double> CharacterAgeHours(const BasePlayer& player);
// Whether the account's age gate lets the current player through, as a reader or a writer. Shows nothing.
bool OldEnough(const SharedAccount& account, bool writer);

// The account's password, a setting of the installation.
std::string SharedPassword(const SharedAccount& account);

// The address of an endpoint for this account: a cross-platform account is reached at the other editions' base,
// even from iOS.
std::string SharedAddress(const SharedAccount& account, const std::string& url);

}  // namespace biluo

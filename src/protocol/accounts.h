// What the game and the backend agree on besides the records: fixed accounts, areas and a few texts.
#pragma once

#include <string>
#include <string_view>

namespace biluo {

// Whose record an update writes.
enum class AccountType {
  Player = 0,
  PlayerRank = 2,
  Notice = 4,
  Guild = 5,
  WorldBoss = 6,
  CityBoss = 7,
  TeamBoss = 8,
  DeifyRank = 9,
  Broadcast = 10,
  TeamDungeon = 11,
  GuildMelee = 12,
};

// An account that belongs to no player and holds one document in each area where it has one.
struct FixedAccount {
  AccountType type;
  std::string_view name;

  // The key of its password in a settings file.
  std::string PasswordSetting() const { return "password." + std::string(name); }
};

inline constexpr char kNoticeAccount[] = "NoticeAccount";

inline constexpr FixedAccount kFixedAccounts[] = {
    {AccountType::Notice, kNoticeAccount},      {AccountType::Guild, "GangAccount2"},
    {AccountType::WorldBoss, "OVERLOAD2"},      {AccountType::CityBoss, "84062731X1City2"},
    {AccountType::TeamBoss, "47203958X260813"}, {AccountType::DeifyRank, "DeifyRank"},
    {AccountType::Broadcast, "SuoNa"},          {AccountType::TeamDungeon, "TEAMCOPY"},
    {AccountType::GuildMelee, "SanGUO"}};

constexpr bool IsFixedAccount(std::string_view name) {
  for (const FixedAccount& account : kFixedAccounts) {
    if (account.name == name) return true;
  }
  return false;
}

inline constexpr int kTestArea = 0;
// Its notice names the highest open area.
inline constexpr int kFirstArea = 1;

// Outside the iOS edition area 4 shares the notice and the rank lists of area 3.
constexpr int MergedArea(int area) { return area == 4 ? 3 : area; }

inline constexpr int kSuccess = 200;
inline constexpr char kSuccessText[] = "200";
// The code of a shared write over a version that another write has replaced: read again and write anew.
inline constexpr char kStaleCopyText[] = "412";

// The game looks for these inside a refusal's message.
inline constexpr char kWrongPassword[] = "账号或密码错误";
inline constexpr char kUnknownAccount[] = "服务器查询异常";
inline constexpr char kDuplicateAccount[] = "账号重复";
inline constexpr char kTokenRefused[] = "token";

}  // namespace biluo

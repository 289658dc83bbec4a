#include "backend/seeds.h"

#include "backend/secrets.h"
#include "engine/containers.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/version.h"

namespace biluo {
namespace {

struct SharedSeed {
  std::string_view account;
  int area;
  std::string json;
};

// Shared by every area and every edition.
constexpr int kEveryonesArea = 7;
constexpr int kTeamLobbyArea = 3;
constexpr int kTeamBossArea = 1;

// The first contents of the shared documents that the players of an area use: a row for each, such as
// {"OVERLOAD2", 0, R"({"hp":1e9})"}. A row that several areas name is seeded once. The game never creates a
// document, so a feature adds its row before it reads one.
// The areas that share a guild, as the game groups them: on iOS 1 to 6, elsewhere 1 to 22 (area 4 counting as 3), 23
// to 26 and 27 to 28. A backend serves one edition and does not know which, so an area seeds the group of each.
std::vector<int> GuildGroupsOf(int area) {
  const auto group = [](int merged, int last, std::initializer_list<std::pair<int, int>> groups) {
    for (const auto& [first, end] : groups) {
      if (merged >= first && merged <= end) return first;
    }
    return merged >= 1 && merged <= last ? 1 : merged;
  };
  const int elsewhere = group(MergedArea(area), 22, {{23, 26}, {27, 28}});
  const int onIos = group(area, 6, {});
  return elsewhere == onIos ? std::vector{elsewhere} : std::vector{elsewhere, onIos};
}

// A guild of our own for each group, its id ten characters long as a member's record expects.
constexpr std::string_view kGuildNames[] = {"青云帮", "落星阁", "沧澜宗", "听雨楼",
                                            "玄霄门", "赤霞庄", "碧水盟", "紫竹林"};
constexpr int kGuildIcons = 8;  // icon/Gang/1 to 8

// A guild starts with no boss under way, so that its master can open the first.
std::string GuildSeed(int group) {
  const int index = (((group - 1) % kGuildIcons) + kGuildIcons) % kGuildIcons;
  return Cat(R"({"gangNickname":")", kGuildNames[index], R"(","gangIcon":")", index + 1, R"(","gangId":"GANG)",
             PadLeft(Cat(group < 0 ? -group : group), 6, '0'), R"(","mIndex":0})");
}

std::vector<SharedSeed> SharedSeeds(int area) {
  std::vector<SharedSeed> seeds = {
      // The maintenance switch off, and no patrons.
      {"SuoNa", kEveryonesArea,
       R"({"prefix":"冠名大佬","suffix":"已上线","error":false,"effectiveTime":"2022-9-3-18-19-39",)"
       R"("numberlist":[],"radioID":""})"},
      {"DeifyRank", kEveryonesArea, R"({"numberlist":[]})"},
      // The dusk boss of the edition, closed: the first Tuesday or Saturday opens generation 11. Its hit points
      // are 70e20, a fighter waits six hours between attacks and fights 60 rounds a cycle.
      {"OVERLOAD2", 0,
       R"({"gangNumberList":[],"copyLV":10,"mIndex":1,"numberOfWIN":[],"resetcd":21600,"limitAttack":60,)"
       R"("maxhp":70,"sw":false,"output":false,"reset":1,"lw":"","timer":[]})"},
      // The city boss of every area, at 5000e18 hit points; `lv` picks the boss that its ranking names.
      {"84062731X1City2", 1, R"({"numberlist":[],"lv":1,"cHp":1,"winNum":[],"maxHp":5000,"error":false,"timer":[]})"},
      // The team boss, with no room.
      {"47203958X260813", kTeamBossArea, R"({"boss":[]})"},
      // The guild free-for-all, before its first battle.
      {"SanGUO", kEveryonesArea,
       R"({"first":[],"second":[],"third":[],"zha":{"numberlist":[],"sortType":"rand"},)"
       R"("yun":{"numberlist":[],"sortType":"rand"},"tang":{"numberlist":[],"sortType":"rand"},"error":false,"num":-1,)"
       R"("FirstStr":[],"SecondStr":[],"ThirdStr":[],"alreadyReset":false,"round":0,"pk":""})"},
      // The team-dungeon lobby, with no team.
      {"TEAMCOPY", kTeamLobbyArea, R"({"copyIndex":0,"error":false,"Eexit":false,"Etransfer":false,"teamList":[]})"},
  };
  for (const int group : GuildGroupsOf(area)) seeds.push_back({"GangAccount2", group, GuildSeed(group)});
  return seeds;
}

void WriteSettings(const std::filesystem::path& file, const std::map<std::string, std::string>& values) {
  WriteFile(file, KeyValuesText(values) + "\n", {.ownerOnly = true});
}

// The files are written before the hashes are committed, so no account ever has a password that nobody knows. A
// password that the operator's settings already hold is taken as it is; the others are drawn at random.
void SeedPasswords(Store& store, const std::filesystem::path& dataFolder, bool drawAnew = false) {
  const auto lacksPassword = [&store, drawAnew](const FixedAccount& account) {
    return drawAnew || !store.SecretHash(account.name);
  };
  if (!FindIf(kFixedAccounts, lacksPassword)) return;

  auto forOperator = ParseKeyValues(ReadFile(dataFolder / kOperatorSettingsFile).value_or("{}"));
  auto forClients = ParseKeyValues(ReadFile(dataFolder / kClientSettingsFile).value_or("{}"));
  for (const FixedAccount& account : kFixedAccounts) {
    if (!lacksPassword(account)) continue;
    const auto chosen = forOperator.find(account.PasswordSetting());
    const std::string password =
        !drawAnew && chosen != forOperator.end() && !chosen->second.empty() ? chosen->second : RandomSecret();
    store.SetSecretHash(account.name, HashPassword(password, HashCost::Least));
    forOperator[account.PasswordSetting()] = password;
    // Whoever can write the notice can shut every player out.
    if (account.type != AccountType::Notice) forClients[account.PasswordSetting()] = password;
  }
  WriteSettings(dataFolder / kOperatorSettingsFile, forOperator);
  WriteSettings(dataFolder / kClientSettingsFile, forClients);
}

// A player who updates the game must not be stopped by the version that their own backend was seeded with.
// A version that an operator has chosen stays.
void FollowAppVersion(Store& store) {
  const auto seeded = store.SeededVersion();
  if (seeded == kAppVersion) return;
  for (int area = kTestArea, highest = HighestArea(store); area <= highest; ++area) {
    auto notice = ReadNoticeToChange(store, area);
    if (!notice || notice->latestVersion != seeded) continue;
    notice->latestVersion = kAppVersion;
    WriteNotice(store, area, *notice);
  }
  store.SetSeededVersion(kAppVersion);
}

}  // namespace

void ReseedPasswords(Store& store, const std::filesystem::path& dataFolder) { SeedPasswords(store, dataFolder, true); }

NoticeDraft WelcomeNotice() {
  NoticeDraft notice{.blocks = {"<color=orange><b>道友，欢迎来到碧落大陆</b></color>\n"
                                "星澜初起，仙途方开。愿你自一柄凡剑起步，终有一日踏碎虚空。\n\n",
                                "<color=orange><b>初入仙途</b></color>\n"
                                "· 选好关卡即可自动战斗，经验、金币与装备源源不断。\n"
                                "· 常看背包，换上更好的装备；打不过时，先提升心法。\n"
                                "· 每日签到领取奖励，副本次数也在签到时重置。\n"
                                "· 离线也有收益，最多累计一天。\n\n",
                                "<color=orange><b>关于存档</b></color>\n"
                                "· 进度随时自动保存在本机。\n"
                                "· 50级起可在设置中上传云存档。\n\n",
                                "祝道友仙运昌隆！"},
                     .latestVersion = kAppVersion,
                     .guildFightTime = "2020-1-1-0-0-0"};
  // A new world's hall of fame honours the legends of its founding; the operator replaces them with players.
  notice.hallOfFame = {
      "剑尊-剑心通明，万法不侵-凌虚子-0-", "丹圣-九转炉火，终成一丹-云丹阳-0-", "阵皇-方寸之间，自有乾坤-司徒衍-0-",
      "器宗-千锤百炼，器成通灵-韩铸山-0-", "符仙-一笔落下，风雷相随-符青崖-0-", "刀魁-一刀既出，再无回头-狂澜客-0-",
      "琴仙-弦上清音，可解心魔-苏云裳-0-", "医圣-草木有灵，仁心为先-顾济川-0-", "棋圣-一子落定，满盘皆活-谢知白-0-",
      "隐侠-来去无踪，只留清风-无名氏-0-", "天骄-少年登顶，不问来路-楚飞扬-0-", "苦修-闭关百日，一念通天-石不语-0-",
      "游侠-天涯为家，仗剑而行-陆行舟-0-", "书生-读尽万卷，亦可入道-温如玉-0-", "酒仙-一壶浊酒，醉看星河-醉千秋-0-",
      "商贾-散财结缘，福报自来-钱满堂-0-", "猎手-箭无虚发，百兽避行-燕归来-0-", "渔隐-垂钓云海，不问输赢-柳千帆-0-",
      "樵夫-砍柴担水，皆是修行-伐木丁-0-", "守关人-关门一守，三十春秋-铁牛-0-"};
  return notice;
}

int HighestArea(Store& store) {
  const auto notice = ReadNotice(store, kFirstArea);
  return notice ? notice->highestArea : kFirstArea;
}

void SeedArea(Store& store, int area) {
  if (!store.ReadDocument(kNoticeAccount, area)) WriteNotice(store, area, WelcomeNotice());
  for (const SharedSeed& seed : SharedSeeds(area)) {
    if (store.ReadDocument(seed.account, seed.area)) continue;
    store.WriteDocument(seed.account, seed.area, {.playerData1 = EncryptionCode::CompressString(seed.json)});
  }
}

void Seed(Store& store, const std::filesystem::path& dataFolder) {
  store.InTransactionAlone([&] {
    SeedPasswords(store, dataFolder);
    FollowAppVersion(store);
    for (int area = kTestArea, highest = HighestArea(store); area <= highest; ++area) SeedArea(store, area);
  });
}

}  // namespace biluo

// The team boss: a captain opens a room against a boss of one of ten difficulties, the members fight it once each,
// and the room keeps the boss's remaining share. Every room of every player is in the shared document of the account
// "47203958X260813"; each fight is computed here and only its result is written.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/bosses/fight_log.h"
#include "game/core/refusal.h"
#include "game/items/trade.h"
#include "protocol/documents.h"

namespace biluo {

struct BasePlayer;

struct TeamBossDifficulty {
  std::string_view label;
  int teamSize;
  float maxHp;
  std::array<int, 4> rewards;  // of kTeamBossRewardItems
};

// clang-format off
inline constexpr std::array<TeamBossDifficulty, 10> kTeamBossDifficulties = {{
    {"<color=#808a87>10级 <月色森林>破颅者の马加</color>",   6,   kTeamBossHitPoints[0], {10, 300, 20, 1}},
    {"<color=#808a87>20级 <冰雪神殿>黑翼吞噬者の血吼</color>", 12,  kTeamBossHitPoints[1], {13, 330, 25, 1}},
    {"<color=#808a87>30级 <暮色峡谷>日落镰刀の羽月</color>",   24,  kTeamBossHitPoints[2], {16, 360, 30, 1}},
    {"<color=#1e90ff>40级 <逆风平原>暮色游侠の奥丹</color>",   48,  kTeamBossHitPoints[3], {19, 390, 35, 1}},
    {"<color=#1e90ff>50级 <龙牙部落>逐风者の卡伦</color>",     60,  kTeamBossHitPoints[4], {22, 420, 40, 2}},
    {"<color=#1e90ff>60级 <熔火天坑>冰霜之翼の龙骨</color>",   72,  kTeamBossHitPoints[5], {27, 470, 47, 2}},
    {"<color=#ff00ff>70级 <水晶溪谷>死灵骑士の血刃</color>",   100, kTeamBossHitPoints[6], {32, 520, 54, 2}},
    {"<color=#FF6103>80级 <葬神沙漠>冰霜战歌の达尔</color>",   180, kTeamBossHitPoints[7], {37, 570, 61, 2}},
    {"<color=#ff0000>90级 <离火沙漠>霜之剑刃の安妮</color>",   240, kTeamBossHitPoints[8], {42, 620, 68, 3}},
    {"<color=#ee0099>100级 <暴戾军团>毁灭深渊の明宇</color>", 300, kTeamBossHitPoints[9], {50, 670, 80, 3}},
}};
// clang-format on
static_assert(kTeamBossDifficulties.size() == kTeamBossDifficultyCount);
inline constexpr std::array<std::string_view, 4> kTeamBossRewardItems = {"神器の碎片", "vip积分卡", "青椒肉丝",
                                                                         "神壕礼包"};

inline constexpr int kTeamBossLevel = 255;       // to read or write the document
inline constexpr int kTeamBossFightLevel = 261;  // to fight
inline constexpr int kTeamBossSignIns = 17;
inline constexpr float kTeamBossCreatePower = 1e12f;
inline constexpr int kTeamBossRooms = 30;  // slots of the list
inline constexpr int kRoomHours = 24;
inline constexpr int kRoomGoneHours = 25;  // whole hours after which nobody joins, and the writer drops the room
inline constexpr char kNoMembership[] = "1";

// A new room of that difficulty, led by the current player, created now.
BOSSItem NewRoom(int difficulty, DateTime now);
// The room of that captain, first in the list.
BOSSItem* RoomOf(TeamBoss& document, const std::string& captainId);
const BOSSItem* RoomOf(const TeamBoss& document, const std::string& captainId);
// Puts a new room in place of the captain's earlier one, or at the end.
BOSSItem& PlaceRoom(TeamBoss& document, BOSSItem room);
// Drops the rooms that nobody may join any more, before a write: a list that only grew would show its first 30 rooms
// for ever, and every newer room to nobody.
void DropGoneRooms(TeamBoss& document, DateTime now);

// Hours from the room's creation to the clock, with fractions; none for a room never created.
std::optional<double> RoomAgeHours(const BOSSItem& room, DateTime now);
// The list slot's text.
std::string RoomSlotText(const BOSSItem& room, DateTime now);
// The name of the room's difficulty, from the game's own table; a name that the document alone knows, as it stands.
std::string DifficultyLabel(const BOSSItem& room);
std::string RoomProgressText(const BOSSItem& room);

// One fight against the room's boss, computed at once: its log (line 0 is the encounter, then the attacks with the
// hit points of the side each struck), and the boss as the fight window shows it.
struct TeamBossFight {
  FightLog log;
  Monster boss;             // its name, level and maximum
  float bossHpAtStart = 0;  // the room's share of the maximum before this fight
  float mHit = 0;           // the player's damage
  bool killed = false;
};
// Fights the room as it stands, then books the fight in it (BookRoomFight); the caller adds the player's line.
TeamBossFight FightRoom(BasePlayer& player, BOSSItem& room);
// Books a fight of `hit` in the room, before its line is added: the share left after it and every fight recorded
// before, and the killer ("<player id>+<power>", empty when the boss lived). The fight books it on the copy it read;
// a write books it again on the fresh copy.
void BookRoomFight(BOSSItem& room, float hit, const std::string& killer);

// The reward of a cleared room, when the player collects it.
Trade RoomReward(const BOSSItem& room);

}  // namespace biluo

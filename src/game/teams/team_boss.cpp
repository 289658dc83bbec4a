/*
 * Keeps team rooms, each with a boss whose remaining health is stored as a share of its maximum,
 * and computes a player's whole fight against it at once. Rooms are found by their captain's id,
 * and a room's difficulty number leads to the table with the boss's hit points and rewards.
 * FightRoom turns the share into hit points, plays the rounds into a log and hands the total
 * damage to BookRoomFight, which lowers the share. A difficulty number outside the table is
 * tolerated when a room is read: the boss then has 0 hit points and the reward is empty.
 */
#include "game/teams/team_boss.h"

#include <algorithm>

#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

// Creation times are kept to the minute, so a room's age can be up to a minute too high.
constexpr char kTimePattern[] = "yyyy-MM-dd HH:mm";
// The closing line of an undecided fight names 30 rounds in its text and has to change with this.
constexpr int kMostRounds = 30;
constexpr float kFewestBlow = 0.0001f, kMostBlow = 0.045f;  // of the player's hit points

template <class Document>
auto* FindRoom(Document& document, const std::string& captainId) {
  // The pointer leads into the document's list, so adding or erasing rooms can make it invalid.
  const auto found = std::ranges::find(document.boss, captainId, [](const BOSSItem& room) { return room.captain.id; });
  using Room = std::remove_reference_t<decltype(*found)>;
  // The cast gives both branches one type, const or not as the document is.
  return found == document.boss.end() ? static_cast<Room*>(nullptr) : &*found;
}

const TeamBossDifficulty* DifficultyOf(const BOSSItem& room) {
  if (room.id < 0 || room.id >= static_cast<int>(kTeamBossDifficulties.size())) return nullptr;
  return &kTeamBossDifficulties[room.id];
}

}  // namespace

// The share starts at 1, a full boss. The label is copied into the room as well, for
// DifficultyLabel to fall back on. Half the team size is the minimum: 6 gives 3.
BOSSItem NewRoom(int difficulty, DateTime now) {
  const BasePlayer& player = CurrentBasePlayer();
  // Throws std::out_of_range for a number outside the table.
  const TeamBossDifficulty& chosen = kTeamBossDifficulties.at(difficulty);
  return {.nickname = std::string(chosen.label),
          .mIndex = 1,
          .id = difficulty,
          .title = Cat(player.nickName, "的队伍"),
          .maxPeople = chosen.teamSize,
          .minPeople = chosen.teamSize / 2,
          .lsp = {},
          .captain = {.id = player.id,
                      .masterNick = player.nickName,
                      .ce = player.ce,
                      .area = LoginRole::instance->pdd.areaId},
          .cTime = now.Format(kTimePattern)};
}

BOSSItem* RoomOf(TeamBoss& document, const std::string& captainId) { return FindRoom(document, captainId); }
const BOSSItem* RoomOf(const TeamBoss& document, const std::string& captainId) { return FindRoom(document, captainId); }

// Keeps a captain to one room; the earlier room's recorded hits and share go with it. The
// reference lasts until the list changes.
BOSSItem& PlaceRoom(TeamBoss& document, BOSSItem room) {
  if (BOSSItem* earlier = RoomOf(document, room.captain.id)) return *earlier = std::move(room);
  return document.boss.emplace_back(std::move(room));
}

void DropGoneRooms(TeamBoss& document, DateTime now) {
  std::erase_if(document.boss, [now](const BOSSItem& room) {
    const auto age = RoomAgeHours(room, now);
    // Cutting off the fraction counts whole hours: 24.9 stays and 25.0 goes. A room whose time
    // cannot be read has no age and is kept.
    return age && static_cast<int64_t>(*age) >= kRoomGoneHours;
  });
}

std::optional<double> RoomAgeHours(const BOSSItem& room, DateTime now) {
  const auto created = DateTime::Parse(room.cTime);
  if (!created) return std::nullopt;
  return static_cast<double>((now - *created).seconds) / 3600;
}

std::string RoomSlotText(const BOSSItem& room, DateTime now) {
  // A room without a readable time counts as 25 hours old, which leaves -1 and shows it as failed.
  // At exactly 24 hours it still shows 0.00 left.
  const double left = kRoomHours - RoomAgeHours(room, now).value_or(kRoomHours + 1);
  const std::string time = left < 0 ? "任务失败" : Cat("剩余", Fixed(left, 2), "小时");
  return Cat("<color=#FF5300>", Literal(room.title), " ", ToPercent(room.mIndex), "</color>\n<size=25>", time, "  ",
             room.lsp.size(), "/", room.maxPeople, "</size>");
}

// The table's label brings its own colour tags and is used as it is; the name from the document
// goes through Literal.
std::string DifficultyLabel(const BOSSItem& room) {
  const TeamBossDifficulty* difficulty = DifficultyOf(room);
  return difficulty ? std::string(difficulty->label) : Literal(room.nickname);
}

std::string RoomProgressText(const BOSSItem& room) {
  return Cat("当前所属队伍\n<color=red>", Literal(room.title), "</color>\n", DifficultyLabel(room), "\n副本进度为 ",
             ToPercent(room.mIndex));
}

// Must run before the player's own hit joins the room's list, or that hit would be taken off
// twice.
void BookRoomFight(BOSSItem& room, float hit, const std::string& killer) {
  const TeamBossDifficulty* difficulty = DifficultyOf(room);
  const float bossMaxHp = difficulty ? difficulty->maxHp : 0;
  // Every fight recorded before this one is taken off again, as the room has always counted it.
  float earlier = 0;
  for (const PlayerHit& each : room.lsp) earlier += each.hit;
  // With a maximum of 1000, a share of 0.9, an earlier hit of 100 and a new one of 50, this gives
  // 900 - 50 - 100 = 750, a share of 0.75. The result is not held at 0, so a share can become
  // negative.
  const float bossHp = bossMaxHp * room.mIndex - hit - earlier;
  room.mIndex = bossMaxHp > 0 ? bossHp / bossMaxHp : 0;
  if (!killer.empty()) room.kill = killer;
}

// Changes both arguments: the player keeps the hit points left at the end, and the room gets its
// new share.
TeamBossFight FightRoom(BasePlayer& player, BOSSItem& room) {
  TeamBossFight fight;
  const TeamBossDifficulty* difficulty = DifficultyOf(room);
  const std::string name = DifficultyLabel(room);
  const float bossMaxHp = difficulty ? difficulty->maxHp : 0;
  fight.boss = BossOnView(name, static_cast<float>(room.id * 1000 + 1000), bossMaxHp);
  float bossHp = fight.bossHpAtStart = bossMaxHp * room.mIndex;
  player.hp = player.maxHp;
  fight.log.Add(Cat("你遇到了Lv.", NumberText(fight.boss.level), " ", name));

  for (int round = 1;; ++round) {
    const float roll = RandomFloat(0.9f, 1.1f);
    // critTime counts in thousandths: attack 1000, critTime 2000 and finalHit 1.5 make 3000, which
    // the roll spreads from 2700 to 3300.
    const float blow = roll * ((player.attack * (player.critTime * 0.001f)) * player.finalHit);
    bossHp -= blow;
    fight.mHit += blow;
    fight.log.AddAttack(Cat("[", round, "]你使出<color=green>基本剑术</color>对怪物造成<color=green>",
                            ConvertNum2(blow), "</color>点伤害"),
                        Side::Enemy, bossHp);
    // Tested before the boss strikes, so a beaten boss does not hit back. The last blow counts in
    // full, even beyond what the boss had left.
    if (bossHp <= 0) {
      fight.killed = true;
      break;
    }
    const float struck = RandomFloat(kFewestBlow, kMostBlow) * player.maxHp;
    player.hp -= struck;
    fight.log.AddAttack(Cat("[", round, "]怪物使出<color=blue>普通攻击</color>对你造成<color=blue>",
                            ConvertNum2(struck), "</color>点伤害"),
                        Side::Player, player.hp);
    if (player.hp <= 0) {
      fight.log.Add(Cat("你被<color=red>", name, "</color>击败"));
      break;
    }
    if (round == kMostRounds) {
      fight.log.Add(Cat("<color=red>", name, "</color>说:来啊！再与我战30回合！"));
      break;
    }
  }

  BookRoomFight(room, fight.mHit, fight.killed ? Cat(player.id, "+", NumberText(player.ce)) : "");
  // A share of the boss's full hit points, not of what was left at the start; an unknown
  // difficulty has none and shows 0.
  const float share = bossMaxHp > 0 ? fight.mHit / bossMaxHp * 100 : 0;
  fight.log.Add(Cat(fight.killed ? "你赢了这场战斗" : "", "\n\n本次累计输出: ", ConvertNum2(fight.mHit),
                    "占boss总血量的", Fixed(share, 4), "%"));
  return fight;
}

// Does not look at whether the boss is dead; that is for the caller to establish. Items and
// amounts are paired by position, so both tables must keep the same order.
Trade RoomReward(const BOSSItem& room) {
  Trade reward;
  const TeamBossDifficulty* difficulty = DifficultyOf(room);
  if (!difficulty) return reward;
  for (size_t item = 0; item < kTeamBossRewardItems.size(); ++item) {
    reward.get.emplace_back(kTeamBossRewardItems[item], difficulty->rewards[item]);
  }
  return reward;
}

}  // namespace biluo

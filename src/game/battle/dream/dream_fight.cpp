/*
 * Works out a whole dream fight in one call and returns its log for the caller to play back. The
 * player and the monster strike in turn until one falls or the rounds run out. A win goes through
 * PayWin, which moves the realm's floor and pays before the function returns, so the replay has no
 * part in the result. The game is saved after a loss as well.
 */
#include "game/battle/dream/dream_fight.h"

#include <algorithm>

#include "engine/strings.h"
#include "game/battle/dream/dream_realms.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kMonsterBlowShare = 0.05f;
constexpr int kRewardReason = 1;

struct FloorStep {
  int floors;
  int64_t pork;  // 青椒肉丝 paid
};
// The bounds belong to the lower step: floor 1000 still moves by 5, floor 1001 by 100, floor 10000
// by 100 and floor 10001 by 501.
FloorStep StepFrom(int floor) {
  if (floor > 10'000) return {501, 1002};
  if (floor > 1000) return {100, 200};
  return {5, 10};
}

void PayWin(Player& player, const Monster& monster, FightLog& log) {
  const DreamRealm* realm = FindDreamRealm(monster.type);
  int64_t pork = 0;
  int reached = 0;
  if (realm != nullptr) {
    int& current = player.log.*realm->current;
    int& best = player.log.*realm->best;
    const FloorStep step = StepFrom(current);
    current = SaturatingAdd(current, step.floors);
    // The current floor is the next one to fight, so the best stays one behind it: a win on floor
    // 1 moves current to 6 and a lower best to 5.
    if (best < current) best = current - 1;
    pork = step.pork;
    reached = current;
  }
  const std::string name = realm ? std::string(realm->name) : "";
  const std::string experience = Cat("成功挑战<color=blue>", name, "幻境", reached, "层</color>获得经验+",
                                     ConvertNum2(monster.exp * player.speExp));
  const std::string gold = Cat("成功挑战<color=blue>", name, "幻境", reached, "层</color>获得金币+",
                               ConvertNum2(monster.gold * player.speGold));
  log.Add(experience);
  log.Add(gold);
  player.AddGold(monster.gold, kRewardReason);
  player.AddExp(monster.exp, kRewardReason);
  ShowRollTip(experience);
  ShowRollTip(gold);
  // When the bag does not take the pork, only its tip and log line are left out; the floors, gold
  // and experience stay.
  if (pork > 0 && Bag().Grant("青椒肉丝", pork)) {
    const std::string paid = Cat("获得", ColoredName("青椒肉丝"), "*", pork);
    ShowRollTip(paid);
    log.Add(paid);
  }
  log.Add("你赢了这场战斗，签到后可以进行扫荡");
}

}  // namespace

DreamFightResult FightDreamFloor(Player& player, const Monster& monster) {
  DreamFightResult result;
  FightLog& log = result.log;
  log.Add(Cat("你遇到了Lv.", monster.level, " ", monster.nickName));
  float playerHp = player.maxHp, monsterHp = monster.maxHp;
  for (int round = 1;; ++round) {
    // Attack 120 against defence 100 with finalHit 1.5 deals 30. The minimum of 1 keeps a blow
    // from healing when the defence is higher.
    const float dealt = std::max((player.attack - monster.defence) * player.finalHit, 1.0f);
    monsterHp -= dealt;
    log.AddAttack(Cat("[", round, "]你使出<color=green>基本剑术</color>对怪物造成<color=green>", ConvertNum2(dealt),
                      "</color>点伤害"),
                  Side::Enemy, monsterHp);
    // Tested before the monster strikes, so a beaten monster does not hit back in that round.
    if (monsterHp <= 0) {
      result.won = true;
      break;
    }
    const float taken = std::max((monster.attack - player.defence) * kMonsterBlowShare, 1.0f);
    playerHp -= taken;
    log.AddAttack(Cat("[", round, "]怪物使出<color=blue>普通攻击</color>对你造成<color=blue>", ConvertNum2(taken),
                      "</color>点伤害"),
                  Side::Player, playerHp);
    if (playerHp <= 0) {
      log.Add(Cat("你被<color=red>", monster.nickName, "</color>击败"));
      break;
    }
    // With HJRound at 3 the third round is the last, as 3 + 1 > 3. The test follows the blows, so
    // one round is fought even when HJRound is 0. Running out of rounds counts as a loss.
    if (round + 1 > player.mo.HJRound) {
      log.Add(Cat("<color=red>", monster.nickName, "</color>说:跟你打太无聊啦"));
      break;
    }
  }
  if (result.won) PayWin(player, monster, log);
  SaveGame();
  return result;
}

}  // namespace biluo

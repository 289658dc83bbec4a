/*
 * Builds a small game for battle tests and drives it through the fight page as a player would.
 * SetUp puts its own map and monster tables into the options before NewGame, so the game starts
 * from them, then prepares the player and opens the page. Choose opens a tab and picks a stage,
 * and Enter goes on to confirm the stage dialog. Master writes a record straight into the player,
 * while Record and Kills read back what a fight left there.
 */
#pragma once

#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {

// A player of level 70 in a small world. The rabbit falls to one blow and always drops a 玄星石 and a 10000元宝.
class BattleTest : public UnstartedGameTest {
 protected:
  static constexpr char kField[] = "1", kDungeon[] = "3", kDeepDungeon[] = "4", kRealm[] = "5";
  static constexpr char kBoss[] = "6", kSecondBoss[] = "7";

  void SetUp() override {
    game.options().texts["Config/BaseMap"] =
        "#"
        "#,1,草地,1,30,11,,,,0#,2,龙潭,1,31,13,,,,0"
        "#,3,兔穴,2,30,11/2+12/1,,,,3#,4,深穴,2,40,11/1+12/1,,,,3#,5,幽谷,3,30,11/1+12/1,,,,5"
        "#,6,兔王岭,4,40,12,,,,0#,7,兔王峰,4,50,12,,,,0";
    game.options().texts["Config/MonsterTable"] =
        "##" + MonsterRow(11, "野兔", 1, 1) + MonsterRow(12, "兔王", 5, 1) + MonsterRow(13, "恶龙", 1, 1e12f);
    game.NewGame();
    player().level = 70;
    player().art = Art::TianShan;
    player().CountMaxExp();
    game.Press("DownFunction/Fight");
    // Energy starts full and without excess, so tests can check exact costs: one ordinary fight at
    // 60 leaves 79940.
    player().maxenergy = player().energy = 80'000;
    player().excessenergy = 0;
  }

  // Type 1 has the bare button name, and the number in brackets is one less than the type, so type
  // 2 is Button (1).
  void OpenTab(int type) {
    game.Press(Cat("UpFunction/FunctionBar_Fight/Button", type == 1 ? "" : Cat(" (", type - 1, ")")));
  }
  void Choose(int type, int slot) {
    constexpr const char* kLists[] = {"", "NormalLevel", "Copy", "Fam", "BOSS"};
    OpenTab(type);
    game.Press(Cat("Fight/", kLists[type], "/NormalLevelItem", slot));
  }
  void Enter(int type, int slot) {
    Choose(type, slot);
    game.Press("Fight/Tip/Sure");
  }

  // A record with the three clears that a sweep needs.
  static void Master(const std::string& id, int type, float triesLeft) {
    // The tries used are 3 less those left: triesLeft 2 stores alreadyCount 1, and the dungeon can
    // be run twice more.
    player().logCopy.push_back({.id = id, .maptype = type, .alreadyCount = 3 - triesLeft, .addcount = 3, .die = true});
  }
  // The record must already exist, from an entry or from Master, because the lookup's result is
  // dereferenced directly.
  static LogCopy& Record(const std::string& id) { return *FindRecord(player(), id); }
  static float Kills() { return player().killDogCount + player().killbosscount; }

 private:
  // It pays 10 gold and 1 experience.
  static std::string MonsterRow(int id, const std::string& name, int quality, float strength) {
    return Cat("#,", id, ",", name, ",0,90,", quality, ",,无,", strength, ",0,", strength, ",0,100,0,0,1",
               Repeat(",0", 13), ",10,0,0,0,0,1,0,6001249*1000000^6001339*1000000,扑击");
  }
};

}  // namespace biluo

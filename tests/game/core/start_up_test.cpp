/*
 * Runs the start of the game from the nickname screen, through the starter kit, to the loading and
 * migrating of existing saves. Tests on an unstarted game create the character themselves, while
 * LoadTest changes a running player, writes a save and starts again. What they then assert is the
 * state after the restart, so a value has to survive both the save and the load rules.
 */
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/progression/increment.h"
#include "game/ui/ui_manager.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using NewGameTest = UnstartedGameTest;

TEST_F(NewGameTest, RefusesBadNamesThenEntersWithTheStarterKit) {
  // The word list is supplied in compressed form. The name 大恶棍啊 below merely contains one of these
  // words, so a match inside a longer name is enough to refuse it.
  game.options().texts["Config/Names2"] = EncryptionCode::CompressString("坏蛋++恶棍");
  game.Start();
  game.Wait(2);
  game.Dismiss();
  // Types a name, confirms it and returns whether the nickname screen closed. After a refusal it
  // also checks that the random-name button is still on offer.
  const auto enter = [&](const std::string& name) {
    game.Type("StartGame/SureNickname/InputFieldName", name);
    game.Press("StartGame/Enter");
    const bool entered = !game.Find("StartGame").shown();
    if (!entered) {
      EXPECT_TRUE(game.Find("StartGame/SureNickname/RandomSelectName").shown()) << name;
    }
    return entered;
  };
  EXPECT_FALSE(enter(""));
  // Eight characters are one too many. The seven accepted further down take 21 bytes in UTF-8, so
  // the limit counts characters and not bytes.
  EXPECT_FALSE(enter("一二三四五六七八"));
  EXPECT_THAT(game.BattleLog(), HasSubstr("昵称长度最少一个字符最多七个"));
  EXPECT_FALSE(enter("大恶棍啊"));
  EXPECT_EQ(game.Tip(), "包含敏感词汇，请重新输入");
  game.Dismiss();
  EXPECT_FALSE(enter("剑仙\U0001F600"));
  EXPECT_THAT(game.Tip(), HasSubstr("无法显示的字符"));
  game.Dismiss();

  game.Choose("StartGame/Enter/SEX", 0);
  ASSERT_TRUE(enter("一二三四五六七"));
  EXPECT_THAT(game.BattleLog(), HasSubstr("获得更新礼包"));

  // The second start reads the character back, so the checks below cover what was saved and not
  // just what was in memory.
  game.Start();
  EXPECT_EQ(player().nickName, "一二三四五六七");
  EXPECT_EQ(game.Find("Top/Icon").image().picture(), "icon/Girl/200");
  EXPECT_TRUE(player().equipmentlist[Slot::Weapon].use);
  EXPECT_EQ(Bag().FindItemById("6001496")->count, 1);
}

TEST_F(NewGameTest, EveryNameOnOfferCanBeDrawn) {
  game.Start();
  for (const std::string& name : Split(Increment::NewMethod(), "^")) EXPECT_TRUE(DrawnByGameType(Trim(name))) << name;
}

TEST_F(NewGameTest, QuittingAtTheNicknameScreenLeavesAPlayableCharacter) {
  game.Start();
  // Starting again while the nickname screen is still open stands for quitting there. The default
  // name is used and the weapon stays unequipped, unlike after a completed entry.
  game.Start();
  EXPECT_FALSE(game.Find("StartGame").shown());
  EXPECT_EQ(player().nickName, "村里的希望");
  EXPECT_FALSE(player().equipmentlist[Slot::Weapon].use);
}

TEST_F(NewGameTest, AMalformedTableStopsTheStartAndLeavesTheSaveAlone) {
  game.NewGame();
  const auto before = ReadFile(PlayerInfo::filepath);
  game.options().texts["Config/LevelUp"] = "header#1,broken#";
  EXPECT_ANY_THROW(game.Start());
  // Time passes after the failed start so that anything still scheduled gets the chance to touch
  // the save before its bytes are compared.
  game.Wait(15);
  EXPECT_THAT(game.TextAt("StartFailed/Reason"), HasSubstr("Config/LevelUp"));
  EXPECT_FALSE(SaveGame());
  EXPECT_EQ(ReadFile(PlayerInfo::filepath), before);
}

class LoadTest : public GameTest {
 protected:
  // Writes the save without the stamp, as another version would have, and starts from it.
  void RestartFrom(const std::string& version) {
    player().log.version = version;
    const SaveTexts texts = MainScreen().GetSaveInfo();
    ASSERT_TRUE(PlayerInfo::SaveGame(texts.player, texts.equipment, texts.bag));
    game.Start();
  }
  void Restart() {
    SaveGame();
    game.Start();
  }
};

TEST_F(LoadTest, AClearedAccountKeepsNothing) {
  Bag().Give({NewItem("牛排"), 5});
  player().reset = true;
  SaveGame();
  game.NewGame("再世为人");
  EXPECT_FALSE(player().reset);
  EXPECT_EQ(Bag().Count("牛排"), 0);
}

TEST_F(LoadTest, OnlyAKnownOldVersionLosesALevelAndItsFrames) {
  // 2.2.77 is the last version to be stripped. Text that is no version number, or is empty, counts
  // as unknown and costs the player nothing.
  for (const auto& [version, stripped] : {std::pair{"2.2.77", true}, {"2.2.78", false}, {"beta", false}, {"", false}}) {
    SCOPED_TRACE(version);
    // Set again in each round, because a stripped round leaves level 255, rb 7 and an empty list
    // behind.
    player().level = 256;
    player().rb = 8;
    player().log.sidelist = {800001};
    RestartFrom(version);
    EXPECT_TRUE(game.Find("Fight").shown());
    EXPECT_EQ(player().nickName, "云无涯");
    EXPECT_EQ(player().level, stripped ? 255 : 256);
    EXPECT_EQ(player().rb, stripped ? 7 : 8);
    EXPECT_EQ(player().log.sidelist.empty(), stripped);
  }
}

TEST_F(LoadTest, MigratesOldCoinsPillsAndClaimKeysOnce) {
  player().level = 60;
  player().KB = 40;
  Bag().Give({NewItem("筑基丹"), 2});
  Bag().Give({NewItem("昊元丹"), 1});
  for (int key = 0; key < 301; ++key) player().active.push_back(Cat(key));
  RestartFrom("3.6.76");
  // A second restart would expose a migration that runs twice, for instance by cutting the claim
  // keys again.
  Restart();
  EXPECT_EQ(player().k2b, 40);
  EXPECT_EQ(Bag().Count("筑基丹"), 0);
  EXPECT_EQ(Bag().Count("昊元丹"), 1);
  // Of the keys 0 to 300 the first 200 go, which leaves 200 to 300, 101 in all and still in order.
  EXPECT_EQ(player().active.size(), 101u);
  EXPECT_EQ(player().active.front(), "200");
}

TEST_F(LoadTest, TheMonthlyResetRunsOnceAMonth) {
  player().mo.YB1 = 1;
  Restart();
  EXPECT_EQ(player().mo.YB1, 1);
  // No month has 32 days, so the clock lands in another month whatever the starting date.
  game.SetClock(game.Clock() + TimeSpan::Days(32));
  Restart();
  EXPECT_EQ(player().mo.YB1, 0);
}

TEST_F(LoadTest, SurplusYuanbaoBecomesTicketsOnlyWhenTheBagTakesThem) {
  const auto restartAt = [&](float level) {
    player().level = level;
    player().YB = 1e9f;
    Restart();
    return player().YB;
  };
  EXPECT_EQ(restartAt(440), 1e9f);
  // From level 441, 7.5e8 of the 1e9 is exchanged for 75,000 tickets, or 10,000 for each ticket.
  EXPECT_EQ(restartAt(441), 2.5e8f);
  EXPECT_EQ(Bag().FindItemById("6001339")->count, 75'000);

  // Replaces the bag's contents with 600 entries, which leaves no room for tickets. The yuanbao
  // must then stay whole, or the player would lose it for nothing.
  Bag().itemList.assign(600, NewItem("牛排"));
  EXPECT_EQ(restartAt(441), 1e9f);
}

}  // namespace
}  // namespace biluo

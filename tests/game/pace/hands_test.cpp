#include "game/pace/hands.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_shop.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// A character of level 300, a week and a bit old, alone in its area and so the head of the area's guild.
class GuildHandsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 300;
    player().gold = 1e16f;
    player().log.signlist = {(game.Clock() - TimeSpan::Hours(200)).Format(kMinutePattern)};
    SaveGame();
    game.Start();
    game.Dismiss();
    hands.SignIn();
  }

  void NextDay() {
    game.Stop();
    game.Sleep(TimeSpan::Days(1).seconds);
    game.Start();
    hands.SignIn();
  }

  static const GangGroup& Entry() { return *FindMember(*GuildWindow().gang, player().id); }

  Hands hands{game};
};

TEST_F(GuildHandsTest, DonatesOnceADayAndOpensFightsAndClaimsTheBoss) {
  ASSERT_TRUE(hands.JoinGuild());
  EXPECT_TRUE(GuildWindow().IsMaster());
  EXPECT_TRUE(hands.DonateToGuild());
  EXPECT_FALSE(hands.DonateToGuild());

  ASSERT_TRUE(hands.OpenGuildBoss(1));
  EXPECT_GT(GuildWindow().gang->mIndex, 0);
  ASSERT_TRUE(hands.FightGuildBoss());
  EXPECT_FALSE(hands.FightGuildBoss());
  const int rounds = Entry().cycleCount;
  EXPECT_GT(rounds, 0);
  // The reward asks for fifty rounds, and the boss falls to the divine punishment on its sixth day at the latest.
  EXPECT_FALSE(hands.ClaimGuildBoss());
  for (int day = 2; day <= 6 && GuildWindow().gang->mIndex > 0; ++day) {
    NextDay();
    hands.FightGuildBoss();
  }
  EXPECT_LE(GuildWindow().gang->mIndex, 0);
  EXPECT_GE(Entry().cycleCount, 50);
  EXPECT_TRUE(hands.ClaimGuildBoss());
  EXPECT_FALSE(hands.ClaimGuildBoss());

  // The claim shuts the shop until the next launch; then the contribution buys all that the quota allows.
  NextDay();
  const int contribution = player().log.gx;
  hands.BuyFromGuildShop(std::ranges::find(kShopGoods, "BOSS刷新卡", &ShopGood::nick)->index);
  EXPECT_GT(game.Count("BOSS刷新卡"), 0);
  EXPECT_LT(player().log.gx, contribution);
}

// The tools tab buys the refresh cards back from VIP 4 on, which the VIP score cards bring.
using CardHandsTest = GameTest;

TEST_F(CardHandsTest, CardsAreSoldOnceTheVipScoreCardsAreIn) {
  Hands hands{game};
  player().level = 300;
  game.Give("副本重置卡", 12);
  EXPECT_FALSE(hands.RecycleCards("RecoveryCOPY", 12));
  EXPECT_EQ(game.Count("副本重置卡"), 12);

  game.Give("VIP积分卡", 100);
  hands.Use("VIP积分卡", 100);
  EXPECT_EQ(player().vip, 4);
  EXPECT_FALSE(hands.RecycleCards("RecoveryCOPY", 13));  // more than the bag holds
  EXPECT_TRUE(hands.RecycleCards("RecoveryCOPY", 12));
  EXPECT_EQ(game.Count("副本重置卡"), 0);
  EXPECT_EQ(game.Count("10000元宝"), 12 * 30);
  EXPECT_FALSE(game.Find("TopPanel/OpenWindowInput").shown());
}

}  // namespace
}  // namespace biluo

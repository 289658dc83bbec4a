/*
 * Checks the gifts that a player's VIP score opens and the extended ladder above them. The score
 * decides which pages can be claimed, the bag must have room for the gift, and a key in the
 * player's vl list marks a page as taken. The tests also follow messages and saves, and restart
 * the game to see what persists or to load changed settings.
 */
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/progression/player_vip.h"
#include "game/progression/vip_ladder.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;

class VipGiftTest : public GameTest {
 protected:
  static void Claim(int page) {
    // ClaimVipGift is given no page and takes the one last shown, so the viewer has to be opened
    // first.
    ShowVipViewer(player(), page);
    ClaimVipGift(player(), true);
  }
  static void SetScore(double score) {
    player().vipscore = score;
    UpdateVIP(player());
  }
  static float Held(const char* id) { return Bag().FindItemById(id) ? Bag().FindItemById(id)->count : 0; }
};

TEST_F(VipGiftTest, EveryBlockOfScoreOpensThePagesAgain) {
  const struct {
    // A block is 500,000 points. Full blocks count for every page, and the remainder opens one
    // more claim if it reaches the page: 1,200,000 is two blocks and 200,000, enough for a third
    // claim on page 5 but not on page 9. At 40,000,000 the counting starts again as if from 0.
    double score;
    int page, claims;
  } cases[] = {{0, 0, 1},          {99, 1, 0},        {100, 1, 1},       {499'999, 12, 0},     {500'000, 12, 1},
               {500'000, 0, 2},    {1'200'000, 5, 3}, {1'200'000, 9, 2}, {39'999'999, 11, 80}, {39'999'999, 12, 79},
               {40'000'000, 0, 1}, {40'000'000, 1, 0}};
  for (const auto& [score, page, claims] : cases) {
    player().vl.clear();
    while (const auto key = ClaimableKey(player(), page, score)) player().vl.push_back(*key);
    EXPECT_EQ(std::ssize(player().vl), claims) << score << " page " << page;
  }
}

TEST_F(VipGiftTest, AClaimIsGrantedOnceAndOnlyWhenItFits) {
  SetScore(3000);
  // Puts the limit four below the number of entries already in the bag, and keeps the old limit so
  // that the same claim can be repeated with room.
  const float places = std::exchange(player().log.maxItemBagCount, SizeOf(Bag().itemList) - 4.f);
  Claim(2);
  EXPECT_THAT(game.Tip(), HasSubstr("背包已满"));
  EXPECT_EQ(Held("6001484"), 0);

  player().log.maxItemBagCount = places;
  Claim(2);
  Claim(2);
  EXPECT_THAT(game.Tip(), HasSubstr("已经领取过了"));
  Claim(3);
  game.Start();
  EXPECT_THAT(player().vl, ElementsAre("0_2"));
  EXPECT_EQ(Held("6001484") + Held("6001350"), 2);

  // Despite its name this empties nothing: it adds the key of page 0 behind the claimed one, and
  // the bag gains no 6001482.
  ClearVipGifts(player());
  EXPECT_THAT(player().vl, ElementsAre("0_2", "0_0"));
  EXPECT_EQ(Held("6001482"), 0);
}

// The grant is saved before its block is recorded, and the record after it: a save between them keeps the gift.
TEST_F(VipGiftTest, AClaimSavesTheGrantThenTheRecord) {
  SetScore(3000);
  StepRecorder steps(game);
  Claim(2);
  EXPECT_THAT(steps.all(), ElementsAre(RollTip("领取 VIP2礼包 *1成功\n领取 黄金月卡 *1成功"), Save(), Save()));
  // The second claim must show messages without any save, so the steps of the first are dropped
  // here.
  steps.Clear();
  Claim(2);
  EXPECT_THAT(steps.all(), ElementsAre(Tip("已经领取过了"), RollTip("已经领取过了")));
}

TEST_F(VipGiftTest, TheViewerSurvivesAnUnevenGiftTable) {
  // The id row has five columns and the page row eight. The 7 stands under 6001339 and becomes the
  // count shown; the single asterisk proves that no other column turns into a gift line. Page 12
  // has no row here at all and must still open, without its gift button.
  game.options().texts["Config/Card"] = "head#,,6001362,6001339,1#a,b,5,7,3,9,每日,";
  game.Start();
  ShowVipViewer(player(), 0);
  EXPECT_THAT(game.TextAt("VIPViewPanel/Text"),
              testing::EndsWith("10000元宝</color>*7\n\n签到可获得2倍奖励\n每日可领取:每日"));
  EXPECT_EQ(CountOf(game.TextAt("VIPViewPanel/Text"), "*"), 1);
  ShowVipViewer(player(), 12);
  EXPECT_THAT(game.TextAt("VIPViewPanel/Text"), HasSubstr("每天可领取一个神级宝石精华（签到领取）\n额外赠送1.7亿元宝"));
  EXPECT_FALSE(game.Find("VIPViewPanel/VIPGift").active());
}

TEST_F(VipGiftTest, TheExtendedLadderIsForListedPlayers) {
  const auto button = [&] { return game.Find("Role/Blessing/MV").button(); };
  EXPECT_FALSE(button().active());
  game.options().settings["extendedLadder"] = Cat("other:60, ", player().id, ":50");
  game.Start();
  ASSERT_TRUE(button().active());

  SetScore(55e6);
  button().Click();  // without a guild
  EXPECT_FALSE(button().active());
  EXPECT_EQ(player().mo.vvl, 0);

  SetScore(54e6);
  ClaimExtendedLadder(player(), 50);
  EXPECT_THAT(game.Tip(), HasSubstr("暂时不对充值10神以下玩家开放"));
  SetScore(55e6);
  // A million points make one step of the ladder, so 55e6 reaches 55. Repeated calls pay 50, then
  // 55, and then name 60, which is 6000.0万 points.
  for (const char* tip :
       {"领取50神奖励成功", "领取55神奖励成功", "已经领取过55神奖励\n下次领取需要达到60神(6000.0万积分)"}) {
    ClaimExtendedLadder(player(), 50);
    EXPECT_THAT(game.Tip(), HasSubstr(tip));
  }
  EXPECT_EQ(Held("6001494"), 20);
}

}  // namespace
}  // namespace biluo

/*
 * Checks promotion by kills, partly by pressing the rank panel's button and partly by calling the
 * rank functions directly. The fixture raises the player to level 70 and walks to the panel by
 * three presses, each opening what the next one needs. The tests then write kill counters into the
 * player's live partner record, which both routes read.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "game/core/records/player.h"
#include "game/partner/partner_ranks.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class PartnerRanks : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
    game.Press("DownFunction/Partner");
    game.Press("Partner/DownFunction/Role");
    game.Press("Partner/Role/TopFunction/Job");
  }

  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/Role/JobPanel/" + path)); }
  std::string Tip() const { return PlainText(game.Tip()); }
  static PlayerCopy& partner() { return player().pc; }
};

TEST_F(PartnerRanks, KillsInFightsAndInRetreatClimbOneRankAtTheThreshold) {
  EXPECT_THAT(TextAt("Introduce/Text"), ::testing::EndsWith("0/1000"));
  EXPECT_THAT(TextAt("Right/Text"), ::testing::HasSubstr("下阶官职：亭长\n角色和伙伴攻击+2.00%"));
  // Kills of both sorts are summed: 600 + 399 = 999 is one short of 1000 and refused, while 600 +
  // 400 reaches it exactly and passes.
  partner().killdog = 600;
  partner().killoff = 399;
  game.Press("Partner/Role/JobPanel/Upgrade");
  EXPECT_EQ(Tip(), "你的威望不足\n击杀怪物和修炼都可获得威望");
  game.Dismiss();

  partner().killoff = 400;
  // Read after the refused press, so the comparison below measures the promotion alone.
  const float attack = partner().attack;
  game.Press("Partner/Role/JobPanel/Upgrade");
  EXPECT_EQ(Tip(), "升级成功");
  EXPECT_EQ(partner().joblv, 1);
  EXPECT_GT(partner().attack, attack);
  EXPECT_THAT(TextAt("Left/Text"), ::testing::HasSubstr("当前官职：亭长"));
}

TEST_F(PartnerRanks, TheLastRankTakesNothingMore) {
  partner().joblv = 9;
  // Far more kills than a promotion asks, so only the rank itself can refuse.
  partner().killdog = 1'000'000'000;
  EXPECT_EQ(CheckRankUp(partner())->text, "官职已经达到最高");
  EXPECT_THAT(NextRankText(partner()), ::testing::EndsWith("无"));
  EXPECT_THAT(RankIntroduce(partner(), false), ::testing::EndsWith("/官职已经达到最高"));
}

TEST_F(PartnerRanks, ADeveloperSeesWhereTheKillsCameFrom) {
  partner().killdog = 600;
  partner().killoff = 399;
  EXPECT_THAT(RankIntroduce(partner(), false), ::testing::EndsWith("999/1000"));
  EXPECT_THAT(RankIntroduce(partner(), true), ::testing::EndsWith("999/1000在线击杀600离线击杀399"));
}

}  // namespace
}  // namespace biluo

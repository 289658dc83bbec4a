/*
 * Checks, without starting a game, the plain functions that turn amounts, qualities, log text and
 * a channel table into what the player reads.
 */
#include <gmock/gmock.h>

#include "engine/strings.h"
#include "game/core/game_config.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/equipment.h"
#include "game/ui/battle_log.h"

namespace biluo {
namespace {

TEST(Magnitudes, PickTheUnitStrictlyAndDropTheSign) {
  // The four texts follow the order of the calls below. A unit takes over only above its
  // threshold: 1e8 is still 10000.0万, while 987654321 is 9.9亿.
  const std::pair<double, const char*> cases[] = {
      {0.6, "1 1 1 1"},
      {10000, "10000 10000 10000 10000"},
      {-12345, "1.2万 1万 1.235万 1.235万"},
      {1e8, "10000.0万 10000万 10000.000万 10000.000万"},
      {987654321, "9.9亿 10亿 9.877亿 9.877亿"},
      {1.23456789e17, "12.35京 12京 12.35京 12.346京"},
      {1e24, "10000.0垓 10000垓 10000.0垓 10000.000垓"},
      {2e24, "2.0秭 2秭 2.0秭 2.000秭"},
  };
  for (const auto& [number, texts] : cases) {
    EXPECT_EQ(Join({ConvertNum2(number), ConvertNum0(number), ConvertNum3(number), ConvertNum3_ALL(number)}, " "),
              texts);
  }
  EXPECT_EQ(Cat(NewMethod(1e8f), " ", NewMethod(2.5e8f), " ", ToPercent(0.1234f)), "100000000 2.5亿 12.34%");
}

TEST(QualityColors, GoByQualityStarsOrTheGodMark) {
  EXPECT_EQ(GetQualityColor(false, 9.99f, "x"), "<color=#ff0000>x</color>");
  EXPECT_EQ(GetQualityColor(true, 10, "x"), "<color=#808a87>");
  EXPECT_EQ(GetColor(21, "x"), "<color=white>");
  EXPECT_EQ(GetColor(0, "神行の散"), "<color=#ee0099>");
  Equipment piece;
  piece.qualityName = "★★★★☆☆☆☆☆";
  EXPECT_EQ(GetQualityColor(piece), "<color=#66ccff>空</color>");
}

TEST(BattleLog, KeepsTwentyLinesOfSlackAndNoOrphanedTag) {
  // With a limit of 128, 147 lines stay whole; one more pushes out the oldest.
  EXPECT_EQ(TrimLog(Repeat("a\n", 147), 128), Repeat("a\n", 147));
  EXPECT_EQ(TrimLog("old\n" + Repeat("a\n", 147), 128), Repeat("a\n", 147));
  // A closing tag whose opening is gone takes its line with it, even far below the limit.
  EXPECT_EQ(TrimLog("x</color>\n" + Repeat("a\n", 5), 128), Repeat("a\n", 5));
}

TEST(Channel, ReadsTheActiveEntry) {
  // The leading 2 picks the second entry. Blanks around the name are dropped, but the prefix keeps
  // its own.
  const OtherPlat channel = OtherPlat::FromTable("2#a,b,1,1,,,# 店 , p,0,1, 7 ,8, http://x ");
  EXPECT_EQ(Join({channel.plat, channel.prefix, channel.gmQQ, channel.url, channel.up}, "|"), "店| p|7|http://x|");
  EXPECT_FALSE(channel.addGroup);
  EXPECT_ANY_THROW(OtherPlat::FromTable("1#a,b"));
}

}  // namespace
}  // namespace biluo

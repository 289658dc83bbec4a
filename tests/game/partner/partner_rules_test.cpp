#include <gmock/gmock.h>

#include "engine/random.h"
#include "engine/rich_text.h"
#include "game/core/load_config.h"
#include "game/core/number_format.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

TEST(PartnerNumbers, KeepTheSignAndSwitchUnitsAboveTheirThresholds) {
  const struct {
    double number;
    const char* two;
    const char* none;
  } cases[] = {{1e6, "1000000", "100万"},      {1000001, "100.00万", "100万"},   {-2.5e8, "-2.50亿", "-3亿"},
               {1e8, "10000.00万", "10000万"}, {999.6, "1000", "1000"},          {1e4, "10000", "10000"},
               {12000, "12000", "1万"},        {-1500000, "-150.00万", "-150万"}};
  for (const auto& [number, two, none] : cases) {
    EXPECT_EQ(PartnerNum2(number), two) << number;
    EXPECT_EQ(PartnerNum0(number), none) << number;
  }
}

}  // namespace
}  // namespace biluo

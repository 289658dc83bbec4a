/*
 * Tests the partner's membership levels, the daily sign-in, the blessing summary, the idle screen,
 * the switch for the partner's picture and the profession's share in the main character's attack.
 * Most tests prepare the partner's record, press through the panels and read texts and record
 * back. The day of a sign-in comes from the clock, so SetDay runs before a panel that depends on
 * it is opened. Purchases and switches take effect only when the question is confirmed. The text
 * functions are called directly with a level or a record.
 */
#include <gmock/gmock.h>

#include "engine/node_data.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_blessing_summary.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_settings.h"
#include "game/partner/partner_vip.h"
#include "game/partner/partner_window.h"
#include "game/progression/attributes.h"
#include "partner_test.h"

namespace biluo {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class PartnerMembership : public PartnerTest {
 protected:
  // The server's clock, which the game also knows at once.
  void SetDay(DateTime time) {
    game.SetClock(time);
    LoginRole::instance->nowtime = time;
  }
  void OpenVip() {
    Press("DownFunction/Role");
    Press("Role/TopFunction/VIP");
  }
};

TEST_F(PartnerMembership, TheFirstLevelTakesEveryCoinAndRaisesTheAttributes) {
  // Exactly the price of the first level, so the purchase is allowed and leaves 0.
  partner().lingshi = 1000000;
  OpenVip();
  const float attack = partner().attack;
  Press("Role/VIPPanel/Upgrade");
  EXPECT_EQ(Tip(), "是否花费1000000K币升级vip");
  game.Press("@tip/Return");
  EXPECT_EQ(partner().vip, 1);
  EXPECT_EQ(partner().lingshi, 0);
  EXPECT_EQ(Tip(), "升级成功，消耗K币*-1000000");
  EXPECT_GT(partner().attack, attack);
  EXPECT_EQ(partner().log.maxClosed2, 660);
  EXPECT_THAT(TextAt("Role/VIPPanel/LS/Text"), HasSubstr("当前KB会员等级为Vip1"));
  EXPECT_THAT(TextAt("TopUI/Nick"), EndsWith("V1"));
}

TEST_F(PartnerMembership, AConfirmationThatNoLongerHoldsChangesNothing) {
  partner().lingshi = 1500000;
  OpenVip();
  Press("Role/VIPPanel/Upgrade");
  // The coins were enough when the question opened. The confirmation has to check them again, or
  // the level would be sold for fewer than 1000000.
  partner().lingshi = 900000;  // spent while the question stood
  game.Press("@tip/Return");
  EXPECT_EQ(partner().vip, 0);
  EXPECT_EQ(partner().lingshi, 900000);
  EXPECT_EQ(Tip(), "K币不足，升级下一级vip需要K币1000000");
}

TEST_F(PartnerMembership, TheTopLevelIsRefusedWithOrWithoutTheCoins) {
  partner().vip = 8;
  // 1000 short of the 2000000000 that the refusal names. Held as a float, a number of this size
  // moves in steps of 128, so the gap survives rounding.
  partner().lingshi = 1999999000;
  OpenVip();
  EXPECT_THAT(TextAt("Role/VIPPanel/LS/Text"), EndsWith("会员已经达到最高等级"));
  Press("Role/VIPPanel/Upgrade");
  EXPECT_EQ(Tip(), "K币不足，升级下一级vip需要K币2000000000");
  game.Dismiss();

  // Now the coins suffice and the refusal changes: the price is checked before the top level.
  // Neither the level nor the coins may change.
  partner().lingshi = 2.5e9f;
  Press("Role/VIPPanel/Upgrade");
  EXPECT_EQ(Tip(), "会员已经达到最高等级");
  EXPECT_EQ(partner().vip, 8);
  EXPECT_EQ(partner().lingshi, 2.5e9f);
}

TEST(PartnerVipTexts, NameTheHoursOfThisLevelAndTheNextAndTheMemberTiersGifts) {
  const std::string text = PartnerVipText(4);
  EXPECT_THAT(text, HasSubstr("当前KB会员等级为Vip4\n装备掉落+26%\n伙伴攻击+4%"));
  EXPECT_THAT(text, HasSubstr("修炼时间+5小时\n\n下一级会员等级为Vip5"));
  EXPECT_THAT(text, EndsWith("修炼时间+8小时\n\n"));
  EXPECT_EQ(MemberTierText(4),
            "当前冠名会员等级为：荣耀会员\n伙伴装备掉落：+27%\n伙伴攻击+：4%\n伙伴防御+：4%\n伙伴生命+：4%");
  // 9 lies outside the known tiers and must read like 0 instead of failing.
  EXPECT_EQ(MemberTierText(9), MemberTierText(0));
}

TEST_F(PartnerMembership, SigningInPaysOnceADayAndGivesTheSweepsBack) {
  SetDay(DateTime(2026, 3, 8, 9));
  // Sweeps already used today, which the sign-in is to clear from both lists.
  partner().log.clearCopy = {1000001};
  partner().log.clearBOSS = {2000003};
  const float coins = partner().lingshi;
  Press("TopUI/Setting");
  EXPECT_EQ(TextAt("SettingPanel/Sign/Text"), "可签到");
  Press("SettingPanel/Sign");
  EXPECT_EQ(Tip(), "签到成功，获得K币*50000其中签到50000");
  EXPECT_EQ(partner().lingshi, coins + 50000);
  // Month and day are padded to two digits, and the entry marks the day as signed.
  EXPECT_THAT(partner().signlist, ::testing::ElementsAre("2026/03/08"));
  EXPECT_TRUE(partner().log.clearCopy.empty());
  EXPECT_TRUE(partner().log.clearBOSS.empty());
  EXPECT_EQ(TextAt("SettingPanel/Sign/Text"), "已签到");
  game.Dismiss();
  Press("SettingPanel/Return");

  // A sweep made after the sign-in. The second press is refused, so it must neither pay nor clear
  // this entry.
  partner().log.clearCopy = {1000001};
  Press("TopUI/Setting");
  Press("SettingPanel/Sign");
  EXPECT_EQ(Tip(), "你已经签到过了");
  EXPECT_EQ(partner().lingshi, coins + 50000);
  EXPECT_EQ(partner().log.clearCopy.size(), 1u);
  game.Dismiss();
  Press("SettingPanel/Return");

  // Only about fifteen hours later, but on the next calendar day: the date counts, not the time
  // passed. The second payment brings the total to 100000.
  SetDay(DateTime(2026, 3, 9, 0, 5));
  Press("TopUI/Setting");
  EXPECT_EQ(TextAt("SettingPanel/Sign/Text"), "可签到");
  Press("SettingPanel/Sign");
  EXPECT_EQ(partner().lingshi, coins + 100000);
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

TEST(PartnerIdleScreen, ReadsAColourWithAnyNumberOfHashesInFront) {
  const Color green{0, 255, 0, 255};
  for (const char* typed : {"00FF00", "#00FF00", "###00ff00"}) EXPECT_EQ(IdleScreenColor(typed), green) << typed;
  // Nothing left after the hashes, letters that are not hexadecimal, and five digits instead of
  // six all give no colour. Lower case is accepted above.
  for (const char* typed : {"", "#", "GG0000", "00FF0"}) EXPECT_FALSE(IdleScreenColor(typed)) << typed;
}

TEST_F(PartnerMembership, TheIdleScreenCoversTheFightAndTakesTheTypedColour) {
  Press("Fight/TopFunction/Normal");
  Press("NormalPanel/NormalItem0");
  Press("SelectNormalMonster/SelectMonster0/Battle");
  Press("Fighting/ScreenExtinction");
  game.Press("@tip/Return");
  ASSERT_TRUE(game.Find("Partner/Fighting/HangUpModel").active());
  // Only the shape of the clock is checked, as the time itself is not set in this test.
  EXPECT_THAT(TextAt("Fighting/HangUpModel/Button/Text"), ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]"));
  game.Type("Partner/Fighting/HangUpModel/InputField", "#00FF00");
  EXPECT_EQ(game.Find("Partner/Fighting/HangUpModel").data().tint, (Color{0, 255, 0, 255}));
  // Not a colour, so the green typed before has to stay.
  game.Type("Partner/Fighting/HangUpModel/InputField", "zz");
  EXPECT_EQ(game.Find("Partner/Fighting/HangUpModel").data().tint, (Color{0, 255, 0, 255}));
  Press("Fighting/HangUpModel/Button");
  EXPECT_FALSE(game.Find("Partner/Fighting/HangUpModel").active());
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

TEST_F(PartnerMembership, TheBlessingSummaryNamesTheStandingBonusesAndSignsIn) {
  SetDay(DateTime(2026, 3, 8, 9));
  partner().signlist = {"2026/03/01"};
  // Seven slots at 3 and one at 2 give resonance level 2, and the four slots at 0 do not pull it
  // down to 0.
  partner().strongList = {3, 3, 3, 3, 3, 3, 3, 2, 0, 0, 0, 0};
  partner().jobs = "法师";
  partner().jobQuality = 2;
  Press("DownFunction/Role");
  Press("Role/TopFunction/ZhuFu");
  const std::string text = TextAt("Role/ZhuFuPanel/Introduce/Text");
  EXPECT_THAT(text, ::testing::StartsWith("累计签到：1天\n装备掉落：5%\n强化共鸣2级："));
  EXPECT_THAT(text, HasSubstr("\n法师：伙伴攻击+20%角色攻击+6%\n离线有效时间：10小时"));
  // The earlier entry is from another day, so signing in raises the total from 1 to 2, and the
  // open panel must show this without being opened again.
  Press("Role/ZhuFuPanel/Sign");
  game.Dismiss();
  EXPECT_EQ(TextAt("Role/ZhuFuPanel/Sign/Text"), "已签到");
  EXPECT_THAT(TextAt("Role/ZhuFuPanel/Introduce/Text"), ::testing::StartsWith("累计签到：2天"));
}

TEST_F(PartnerMembership, TheProfessionAlsoRaisesTheMainCharactersAttack) {
  // Profession and tier have to be set before the recalculation, which reads them. Each call works
  // out the attack anew, so the results can be compared.
  const auto attackWith = [this](const char* job, int tier) {
    partner().jobs = job;
    partner().jobQuality = tier;
    CalculateBaseAttribute(player());
    return player().attack;
  };
  const float plain = attackWith("", 0);
  // Dividing by the attack without a profession removes the base value and leaves the bonus alone:
  // 1.06 means 6% more.
  EXPECT_NEAR(attackWith("法师", 2) / plain, 1.06, 1e-5);
  // 0.03 * 1.61 = 0.0483, so the attack grows by 4.83%, which the profession line shows rounded as
  // 4.8%.
  EXPECT_NEAR(attackWith("龙语者", 1) / plain, 1 + 0.03 * 1.61, 1e-5);
}

TEST(PartnerJobLine, NamesThePartnersAndTheMainCharactersShares) {
  PlayerCopy partner;
  partner.jobs = "法师";
  // A profession's name alone is not enough: until a tier is set, the line reports none.
  EXPECT_EQ(JobLine(partner), "职业：无");
  partner.jobs = "龙语者";
  partner.jobQuality = 1;
  EXPECT_EQ(JobLine(partner), "龙语者：伙伴攻防血+5%角色攻击+4.8%");
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

TEST_F(PartnerMembership, TheModelSwitchHidesThePictureAndConfirmingTwiceShowsItAgain) {
  Press("TopUI/Setting");
  // The picture is shown at first, so the first pass expects it hidden and the second expects it
  // back. The stored setting and the node must agree each time.
  for (const bool shown : {false, true}) {
    Press("SettingPanel/BlackFix");
    game.Press("@tip/Return");
    EXPECT_EQ(partner().log.showmode, shown);
    EXPECT_EQ(game.Find("Partner/Role/RolePanle/RawImage").data().active, shown);
  }
}

}  // namespace
}  // namespace biluo

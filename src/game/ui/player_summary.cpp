/*
 * Turns the player's record into the texts of the role page, the details panel and the blessing
 * page, and leaves showing them to the callers. The character sheet uses the resource columns
 * alone, while the details panel puts the attribute columns in front of them. Whether soarState is
 * 1 decides which lines both hold: some attributes drop out and the resources gain others in their
 * place. The figures are taken as they stand in the record, so attributes have to be recalculated
 * before a text is asked for.
 */
#include "game/ui/player_summary.h"

#include <cmath>

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/guild/guild_bonus.h"
#include "game/pets/pet_levels.h"
#include "game/progression/player_vip.h"

namespace biluo {
namespace {

// By rebirth count.
struct Realm {
  const char* name;
  int lastLevel;
};
// The position in the table is the rebirth count, so entries may not be reordered. lastLevel is
// the level at which a realm is complete; the -1 of the last one matches no real level, so that
// realm is never marked as ready to break through.
constexpr Realm kRealms[] = {{"炼气", 59},  {"筑基", 89},  {"结丹", 119}, {"元婴", 149}, {"化神", 179}, {"炼虚", 209},
                             {"合体", 239}, {"大乘", 255}, {"渡劫", 299}, {"地仙", 349}, {"天仙", 399}, {"金仙", 449},
                             {"玄仙", 499}, {"仙王", 549}, {"仙帝", 599}, {"超圣", 649}, {"绝圣", 699}, {"霸圣", 749},
                             {"帝圣", 799}, {"神圣", 849}, {"神帝", 899}, {"至尊", 949}, {"主宰", 999}, {"天道", -1}};

constexpr int kHighestTowerFloor = 666'003'332;

bool InImmortalRealm(const Player& player) { return player.mo.soarState == 1; }

// `owned` is a count, and 1 or more means that the tier is held.
struct YearTier {
  int owned;
  const char* name;
};

// `tiers` run from the highest down.
std::string YearText(std::string_view year, std::initializer_list<YearTier> tiers) {
  for (const YearTier& tier : tiers) {
    // The first tier held ends the search, so only the highest is named: with HN2 and HN1 both at
    // 1 and HN3 at 0 the text is "虎年专属[传说]".
    if (tier.owned >= 1) return Cat(year, "专属[", tier.name, "]");
  }
  return Cat("未获得", year, "专属");
}

std::string TigerYearText(const MMOrpg& mo) {
  return YearText("虎年", {{mo.HN3, "史诗"}, {mo.HN2, "传说"}, {mo.HN1, "稀有"}});
}

std::string RabbitYearText(const MMOrpg& mo) {
  return YearText("兔年", {{mo.TN7, "超脱"},
                           {mo.TN6, "神话"},
                           {mo.TN5, "唯一"},
                           {mo.TN4, "史诗"},
                           {mo.TN3, "传说"},
                           {mo.TN2, "稀有"},
                           {mo.TN1, "普通"}});
}

// perLevel is already in percent, so nothing is multiplied by 100: level 12 at 0.2 gives "2.40%".
std::string TemperingPercent(const LianTi& tempering, float perLevel) {
  return Fixed(static_cast<float>(tempering.lv) * perLevel, 2) + "%";
}

// The day already begun counts as a full one: with 36 hours left there is one whole day, and the
// text says 2天. A card that is not running, or an end date that cannot be parsed, gives "无".
std::string CardDays(bool running, const std::string& endDate, DateTime now) {
  const auto end = DateTime::Parse(endDate);
  return running && end ? Cat((*end - now).WholeDays() + 1, "天") : "无";
}

// A test build doubles both gains, which is not the guild's doing.
std::string GuildGainLines(const Player& player) {
  const bool testBuild = CurrentSettings().testBuild();
  const auto line = [testBuild](std::string_view gain, float factor) {
    // Rounded, since 1.15f - 1 falls just short of 0.15.
    return Cat("\n", gain, "加成:", ToInt(std::round((factor - (testBuild ? 2.f : 1.f)) * 100)), "%[帮会加成]",
               testBuild ? "100%[测试加成]" : "");
  };
  return line("经验", player.speExp) + line("金币", player.speGold);
}

}  // namespace

// The level is tried first and outranks the rebirth count: level 89 gives "[筑基](可突破)" whatever
// `rb` is. At other levels `rb` picks the realm, so level 75 with rb 1 gives "[筑基]".
std::string RealmLabel(const BasePlayer& player) {
  const int level = ToInt(player.level);
  if (const Realm* completed = FindIf(kRealms, [level](const Realm& realm) { return realm.lastLevel == level; })) {
    return Cat("[", completed->name, "](可突破)");
  }
  // A rebirth count outside the table falls back to the first realm instead of reading past the
  // end.
  return Cat("[", kRealms[HasIndex(kRealms, player.rb) ? player.rb : 0].name, "]");
}

// In the immortal realm the lines on hit, dodge, crit and damage are left out. Both columns must
// end in a line break in either case, because the details panel appends the resource columns
// directly.
Columns AttributeColumns(const Player& player) {
  const bool mortal = !InImmortalRealm(player);
  std::string left = Cat("昵称：", Literal(player.nickName), "\n等级：", ToInt(player.level), RealmLabel(player));
  // Up to 1e14 the figure is written out in full; above that it takes ConvertNum2's form.
  left += Cat("\n战力：", player.ce2 <= 1e14f ? Cat(ToLong(player.ce2)) : ConvertNum2(player.ce2));
  left += Cat("\n攻击：", NewMethod(player.attack), "\n防御：", NewMethod(player.defence));
  left += Cat("\n生命：", NewMethod(player.maxHp));
  left += Cat("\n力量：", ConvertNum2(player.strongPoint), "\n体力：", ConvertNum2(player.healthPoint));
  // Ten points for each unit of AnswerScore2 are added here, the same bonus that BlessingSummary
  // lists: 12 gives 120.
  left += Cat("\n所有属性：", ConvertNum2(player.allPoint + player.AnswerScore2 * 10), "\n");
  if (mortal) left += Cat("最终伤害：", player.finalHit, "倍\n暴伤：", player.critTime, "倍\n");

  std::string right = Cat("称号：\n帮会：", player.gangnickname);
  if (mortal) {
    right += Cat("\n命中：", ConvertNum2(player.hitRate), "\n闪避：", ConvertNum2(player.dodge));
    right += Cat("\n暴击：", ConvertNum2(player.crit), "\n暴抗：", ConvertNum2(player.critRisistance));
  }
  right += Cat("\n身法：", ConvertNum2(player.bodyPoint), "\n耐力：", ConvertNum2(player.staminaPoint));
  right += Cat("\n门派：", Literal(player.artstr), "[", player.artAttribute, "]\n");
  if (mortal) right += Cat("减免伤害：", ToPercent(player.reduceHit), "\n吸收：", player.hpAbsorb, "\n");
  return {left, right};
}

// Neither column starts or ends with a line break, so nothing may be appended without one.
Columns ResourceColumns(const Player& player) {
  std::string left = Cat("精力：", ConvertNum2(player.energy), "/", ConvertNum2(player.maxenergy));
  left += Cat("\n魔核：", ConvertNum2(player.killbosscount), "\n魔币：", ConvertNum2(player.k2b));
  left += Cat("\n灵石：", player.lingshi);

  std::string right =
      Cat("精力恢复：", Fixed(player.excessenergy, 2), "点/s\n魂魄：", ConvertNum2(player.killDogCount));
  right += Cat("\n宝石积分：", ConvertNum2(player.log.gemstoneScore), "\n升级经验：", ConvertNum2(player.maxExp));
  right += Cat("\n经验上限：", player.getME(), "\n元宝：", ToLong(player.YB));

  if (InImmortalRealm(player)) {
    const MMOrpg& mo = player.mo;
    // The level of each tempering is turned into percent at its own rate: level 10 at 0.5 gives
    // "5.00%".
    left += Cat("\n无视防御：", TemperingPercent(mo.LT[3], 0.2f), "\n最终伤害：", TemperingPercent(mo.LT[4], 0.5f));
    left += Cat("\n减免伤害：", TemperingPercent(mo.LT[5], 0.2f), "\n专属：", TigerYearText(mo));
    right += Cat("\n狗粮：", PetFoodHeld(mo.kenl, mo.petinfo));
    right += Cat("\n专属：", RabbitYearText(mo));
  } else {
    // Both values are fractions, hence the factor of 100: 0.05 is shown as "5.00%".
    left += Cat("\n增加暴击：", Fixed(player.lxc * 100, 2), "%\n增加命中：", Fixed(player.smh * 100, 2), "%");
  }
  return {left, right};
}

std::string BlessingSummary(Player& player, DateTime now, float jade) {
  const LogSetting& log = player.log;
  std::string text = Cat("黄金月卡:", CardDays(player.cardlv, log.vipenddate30, now), "\n");
  text += Cat("钻石月卡:", CardDays(player.cardLV, log.vipenddate60, now), "\n");
  text += Cat(VipInfo(player), "\n累计签到:", player.GetSignt(), "次\n注册时间:", log.birthtime, "\n");
  // Avatars are counted by the "+" signs in iconlist; without any the line is left out.
  if (const int avatars = CountOf(log.iconlist, "+")) {
    text += Cat("解锁头像:", avatars, "/", CountPictures("icon/Boy") + CountPictures("icon/Girl"));
  }
  text += GuildGainLines(player);

  // The limit is three times the energy maximum, 3000 for a maximum of 1000. The amount shown is
  // capped at it, so the first figure never exceeds the second.
  const float dropLimit = 3 * player.maxenergy;
  text += Cat("\n精力掉落:", ConvertNum2(std::min(player.alreadyenergy, dropLimit)), "/", ConvertNum2(dropLimit));
  if (jade > 1) text += Cat("\n古兰玉加成:全属性+", jade * 3);
  // Floors outside 1 to kHighestTowerFloor get no line at all.
  if (player.sky >= 1 && player.sky <= kHighestTowerFloor) {
    // 100.0 makes the product a double, so it is not bound by the range of an integer: floor 5
    // gives +500.
    text += Cat("\n通天塔加成:全属性+", ConvertNum2(player.sky * 100.0), "(", ConvertNum2(player.sky), "层)");
  }
  text += Cat("\n无尽深渊加成:全属性+", player.AnswerScore2 * 10, "(", player.AnswerScore2, "层)");
  // Three percent per VIP level, shown for both gold and experience: level 7 gives 21%. The
  // saturating product stops at the limit instead of wrapping round.
  const int vipPercent = SaturatingMultiply(player.vip, 3);
  text += Cat("\n金币加成:", vipPercent, "%[vip加成]\n经验加成:", vipPercent, "%[vip加成]");
  // Thirty resets to begin with and one more for each 400,000 of vipscore, up to 50: 2,000,000
  // gives 35, and from 8,000,000 on it stays at 50.
  text += Cat("\n黑市重置次数:", std::min(SaturatingAdd(ToInt(player.vipscore / 400'000), 30), 50));
  text +=
      Cat("\n精力上限:", ConvertNum2(player.energy), "/", ConvertNum2(player.maxenergy), "/", ConvertNum2(player.eMax));
  if (const auto guild = CurrentGuildBonus()) {
    // A guild master gets a line made here, anyone else the line that comes ready with the bonus;
    // with no bonus nothing is added.
    text += guild->master ? Cat("\n<color=orange>", guild->name, "</color>帮主:全属性+10%") : guild->postLine;
  }
  return text;
}

}  // namespace biluo

// Foods, essences, pills, year buffs, speed scrolls and storage.
#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/item_effects.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

using Kind = ItemEffect::Kind;

struct Food {
  const char* name;
  // Points of energy when scale is null, otherwise the factor for the field that scale names.
  float energy;
  float BaseRole::*scale;  // null for a fixed amount
  // Handed to AddEnergy along with the amount; the last two foods share one value.
  int reason;
};

constexpr Food kFoods[] = {{"面包", 1800.25f, nullptr, 128},
                           {"汉堡", 3600.26f, nullptr, 129},
                           {"炒面", 7200.27f, nullptr, 130},
                           {"煎饼", 14400.28f, nullptr, 131},
                           {"烧鸡", 28800.29f, nullptr, 132},
                           {"牛排", 57600.21f, nullptr, 133},
                           {"蛋炒饭", 14400.25f, &BaseRole::excessenergy, 134},
                           {"咖喱饭", 28800.25f, &BaseRole::excessenergy, 135},
                           {"青椒肉丝", 43200.25f, &BaseRole::excessenergy, 136},
                           {"鱼香肉丝", 0.5f, &BaseRole::maxenergy, 137},
                           {"粽子", 0.6f, &BaseRole::maxenergy, 138},
                           {"饺子", 0.6f, &BaseRole::maxenergy, 138}};

// With a maxenergy of 1000, 鱼香肉丝 gives 1000 * 0.5 = 500, while 面包 gives its 1800.25 to anyone. The
// player gets the fractional amount and the tip names a whole number, 1800 for the latter. The
// scale is read at the time of eating, so it follows the player's growth.
void AddFood(ItemEffects& effects, const Food& food) {
  effects.Add(food.name, {.apply = [food](ItemUse& use) {
                Player& player = CurrentPlayer();
                const float energy = food.scale ? player.*food.scale * food.energy : food.energy;
                player.AddEnergy(energy, food.reason);
                use.successText = Cat("恢复精力", ToLong(energy), "点");
              }});
}

// A stat is raised by essences up to kMostEssences, and by origins from there on.
struct Quality {
  const char* name;
  int Player::*stat;
  // Goes down by one with each origin and may pass below zero, as far as LowestOriginAllowance
  // lets it.
  int MMOrpg::*originsLeft;
  // The number by which CheckMaxOri knows the stat.
  int essenceKind;
};

constexpr Quality kQualities[] = {{"力量", &Player::strongOrigin, &MMOrpg::lb1, 0},
                                  {"身法", &Player::bodyOrigin, &MMOrpg::lb3, 1},
                                  {"生命", &Player::heathOrigin, &MMOrpg::lb2, 2},
                                  {"耐力", &Player::enduranceOrigin, &MMOrpg::lb4, 3}};
// The essence that lifts a stat from 159 to 160 is the last before origins take over.
constexpr int kMostEssences = 160;

// Every full 50 levels above 500 let an allowance fall 20 further below zero.
int LowestOriginAllowance(const Player& player) { return -20 * std::max(ToInt(player.level) / 50 - 10, 0); }

// Registers two effects for one stat; both go through `raise`, so they count into the same field
// and share its message.
void AddEssenceAndOrigin(ItemEffects& effects, const Quality& quality) {
  const auto raise = [quality](ItemUse& use) {
    ++(CurrentPlayer().*quality.stat);
    use.successText = Cat("使用成功，", quality.name, "素质得到提高");
  };
  const auto essenceAllowed = [quality](ItemUse&) {
    const Player& player = CurrentPlayer();
    return Require(player.*quality.stat != kMostEssences, "本质160以上需要在仙界商店购买本源才能使用") &&
           player.CheckMaxOri(quality.essenceKind);
  };
  // At level 549 the floor is 0; at 550 it is -20, since 550 / 50 - 10 = 1, which opens twenty
  // more origins. The comparison is strict, so the last origin brings the allowance exactly to the
  // floor.
  const auto originAllowed = [quality](ItemUse&) {
    const Player& player = CurrentPlayer();
    return Require(player.*quality.stat >= kMostEssences, "力量本质吃满160个才能吃本源") &&
           Require(player.mo.*quality.originsLeft > LowestOriginAllowance(player), "每次突破可使用20个本源");
  };
  const auto useOrigin = [quality, raise](ItemUse& use) {
    raise(use);
    --(CurrentPlayer().mo.*quality.originsLeft);
    // Recalculated after the stat has changed, and the top bar is redrawn after that, so both work
    // from the new value.
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
  };
  effects.Add(Cat(quality.name, "の本质"), {Kind::Single, essenceAllowed, raise});
  effects.Add(Cat(quality.name, "の本源"), {Kind::Single, originAllowed, useOrigin});
}

// Reminds the player of the limit at 0, 10, 20 and so on. The pill taken at 69 is the last one, as
// 70 is refused.
bool MayTakePotentialPill(ItemUse&) {
  const int taken = CurrentPlayer().fiveP;
  if (taken % 10 == 0) ShowTip(Cat("已经使用", taken, "\n最多只能使用70个"));
  return Require(taken < 70, "最多只能使用70个");
}

void TakePotentialPill(ItemUse& use) {
  ++CurrentPlayer().fiveP;
  use.successText = "使用成功";
}

bool MayTakeExperiencePill(ItemUse&) { return Require(CurrentPlayer().mo.maxExp < 50, "最多可使用500颗"); }

// A pill adds 0.1 to maxExp and CountMaxExp then works from the new value. The tip shows what lies
// above 1 as a percentage: 1.5 reads as 1.5 * 100 - 100 = 50%.
void TakeExperiencePill(ItemUse& use) {
  Player& player = CurrentPlayer();
  player.mo.maxExp += 0.1f;
  player.CountMaxExp();
  use.successText =
      Cat("使用成功，当前累计增加经验上限共", ToInt(player.mo.maxExp * 100 - 100), "%\n最多可使用500颗增加5000%");
}

// The counter goes up first, so that the recalculated attributes and the redrawn bar can take it
// in.
void StudySecretArt(ItemUse&) {
  ++CurrentPlayer().mo.ajms;
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

// The member pointer chooses which round counter the pill raises, and the tip names the count
// after the raise. `place` is kept as a bare pointer, so it must be a literal or something else
// that outlives the effect.
ItemEffect RoundPill(int MMOrpg::*rounds, const char* place) {
  return {.apply = [=](ItemUse& use) {
    use.successText = Cat("使用成功，当前", place, "战斗回合数为:", ++(CurrentPlayer().mo.*rounds));
  }};
}

// Adds 0.003 per herb and pins the bonus at 0.999 once it passes 0.996: 0.995 becomes 0.998 and is
// set to 0.999. A herb taken at the cap ends at 0.999 again, with the tip about the limit.
ItemEffect TowerHerb(float BaseItem::*chance, const char* stat) {
  return {.apply = [=](ItemUse& use) {
    float& bonus = CurrentPlayer().*chance;
    bonus += 0.003f;
    if (bonus > 0.996f) {
      bonus = 0.999f;
      ShowTip("最多增加99%，已经上限");
    }
    use.successText = Cat("使用成功，通天塔中玩家对目标", stat, "提高0.3%");
  }};
}

// It only announces its experience: no record holds any.
ItemEffect CauldronPill(int experience) {
  return {.apply = [=](ItemUse& use) { use.successText = Cat("使用成功，药鼎经验+", experience); }};
}

// The member pointer selects the limit to widen by five places; gear and other items have separate
// ones.
ItemEffect Storage(float LogSetting::*places, const char* contents) {
  return {.apply = [=](ItemUse& use) {
    CurrentPlayer().log.*places += 5;
    use.successText = Cat("使用成功", contents, "存储上限+5");
  }};
}

struct YearBuff {
  const char* name;
  int MMOrpg::*counter;
  // Only for the tip, which leaves the percentage out when this is 0. The use itself raises
  // nothing but the counter.
  int announcedPercent = 0;
};

constexpr YearBuff kYearBuffs[] = {{"虎年专属[稀有]", &MMOrpg::HN1},     {"虎年专属[传说]", &MMOrpg::HN2},
                                   {"虎年专属[史诗]", &MMOrpg::HN3},     {"兔年专属[普通]", &MMOrpg::TN1, 10},
                                   {"兔年专属[稀有]", &MMOrpg::TN2, 15}, {"兔年专属[传说]", &MMOrpg::TN3, 20},
                                   {"兔年专属[史诗]", &MMOrpg::TN4, 25}, {"兔年专属[唯一]", &MMOrpg::TN5, 30},
                                   {"兔年专属[神话]", &MMOrpg::TN6, 37}, {"兔年专属[超脱]", &MMOrpg::TN7, 45}};

void AddYearBuff(ItemEffects& effects, const YearBuff& buff) {
  const auto gain = [buff](ItemUse& use) {
    ++(CurrentPlayer().mo.*buff.counter);
    use.successText = Cat("使用成功，获得", buff.name, "BUFF");
    if (buff.announcedPercent > 0)
      use.successText += Cat("，", buff.name, "增加角色攻防血", buff.announcedPercent, "%");
  };
  effects.Add(buff.name, {.kind = Kind::Single, .apply = gain});
}

// The scroll of grade n leads from speed n - 1 of this list to speed n.
constexpr float kSpeeds[] = {1.5f, 2, 4, 6, 8, 10, 12, 14, 16, 20};
// One name fewer than there are speeds, because grade n reads both speed n - 1 and speed n; a new
// grade needs an entry in each list.
constexpr const char* kGradeNames[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr int kLastObsoleteGrade = 5;

// Words the refusal for the moment it happens. A grade up to 5 refused before anything was used
// gets the advice to recycle; once a scroll of this use has worked, the ordinary reason is given.
// Grade 1 has its own text, since there is no grade 0 to send the player to: grade 7 asks for
// grade 6 first.
std::string SpeedRefusal(int grade, const ItemUse& use) {
  if (use.used == 0 && grade <= kLastObsoleteGrade) {
    return "当前版本默认10倍速，所以1-5级速度卷轴就可以回收了，点击洞府》修复》回收";
  }
  if (grade == 1) return "当前等级无法使用\n该道具只能在1.5倍时使用";
  return Cat("当前等级无法使用\n需要先使用", grade - 1, "级速度卷轴");
}

// Grade 3 works only at speed 4 and leads to 6, so a second scroll of the same grade is refused
// right after the first. The exact comparison holds because the speeds are 1.5 and whole numbers,
// which a float stores exactly.
void AddSpeedScroll(ItemEffects& effects, int grade) {
  const auto allowed = [grade](ItemUse& use) {
    return Require(CurrentPlayer().fightspeed == kSpeeds[grade - 1], SpeedRefusal(grade, use));
  };
  const auto speedUp = [grade](ItemUse& use) {
    CurrentPlayer().fightspeed = kSpeeds[grade];
    use.successText = Cat("战斗速度已开放至", kSpeeds[grade], "倍");
    // Called once the player's field holds the new speed.
    StartBattle::instance->SetFightSpeed();
  };
  // A later scroll of one use is taken before its speed is asked, so that a scroll refused within the use is spent.
  effects.Add(Cat("卷轴·", kGradeNames[grade - 1], "级速度"), {Kind::PerUnit, allowed, speedUp, true});
}

}  // namespace

// Fills the table from the lists first and then adds the single items. Effects given without
// `allowed` set no condition of their own here.
void AddConsumableEffects(ItemEffects& effects) {
  for (const Food& food : kFoods) AddFood(effects, food);
  for (const Quality& quality : kQualities) AddEssenceAndOrigin(effects, quality);
  for (const YearBuff& buff : kYearBuffs) AddYearBuff(effects, buff);
  for (int grade = 1; grade <= SizeOf(kGradeNames); ++grade) AddSpeedScroll(effects, grade);

  effects.Add("五行潜能丹", {Kind::Single, MayTakePotentialPill, TakePotentialPill});
  // The limit is asked once, before the first pill: a use that starts below it is eaten whole.
  effects.Add("三纹清灵丹", {Kind::PerUnit, [](ItemUse& use) { return use.used > 0 || MayTakeExperiencePill(use); },
                             TakeExperiencePill});
  effects.Add("攻击秘术", {.apply = StudySecretArt});
  effects.Add("天灵丹", RoundPill(&MMOrpg::soarCount, "仙界"));
  effects.Add("玄灵丹", RoundPill(&MMOrpg::HJRound, "幻境"));
  effects.Add("龙腥草", TowerHerb(&BaseItem::lxc, "暴击"));
  effects.Add("碎灭花", TowerHerb(&BaseItem::smh, "命中"));
  effects.Add("药尘丹2级", CauldronPill(200));
  effects.Add("药尘丹3级", CauldronPill(500));
  effects.Add("药尘丹4级", CauldronPill(1000));
  effects.Add("纳戒", Storage(&LogSetting::maxBagCount, "装备"));
  effects.Add("星澜袋", Storage(&LogSetting::maxItemBagCount, "杂物"));
}

}  // namespace biluo

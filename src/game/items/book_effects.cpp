// The books of techniques, skills and immortal arts.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/item_effects.h"
#include "game/progression/techniques.h"

namespace biluo {
namespace {

using Kind = ItemEffect::Kind;

// From technique 1 on.
constexpr const char* kTechniqueBooks[] = {"心法·天机卷", "心法·玄心卷", "心法·秋水卷", "心法·逍遥卷",  "心法·离殇卷",
                                           "心法·大雅卷", "心法·七星卷", "心法·阴阳卷", "心法·战神图录"};

// LearnHeart does both halves: called with true its answer decides whether the book may be used,
// called with false it teaches. The player is looked up at each use, so the effect is not tied to
// whoever was current at registration.
void AddTechniqueBook(ItemEffects& effects, int technique) {
  const auto allowed = [technique](ItemUse&) {
    return LearnHeart(CurrentPlayer(), CurrentPlayer().heart(technique), true);
  };
  const auto learn = [technique](ItemUse& use) {
    LearnHeart(CurrentPlayer(), CurrentPlayer().heart(technique), false);
    use.successText = "学会了" + use.item->nickName;
  };
  // Techniques count from 1 and the array from 0, so technique 1 takes the first name.
  effects.Add(kTechniqueBooks[technique - 1], {Kind::PerUnit, allowed, learn, true});
}

// Where two books name one place, each replaces the other.
struct SkillBook {
  std::string_view book;
  // Both count from 1: technique 1, place 3 is skills()[2] of the first technique.
  int technique, place;

  // The bare name stored in the skill: "技能·破坏" becomes "破坏".
  std::string SkillName() const { return Replace(book, "技能·", ""); }
  Skill& Place() const { return *CurrentPlayer().heart(technique).skills()[place - 1]; }
};

constexpr SkillBook kSkillBooks[] = {
    {"技能·即死魔法", 1, 3}, {"技能·星澜一掷", 1, 4}, {"技能·不败佛指", 2, 1}, {"技能·破坏", 2, 1},
    {"技能·摧心魔咒", 2, 2}, {"技能·碰瓷", 2, 2},     {"技能·偷窃", 2, 3},     {"技能·飞雪龙闪", 2, 3},
    {"技能·圣火圣隐", 2, 4}, {"技能·醉仙神剑", 3, 1}, {"技能·断浪龙印", 3, 2}, {"技能·金光乍现", 3, 3},
    {"技能·春木之歌", 3, 4}, {"技能·鬼雾水刃", 4, 1}, {"技能·火蛇之舞", 4, 2}, {"技能·土流大河", 4, 3},
    {"技能·上苍之怒", 4, 4}, {"技能·摩诃无量", 5, 1}, {"技能·驾轻就熟", 5, 2}, {"技能·化骨绵掌", 5, 3},
    {"技能·天火燃穹", 5, 4}, {"技能·炎龙无双", 6, 1}, {"技能·复活青炎", 6, 2}, {"技能·北冥神功", 7, 1},
    {"技能·耀阳蚀森", 7, 2}, {"技能·越战越勇", 7, 4}, {"技能·天罚", 8, 1},     {"技能·真·天罚", 8, 1},
    {"技能·化功大法", 8, 2}, {"技能·斗转星移", 8, 3}, {"技能·棒打狗头", 8, 4}, {"技能·技能32", 8, 4},
    {"技能·不死之身", 9, 1}, {"技能·易筋锻骨", 9, 2}, {"技能·冰凝霜华", 9, 3}};
// As a skill's targetCount, opens the place to every sect; other values are compared with the
// player's art.
constexpr int kAnySect = -1;

// The first two rules order the pair that shares technique 8, place 1: 天罚 needs the place unused,
// 真·天罚 needs it in use. The last refuses only a book whose own skill is there already, so 破坏 may
// overwrite 不败佛指 but not be studied twice in a row.
bool MayStudySkill(const SkillBook& row) {
  const Skill& skill = row.Place();
  const bool ownSect = skill.targetCount == kAnySect || skill.targetCount == static_cast<int>(CurrentPlayer().art);
  return RequireQuietly(row.book != "技能·天罚" || !skill.use, "已经学会了天罚") &&
         RequireQuietly(row.book != "技能·真·天罚" || skill.use, "需要先学会天罚") &&
         RequireQuietly(ownSect, "无法学习其他门派的技能") &&
         RequireQuietly(!skill.use || skill.nickName != row.SkillName(), "无需重复学习");
}

// Overwrites the place instead of adding a skill. targetCount is left as it was, so the sect rule
// of MayStudySkill holds for the next book too.
void StudySkill(const SkillBook& row, const Item& book) {
  ShowRollTip("恭喜你学会了" + book.nickName);
  Skill& skill = row.Place();
  skill.use = true;
  skill.nickName = row.SkillName();
  skill.introduce = book.introduce;
  skill.main = Contains(skill.nickName, "真·");

  Player& player = CurrentPlayer();
  // The slots are refreshed after the skill has its new name and flags.
  player.RefreshSkillSlots(player.heart(row.technique));
  if (row.book == "技能·驾轻就熟") SetArticleAllowance(player);
}

struct ArtBook {
  const char* name;
  // The art that must be known first and is given up in exchange; null when nothing is required.
  const char* replaces = nullptr;
};

constexpr ArtBook kArtBooks[] = {{"仙法·治疗术"},   {"仙法·圣疗术", "仙法·治疗术"},
                                 {"仙法·天罚"},     {"仙法·真天罚", "仙法·天罚"},
                                 {"仙法·麻痹"},     {"仙法·咸鱼跃击"},
                                 {"仙法·越战越勇"}, {"仙法·星澜一掷"},
                                 {"仙法·星澜2"},    {"仙法·星澜3"}};

// Gives the list's end when the art is unknown. The iterator is good only until the list changes.
auto FindArt(std::string_view name) { return std::ranges::find(CurrentPlayer().mo.skillList, name, &Skill::nickName); }

// An art that replaces nothing is allowed without a look at the list.
bool MayStudyArt(const ArtBook& row) {
  return !row.replaces ||
         Require(FindArt(row.replaces) != CurrentPlayer().mo.skillList.end(), Cat("需要先学习 ", row.replaces));
}

// Learns an immortal art.
void StudySkill2(const ArtBook& row, const Item& book) {
  std::vector<Skill>& arts = CurrentPlayer().mo.skillList;
  // Erasing needs an entry that exists, so this relies on MayStudyArt having found the old art.
  if (row.replaces) arts.erase(FindArt(row.replaces));
  Skill& art = arts.emplace_back();
  // The name keeps its "仙法·" prefix, unlike SkillName, because FindArt looks for the full names
  // given in `replaces`.
  art.nickName = book.nickName;
  art.use = true;
  ShowRollTip("恭喜你学会了" + GetQualityColor(book));
}

}  // namespace

// Each effect captures its own copy of the row. Skills are registered under the book's name, and
// that same name selects the special cases in MayStudySkill and StudySkill.
void AddBookEffects(ItemEffects& effects) {
  for (int technique = 1; technique <= SizeOf(kTechniqueBooks); ++technique) AddTechniqueBook(effects, technique);
  for (const SkillBook& row : kSkillBooks) {
    effects.Add(std::string(row.book), {.allowed = [row](ItemUse&) { return MayStudySkill(row); },
                                        .apply = [row](ItemUse& use) { StudySkill(row, *use.item); },
                                        .asksAfterTaking = true});
  }
  for (const ArtBook& row : kArtBooks) {
    effects.Add(row.name, {.allowed = [row](ItemUse&) { return MayStudyArt(row); },
                           .apply = [row](ItemUse& use) { StudySkill2(row, *use.item); },
                           .asksAfterTaking = true});
  }
}

}  // namespace biluo

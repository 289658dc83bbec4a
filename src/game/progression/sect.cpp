/*
 * Carries out a sect change from start to end: it sets the sect, converts socketed gems when this
 * is not the first choice, grants the first technique with its second skill, rebuilds the special
 * equipment, refills the fight slots and saves. Teaching the starting skills is a separate step
 * that the caller makes before joining. Gem conversion works on ids alone, by swapping the two
 * digits that stand for the element.
 */
#include "game/progression/sect.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/equipment.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/special_slots.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

// One row per technique, from number 1, and one column per skill in the order of `skills()`. Row 1
// thus leaves the third skill of the first technique as it was.
constexpr bool kStartingSkills[Player::kHeartCount][4] = {{1, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1},
                                                          {1, 1, 1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0},
                                                          {1, 0, 0, 0}, {0, 1, 1, 1}, {0, 0, 0, 0}};

// The third and fourth digits of an attribute gem's id are its element, in the order of the sects.
constexpr int kGoldGemCode = 8, kGoldCrystalCode = 18;
// Up to this level ResetSkill does its work without a tip.
constexpr float kFirstChoiceLevel = 10;

bool IsElementGem(int id) { return (id >= 9'008'001 && id <= 9'012'014) || (id >= 9'018'001 && id <= 9'022'014); }

// Replaces each elemental gem in the sockets by its counterpart for the sect. An id that is no
// number counts as 0, which is outside both gem ranges, so that entry stays as it is.
void ConvertSocketedGems(Player& player, Art sect) {
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) {
    for (Item& gem : player.holelist(slot)) {
      const ItemPtr converted = IsElementGem(ParseInt(gem.id).value_or(0)) ? GemOfElement(gem, sect) : nullptr;
      if (!converted) continue;
      gem = *converted;
      // The assignment overwrote the whole gem, this flag included, so it is set again.
      gem.use = true;
    }
  }
}

}  // namespace

void TeachStartingSkills(BasePlayer& player) {
  for (int number = 1; number <= Player::kHeartCount; ++number) {
    // Walks along the row in step with the skills, so a technique may not have more than the row's
    // four.
    const bool* taught = kStartingSkills[number - 1];
    // Raised only, never cleared: a skill that a book taught before the first choice stays learned.
    for (Skill* skill : player.heart(number).skills()) skill->use |= *taught++;
  }
}

ItemPtr GemOfElement(const Item& gem, Art sect) {
  if (sect < Art::ShaoLin || sect >= Art::GaiBang) return nullptr;
  // For a gem with id 9008003 and a sect of value 2, the code is 8 + 2 = 10 and the new id
  // 9010003. Writing the two digits separately keeps the leading zero of 08 and 09.
  const int code = (Contains(gem.nickName, "晶石") ? kGoldCrystalCode : kGoldGemCode) + static_cast<int>(sect);
  return NewItemById(Cat(Substring(gem.id, 0, 2), code / 10, code % 10, Substring(gem.id, 4)));
}

void JoinSect(Player& player, Art sect, SectEntry entry) {
  player.art = sect;
  player.InitArt();
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  ShowTip((entry == SectEntry::FirstChoice ? "恭喜你加入 " : "更换门派成功，当前门派为:") + player.artstr);
  // 丐帮 has no element of its own, so its gems stay as they are.
  if (entry == SectEntry::Change && sect != Art::GaiBang) {
    ConvertSocketedGems(player, sect);
    ShowRollTip("属性宝石已经自动转换为门派主属性");
  }
  player.GetMainAttribute();

  player.heart1.use = true;
  ShowRollTip("恭喜你学会了 " + player.heart1.nickName);
  player.heart1.skill2.use = true;
  ShowRollTip("恭喜你学会了 " + player.heart1.skill2.nickName);
  SpeInit(player);
  ResetSkill(player);
  // Computed again because the technique, the skills and the special pieces have changed since the
  // first pass. Saving comes last so that it includes all of this.
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  SaveGame();
}

void SpeInit(BasePlayer& player) {
  // An empty slot holds a blank piece of level 1, for which nothing is built.
  const auto levelIn = [&player](int slot) { return ToInt(player.equipmentlist[slot].level); };
  BuildArtifact(player, false);
  BuildHiddenWeapon(player, levelIn(Slot::HiddenWeapon));
  BuildMount(player, levelIn(Slot::Mount));
  BuildFashion(player, levelIn(Slot::Fashion));
}

void ResetSkill(BasePlayer& player) {
  // Marked before the fill, since the slots receive copies and would otherwise keep the old flag.
  player.heart1.skill1.use = true;
  player.skill.fill(player.heart1.skill1);
  if (player.level > kFirstChoiceLevel) ShowTip("技能已经重置");
}

}  // namespace biluo

// Items that change the player's name, sex, sect or face.
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/items/item_effects.h"
#include "game/progression/increment.h"
#include "game/progression/sect_choice.h"

namespace biluo {
namespace {

using Kind = ItemEffect::Kind;

constexpr int kFacesForEachSex = 50;

// A face of the other sex is refused, and still joins the collection.
void WearFace(ItemUse& use) {
  BasePlayer& player = CurrentBasePlayer();
  Increment::ChangeIcon(use.item.get(), true);
  use.successText = player.iconpath == use.item->smalltype ? "使用成功" : "";
  const std::string entry = Cat(use.item->smalltype, "+");
  if (!Contains(player.log.iconlist, entry)) player.log.iconlist += entry;
}

void WearRandomFace(ItemUse& use) {
  const bool male = CurrentBasePlayer().sex;
  use.item->smalltype =
      (male ? kFirstMaleAvatar : kFirstFemaleAvatar) + RandomIndex(CountPictures(male ? "icon/Boy" : "icon/Girl"));
  WearFace(use);
}

void ChooseSect(ItemUse&) { SectChoice::instance->ChangeArt(2); }

}  // namespace

void AddIdentityEffects(ItemEffects& effects) {
  // Taken one at a time, though listed as used per unit: the dialog opens once however many are asked, so the rest
  // would be spent for nothing.
  effects.Add("更名卡", {.kind = Kind::Single, .apply = [](ItemUse&) { Increment::ChangenickName(); }});
  for (const char* token : {"门派转换令", "门派邀请函"}) {
    effects.Add(token, {.kind = Kind::Single, .apply = ChooseSect});
  }
  effects.Add("转性丹", {.apply = [](ItemUse&) { Increment::ChangeSex(); }});
  effects.Add("易容丹", {.apply = WearRandomFace});
  for (const int first : {kFirstMaleAvatar, kFirstFemaleAvatar}) {
    for (int face = first; face < first + kFacesForEachSex; ++face)
      effects.Add(Cat("易容丹", face), {.apply = WearFace});
  }
}

}  // namespace biluo

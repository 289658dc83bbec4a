// The pet window's first page: the commander, the cultivated pet's progress and the sum of the bonuses.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/pets/cultivation.h"
#include "game/pets/pet.h"
#include "game/pets/pet_table.h"
#include "game/pets/tempering.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr float kAttackPercentPerLevel = 0.2f;

// Reads the commander's number afresh on each call. A number that is no pet leaves the level empty
// and the percentage at 0, by the rules of pet_table.
void DrawCommander(const Node& page, const Kennel1& kennel) {
  const int pet = kennel.curP;
  const std::string name = pet_table::GetQuanlityColor(pet);
  page.image("Icon").SetPicture(Cat("VeVirororLv2/Pet", pet));
  page.text("NickName").Set(name);
  page.text("ATT6 (1)")
      .Set(Cat("统帅：", name, " ", pet_table::GetStar(pet), " ", pet_table::GetPetLevel(kennel, pet),
               "\n统帅BUFF：提升宠物总面板属性 ", pet_table::DescribedCommanderPercent(pet), " %"));
}

// The total pet bonus is a fraction, and these texts add it to the percentages unscaled.
void DrawBonuses(const Node& page, const PetInfo& info, const LianTiList& tempering) {
  // The entry indexes both the fixed table and the saved levels, so the two must keep one order.
  // Level 10 of entry 0 gives 0.3 * 10 = 3 per cent.
  const auto percent = [&](int entry) {
    return static_cast<float>(kTemperings[entry].percentPerLevel) * static_cast<float>(tempering[entry].lv);
  };
  // With pet level 50, a total bonus of 0.02 and entry 0 at level 10, this is 10 + 0.02 + 3 =
  // 13.02. The total is the stored one, so UpdatePetAtt has to run before the page is drawn.
  const float attack = kAttackPercentPerLevel * static_cast<float>(info.petLV) + info.att + percent(0);
  page.text("ATT3").Set(Cat("宠物当前带来的加成\n角色总攻击+", Fixed(attack, 6), "%\n降低目标攻击+",
                            Fixed(percent(1), 2), "%\n角色总生命+", Fixed(info.att + percent(2), 6), "%"));
  page.text("ATT6").Set(Cat("\n降低目标生命+", Fixed(percent(3), 2), "%\n角色最终伤害+", Fixed(percent(4), 3),
                            "%\n角色伤害减免+", Fixed(percent(5), 3), "%"));
}

}  // namespace

// Draws only the commander. The progress and the bonuses come from DrawCultivatedPet, which
// UpdatePetUI calls after this.
void Pet::EaPetFignt(bool tip) {
  DrawCommander(node()["PetPeiYang"], CurrentBasePlayer().mo.kenl);
  OpenPanel("PetPeiYang");
  if (!tip) return;
  ShowConfirm(
      "宠物升级会将身上的宝石积分和背包中的所有\n未上锁宝石消耗，包括原石，请将贵重的宝石进行上锁\n"
      "V13以上的玩家还会自动将神级宝石精华转换成神宝石进行喂养",
      [this] { FeedCultivatedPet(); });
}

void Pet::FeedCultivatedPet() {
  {
    // Each use of raw stones would save by itself.
    const QuietBatch oneSave(QuietBatch::Options{.muteTips = false, .cloud = true});
    cultivation::Feed(CurrentBasePlayer());
    // Passes no save of its own, because the batch saves when this block ends, after the new
    // experience and level are in place.
    UpdatePetUI(false, true);
  }
  // Has to follow the feeding and the level-up, so that the attributes are worked out from the
  // pet's new level.
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

// The order matters: the level is given before the drawing, so that the bar shows what is left of
// the experience, and the save comes last to include it. Even a call meant as a plain redraw can
// therefore raise the pet.
void Pet::UpdatePetUI(bool save, bool jump) {
  if (jump) EaPetFignt(false);
  cultivation::LevelUP(CurrentBasePlayer().mo.petinfo);
  DrawCultivatedPet();
  if (save) SaveGame(SaveReason::kCloudCopy);
}

void Pet::DrawCultivatedPet() const {
  const PetInfo& info = CurrentBasePlayer().mo.petinfo;
  const Node page = node()["PetPeiYang"];
  const float need = cultivation::GetPetInfo(info);
  // At level 2 with 2.5e9 experience this is 2.5e9 / 1e10 = 0.25. It can pass 1, since one call of
  // LevelUP may leave enough for further levels.
  page.image("Exp/Image").SetFill(info.petExp / need);
  page.text("Exp/Text").Set(Cat(ConvertNum2(info.petExp), "/", ConvertNum2(need)));
  page.text("Level").Set(Cat("LV.", info.petLV));
  DrawBonuses(page, info, CurrentBasePlayer().mo.LT);
}

}  // namespace biluo

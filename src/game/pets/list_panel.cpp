// The list of the pets obtained, and what its rows offer: a description, levels and the command.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/pets/pet.h"
#include "game/pets/pet_levels.h"
#include "game/pets/pet_table.h"

namespace biluo {
namespace {

using pet_table::GetQuanlityColor;
using pet_table::GetStarNo;

constexpr const char* kRows = "PetCall/Scroll View/Viewport/Content";
constexpr const char* kAtCapTip = "当前宠物已经满级，无法继续提升";
constexpr float kDescribedBonusFactor = 5;  // the description's own figure, which the real bonus does not follow

// The list runs from the highest pet number down, and its rows count from 1.
int PetOfRow(int row) { return kPetCount + 1 - row; }

// A negative copy count hides the row, while a count of 0 still shows it. The figure for copies is
// what the levels have not claimed: 23 copies at level 3 show 23 - 15 = 8.
void DrawRow(const Node& row, const Kennel1& kennel, int pet) {
  row.SetActive(kennel.p[pet] >= 0);
  if (!row.active()) return;
  row.child(0).text().Set(Cat(GetQuanlityColor(pet), "   ", GetStarNo(pet), "星   ", kennel.pl[pet], "级"));
  row.child(1).text().Set(kennel.pl[pet] < kHighestPetLevel ? Cat("拥有:", SpareCopies(kennel, pet)) : "已满级");
}

}  // namespace

// Ties each row to its pet by position alone: row 1 is pet 72 and row 72 is pet 1. The handlers
// capture both numbers by value, since the counter moves on and is gone after the loop.
void Pet::WireList() {
  int row = 0;
  for (const Node& entry : node()[kRows].children()) {
    const int pet = PetOfRow(++row);
    entry.button().OnClick([this, row, pet] { ViewPet(row, pet); });
    entry.button("Up").OnClick([this, pet] { PetLevelUP(pet); });
    entry.button("Fight").OnClick([this, pet] { FightPet(pet); });
  }
}

void Pet::UpdatePetBag(bool toTop) {
  const BasePlayer& player = CurrentBasePlayer();
  const Node panel = node()["PetCall"];
  panel.scroll("CallResult/Scroll View (1)").ScrollToTop();
  panel.text("Cost/Text").Set(Cat("灵石召唤：1灵石召唤1次     剩余灵石：", player.lingshi));
  if (toTop) panel.scroll("Scroll View").ScrollToTop();

  const std::vector<Node> rows = node()[kRows].children();
  int row = 0;
  for (const Node& entry : rows) DrawRow(entry, player.mo.kenl, PetOfRow(++row));
  // Must come after the rows are drawn, because it reads the active state that DrawRow has just
  // set.
  panel["Empty"].SetActive(std::ranges::none_of(rows, &Node::active));
  // Called for its side effect: it recounts the available food and stores it in the records, where
  // the tips and the quick level-up read it.
  GetPetMaxLevelChip();
}

void Pet::ViewPet(int row, int pet) const {
  // For pet 72 this is 0.018 * 5 = 0.09 per cent a level. The figure for the full level is a
  // hundred times that, 9 per cent, which fits only while the cap is 100 levels.
  const float bonus = pet_table::GetStarAtt(pet) * kDescribedBonusFactor;
  ShowTip(Cat(node()[kRows].text(Cat("One (", row, ")/Other")).value(), "\n每级提升角色 ", bonus,
              "% 角色总攻击、总防御、总生命。满级提升 ", ToPercent(bonus)));
}

void Pet::FightPet(int pet) {
  ShowConfirm(Cat("是否任命 ", GetQuanlityColor(pet), " 为统帅\n该宠物作为统帅可提升所有宠物 ",
                  pet_table::DescribedCommanderPercent(pet), "% 面板属性"),
              [this, pet] { AppointCommander(pet); });
}

void Pet::AppointCommander(int pet) {
  CurrentBasePlayer().mo.kenl.curP = pet;
  ShowTip(Cat("已经将", GetQuanlityColor(pet), "任命为统帅"));
  // The total depends on the commander's stars, so it is worked out after the new commander is
  // stored and before the page that shows it is drawn and saved.
  pet_table::UpdatePetAtt(CurrentBasePlayer());
  UpdatePetUI(true, false);
}

void Pet::PetLevelUP(int pet) {
  Kennel1& kennel = CurrentBasePlayer().mo.kenl;
  // Remembers this pet and tells whether the press before was for it too. On pet 5 the first press
  // finds kNoPet and the second finds 5. A press that lacks material keeps the memory; one at the
  // cap clears it.
  const bool repeated = std::exchange(reState, pet) == pet;
  switch (RaisePet(kennel, pet)) {
    case PetStep::AtCap:
      reState = kNoPet;
      ShowTip(kAtCapTip);
      break;
    case PetStep::Lacking:
      ShowTip(Cat("材料不足，提升宠物等级需要\n", GetQuanlityColor(pet), SpareCopies(kennel, pet), "/",
                  kCopiesPerPetLevel, "，狗粮", kennel.sgl, "/", kFoodPerPetLevel));
      break;
    case PetStep::Raised:
      if (repeated) ShowConfirm("是否快速升级当前宠物", [this, pet] { QuickLevelUP(pet); });
      ShowRollTip(Cat("升级成功，", GetQuanlityColor(pet), "当前为", kennel.pl[pet], "级"));
      ShowNewLevels();
      break;
  }
}

void Pet::QuickLevelUP(int pet) {
  MMOrpg& records = CurrentBasePlayer().mo;
  int capped = 0;
  // True means that all attempts were made, not that the pet reached the cap: attempts that lacked
  // copies or food count as made.
  const bool finished = RaisePetQuickly(records.kenl, records.petinfo, pet, &capped);
  for (int attempt = 0; attempt < capped; ++attempt) ShowTip(kAtCapTip);  // each attempt at the cap says so again
  if (!finished) ShowTipALL("狗粮拥有1000颗以上才能使用快速升级");
  // Runs in both cases, as levels gained before the reserve stopped the run are kept and need to
  // be shown and saved.
  ShowBatchLevels();
  reState = kNoPet;
  if (finished) ShowConfirm("当前宠物快速升级完毕\n是否一键升级所有宠物", [this] { OneKeyLevelUP(); });
}

void Pet::OneKeyLevelUP() {
  int capped = 0;
  // Pets are served from number 1 up, so those of the lowest stars take the food first. The result
  // is not needed, since the count already tells whether any met the cap.
  RaiseAllPets(CurrentBasePlayer().mo.kenl, &capped);
  for (int pet = 0; pet < capped; ++pet) ShowTip(kAtCapTip);  // once for each pet that met the cap
  ShowBatchLevels();
  reState = kNoPet;
}

// The list goes first because it recounts the food, which the save in UpdatePetUI then includes.
// The bonus is stored before that page is drawn.
void Pet::ShowNewLevels() {
  UpdatePetBag(false);
  pet_table::UpdatePetAtt(CurrentBasePlayer());
  UpdatePetUI(true, false);
}

void Pet::ShowBatchLevels() {
  pet_table::UpdatePetAtt(CurrentBasePlayer());
  UpdatePetUI(true, false);
  UpdatePetBag(false);
}

}  // namespace biluo

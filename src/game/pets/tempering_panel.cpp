// The pet window's body-tempering page.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/pets/cultivation.h"
#include "game/pets/pet.h"
#include "game/pets/pet_levels.h"
#include "game/pets/tempering.h"

namespace biluo {
namespace {

constexpr int kMostFoodForOneLevel = 10'000;  // with more, a press offers to spend it all
constexpr int kEntriesMarkedWhenFull[] = {1, 3, 5};

Node EntryNode(const Node& window, int entry) { return window[Cat("PetBody/TheHeart/HeartItem (", entry, ")")]; }

// Why the entry cannot gain a level, or nothing.
std::string RefusalOf(const LianTi& bought, int cap, int food) {
  if (food < kFoodPerTempering) {
    return Cat("将 ", bought.nick, " 升到", SaturatingAdd(bought.lv, 1), "需要消耗 ", food, "/", kFoodPerTempering,
               " 狗粮");
  }
  if (bought.lv < cap) return "";
  return cap == kHighTemperingCap ? "已经达到上限2，无法继续升级" : "已经达到上限，无法继续升级";
}

}  // namespace

void Pet::WireTempering() {
  for (int entry = 0; entry < SizeOf(kTemperings); ++entry) {
    const Button buy = EntryNode(node(), entry).button("Fight (2)");
    buy.OnClick([this, entry] { UpgradeLT(entry); });
    if (Has(kEntriesMarkedWhenFull, entry) && CurrentBasePlayer().mo.LT[entry].lv == kLowTemperingCap) {
      buy.SetInteractable(false);
      buy.text().Set("已满级");
    }
  }
}

void Pet::PetBody() {
  const int64_t levels = TotalPetLevels(CurrentBasePlayer().mo.kenl);
  if (levels < kPetLevelsForTempering) {
    return void(
        ShowTip(Cat("所有宠物总等级达到", kPetLevelsForTempering, "级后开启炼体\n当前宠物总等级为", levels, "级")));
  }
  OpenPanel("PetBody");
  GetPetMaxLevelChip();
  UpdateLianTi();
}

int Pet::GetPetMaxLevelChip() const {
  MMOrpg& records = CurrentBasePlayer().mo;
  const int food = records.kenl.sgl = AvailablePetFood(records.kenl, records.LT);
  node().text("PetBody/Text (1)").Set(Cat("当前拥有狗粮：", food, "粒\n宠物满级之后会自动将多余的宠物转换为狗粮"));
  return food;
}

void Pet::UpgradeLT(int entry) {
  const int food = GetPetMaxLevelChip();
  if (food <= kMostFoodForOneLevel) return void(NewMethod(entry));
  const int levels = food / kFoodPerTempering;
  ShowTipALL(Cat("是否升级", levels, "次当前炼体，次数越多，手机卡住的概率越大。请耐心等待。。。"))
      .OnReturn([this, entry, levels] {
        const QuietBatch oneSave(QuietBatch::Options{.muteTips = false, .cloud = true});
        // Stops at the first refusal: the runs left would each show the same modal tip over the last, up to millions
        // of times for a large store of food, and freeze the game with nothing more to see.
        for (int bought = 0; bought < levels && BuyTempering(entry);) ++bought;
        ShowTempering();  // before the batch saves, since it stores the food left
      });
}

bool Pet::NewMethod(int entry) {
  if (!BuyTempering(entry)) return false;
  ShowTempering();
  return true;
}

bool Pet::BuyTempering(int entry) {
  MMOrpg& records = CurrentBasePlayer().mo;
  LianTi& bought = records.LT[entry];
  const std::string refusal = RefusalOf(bought, kTemperings[entry].cap, AvailablePetFood(records.kenl, records.LT));
  if (!refusal.empty()) {
    ShowTip(refusal);
    return false;
  }
  ++bought.lv;
  ShowRollTip(Cat("成功将 ", bought.nick, " 升到", bought.lv, "消耗 ", kFoodPerTempering, " 狗粮"));
  cultivation::LevelUP(records.petinfo);  // one level at most for each bought, as when each is shown
  return true;
}

void Pet::ShowTempering() {
  GetPetMaxLevelChip();
  UpdateLianTi();
  DrawCultivatedPet();
  SaveGame(SaveReason::kCloudCopy);
}

void Pet::UpdateLianTi() const {
  for (int entry = 0; entry < SizeOf(kTemperings); ++entry) {
    const LianTi& bought = CurrentBasePlayer().mo.LT[entry];
    const Tempering& kind = kTemperings[entry];
    const double percent = bought.lv * kind.percentPerLevel;
    EntryNode(node(), entry)
        .text("Text")
        .Set(Cat(bought.nick, "   Lv.", bought.lv, "   ", kind.verb, percent, "%", kind.effect));
  }
}

}  // namespace biluo

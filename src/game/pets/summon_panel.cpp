// The summon buttons and the list of what they won.
#include "engine/guard.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/pets/pet.h"
#include "game/pets/pet_table.h"
#include "game/pets/summoning.h"

namespace biluo {
namespace {

constexpr int kMostStonesForOneBatch = 100'000;  // with more, the largest button offers to spend them all
constexpr float kSecondsBetweenBatches = 0.3f;

// Fills two text columns that must stay level. The names begin with a heading line and end each
// entry with a line break, while the counts begin each entry with one, so both start on the second
// line.
void ShowResult(const Node& result, const SummonTally& tally) {
  std::string names = "召唤结果：\n", counts;
  const auto addLine = [&](int pet) {
    if (tally[pet] == 0) return;
    names += Cat(pet_table::GetQuanlityColor(pet), "   ", pet_table::GetStarNo(pet), "星\n");
    counts += Cat("\n数量：", tally[pet]);
  };
  // Food heads the list, then the pets follow from the highest number down.
  addLine(0);
  for (int pet = kPetCount; pet >= 1; --pet) addLine(pet);

  const Node content = result["Scroll View (1)/Viewport/Content"];
  content.text("Text").Set(names);
  content.text("Text (1)").Set(counts);
  result.Show();
}

}  // namespace

void Pet::WireSummoning() {
  const Node buttons = node()["PetCall/Cost"];
  buttons.button("One").OnClick([this] { GetPet(10); });
  buttons.button("Ten").OnClick([this] { GetPet(100); });
  buttons.button("Hundred").OnClick([this] { GetPet(1000); });
  buttons.button("Thousand").OnClick([this] { OfferBulkSummon(); });
}

void Pet::PetCall() {
  // Clears the remembered press, so that the quick level-up is not offered on the first press
  // after coming back.
  reState = kNoPet;
  UpdatePetBag(true);
  OpenPanel("PetCall");
}

void Pet::GetPet(int count) {
  const std::optional<SummonTally> tally = SummonPets(CurrentBasePlayer(), count);
  // Nothing has been paid or won at this point, so there is nothing to save or redraw.
  if (!tally) return void(ShowTip("灵石不足，无法召唤宠物"));
  SaveGame();
  ShowResult(node()["PetCall/CallResult"], *tally);
  reState = kNoPet;
  UpdatePetBag(false);
}

void Pet::OfferBulkSummon() {
  const int stones = CurrentBasePlayer().lingshi;
  if (stones <= kMostStonesForOneBatch) return GetPet(kLargestSummon);
  // 250,000 stones give 25 batches of 10,000. The tip can print this number before 万, which means
  // ten thousand, only because that is the batch size.
  const int batches = stones / kLargestSummon;
  ShowTipALL(Cat("是否消耗", batches, "万灵石召唤", batches, "万次，次数越多，手机卡住的概率越大。请耐心等待。。。"))
      .OnReturn([this, batches] { Start(waitSuoha(batches)); });
}

Sequence Pet::waitSuoha(int batches) {
  // Lives in the coroutine across all its waits, so the batch ends, and saves, after the last
  // summons and not at the first pause.
  const QuietBatch oneSave(QuietBatch::Options{.muteTips = false, .cloud = true});
  for (int batch = 0; batch < batches; ++batch) {
    co_await Seconds(kSecondsBetweenBatches);
    // Checks the stones anew each time, since the number of batches was fixed when the offer was
    // made and stones may have been spent since.
    GetPet(kLargestSummon);
  }
}

}  // namespace biluo

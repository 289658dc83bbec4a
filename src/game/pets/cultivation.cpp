/*
 * Feeding turns what the player holds into experience, and levelling spends that experience
 * against a need that grows with the level. Gems and essence go through Eat, which takes the items
 * before it credits them, while the gem score goes straight to Gain. Feed never levels the pet:
 * the caller has to call LevelUP afterwards, once for each level wanted.
 */
#include "game/pets/cultivation.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/applied_amount.h"
#include "game/items/knapsack.h"

namespace biluo::cultivation {
namespace {

constexpr int64_t kNeedPerLevel = 5'000'000'000;
// Reached at level 100, since 100 * 5e9 = 5e11. From there on each level costs the same.
constexpr float kHighestNeed = 5e11f;

// By quality, from 1.
constexpr float kGemExperience[] = {7,       36,      180,          882,          4234,          19'898, 91'530,
                                    457'652, 2288261, 11'441'304.f, 34'323'912.f, 102'971'736.f, 3e8f,   1.5e9f,
                                    7.5e9f,  2e10f,   3.8e10f,      1e11f,        5e11f,         1.5e12f};

constexpr std::string_view kRawStones[] = {"五级原石", "六级原石", "七级原石", "八级原石", "九级原石"};
constexpr float kStonesPerUse = 100'000;

constexpr std::string_view kEssence = "神级宝石精华";
constexpr float kEssenceExperience = 61'500'000.f;
constexpr float kMostEssenceLeftAlone = 5;
constexpr double kVipScoreForEssence = 1'000'000;

void Gain(PetInfo& info, const std::string& food, float experience) {
  ShowRollTip(Cat("消耗", food, "，宠物成功增加<color=red>", ConvertNum2(experience), "</color>点经验"));
  info.petExp += experience;
}

void Eat(PetInfo& info, const ItemPtr& stack, int count, float experienceEach) {
  // Read while the stack is still whole, as the tip that uses it is shown after the items are
  // taken.
  const std::string name = GetQualityColor(*stack);
  if (stack->lockItem) return ShowRollTip(name + "为锁定状态，解锁后可喂养宠物");
  // A gem worth no experience is kept: eating it would take it for nothing.
  if (experienceEach == 0 || !Bag().Take(stack, count)) return;
  const int64_t eaten = AppliedAmount(count);
  Gain(info, Cat(name, "*", eaten), experienceEach * static_cast<float>(eaten));
}

void OpenRawStones(std::string_view name) {
  const ItemPtr stack = Bag().FindItem(name);
  if (!stack || stack->count <= 0) return;
  // With 250,000 stones this gives 2 + 1 = 3 uses, the last one for the remainder below 100,000.
  // Each use is offered the whole count still left.
  for (int uses = SaturatingAdd(ToInt(stack->count / kStonesPerUse), 1); uses > 0; --uses) {
    const float before = stack->count;
    Bag().UseItem(true, stack, ToInt(before));
    if (stack->count == before) return;  // refused, as every further use would be
  }
}

void EatGems(PetInfo& info) {
  // Walks a copy of the list, because eating a whole stack may drop it from the bag in the middle
  // of the loop.
  for (const ItemPtr& stack : std::vector(Bag().itemList)) {
    if (stack->bigtype != Knapsack::kGemTab) continue;
    // Quality 1 reads the first entry, 7, and quality 20 the last. Any other quality is passed on
    // as 0 experience, on which Eat keeps the gem.
    const int64_t index = int64_t{ToInt(stack->quality)} - 1;
    Eat(info, stack, LimitCount(*stack), HasIndex(kGemExperience, index) ? kGemExperience[index] : 0);
  }
}

}  // namespace

float GetPetInfo(const PetInfo& info) {
  // In double, which is exact up to the highest need and cannot overflow beyond it.
  return std::min(static_cast<float>(static_cast<double>(info.petLV) * kNeedPerLevel), kHighestNeed);
}

void LevelUP(PetInfo& info) {
  const float need = GetPetInfo(info);
  // The need must be exceeded, not just met: at level 3, exactly 15e9 is not enough. The negated
  // test also stops on NaN.
  if (!(info.petExp > need)) return;
  info.petExp -= need;
  info.petLV = SaturatingAdd(info.petLV, 1);
}

void Feed(BasePlayer& player) {
  PetInfo& info = player.mo.petinfo;
  // The stones go first, so that gems gained by opening them are eaten in the same feed.
  for (const std::string_view name : kRawStones) OpenRawStones(name);
  EatGems(info);

  if (player.log.gemstoneScore > 1) {
    // Zeroed as it is read, so that the same score cannot be fed twice.
    const float score = std::exchange(player.log.gemstoneScore, 0.f);
    Gain(info, ConvertNum2(score) + "宝石积分", score);
  }

  const ItemPtr essence = Bag().FindItem(kEssence);
  // The limit decides only whether to eat, not how much to leave: 5 essences stay, but of 6 all 6
  // are offered.
  if (player.vipscore >= kVipScoreForEssence && essence && essence->count > kMostEssenceLeftAlone) {
    Eat(info, essence, ToInt(essence->count), kEssenceExperience);
  }
}

}  // namespace biluo::cultivation

/*
 * Values the gems set in a player's holes, empties the holes into the bag, or replaces them all
 * with a ready-made layout. A layout travels as one string of ids, which PresetCode writes and
 * PresetGems splits and checks against the item table. OfferInlay only words the question and
 * picks the way to settle, while ApplyInlay works the values out again, so a change between
 * question and answer is noticed. Every refusal in ApplyInlay comes before the first change to the
 * holes, the score or the bag.
 */
#include "game/side/gem_presets.h"

#include <array>

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kFirstGemId = 9000000, kGemKindStep = 1000;
constexpr int kSects = 6;
// Indexed by the integer value of Art, as are the rows of kPresetKinds, so reordering one table
// means reordering the other.
constexpr const char* kSectPrefixes[kSects] = {"少林", "星宿", "天山", "明教", "慕容", "丐帮"};

// For each sect and slot, the two-digit gem kinds of its four holes; every level uses the same kinds.
constexpr std::array<std::array<const char*, kGemSlots>, kSects> kPresetKinds = {{
    {"06181823", "06080824", "06081806", "06080804", "07032516", "07020513", "07020515", "02010317", "06080804",
     "06180802", "06180406", "06080104"},
    {"19232324", "19232324", "19232324", "19232324", "15030302", "13030302", "16030302", "17030302", "19232303",
     "24232303", "19232303", "24232303"},
    {"20202423", "20202324", "20202324", "20202423", "03032502", "03020325", "02020325", "25020303", "03200203",
     "03200203", "20030203", "20230203"},
    {"21212324", "21212324", "21212324", "02020321", "02020314", "02020317", "02020313", "02020315", "02020321",
     "02020321", "02032421", "02020321"},
    {"06121223", "12122306", "12122223", "22022403", "02020714", "13160507", "05051503", "25022507", "24030402",
     "12122423", "24062404", "12230604"},
    {"10202024", "11211824", "08181823", "09191924", "15020303", "14020305", "13020302", "16020302", "17020203",
     "12222224", "21200302", "22190302"},
}};

constexpr char kTitleOption[] = "一键镶嵌", kClosingOption[] = "-----";

// A surplus is paid out in stamina gems within this range, less the difference between a gem's step and its worth.
constexpr float kLeastServedSurplus = 2500000, kMostServedSurplus = 9e9f;
constexpr float kSurplusPerStaminaGem = 2300000;
constexpr char kStaminaGem[] = "九级体力宝石";

constexpr char kBeforeValues[] = "此功能需要自身的宝石价值高于目标宝石价值才可以进行转化\n";
constexpr char kAdvice[] =
    "建议把包里的宝石回收/分解后得到宝石积分再进行一键镶嵌，不然会产生手续费\n<color=red>宝石积分不能超过20亿</color>";

// Guards the indexes into the two sect tables: an Art outside 0 to 5 has no row there.
bool IsSect(Art sect) { return static_cast<int>(sect) >= 0 && static_cast<int>(sect) < kSects; }

// Within the served range the quotient runs from about 1.09 to about 3913, so at least one gem is
// paid and the count fits an int.
int StaminaGemsFor(float surplus) { return ToInt(surplus / kSurplusPerStaminaGem); }

}  // namespace

float EquippedGemValue(const BasePlayer& player) {
  float value = 0;
  for (int slot = 0; slot < kGemSlots; ++slot) {
    for (const Item& gem : player.holelist(slot)) value += gem.yBprice;
  }
  return value;
}

void RemoveAllGems(BasePlayer& player) {
  bool allReturned = true;
  for (int slot = 0; slot < kGemSlots; ++slot) {
    for (Item& hole : player.holelist(slot)) {
      // An empty name marks an empty hole, which is also what Item{} leaves behind below.
      if (hole.nickName.empty()) continue;
      const Trade trade{.get = {{hole.nickName, 1}}};
      // Check yields a refusal when the bag will not take the trade. The loop goes on, as a later
      // gem may still be accepted.
      if (Bag().Check(trade)) {
        allReturned = false;
        continue;
      }
      Bag().Apply(trade);
      // Emptied only once the bag has the gem, so a refused gem is not lost and a returned one is
      // not returned twice.
      hole = Item{};
    }
  }
  ShowTip(allReturned ? "宝石已经全部放回至背包" : "背包已满，放不下的宝石仍留在孔中");
}

std::string PresetCode(Art sect, int level) {
  std::string code;
  if (!IsSect(sect)) return code;
  for (const char* kinds : kPresetKinds[static_cast<int>(sect)]) {
    for (int hole = 0; hole < kHolesPerSlot; ++hole) {
      // Two digit characters make a kind: "06" gives 0 * 10 + 6 = 6, and at level 5 the id becomes
      // 9000000 + 6 * 1000 + 5 = 9006005.
      const int kind = (kinds[2 * hole] - '0') * 10 + (kinds[2 * hole + 1] - '0');
      code += Cat(kFirstGemId + kind * kGemKindStep + level, "#");
    }
  }
  return code;
}

// The labels serve as keys too: RegisterTitle finds a layout by the chosen label, so they must
// stay distinct.
std::vector<std::pair<std::string, std::string>> GetCode(Art sect) {
  std::vector<std::pair<std::string, std::string>> options = {{kTitleOption, ""}};
  if (IsSect(sect)) {
    for (int level = kFirstPresetLevel; level <= kLastPresetLevel; ++level) {
      options.emplace_back(Cat(kSectPrefixes[static_cast<int>(sect)], "-常规", level, "级宝石"),
                           PresetCode(sect, level));
    }
  }
  options.emplace_back(kClosingOption, kClosingOption);
  return options;
}

std::optional<std::vector<std::string>> PresetGems(const std::string& code) {
  std::vector<std::string> gems = Split(code, "#");
  // PresetCode ends the last id with "#" as well; the empty piece after it must not count towards
  // the 48.
  if (!gems.empty() && gems.back().empty()) gems.pop_back();
  if (gems.size() != kGemSlots * kHolesPerSlot) return std::nullopt;
  for (const std::string& id : gems) {
    // Looked up here so that the later At calls meet only ids the table holds.
    if (!Tables().library.Find(id)) return std::nullopt;
  }
  return gems;
}

float PresetGemValue(const std::vector<std::string>& gems) {
  float value = 0;
  for (const std::string& id : gems) value += Tables().library.At(id).yBprice;
  return value;
}

// With 10 million equipped and a target of 12 million, a score of 2 million or more gives true, a
// smaller one leaves byScore empty. A target no higher than the equipped value gives false; the
// served range is left to ApplyInlay.
InlayOffer OfferInlay(const BasePlayer& player, const std::string& code) {
  const auto gems = PresetGems(code);
  if (!gems) return {"不存在的物品"};
  const float equipped = EquippedGemValue(player), target = PresetGemValue(*gems);
  if (target > equipped) {
    if (target > equipped + player.log.gemstoneScore) {
      return {Cat(kBeforeValues, "当前宝石方案需要", ConvertNum2(equipped), "/", ConvertNum2(target), "宝石价值\n")};
    }
    return {Cat(kBeforeValues, "当前宝石方案需要消耗宝石积分", ConvertNum2(target - equipped)), true};
  }
  return {Cat(kBeforeValues, "当前宝石方案已经溢出", ConvertNum2(equipped - target),
              "宝石价值\n溢出的宝石价值将会自动转化为9级体力宝石放在背包内。", kAdvice),
          false};
}

bool ApplyInlay(BasePlayer& player, const std::string& code, bool byScore) {
  const auto gems = PresetGems(code);
  if (!gems) return RefuseWithTip("不存在的物品");
  const float equipped = EquippedGemValue(player), target = PresetGemValue(*gems);
  const float surplus = equipped - target;
  Trade payout;
  if (byScore) {
    if (target - equipped > player.log.gemstoneScore) return RefuseWithTip("宝石积分不足");
  } else {
    // Written as a negated range so that a NaN is refused too, as is a negative surplus.
    if (!(surplus >= kLeastServedSurplus && surplus < kMostServedSurplus)) return RefuseWithTip("不在服务范围内");
    payout.get.emplace_back(kStaminaGem, StaminaGemsFor(surplus));
    // Asked before the holes are overwritten, because the old gems are gone after that.
    if (const auto refusal = Bag().Check(payout)) return RefuseWithTip(refusal->text);
  }

  for (int slot = 0; slot < kGemSlots; ++slot) {
    for (int hole = 0; hole < kHolesPerSlot; ++hole) {
      // A copy, so marking it as used leaves the item table alone. Slot 2, hole 1 reads id 2 * 4 +
      // 1 = 9.
      Item gem = Tables().library.At((*gems)[slot * kHolesPerSlot + hole]);
      gem.use = true;
      player.holelist(slot)[hole] = std::move(gem);
    }
  }
  if (byScore) {
    player.log.gemstoneScore -= target - equipped;
    ShowTip(Cat("宝石积分消耗", ConvertNum2(target - equipped), "\n积分转换时不收取转换费用"));
  } else {
    const int count = StaminaGemsFor(surplus);
    // The fee is what the whole gems do not cover: a surplus of 5 million pays two gems, and the
    // rest above their worth is kept.
    const float fee = surplus - Tables().FindTemplate(kStaminaGem)->yBprice * static_cast<float>(count);
    Bag().Apply(payout);
    ShowTip(Cat("溢出", ConvertNum2(surplus), "宝石价值，其中", ConvertNum2(fee), "为转换费用，其余已经转化为",
                ColoredName(kStaminaGem), "*", count));
  }
  // Saved once, after both the holes and the settlement, so that no save made here holds one
  // without the other.
  SaveGame();
  return true;
}

}  // namespace biluo

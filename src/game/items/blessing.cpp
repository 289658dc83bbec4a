// Raising the blessing of god gear.
#include "game/items/blessing.h"

#include <span>

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/bag_page.h"
#include "game/items/equipment_power.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The goods a raise is paid in; CostOf asks a fifth as many of kIce as of kStar.
constexpr std::string_view kStar = "玄星石", kIce = "极冰石胆";
constexpr float kLevelThatCountsAsGod = 900;
// A piece at 159 can still be raised to 160 at any tier; from 160 on, the gate's level is asked.
constexpr int kHighestUngatedBlessing = 159;
constexpr int kWidestSpread = 5;

// The tier that a piece needs to be blessed beyond kHighestUngatedBlessing.
struct TierGate {
  float level;
  std::string_view name;
};

constexpr TierGate kLowerGate{600, "超圣"}, kUpperGate{700, "霸圣"};

enum class Manner { Asking, Silent };

// Steps up with the blessing a piece has now: 109 gives 1, 110 gives 2, 160 to 304 give 5. Beyond
// that it grows by one every five blessings, so 305 gives 5 / 5 + 5 = 6 and 310 gives 7.
int CostMultiplier(int blessing) {
  if (blessing > 304) return (blessing - 300) / 5 + 5;
  if (blessing >= 160) return 5;
  return blessing >= 110 ? 2 : 1;
}

// Prices the raise from the current blessing, so it must be called before organ goes up. The
// division is whole: 14 stars ask for 2 of kIce.
Trade CostOf(const Equipment& piece) {
  const int64_t stars = ToLong(static_cast<double>(BlessingStones(piece.organ)) * CostMultiplier(piece.organ));
  return {.pay = {{kStar, stars}, {kIce, stars / 5}}};
}

std::string Describe(const Trade& cost) {
  std::vector<std::string> lines;
  for (const Goods& goods : cost.pay) lines.push_back(Cat(ColoredName(goods.name), "*", ToLong(goods.amount)));
  return Join(lines, "\n");
}

void Tell(Manner manner, const std::string& text) {
  if (manner == Manner::Asking) ShowTip(text);
}

// The tier refusal is shown in both manners, while the slot refusal reaches the player only when
// asking.
bool IsBlessable(const Equipment& piece, const TierGate& gate, Manner manner, bool& possible) {
  if (!piece.IsGod()) {
    possible = false;
    Tell(manner, "只有神装（粉色装备）才可以开启神佑");
    if (piece.level < kLevelThatCountsAsGod) return false;
  }
  if (piece.slot() >= Slot::kMainCount) {
    Tell(manner, "特殊装备不能开启神佑");
    return possible = false;
  }
  if (piece.organ > kHighestUngatedBlessing && piece.level < gate.level) {
    ShowTip(Cat("神装需要升级到 ", gate.name, " 才可以继续升级神佑"));
    return possible = false;
  }
  return true;
}

// Compares the lowest and highest blessing among the worn main pieces. With 10 and 14 a piece at
// 14 may still go to 15; with 10 and 15 a piece at 15 must wait, while those below it may rise. A
// refusal leaves `possible` alone, since raising other pieces lifts it.
bool KeepsSpread(const Equipment& piece, Manner manner) {
  const auto mainPieces = std::span(CurrentBasePlayer().equipmentlist).first(Slot::kMainCount);
  const auto [lowest, highest] = std::ranges::minmax_element(mainPieces, {}, &Equipment::organ);
  if (highest->organ - lowest->organ < kWidestSpread || piece.organ < highest->organ) return true;
  Tell(manner, Cat("当前神佑等级最低为", lowest->organ, "\n最高等级为", highest->organ, "\n两者相差不能超过5级"));
  return false;
}

// A true result from Check means that something is lacking. Both manners get the rolling tip then,
// and Asking gets the standing one as well.
bool HasMaterials(const Equipment& piece, Manner manner) {
  const Trade cost = CostOf(piece);
  if (!Bag().Check(cost)) return true;
  const std::string text =
      Cat("<color=red>升级材料不足\n\n当前神佑等级为", piece.organ, "\n升级需要", Describe(cost), "</color>");
  ShowRollTip(text);
  Tell(manner, text);
  SaveGame();
  return false;
}

void RaiseBlessing(Equipment& piece, Manner manner) {
  const Trade cost = CostOf(piece);
  // Read before the raise, because the comparison below needs the old resonance to notice that
  // this piece lifted it.
  const int resonanceBefore = Knapsack::MinSuitLV();
  Bag().Apply(cost);
  ++piece.organ;
  Bag().NoteChange(piece);

  std::string report;
  if (manner == Manner::Asking) {
    report = Cat("升级成功，消耗", Describe(cost), "\n当前神佑等级为", piece.organ,
                 "\n\n\n<color=red>拥有1000玄星+200极冰石胆可以在奇遇中一键升级</color>");
  }
  if (const int resonance = Knapsack::MinSuitLV(); resonance != resonanceBefore) {
    report += Cat("\n共鸣等级提升至", resonance, "级\n所有特殊装备的四围属性提升\n普通装备的神佑等级开启至",
                  piece.organ + 1, "可激活", piece.organ + 1, "级共鸣属性");
  }
  ShowRollTipThenTip(report);
}

void Confirm(const EquipmentPtr& piece) {
  // The bag can change while the question stands.
  if (!HasMaterials(*piece, Manner::Asking)) return;
  // Redraws the detail view only if it still shows this piece, as the player may have opened
  // another entry meanwhile.
  const bool onView = BagView().lockEquipment == piece;
  RaiseBlessing(*piece, Manner::Asking);
  if (onView) BagView().ShowEquipment(true, piece, nullptr, ItemState::OnBody);
  SaveGame();
}

// Checks run from the piece itself to the spread to the materials, and the first refusal ends the
// attempt. A silent raise happens at once; an asking one is left to Confirm, which holds a handle
// because the reference need not outlive this call.
void Bless(Equipment& piece, const TierGate& gate, int sure, bool& possible) {
  const Manner manner = sure == 1 ? Manner::Asking : Manner::Silent;
  if (!IsBlessable(piece, gate, manner, possible) || !KeepsSpread(piece, manner) || !HasMaterials(piece, manner))
    return;
  if (manner == Manner::Silent) return RaiseBlessing(piece, manner);
  ShowConfirm(Cat("升级需要消耗", Describe(CostOf(piece)), "\n当前神佑等级为", piece.organ),
              [handle = piece.Handle()] { Confirm(handle); });
}

}  // namespace

void UpgradeBlessing(Equipment& piece, int sure, bool& possible) { Bless(piece, kLowerGate, sure, possible); }
void AwakenBlessing(Equipment& piece, int sure, bool& possible) { Bless(piece, kUpperGate, sure, possible); }
void EnchantBlessing(Equipment& piece, int sure, bool& possible) { Bless(piece, kUpperGate, sure, possible); }

}  // namespace biluo

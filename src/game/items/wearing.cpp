// Wearing and selling the pieces of the bag.
#include "game/items/wearing.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/bag_page.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr float kLevelForAnyGodGear = 500;
// Level 1000 of the technique takes 65 levels off the requirement.
constexpr float kGodGearReductionPerTechniqueLevel = 0.065f;
constexpr float kIntensifyLevelForRefund = 8;
// A piece intensified to 8 gives back 5 stones, one at 12 gives back 9, and one at 7 gives none.
constexpr float kStonesNeverRefunded = 3;
constexpr std::string_view kNineStarRewardId = "6001249";

// Tries the allowance that holds for any piece first, then the two that hold for god gear alone:
// the technique's reduction, or a player level of 500, which opens god gear of whatever level. A
// refusal shows its tip here, so callers just stop.
bool LevelAllows(const Player& player, const Equipment& piece) {
  if (player.level >= piece.level - static_cast<float>(player.articlemaxlv)) return true;
  const int reduction = ToInt(kGodGearReductionPerTechniqueLevel * player.heart5.currentLevel);
  if (piece.IsGod() &&
      (player.level >= piece.level - static_cast<float>(reduction) || player.level >= kLevelForAnyGodGear)) {
    return true;
  }
  ShowTip(Cat("装备等级过高无法使用，神装可以通过提升驾轻就熟技能等级来降低，当前已经降低", reduction, "级"));
  return false;
}

// An empty text means the piece may be sold. The order of the tests decides which reason is shown
// when several apply.
std::string WhyNotForSale(const Equipment& piece) {
  if (piece.count < 0) return "不存在的物品";
  if (piece.lockItem) return piece.nickName + " 已加锁，解锁后可继续操作";
  if (piece.suit != 0) return piece.nickName + " 已制作为套装，分解后可继续操作";
  if (piece.IsGod()) return "终极装备不能出售";
  return "";
}

void RefundMaterials(const Equipment& piece) {
  if (piece.intensifyLV >= kIntensifyLevelForRefund) {
    const int stones = ToInt(piece.intensifyLV - kStonesNeverRefunded);
    if (Bag().Give({NewItem("强化石"), stones})) ShowRollTip(Cat("获得强化石*", stones));
  }
  if (piece.Stars() == kMostStars) {
    const ItemPtr reward = NewItemById(kNineStarRewardId);
    if (Bag().Give({reward, 1})) ShowRollTip(Cat("获得", reward->nickName, "*", 1));
  }
}

}  // namespace

// Swaps a bag piece with the worn one in its slot, then recalculates the player's attributes.
// Without `refresh` the bag page is not redrawn and the game is not saved, which is left to the
// caller.
void Knapsack::UseEquipment(EquipmentPtr piece, bool use, bool refresh) {
  Player& player = CurrentPlayer();
  // Ids can repeat, so the very piece is preferred to its namesake.
  const EquipmentPtr* found = FindIf(equipmentList, [&](const EquipmentPtr& held) { return held == piece; });
  // Covers a caller that holds a copy of the piece instead of the bag's own object.
  if (!found && piece) found = FindIf(equipmentList, [&](const EquipmentPtr& held) { return held->id == piece->id; });
  // The slot is used as an index below, so one outside the worn list is turned away here.
  if (!found || !HasIndex(player.equipmentlist, (*found)->slot())) {
    ShowTip("无效物品");
    return;
  }
  // Takes a share of the bag's own piece before the erase, which leaves `found` dangling.
  piece = *found;
  if (!LevelAllows(player, *piece)) return;

  // The old piece takes the place of the new one, so that a full bag loses neither.
  std::erase(equipmentList, piece);
  Equipment& worn = player.equipmentlist[piece->slot()];
  // An empty id marks a slot with nothing in it. The old piece is copied to the bag before the
  // slot is overwritten.
  if (!worn.id.empty()) {
    worn.use = false;
    Store(std::make_shared<Equipment>(worn));
  }
  piece->use = use;
  worn = *piece;
  NoteChange(worn);
  CalculateBaseAttribute(player);
  RedrawTopBar(true);

  if (!refresh) return;
  BagView().CloseDetail();
  BagView().OpenKnapsack(true, kEquipmentTab, GridPage::kSame);
  SaveGame();
}

void WearBestPieces() {
  // Walks a copy of the list, because UseEquipment erases from the bag and stores into it during
  // the loop.
  for (const EquipmentPtr& piece : std::vector(Bag().equipmentList)) {
    if (piece->IsGod() || !piece->IsMain()) continue;
    // Compares with what is worn at that moment, so with 50 worn, powers of 100, 300 and 200 end
    // with 300 in the slot. Equal power changes nothing, and a piece refused for its level leaves
    // the slot as it was.
    if (piece->ce > CurrentPlayer().equipmentlist[piece->slot()].ce) Bag().UseEquipment(piece, true, false);
  }
}

int Knapsack::MinSuitLV() { return ResonanceLevel(CurrentPlayer()); }

void SellPiece(Equipment& piece, bool report, bool save) {
  if (const std::string refusal = WhyNotForSale(piece); !refusal.empty()) return ShowRollTip(refusal);
  const EquipmentPtr self = piece.Handle();  // outlives its place in the bag
  // The piece leaves the bag before the gold is paid, so one that is no longer there earns
  // nothing.
  if (!Bag().Take(self)) return ShowRollTip("不存在的物品");

  // Quality 5 at level 60 sells for 30'000.
  piece.sellingPrice = piece.quality * piece.level * 100;
  CurrentPlayer().AddGold(piece.sellingPrice, 148);
  const MessageHost* host = ActiveMessageHost();
  if (report || (host && host->selllog)) {
    ShowRollTip(Cat("出售", piece.NewName(), GetQualityColor(piece), "获得金币  ", ConvertNum2(piece.sellingPrice)));
  }
  // Comes after the piece has left the bag, so that its place can serve the refund.
  RefundMaterials(piece);
  if (save) SaveGame();
}

}  // namespace biluo

// The Event tab's two entries that repeat upgrades.
#include <span>

#include "engine/strings.h"
#include "game/cave/other.h"
#include "game/cave/special_pieces.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/blessing.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The magic weapon gets its own loop, up to 1000 calls. The other three share one of 10,000
// rounds, which makes 30,000 calls.
constexpr int kMagicWeaponPasses = 1000;
constexpr int kFirstGradeOfOneBulkPass = 101;
constexpr int kSpecialPiecePasses = 10'000;
constexpr int kSilentPasses = 100;

// The one-key blessing needs more than each of these.
constexpr float kBlessingStars = 1000, kBlessingIce = 200, kBlessingLevel = 230;
// Also the starting value in the search for the lowest blessing, so the message never gives a
// lowest level above 2888.
constexpr int kHighestReportedBlessing = 2888;

}  // namespace

// The window is shown in both cases, even when the upgrade runs at once without an entry.
void Other::Quick(bool offer) {
  node().Show();
  if (!offer) return NewMethod12();
  events_.Offer("Quick", [this] { NewMethod12(); });
}

void Other::OfferUpgrades() {
  HeadWeap_2(true);
  FuctionCoat_2(true);
  Mounts_2(true);
  MagicWeaponLV(true);
}

// Hides its entry before the work starts. The batch object lives only in the inner block, so it
// has ended before the closing tip is shown.
void Other::NewMethod12() {
  ShowTipALL("快速升级是将法宝、暗器、时装和坐骑各升级1000000次，直到材料不足");
  events_.Entry("Quick").Hide();
  {
    const QuietBatch batch;
    const BasePlayer& player = CurrentBasePlayer();
    // Settled before the loop, so a grade that passes 101 during the run doesn't cut it short.
    // Both the level and the grade must qualify for the single pass.
    const bool once = player.level > kLastLevelOfSingleUpgrades && player.artifact2 >= kFirstGradeOfOneBulkPass;
    for (int pass = 0; pass < (once ? 1 : kMagicWeaponPasses); ++pass) MagicWeaponLV(false);
    // One upgrade of each kind per round, so that a material used by more than one kind is spent
    // in turns.
    for (int pass = 0; pass < kSpecialPiecePasses; ++pass) {
      FuctionCoat_2(false);
      Mounts_2(false);
      HeadWeap_2(false);
    }
  }
  ShowTip("快速升级完毕");
}

// 100 rounds of all four upgrades, without touching the entry or giving a closing message.
void Other::QuickQuick() {
  const QuietBatch batch(QuietBatch::kTipsOnly);
  for (int pass = 0; pass < kSilentPasses; ++pass) {
    MagicWeaponLV(false);
    FuctionCoat_2(false);
    Mounts_2(false);
    HeadWeap_2(false);
  }
}

void Other::QuickOrgan() {
  const ItemPtr stars = Bag().FindItem("玄星石"), ice = Bag().FindItem("极冰石胆");
  // Either stack may be missing, and the counts below are read through these pointers.
  if (!stars || !ice) return;
  const Button entry = events_.Entry("QuickOrgan");
  // All three limits are exclusive: it takes at least level 231 and more than 1000 and 200 of the
  // materials.
  entry.SetActive(stars->count > kBlessingStars && ice->count > kBlessingIce &&
                  CurrentBasePlayer().level > kBlessingLevel);
  entry.OnClick([this] { ShowConfirm("是否要使用一键升级神佑功能", [this] { NewMethod11(); }); });
}

// Makes one pass over the main slots, then offers another. Each repeat starts from a fresh
// confirmation, so the player can stop after any pass.
void Other::NewMethod11() {
  events_.Entry("QuickOrgan").Hide();
  bool possible = true, raised = false;
  int lowest = kHighestReportedBlessing, highest = -1;
  {
    const QuietBatch batch(QuietBatch::kSavesOnly);
    for (Equipment& piece : std::span(CurrentBasePlayer().equipmentlist).first(Slot::kMainCount)) {
      const int before = piece.organ;
      UpgradeBlessing(piece, 0, possible);
      // One risen piece is enough: levels 10 and 12 that become 11 and 12 count as a success,
      // reported as lowest 11 and highest 12.
      raised |= piece.organ > before;
      lowest = std::min(lowest, piece.organ);
      highest = std::max(highest, piece.organ);
    }
  }
  RedrawTopBar();
  // "升级成功" is offered only when a level rose: short materials raise nothing and would loop on a false success.
  if (!possible || !raised) return;
  ShowConfirm(Cat("升级成功\n当前神佑等级最低为", lowest, "\n最高等级为", highest, "\n是否继续使用一键升级神佑功能"),
              [this] { NewMethod11(); });
}

}  // namespace biluo

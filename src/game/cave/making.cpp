/*
 * Turns cloth into equipment or into 玄星石. MakePieces limits the count to the cloth held and calls
 * MakePiece for each one, pausing now and then so that a long batch saves and shows its progress.
 * AskToConvertCloth fixes the whole deal before it asks, then tests the bag again when the player
 * agrees.
 */
#include "game/cave/making.h"

#include "engine/guard.h"
#include "engine/strings.h"
#include "game/cave/recycling.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kHighestMakingLevel = 250;
constexpr int kPiecesBetweenPauses = 50;
constexpr float kPauseSeconds = 0.5f;

// Indexed by grade - 1: finer cloth needs fewer pieces for a stone, 378 at grade 1 and 33 at grade
// 5.
constexpr std::array<int, kClothGrades> kClothPerStone = {378, 277, 166, 55, 33};
constexpr float kClothTooLittleToConvert = 500;
constexpr float kMostClothConverted = 2.1e9f;

void SetSellLog(bool on) {
  if (MessageHost* const host = ActiveMessageHost()) host->selllog = on;
}

// False means that the material ran out, which ends the batch. A piece that the bag doesn't keep
// has still used its cloth and counts as made. Without `announce` only pieces of at least
// kMostStars are reported.
bool MakePiece(const MakingOrder& order, bool announce) {
  const Trade material{.pay = {{order.material, 1}}};
  if (Bag().Check(material)) {
    ShowTip("缺少 " + order.material);
    return false;
  }
  Bag().Apply(material);
  const auto piece = std::make_shared<Equipment>();
  piece->CreatEquipment(order.slot, order.level, CurrentPlayer().nickName, order.grade, false);
  const bool kept = Bag().AddEquipment(piece, true);
  if (kept && (announce || piece->Stars() >= kMostStars)) ShowRollTip("得到 " + GetQualityColor(*piece));
  return true;
}

}  // namespace

std::string ClothName(int grade) { return Cat("棉布", grade, "级"); }

int HighestMakingLevel() {
  const Player& player = CurrentPlayer();
  // Level 90 with an articlemaxlv of 20 gives 110; the sum stops at 250.
  return ToInt(std::min(player.level + static_cast<float>(player.articlemaxlv), kHighestMakingLevel));
}

bool RequireRoomForPiece() {
  if (static_cast<float>(Bag().equipmentList.size()) < CurrentPlayer().log.maxBagCount) return true;
  ShowRollTip("背包已满，请及时清理");
  return false;
}

void PreviewPiece(const MakingOrder& order) {
  ShowRollTip("<color=#00ff00>洞府>设置可以开启批量制作装备模式</color>");
  const auto piece = std::make_shared<Equipment>();
  piece->CreatEquipment(order.slot, order.level, "极品预览", order.grade, true);
  Bag().ShowEquipment(true, piece, nullptr, ItemState::OnBody, false, true);
  Equipment& worn = CurrentPlayer().equipmentlist[order.slot];
  if (worn.use) Bag().ShowEquipment(true, worn.Handle(), nullptr, ItemState::OnBody, true, false);
}

// The order is taken by value because the coroutine still needs it after each pause, when the
// caller's may be gone.
Sequence MakePieces(MakingOrder order, int count) {
  if (!Bag().FindItem(order.material)) {
    ShowTip("你还没有" + ColoredName(order.material));
    co_return;
  }
  // A typed 0 becomes 1, and 200 with 120 cloths held becomes 120.
  count = std::min(std::max(count, 1), ToInt(Bag().Count(order.material)));
  int made = 0;
  {
    // The block ends before the closing message, so the overlay is gone and the sell log back on
    // by then. The guard also restores the log if the coroutine's frame is destroyed during a
    // pause.
    SetSellLog(false);
    const Finally restoreSellLog([] { SetSellLog(true); });
    const BusyOverlay overlay;
    while (made < count && MakePiece(order, count == 1)) {
      // A batch of 120 pauses after 50 and 100 pieces, at 41.67% and 83.33%.
      if (++made % kPiecesBetweenPauses != 0) continue;
      ShowRollTip(Cat("已经制作完成", Fixed(static_cast<float>(made) / static_cast<float>(count) * 100, 2), "%"));
      SaveGame();
      co_await Seconds(kPauseSeconds);
    }
  }
  ShowRollTip(Cat("制作成功，消耗 ", order.material, "+", made, "个"));
  SaveGame();
}

void AskToConvertCloth(int grade) {
  const std::string name = ClothName(grade);
  const ItemPtr cloth = Bag().FindItem(name);
  // Exactly 500 is refused; conversion starts above it.
  if (!cloth || cloth->count <= kClothTooLittleToConvert) {
    ShowTipALL(Cat("没有 ", name, " 或者数量不2足500"));
    return;
  }
  const float held = std::min(cloth->count, kMostClothConverted);
  const int rate = kClothPerStone.at(grade - 1);
  // The count is divided as it is written, to seven significant digits.
  const int64_t gain = ToLong(ParseDouble(NumberText(held)).value_or(held)) / rate;
  const std::string deal =
      Cat(GetQualityColor(*cloth), "*", ConvertNum0(held), "兑换成玄星石*", ConvertNum0(static_cast<double>(gain)));
  // Only whole stones are paid for: 1000 cloths of grade 1 give 1000 / 378 = 2 stones and spend
  // 756. The bag may change while the dialog is open, hence the second count.
  ShowConfirm("是否将" + deal, [name, deal, gain, spend = gain * rate] {
    if (Bag().Count(name) < spend) {
      ShowTipALL(Cat("没有 ", name, " 或者数量不1足500"));
    } else if (TradeOrTell({.pay = {{name, spend}}, .get = {{"玄星石", gain}}})) {
      ShowTipALL("已将" + deal);
      SaveGame();
    }
  });
}

}  // namespace biluo

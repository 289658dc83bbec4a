/*
 * Pays stones to roll a worn piece again until a roll passes the filter or the rounds run out. The
 * bag is checked for the stones of all the rounds first, then charged for the rounds used. The
 * worn piece stays as it is until the loop ends, so each roll starts from the same level, stars
 * and quality, and the last roll replaces it.
 */
#include "game/cave/remaking.h"

#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr std::string_view kStone = "重铸石";
constexpr float kLowestPieceLevel = 50;
constexpr int kNoGrade = -1;

// The wanted attributes must hold together. An empty filter passes any piece, so the first roll
// then ends the loop.
bool Passes(const Equipment& piece, const RemakeFilter& filter) {
  using Slots = RemakeAttribute::Slots;
  const Slots own = piece.slot() <= Slot::Necklace ? Slots::Attack : Slots::Defence;
  return std::ranges::all_of(filter, [&](const RemakeAttribute& wanted) {
    const bool applies = wanted.stat && (wanted.slots == Slots::All || wanted.slots == own);
    return !applies || piece.*wanted.stat > 0;
  });
}

Equipment RollLike(const Equipment& old) {
  Equipment piece;
  CreateEquipment(piece, old.slot(), ToInt(old.level), old.madein, kNoGrade, false, old.Stars(), old.quality);
  piece.use = true;
  return piece;
}

}  // namespace

bool RemakePiece(Equipment& worn, int rounds, const std::optional<RemakeFilter>& filter) {
  if (worn.level < kLowestPieceLevel) {
    ShowRollTip("50级以上的装备才可以重铸");
    return false;
  }
  if (Bag().Check({.pay = {{kStone, rounds}}})) {
    ShowTip(Bag().Count(kStone) == 0 ? "缺少 重铸石" : "重铸石数量不足，请检查是否有多次重铸的设置");
    return false;
  }
  Equipment piece;
  int used = 0;
  bool passed = false;
  // Of 10 rounds with a pass on the third, used ends at 3; without a filter all 10 are rolled.
  do {
    piece = RollLike(worn);
    passed = filter && Passes(piece, *filter);
  } while (++used < rounds && !passed);

  if (passed) ShowTip("恭喜你！\n过滤条件达成！");
  Bag().Apply({.pay = {{kStone, used}}});  // no more than the check allowed
  ShowRollTip(Cat("重铸成功！共", used, "次"));
  worn = std::move(piece);
  Bag().NoteChange(worn);
  return true;
}

}  // namespace biluo

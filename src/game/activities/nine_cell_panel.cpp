/*
 * Runs the nine-cell game on screen: it shows the ladder, plays attempts, tints uncovered cells
 * and sets up new boards. A press of Luck goes through LuckNine to StartGame, which repeats
 * DrawNineCell until something ends the chain; LuckHundred repeats LuckNine. The board outlives an
 * attempt, so a miss leaves the uncovered cells as they are and the next attempt goes on from
 * them. `needticket` tells ResetGame whether to charge, and `all` lets a won board stop the run of
 * a hundred.
 */
#include "game/activities/nine_cell_panel.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

constexpr int kMostAttempts = 100;
constexpr const char* kCellColors[kNineCells] = {"#d8b25f", "#a5402f", "#4f9d8a", "#5f8fa6", "#8a6fb5",
                                                 "#c9774a", "#6ea34f", "#c25b86", "#4a88ac"};
constexpr char kAttemptLimit[] = "该活动次数已达到上限\n明天再来吧01";
constexpr char kResetLimit[] = "该活动次数已达到上限\n明天再来吧02";

Active& Activity() { return CurrentPlayer().activity; }

}  // namespace

REGISTER_COMPONENT(NineFront);

// Shuffles the colours by drawing indexes and skipping those already taken, so each of the nine
// cells gets a colour of its own.
void NineFront::Init() {
  std::vector<Color> mixed;
  std::vector<int> taken;
  while (SizeOf(taken) < kNineCells) {
    const int index = RandomIndex(kNineCells);
    if (Has(taken, index)) continue;
    taken.push_back(index);
    mixed.push_back(ThemeColor(kCellColors[index]));
  }
  colorlist = std::move(mixed);

  // A restarted game shows the saved ladder again, with every cell covered.
  needticket = false;
  // With the flag off this set-up costs nothing, and ResetGame turns the flag on again for the
  // next one.
  ResetGame(false);
  node().button("Luck").OnClick([this] { LuckNine(); });
  node().button("Luck100").OnClick([this] { LuckHundred(); });
  node().button("Reset").OnClick([this] { ResetButton(); });
}

// A refused charge returns at once, which leaves the ladder, the board and the buttons untouched
// and saves nothing.
void NineFront::ResetGame(bool reset) {
  if (needticket) {
    switch (ChargeNineCellReset(CurrentPlayer(), board)) {
      case NineCellReset::Free:
        ShowTip(Cat("剩余免费重置次数:", Activity().ninefrontfreencount));
        break;
      case NineCellReset::NoYuanbao:
        return void(ShowTip("元宝不足"));
      case NineCellReset::DailyLimit:
        return void(ShowTip(kResetLimit));
      case NineCellReset::Paid:
        break;
    }
  } else {
    needticket = true;
  }
  // A ladder of any size but nine is replaced even without a reset, because the draws index it by
  // star and the ninth star needs entry 8.
  if (reset || SizeOf(Activity().ninereward) != kNineCells) Activity().ninereward = DrawNineCellLadder();
  ShowLadder();
  // Cleared only after the charge, which adds this board's draw count to the player's total.
  board = {};
  ShowButton(true);
  node().text("Reset/Limit").Set(Cat("剩余重置次数:", Activity().maxnineCount));
  SaveGame();
}

void NineFront::ShowLadder() {
  // Stars count from 1 and the ladder from 0. The same loop covers all nine cells again, as cells
  // and stars share the numbers 1 to 9.
  for (int star = 1; star <= SizeOf(Activity().ninereward); ++star) {
    node().text(Cat("NineFrontReward/Text", star)).Set(Cat(star, "星\n", ColoredName(Activity().ninereward[star - 1])));
    node()[Cat("NineFront/Cube", star)].SetTint(ThemeColor("card"));
  }
}

// The allowance is used up before the set-up's checks, also by a reset that they then refuse.
void NineFront::ResetButton() {
  needticket = true;
  --Activity().maxnineCount;
  ResetGame(true);
}

// The attempt is paid whatever the drawing did, also when it was refused; the price waits for the next save.
void NineFront::LuckNine() {
  if (CurrentPlayer().YB < kNineCellAttemptPrice) return void(ShowTip("元宝不足"));
  StartGame();
  ChargeNineCellAttempt(CurrentPlayer());
  RedrawTopBar();
}

// Each hit of the chain saves once, after the chain has ended; a miss or a refusal saves nothing.
void NineFront::StartGame() {
  int hits = 0;
  const auto saveEachHit = [&hits] {
    for (int hit = 0; hit < hits; ++hit) SaveGame();
  };
  while (true) {
    if (!NineCellDrawsAllowed(Activity())) {
      ShowTip(kAttemptLimit);
      break;
    }
    std::string refusal;
    const auto draw = DrawNineCell(Activity(), board, refusal);
    if (!draw) {
      ShowTip(refusal);
      break;
    }
    const std::string prize = Cat(ColoredName(draw->prize), "*1");
    if (!draw->hit) {
      ShowRollTip(Cat("攻略失败\n获得安慰奖", prize));
      break;
    }
    ++hits;
    ShowRollTip(Cat("获得", draw->stars, "星奖励"));
    ShowRollTip("攻略成功自动进入下一轮");
    ShowRollTip(Cat("得到", prize));
    // The colour belongs to the cell drawn, not to the star reached, so cell 5 takes colour 4
    // whenever it is uncovered.
    node()[Cat("NineFront/Cube", draw->cell)].SetTint(colorlist.at(draw->cell - 1));
    if (board.Won()) {
      all = false;
      ShowTip("恭喜你破阵成功");
      needticket = false;
      node().button("Luck").SetInteractable(false);
      node().button("Luck100").SetInteractable(false);
      node().button("Reset").SetInteractable(true);
      // Returns past the ShowButton call below, which would make the two Luck buttons clickable
      // again on a won board.
      return saveEachHit();
    }
  }
  ShowButton(true);
  saveEachHit();
}

// The summary counts 3w, or 30,000 yuanbao, for each press: a board won on the twelfth shows 12
// presses and 36w. The hundredth press returns before the summary.
void NineFront::LuckHundred() {
  all = true;
  int presses = 0;
  while (true) {
    LuckNine();
    if (presses == kMostAttempts - 1) return;
    ++presses;
    if (!all) break;
  }
  ShowTip(Cat("本次破阵共", presses, "次，消耗元宝", presses * 3, "w元宝"));
}

void NineFront::ShowButton(bool state) {
  for (const char* name : {"Luck100", "Luck", "Reset"}) node().button(name).SetInteractable(state);
}

}  // namespace biluo

/*
 * Plays the gold offering: the round is settled at the click, and a spinning number then delays
 * the news. Init wires the button to the coroutine, which sets a flag that makes the frame update
 * draw random numbers. When the coroutine ends, early or not, the flag is cleared, the game saved
 * and the panel redrawn for the player's current round.
 */
#include "game/activities/gold_offering.h"

#include <limits>

#include "engine/guard.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/offerings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

// The length of the spin in seconds.
constexpr float kSpin = 1.21f;
constexpr int kLeastSpin = 100000000, kMostSpin = 999999998;

}  // namespace

REGISTER_COMPONENT(GoldLucky);

void Activitys::Copy_17() {
  biluo::ShowTip(
      "<color=orange>金币</color>财神活动共9个档次\n分别是1兆、3兆、9兆、27兆、68兆、\n128兆、256兆、512兆、888兆\n"
      "<color=red>必定参与的活动，稳赚不赔</color>");
  LimitDate();
  Panel(17).Show();
}

void GoldLucky::Init() {
  const Button luck = node().button("Luck");
  luck.RemoveAllListeners();
  luck.OnClick([this] { Start(Luck()); });
  UPdateUI();
}

void GoldLucky::UPdateUI() {
  // Rounds count from 1, so a number above the limit means that all of them are done. The panel
  // then shows an infinite stake instead of the row's figures.
  const int round = CurrentPlayer().activity.luckPercent;
  const OfferingRound row = GoldRound(round);
  if (round > kOfferingRounds) {
    node().text("NumText").Set("<color=#00ff00><size=30>已获得所有奖励</size></color>");
    node().text("Text").Set(Cat("投入<color=red>", std::numeric_limits<float>::infinity(), "</color>金币"));
    return;
  }
  node().text("Text").Set(Cat("投入<color=red>", ConvertNum2(row.stake), "</color>金币"));
  node().text("NumText").Set(Cat("<color=#00ff00><size=30>最高可得</size></color>",
                                 ConvertNum2(static_cast<float>(row.stake) * row.maxMultiplier)));
}

Sequence GoldLucky::Luck() {
  Player& player = CurrentPlayer();
  // Taken before the round is played, so that the closing tip names the stake and the maximum of
  // this round even if the player's round number has moved on.
  const OfferingRound round = GoldRound(player.activity.luckPercent);
  UPdateUI();
  // The checks come before the button is disabled and before the cleanup below exists, so a
  // refused offering leaves nothing to undo and saves nothing.
  if (const auto refusal = GoldRefusal(player)) {
    ShowRefusal(*refusal);
    co_return;
  }
  const Button luck = node().button("Luck");
  luck.SetInteractable(false);
  const double result = PlayGoldRound(player);
  // The gain is already credited: leaving the panel during the spin only skips the tip.
  const Finally end([this, luck] {
    // Cleared before the redraw, so the frame update no longer writes over the maximum that the
    // redraw puts into the same text. This also covers a spin that was cut short, which never gets
    // to the line after the wait.
    rush = false;
    if (!HasCurrentPlayer()) return;
    SaveGame();
    RedrawTopBar();
    UPdateUI();
    luck.SetInteractable(true);
  });
  rush = true;
  co_await Seconds(kSpin);
  rush = false;
  biluo::ShowTip(Cat("财神感觉到了你的虔诚\n将你献上的<color=#f5f5f5>", ConvertNum2(round.stake),
                     "</color>金币变成了<color=#00ff00>", ConvertNum2(result), "</color>金币\n<size=23>最高可得",
                     ConvertNum2(static_cast<float>(round.stake) * round.maxMultiplier), "金币</size>"));
}

void GoldLucky::OnUpdate() {
  if (rush) node().text("NumText").Set(std::to_string(RandomInt(kLeastSpin, kMostSpin)));
}

}  // namespace biluo

/*
 * Plays the yuanbao offering as nine spinning digits that stop one after the other on a result
 * fixed beforehand. The coroutine marks positions as stopped, while the frame update fills the
 * others with random digits and draws the row; the two share the open flag and the two digit
 * arrays. The round is finished when the coroutine ends, whether it ran through or was cut off.
 */
#include "game/activities/god_of_wealth.h"

#include <fmt/format.h>

#include "engine/containers.h"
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

// In seconds. The first digit stops after 1 and the ninth after 5; the result is told half a
// second later, at 5.5.
constexpr float kFirstStop = 1, kStopEvery = 0.5f;
// The spinning digits are those of a random nine-digit number.
constexpr int kLeastSpin = 100000000, kMostSpin = 999999998;

std::string StakeText(double stake, bool marked) {
  return marked ? Cat("投入<color=red>", ToLong(stake), "</color>元宝") : Cat("投入", ToLong(stake), "元宝");
}

}  // namespace

REGISTER_COMPONENT(GodReach);

void Activitys::Copy_8() {
  biluo::ShowTip(
      "<color=orange>元宝</color>财神活动共9个档次，分别是18888、188888、\n1888888、8888888、18888888、28888888、\n"
      "58888888、88888888、128888888\n<color=red>必定参与的活动，稳赚不赔</color>");
  LimitDate();
  Panel(8).Show();
}

void GodReach::Init() {
  const int round = CurrentPlayer().activity.godreachPercent;
  node().text("Text").Set(round <= kOfferingRounds ? StakeText(YuanbaoRound(round).stake, true) : "Infinity");
  for (int index = 0; index < kDigits; ++index) {
    const Text digit = node().text(Cat("NumList/Text", index));
    // Init may run again on the same panel, so a digit already listed is not added twice.
    if (!Has(numlist, digit)) numlist.push_back(digit);
  }
  const Button luck = node().button("Luck");
  // Without this, a second Init would leave two listeners, and one click would start two
  // offerings.
  luck.RemoveAllListeners();
  luck.OnClick([this] { Start(StartGame()); });
}

Sequence GodReach::StartGame() {
  const Button luck = node().button("Luck");
  // Disabled before anything else, so that a second click cannot start another round during the
  // spin. A refusal enables it again at once; otherwise FinishRound does.
  luck.SetInteractable(false);
  Player& player = CurrentPlayer();
  if (const auto refusal = YuanbaoRefusal(player)) {
    ShowRefusal(*refusal);
    luck.SetInteractable(true);
    co_return;
  }
  const int result = StartYuanbaoRound(player);
  // Padding with zeros gives a short result a character for each position: 18888 becomes
  // "000018888".
  const std::string digits = fmt::format("{:09d}", result);
  numarray.fill(' ');
  finish.fill(false);
  // Leaving the panel stops the digits, not the round: its gain is credited all the same.
  const Finally end([this, result] { FinishRound(result); });
  open = true;
  co_await Seconds(kFirstStop);
  for (int position = 0; position < kDigits; ++position) {
    finish[position] = true;
    numarray[position] = digits[position];
    co_await Seconds(kStopEvery);
  }
}

void GodReach::FinishRound(int result) {
  open = false;
  if (!HasCurrentPlayer()) return;
  Player& player = CurrentPlayer();
  // The round is read before it is finished, because the tip speaks of the stake just offered. The
  // stake text below reads the player's round afresh afterwards.
  const OfferingRound round = YuanbaoRound(player.activity.godreachPercent);
  FinishYuanbaoRound(player, result);
  biluo::ShowTip(Cat("财神感觉到了你的虔诚\n将你献上的<color=#f5f5f5>", ToLong(round.stake),
                     "</color>元宝变成了<color=#00ff00>", result, "</color>元宝\n<size=23>最高可得",
                     ConvertNum2(round.maxMultiplier * static_cast<float>(round.stake)), "元宝</size>"));
  node().text("Text").Set(StakeText(YuanbaoRound(player.activity.godreachPercent).stake, false));
  node().button("Luck").SetInteractable(true);
  SaveGame();
}

void GodReach::OnUpdate() {
  if (!open) return;
  // Both bounds have nine digits, so the text has a character for each position without padding.
  const std::string spin = std::to_string(RandomInt(kLeastSpin, kMostSpin));
  for (int position = 0; position < kDigits; ++position) {
    if (!finish[position]) numarray[position] = spin[position];
  }
  // Bounded by the list as well, which stays empty until Init has filled it.
  for (int position = 0; position < kDigits && position < SizeOf(numlist); ++position) {
    numlist[position].Set(std::string(1, numarray[position]));
  }
}

}  // namespace biluo

// The dragon's page: the summoning, which lights the seven balls, and the list of wishes.
#include "engine/strings.h"
#include "game/city/dragon_wishes.h"
#include "game/city/out_city.h"
#include "game/core/messages.h"

namespace biluo {
namespace {

// Follows the length of kDragonBalls; the panel needs one child button for each ball.
constexpr int kBalls = static_cast<int>(kDragonBalls.size());
constexpr float kLitScale = 1.12f;

// The ball buttons are named by number from 1, unlike the wishes, which count from 0.
std::string BallName(int ball) { return Cat(ball); }

}  // namespace

void OutCity::WireDragon() {
  const Node dragon = fight["CityPanel/Dragon"];
  dragon.button("Call").OnClick([this] { Start(CallDragon()); });
  dragon.button("JumpCall").OnClick([this] { OpenDragShop(); });
  dragon.button("BGType").OnClick([this] { OpenDragShop(); });
}

// Sets the unlit state from which CallDragon starts. Whether a ball's button is interactable
// serves as its light.
void OutCity::PrepareDragon() {
  const Node dragon = fight["CityPanel/Dragon"];
  dragon.button("BGType").SetInteractable(false);
  for (int ball = 1; ball <= kBalls; ++ball) dragon.button(BallName(ball)).SetInteractable(false);
  dragon["Image"].Hide();
}

// Plays the show as a coroutine of about 19.6 seconds: 5.6 until the last ball lights, then 14
// until the list opens. It takes no ball; the payment happens in MakeWish.
Sequence OutCity::CallDragon() {
  const Node dragon = fight["CityPanel/Dragon"];
  if (!HoldsAllDragonBalls()) {
    ShowTip(
        "据说集齐七颗龙珠可以召唤出神龙，实现自己的愿望。一、二、三、四、五星龙珠分别在外域中的装备幻境、经验幻境、金币幻境、"
        "元宝幻境、vip幻境有较低概率获得；六星龙珠可在帮派商店获取；七星龙珠可在襄阳战功商店购买");
    co_return;
  }
  co_await Seconds(0.8f);
  for (int ball = 1; ball < kBalls; ++ball) {
    dragon.button(BallName(ball)).SetInteractable(true);
    co_await Seconds(0.8f);
  }
  // The last ball is lit outside the loop because a pause of a different length follows it.
  dragon.button(BallName(kBalls)).SetInteractable(true);
  co_await Seconds(1);
  for (int ball = 1; ball <= kBalls; ++ball) dragon[BallName(ball)].SetScale(kLitScale);
  co_await Seconds(7);
  for (int ball = 1; ball <= kBalls; ++ball) dragon[BallName(ball)].SetScale(1);
  co_await Seconds(2);
  dragon.button("BGType").SetInteractable(true);
  co_await Seconds(1);
  dragon["Image"].Show();
  co_await Seconds(3);
  OpenDragShop();
}

// Fills the buttons "Wish (0)" to "Wish (6)" from kWishes. Each handler keeps its index by value
// and reads the static table when pressed, so nothing local has to outlive this call.
void OutCity::OpenDragShop() {
  const Node list = fight["CityPanel/Dragon/ShowItem"];
  for (int wish = 0; wish < static_cast<int>(kWishes.size()); ++wish) {
    const Button button = list.button(Cat("Wish (", wish, ")"));
    button.text("Text").Set(std::string(kWishes[wish]));
    button.OnClick([wish] { WishFor(kWishes[wish]); });
  }
  list.Show();
}

}  // namespace biluo

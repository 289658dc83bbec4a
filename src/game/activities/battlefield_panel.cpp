/*
 * Connects the battlefield's buttons to the sweep and shop rules, and does the asking, reporting
 * and saving around them. A sweep runs in two stages: `MoppingUp` picks the target and fills the
 * food slots, then `StartMoppingup` reads the slots back and sweeps once the player confirms. A
 * purchase goes from the slot's button through an optional confirmation to `NewMethod`, which
 * checks, applies, refills the shop and saves. The merit balance is shown in two places, so
 * `UpdateScore` has to follow any change to it.
 */
#include "game/activities/battlefield_panel.h"

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr char kTooLow[] = "105级才可以参与此活动";
constexpr int kBattlefieldStage = 5;

// Shows the refusal itself, so a caller only has to return.
bool TooLow() {
  if (CurrentPlayer().level >= kBattlefieldLevel) return false;
  ShowRollTip(kTooLow);
  return true;
}

// The name between the colour tags of a label.
std::string NameInLabel(const std::string& label) {
  // For `<color=red>煎饼</color>` the second piece is `煎饼</color`, and cutting it at `<` leaves the
  // bare name. A label without tags comes back unchanged.
  const auto afterOpening = Split(label, ">");
  if (afterOpening.size() < 2) return label;
  return Split(afterOpening[1], "<").front();
}

}  // namespace

REGISTER_COMPONENT(BattleOfXY);

// A second call would add the same listeners again, and one click would then act twice.
void BattleOfXY::Init() {
  node().button("EnterFight").OnClick([this] { EnterFight(); });
  node().button("MoppingUp").OnClick([this] { MoppingUp(); });
  node().button("FightShop").OnClick([this] { FightShop(); });
  node().button("Dialog/StartMoppingup").OnClick([this] { StartMoppingup(); });
  node().toggle("Dialog/Foodlist/Toggle (10)").OnChange([this](bool state) { SelectAllToggle(state); });
  UpdateScore();
}

void BattleOfXY::UpdateScore() {
  const std::string score = Cat("当前战功值：", ConvertNum2(CurrentPlayer().activity.fff));
  node().text("Value").Set(score);
  node().text("Shop/Value").Set(score);
}

void BattleOfXY::EnterFight() {
  if (TooLow()) return;
  if (StartBattle::instance->hangup) return ShowRollTip("当前正处于在线挂机状态");
  // The battlefield's stages join the boss stages until the tables are read again.
  for (Map& stage : Tables().map) {
    // This edits the shared stage table, and has to come before `WaitSelect` asks for the boss
    // stages. `SweepTarget` goes by `plant`, not `maptype`, so it still finds its stages
    // afterwards.
    if (stage.maptype == kBattlefieldStage) stage.maptype = MapType::BOSS;
  }
  StartBattle::instance->WaitSelect("BOSS");
  ShowPage("Fight");
}

// The list needs at least that one switch as a child, since `pop_back` on an empty vector is
// undefined.
std::vector<Node> BattleOfXY::FoodSlots() const {
  std::vector<Node> slots = node()["Dialog/Foodlist"].children();
  // The last switch selects them all.
  slots.pop_back();
  return slots;
}

void BattleOfXY::MoppingUp() {
  if (TooLow()) return;
  std::string targetName;
  target = SweepTarget(CurrentPlayer(), &targetName);
  if (target.empty()) return ShowRollTip("需要先进入战场击杀目标");

  const std::vector<ItemPtr> foods = SweepFoods();
  const std::vector<Node> slots = FoodSlots();
  for (int slot = 0; slot < SizeOf(slots); ++slot) {
    if (slot >= SizeOf(foods)) {
      slots[slot].Hide();
      continue;
    }
    const Item& food = *foods[slot];
    slots[slot].text("Label").Set(GetQualityColor(food));
    // A hidden slot keeps its label and switch but is passed over by `StartMoppingup`. The two
    // named foods are not among those `FoodEnergy` knows, so a sweep would get nothing from them.
    slots[slot].SetActive(food.nickName != "粽子" && food.nickName != "饺子" && !food.lockItem);
  }
  ShowConfirm(
      Cat("是否扫荡 ", targetName, "\n\n默认一次消耗10亿<小于10亿算10亿>精力的食物，可以在输入框中调整\n单次最高800亿"),
      [this] { node()["Dialog"].Show(); });
}

void BattleOfXY::SelectAllToggle(bool state) {
  // Hidden slots are switched too, which does no harm because only active ones are read.
  for (const Node& slot : FoodSlots()) slot.toggle().Set(state);
}

void BattleOfXY::StartMoppingup() {
  std::vector<ItemPtr> selected;
  for (const Node& slot : FoodSlots()) {
    const std::string label = slot.text("Label").value();
    if (!slot.toggle().isOn() || label.empty() || !slot.active()) continue;
    // A slot holds no item, only its label, so the food is looked up in the bag again by name. It
    // may have been used up or locked since the slots were filled, hence the check below.
    const ItemPtr food = Bag().FindItem(NameInLabel(label));
    if (food && !food->lockItem) selected.push_back(food);
  }
  const double budget = SweepBudget(node().input("Dialog/InputField").value());
  if (selected.empty()) return void(ShowTip("你还没有选择食物\n吃饱喝足才有精力战斗嘛"));

  // The confirmation keeps its own copy, so a later change of `target` does not alter the sweep
  // the player agreed to.
  const std::string sweptTarget = target;
  ShowConfirm(Cat("选中的物品将全部消耗\n直到食物消耗完毕\n或者\n达成预期\n<color=green>当前设定为消耗",
                  ConvertNum2(budget), "精力的食物</color>"),
              [this, selected, budget, sweptTarget] {
                Player& player = CurrentPlayer();
                const SweepResult result = Sweep(player, selected, budget, sweptTarget);
                const auto kills = static_cast<double>(result.kills);
                // `Sweep` returns gold and experience before the player's multipliers, so they are
                // applied here for display. Merit is credited without one and shown as it is.
                ShowTip(Cat("此次战斗击杀目标", ConvertNum2(kills), "\n共获得魂魄", ConvertNum2(kills), "\n共获得战功",
                            ConvertNum2(result.merit), "\n共获得经验", ConvertNum2(result.experience * player.speExp),
                            "\n共获得金币", ConvertNum2(result.gold * player.speGold)));
                UpdateScore();
                SaveGame();
              });
}

void BattleOfXY::FightShop() {
  if (TooLow()) return;
  UpdateScore();
  const Player& player = CurrentPlayer();
  const std::vector<MeritGood> goods = MeritGoods(player);
  const std::vector<Node> slots = node()["Shop/Goods"].children();
  for (int slot = 0; slot < SizeOf(slots); ++slot) {
    const Node& button = slots[slot];
    if (slot >= SizeOf(goods)) {
      button.Hide();
      continue;
    }
    const MeritGood& good = goods[slot];
    button.Show();
    std::string label =
        Cat("兑换", ColoredName(good.name), good.herb ? "*49" : "", "需要", ConvertNum2(good.price), "战功");
    if (good.essence >= 0) {
      label += Cat("<color=#66ccff>已使用</color>", UsedEssence(player, good.essence), "/", EssenceCap(player));
    }
    button.text("Text").Set(label);
    // The same strict comparison as in `CheckMeritPurchase`, so a button is not enabled for a
    // price equal to the balance.
    button.button().SetInteractable(player.activity.fff > good.price);
    // The slots are reused at every refill. Without this, a click would also offer the goods that
    // the slot held before.
    button.button().RemoveAllListeners();
    button.button().OnClick([this, good] { AskToExchange(good); });
  }
  node()["Shop"].Show();
  ShowRollTip("战功商店已经打开");
}

void BattleOfXY::AskToExchange(const MeritGood& good) {
  const ItemPtr item = NewItem(good.name);
  if (!item) return ShowRollTip("???");
  // With the switch on, the purchase skips the confirmation, and `NewMethod` skips its success
  // message.
  if (node().toggle("Shop/Toggle").isOn()) return NewMethod(good);
  ShowConfirm(Cat("是否要兑换", GetQualityColor(*item), "\n等级需求:", NumberText(item->level), "\n",
                  Replace(item->introduce, "\\n", "\n")),
              [this, good] { NewMethod(good); });
}

void BattleOfXY::NewMethod(const MeritGood& good) {
  Player& player = CurrentPlayer();
  // Checked again at this point, because the balance or the bag may have changed between opening
  // the shop and confirming.
  const auto checked = CheckMeritPurchase(player, good);
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return void(ShowRefusal(*refusal));
  const ItemPtr& item = std::get<ItemPtr>(checked);
  ApplyMeritPurchase(player, good, item);
  if (!node().toggle("Shop/Toggle").isOn()) ShowTip(Cat("兑换成功，得到", GetQualityColor(*item)));
  // Refilled after every purchase, since the purchase itself changes the balance, an essence's
  // price and which buttons are enabled.
  FightShop();
  SaveGame();
}

}  // namespace biluo

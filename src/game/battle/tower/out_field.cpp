// The tower's page: its buttons, the temple, the jump and the query.
#include "game/battle/tower/out_field.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/typed_count.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/progression/attributes.h"
#include "game/ui/ui_manager.h"

namespace biluo {
namespace {

constexpr char kSpeedPotion[] = "神行の散";
constexpr int kPotionSpeed = 10;
constexpr char kPotentialPillId[] = "6001682";

// On the fight view. The temple is a dialog, and would lie over its own fights if it did not step aside for them.
class TempleCurtain : public Component {
  // Hides the node "Temple" and not its child "Image", which `SetTempleOpen` switches, so the
  // dialog comes back as open or shut as it was.
  void OnEnable() override { (temple_ = node()["../Temple"]).Hide(); }
  void OnDisable() override { temple_.Show(); }

  Node temple_;
};

Button BossButton(const Node& page, int index) { return page.button(Cat("Temple/Image/TemplePre (", index, ")")); }

void DrinkSpeedPotion() {
  const Trade potion{.pay = {{kSpeedPotion, 1}}};
  // A result from `Check` is a refusal, so nothing is taken and no speed is set unless the bag can
  // pay.
  if (Bag().Check(potion)) return void(ShowTip("该道具数量不足"));
  Bag().Apply(potion);
  MainScreen().SetTime(kPotionSpeed);
}

// The shop has no prices yet, so its panel stays hidden.
void BuyShop(std::string_view id) {
  if (!NewItemById(id)) ShowTip("不存在的物品");
}

}  // namespace

REGISTER_COMPONENT(OutField);

void OutField::OnCreate() {
  replay_ = &node().AddComponent<Component>();
  RegisterFightView();
  RegisterTemple();
  node().button("Challenge").OnClick([this] { NormalFight(); });
  node().button("Quick").OnClick([this] { QuickFight(); });
  node().button("AutoQuick").OnClick([this] {
    ShowConfirm(
        "点击确认开始自动扫荡，与普通扫荡共享次数，每扫荡1000层更新战力并保存游戏，"
        "中途退出游戏将不会保存，直到扫荡到当前战力极限",
        [this] { StartAutoSweep(); });
  });
  node().button("Quick2").OnClick([this] { OpenJump(); });
  node().button("Rush").OnClick([] { SweepTowerByPower(false); });
  node().button("ShopPanel/Potential").OnClick([] { BuyShop(kPotentialPillId); });
  node().button("Return").OnClick([this] {
    MusicPlayer::instance->Play("Normal");
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
    node().Hide();
  });
}

void OutField::RegisterFightView() {
  const Node view = node()["BGClick"];
  view_ = FightView(view, FightView::Numbers::Short);
  view.AddComponent<TempleCurtain>();
  view.button("Query").OnClick([this] { Query(); });
  // "Return" spends a speed potion here; it is "Return2" that closes the view.
  view.button("Return").OnClick(DrinkSpeedPotion);
  view.button("Return2").OnClick([this, view] {
    replay_->StopAllSequences();
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
    // Hiding the view also disables its `TempleCurtain`, which brings the temple back.
    view.Hide();
  });
}

void OutField::RegisterTemple() {
  node().button("Temple").OnClick([this] {
    // A tap while the temple is open would otherwise clear the chosen boss, since `SetTempleOpen`
    // resets `monster`.
    if (!huanghun) SetTempleOpen(true);
  });
  node().button("Temple/Image/Exit").OnClick([this] { SetTempleOpen(false); });
  node().button("Temple/Image/Fight").OnClick([this] { TempleFight(); });

  const std::vector<Monster> bosses = bestiary_.TempleBosses(CurrentBasePlayer());
  // One index ties a boss to its slot on the page, its row of text and its level, `kFirstBossLevel
  // + index`, by which `ShowStanding` marks it as paid.
  for (int index = 0; index < SizeOf(bosses); ++index) {
    const Monster& boss = bosses[index];
    const Button slot = BossButton(node(), index);
    slot.text("Text").Set(Cat("Lv.", boss.level, boss.nickName));
    slot.image("Portrait").SetPicture(MonsterPortrait(boss.nickName));
    // Takes the boss by value, as `bosses` ends with this method. Each choice sets `monster`
    // afresh from that copy, so defence lost in an earlier fight is back.
    slot.OnClick([this, boss, index] {
      monster = boss;
      BossButton(node(), index).SelectAlone();
      node().text("Temple/Image/Text").Set(boss.introduce);
    });
  }
}

void OutField::SetTempleOpen(bool open) {
  // Whatever was being replayed is over: a temple win must not lead on to the floors.
  replay_->StopAllSequences();
  huanghun = open;
  // With no monster, `Query` has nothing to show until a boss is chosen or a fight begun.
  monster.reset();
  const Node temple = node()["Temple/Image"];
  for (const Node& child : temple.children()) child.SetSelected(false);
  temple.text("Text").Set("请选择要挑战的守殿妖兽。");
  temple.SetActive(open);
}

void OutField::OpenJump() {
  const Node jump = Canvas()["JumpLV"];
  // Here "Return" confirms the jump rather than just leaving the dialog.
  jump.button("Return").OnClick([this] { Jump(); });
  jump.text("Floor").Set(Cat("当前第 ", CurrentBasePlayer().sky, " 层"));
  jump.Show();
}

void OutField::Jump() {
  const Node jump = Canvas()["JumpLV"];
  const auto floor = TypedNumber(jump.input("InputField"));
  if (!floor) return;
  // Tested before `ToInt`, so a number beyond the limits does not reach the conversion. The
  // current floor itself is allowed. On a refusal the dialog stays open for another try.
  if (*floor > kHighestJump || *floor < CurrentBasePlayer().sky) {
    ShowTip("跳层不能低于当前的层数，并且不能大于4900万");
    return;
  }
  jump.Hide();
  StartRun(ToInt(*floor));
}

void OutField::Query() const {
  const Node panel = Canvas()["DragPanel2/QueryDrop"];
  panel.Show();
  if (!monster) {
    ShowTip("没有这个怪物");
    return;
  }
  // Reckoned now, from the player's present figures, so it can differ from the odds at the time of
  // the fight being replayed.
  const TowerOdds odds = OddsAgainst(CurrentBasePlayer(), *monster);
  panel.text("Text").Set(Cat(FighterTitle(*monster), "\n攻击:", DamageText(monster->attack),
                             "\n防御:", DamageText(monster->defence), "\n生命:", DamageText(monster->maxHp),
                             "\n角色命中:", odds.hit, "\n角色暴击:", odds.crit, "\n角色闪避:", odds.dodge));
}

OutField::Standing OutField::CurrentStanding() {
  const BasePlayer& player = CurrentBasePlayer();
  // Copies, to be compared on each update. The paid bosses go in as the length of their list,
  // which grows with each reward. A figure added to the page needs its source here too, or a
  // change to it alone will not redraw the page.
  return {player.sky, player.skycount, player.oneSky, player.log.hhr.size(), player.ce2};
}

// Fights, sweeps, items and the sign-in all change the standing, so the page watches it.
void OutField::OnUpdate() {
  if (drawn_ != CurrentStanding()) ShowStanding();
}

void OutField::ShowStanding() {
  // Noted at once, so that `OnUpdate` draws again only after a further change.
  drawn_ = CurrentStanding();
  const BasePlayer& player = CurrentBasePlayer();
  node().text("Floor").Set(player.sky < kTopFloor ? Cat("第 ", player.sky, " 层") : "已通关");
  node().text("Tries").Set(Cat("今日挑战次数 ", player.skycount));
  node().text("Sweep").Set(
      Cat("扫荡胜场 ", player.oneSky, "/", kFightsPerSweep, "，满", SweepThreshold(player.sky), "可继续扫荡"));

  // Built anew from the floor for each drawing and kept apart from `monster`, so the card does not
  // disturb what `Query` shows.
  const Monster guard = bestiary_.GetMonster(static_cast<float>(player.sky), player);
  const TowerOdds odds = OddsAgainst(player, guard);
  const Node card = node()["Guard"];
  card.image("Portrait").SetPicture(MonsterPortrait(guard.nickName));
  card.text("Name").Set(guard.nickName);
  card.text("Attack").Set(DamageText(guard.attack));
  card.text("Defence").Set(DamageText(guard.defence));
  card.text("Life").Set(DamageText(guard.maxHp));
  card.text("Hit").Set(odds.hit);
  card.text("Crit").Set(odds.crit);
  card.text("Dodge").Set(odds.dodge);

  int rewarded = 0;
  for (int index = 0; index < kTempleBossCount; ++index) {
    const bool paid = Has(player.log.hhr, kFirstBossLevel + index);
    BossButton(node(), index)["Paid"].SetActive(paid);
    // A `bool` adds as 0 or 1, which makes this the count of bosses paid.
    rewarded += paid;
  }
  node().text("Temple/Rewarded").Set(Cat("今日 ", rewarded, "/", kTempleBossCount));
}

}  // namespace biluo

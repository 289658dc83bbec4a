/*
 * Runs the dream realms' page and the window that replays their fights. A press on a realm goes
 * through PressRealm to Act, which fights or sweeps according to InFightState. For a fight,
 * PetFight has the result computed and saved at once and then shows the log line by line. If
 * autoFight is still set after a win, PetFight redraws the realm's page and calls ReFight, which
 * starts the next floor. Both components sit on the same node and each keeps its own monster.
 */
#include "game/battle/dream/dream_land.h"

#include <algorithm>
#include <cctype>

#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/dream/dream_fight.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/online/music.h"

namespace biluo {

REGISTER_COMPONENT(DreamLand);
REGISTER_COMPONENT(PetFight);

void DreamLand::OnCreate() {
  DrawDragonBallOrder(CurrentPlayer());
  for (const DreamRealm& realm : kDreamRealms) {
    node().button(realm.entry).OnClick([this, id = realm.id] { UpdateUI(id, false); });
    // The pointer leads to the entry in kDreamRealms, not to a copy in the loop, so it can be used
    // after the loop has ended.
    node().button(Cat(realm.id, "/Key")).OnClick([this, realm = &realm] { Start(PressRealm(realm)); });
  }
  node().button("OneKey").OnClick([this] {
    if (SweepAllDreamRealms([this](const DreamRealm& realm, DreamSweep outcome) { ShowSweep(realm, outcome); }))
      HideRealms();
  });
  node().button("OneKey2").OnClick([this] {
    SuperSweepDreamRealms();
    HideRealms();
  });
  UpdateClearButton();
}

// With onekey the realm is swept, and ShowSweep calls back with false when floors were swept, so
// the two methods do not go round again. Without it the page is only drawn, or closed with a tip
// when the current floor has reached kLastDreamFloor.
void DreamLand::UpdateUI(std::string_view realmId, bool onekey) {
  const DreamRealm* realm = FindDreamRealm(realmId);
  if (realm == nullptr) return;
  if (onekey) return ShowSweep(*realm, SweepDreamRealm(*realm));
  node()[realm->id].Show();
  if (CurrentPlayer().log.*realm->current >= kLastDreamFloor) {
    HideRealms();
    return void(ShowTip(Cat("恭喜你！", realm->name, "已经通关")));
  }
  ShowFloor(*realm);
}

void DreamLand::ShowSweep(const DreamRealm& realm, DreamSweep outcome) {
  // A sweep refreshes the realm's page, but only shows it once it has swept.
  switch (outcome) {
    case DreamSweep::kFinished:
      return HideRealms();
    case DreamSweep::kNoneLeft:
      return ShowFloor(realm);
    case DreamSweep::kStopped:
      return;
    case DreamSweep::kSwept:
      return UpdateUI(realm.id, false);
  }
}

void DreamLand::ShowFloor(const DreamRealm& realm) {
  const Node panel = node()[realm.id];
  const int floor = CurrentPlayer().log.*realm.current;
  monster = DreamMonster(realm, floor);
  // The id names the picture; anything but a known plain name falls back to the first creature.
  const std::string portrait = Cat("VeVirororLv1/", monster.id);
  // An id with any character other than a letter or digit takes the fallback picture. The cast is
  // needed because isalnum is undefined for negative values, which bytes of non-ASCII text can
  // have where char is signed.
  const bool plain =
      std::ranges::all_of(monster.id, [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)); });
  panel.image("monster").SetPicture(plain && HasPicture(portrait) ? portrait : "VeVirororLv1/0");
  panel.text("name").Set(monster.nickName);
  panel.text("MapLv").Set(Cat(realm.name, "第", floor, "层"));
  panel.text("Text").Set(std::string(realm.panelText));
  UpdateClearButton();
  RedrawTopBar();
}

// Depends on the monster that ShowFloor last set to know the realm. It passes false to Act, so an
// automatic climb ends without a sweep when the realm no longer offers a fight.
void DreamLand::ReFight() {
  if (const DreamRealm* realm = FindDreamRealm(monster.type)) {
    node().component<PetFight>().autoFight = true;
    Act(*realm, false);
  }
}

void DreamLand::Act(const DreamRealm& realm, bool onekey) {
  node().component<PetFight>().autoFight = true;
  const Player& player = CurrentPlayer();
  if (InFightState(realm, player)) {
    monster = DreamMonster(realm, player.log.*realm.current);
    node().component<PetFight>().InitFight(monster);
    // InitFight has already settled the fight, so after a win this draws the next floor behind the
    // window, while PetFight still holds the monster being replayed.
    UpdateUI(realm.id, false);
  } else if (onekey) {
    UpdateUI(realm.id, true);
  }
  UpdateClearButton();
}

Sequence DreamLand::PressRealm(const DreamRealm* realm) {
  const Button key = node().button(Cat(realm->id, "/Key"));
  // The button stays off for 0.2 seconds, so a quick second press cannot start another fight or
  // sweep.
  key.SetInteractable(false);
  Act(*realm, true);
  SaveGame(SaveReason::kCloudCopy);
  co_await Seconds(0.2f);
  key.SetInteractable(true);
}

void DreamLand::UpdateClearButton() const {
  const Player& player = CurrentPlayer();
  for (const DreamRealm& realm : kDreamRealms) {
    // The same test as in Act, so the label 战斗 or 扫荡 tells what a press will do.
    node().text(Cat(realm.id, "/Key/Text")).Set(InFightState(realm, player) ? "战斗" : "扫荡");
    node().text(Cat(realm.entry, "/Floor")).Set(Cat("最高", player.log.*realm.best, "层"));
  }
}

void DreamLand::HideRealms() const {
  for (const DreamRealm& realm : kDreamRealms) node()[realm.id].Hide();
}

void PetFight::OnCreate() {
  window = node()["PetLog"];
  view_ = FightView(window, FightView::Numbers::Short);
  window.button("Return").OnClick([this] { Exit(); });
  window.button("Attribute").OnClick([this] { ViewMonster(); });
}

void PetFight::InitFight(Monster opponent) {
  // Stops the replay of an earlier fight, which would otherwise write its lines into the new log.
  StopAllSequences();
  monster = std::move(opponent);
  Player& player = CurrentPlayer();
  const int64_t cap = DreamHoldingCap(player);
  constexpr float kCapFromLevelAbove = 400;
  if (const ItemPtr pork = Bag().FindItem("青椒肉丝");
      pork && pork->count > static_cast<float>(cap) && player.level > kCapFromLevelAbove) {
    // Leaves before the fight is computed, so nothing is won or moved. With a cap of 1000, a
    // player of level 401 holding 1001 is stopped, and one of level 400 is not. An automatic climb
    // ends here too, since no new replay starts.
    return void(ShowTip(Cat(GetQualityColor(*pork), "数量超过", cap, "，不能继续战斗")));
  }
  endFight = false;
  window.image("MapProgress/Image").SetFill(1);
  window.text("MapProgress/Text").Set("1/1");
  view_.ShowFighters(player, monster, FighterTitle(monster));
  // The fighters are drawn before this and the experience after it, because a win changes the
  // player during the call.
  DreamFightResult fight = FightDreamFloor(player, monster);
  view_.ShowExp(player);
  view_.ClearLog();
  window.Show();
  MusicPlayer::instance->Play("Battle");
  SaveGame();
  Start(ShowLog(std::move(fight.log), fight.won));
}

// The log is taken by value, so the sequence owns the lines that it reads across its waits. The
// first line appears at once and each later one after kFixedLineSeconds.
Sequence PetFight::ShowLog(FightLog log, bool won) {
  if (!won) endFight = true;
  const auto& lines = log.lines();
  if (!lines.empty()) view_.ShowLine(lines.front());
  for (size_t index = 1; index < lines.size(); ++index) {
    co_await Seconds(kFixedLineSeconds);
    view_.ShowLine(lines[index]);
  }
  for (const char* closing : {"----", "----", "<color=orange>通关一次即可扫荡</color>"}) {
    co_await Seconds(0.05f);
    view_.ShowLine({closing});
  }
  if (!autoFight) co_return;
  view_.ShowLine({"1秒钟后自动挑战下一层"});
  co_await Seconds(1);
  // InitFight clears endFight and a lost fight sets it, so only a win leads on to the next floor.
  if (endFight) co_return;
  DreamLand& land = node().component<DreamLand>();
  land.UpdateUI(monster.type, false);
  // A finished realm says so, and the climb ends there.
  const DreamRealm* realm = FindDreamRealm(monster.type);
  // This has to remain the last step, because ReFight leads to InitFight, which stops the running
  // sequences, this one among them.
  if (realm != nullptr && CurrentPlayer().log.*realm->current < kLastDreamFloor) land.ReFight();
}

void PetFight::ViewMonster() const {
  // The hit and critical rates are fixed text that matches FightDreamFloor, where every blow lands
  // and none is critical. A change to that formula has to be repeated here.
  window.text("QueryDrop/Text")
      .Set(Cat("Lv.", monster.level, " ", monster.nickName, "<color=orange>[幻境]</color>\n攻击：",
               ConvertNum2(monster.attack), "\n防御：", ConvertNum2(monster.defence), "\n生命：",
               ConvertNum2(monster.maxHp), "\n玩家命中：100%\n玩家暴击：0%\n怪物命中：100%\n怪物暴击：0%"));
  window["QueryDrop"].Show();
}

// Leaving cuts short only the replay; the result was paid and saved before the first line was
// shown. Clearing autoFight and stopping the sequence both keep the next floor from starting.
void PetFight::Exit() {
  StopAllSequences();
  autoFight = false;
  window.Hide();
}

}  // namespace biluo

/*
 * Runs the partner's fight screen as a loop. EnterBattleState picks the monster and mode, then
 * SeeMonster computes the fight, applies and saves its result and starts Win. Win replays the
 * turns and, while autoBattleState is 1, calls SeeMonster again for the idle monster. As the
 * result is saved before the replay, stopping a replay loses only its display. Init must run
 * first, because the other methods use the loop, tables and view that it sets.
 */
#include "game/partner/partner_fight_panel.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr float kSearchSeconds = 1;
constexpr int kSearchSteps = 3;

PlayerCopy& Partner() { return PartnerWindow::partner(); }

std::string Title(int level, const std::string& nick) { return Cat("Lv.", level, " ", nick); }

}  // namespace

void PartnerFight::Init(const Node& window) {
  window_ = window;
  loop_ = &Canvas()["PartnerLoop"].component<PartnerLoop>();
  tables_ = PartnerTables::Load();
  view_ = FightView(node(), FightView::Numbers::Partner);
  node().button("MonsterAtt").OnClick([this] { ViewMonsterATT(); });
  node().button("Bag").OnClick([this] {
    const Node bag = window_["Bag"];
    // Hidden on every toggle, so the bag never reopens with its settings panel still up.
    bag["SetBagPanel"].Hide();
    bag.SetActive(!bag.active());
    if (bag.active()) PartnerWindow::instance->OpenBagSelect();
  });
  node().button("Next").OnClick([this] { NextFight(); });
  node().button("Exit").OnClick([this] {
    // Also ends the countdown to the next fight. The top bar is refreshed here because the stopped
    // replay may not have reached its own refresh.
    StopReplay();
    ExitFight();
    PartnerWindow::instance->UpdateTopUI();
    window_["Bag"].Hide();
  });
  node().button("ScreenExtinction").OnClick([this] {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowConfirm(
        "进入挂机，屏幕首先会变成白色，除了2个按钮外没有任何文字，第一个按钮可输入颜色代码，如FF0000是红色，FFFFFF白色，"
        "000000黑色，808080灰色，第二个按钮退出挂机",
        [this] {
          node()["HangUpModel"].Show();
          window_["Bag"].Hide();
        });
  });
  // The secret realm and the outer realm have no stages for the partner: their tabs do nothing.
  for (const char* tab : {"Normal", "Copy", "BOSS", "MiJing", "OutFile", "Help"}) {
    // The handlers keep only the pointer, which stays valid because the tab names are string
    // literals.
    window_.button(Cat("Fight/TopFunction/", tab)).OnClick([this, tab] { SelectFunction(tab); });
  }
}

void PartnerFight::SelectFunction(const std::string& tab) {
  if (tab == "Normal") {
    window_["NormalPanel"].Show();
    EnterNormal();
  } else if (tab == "Copy") {
    window_["SelectCopyMonster"].Show();
    EnterCopy();
  } else if (tab == "BOSS") {
    window_["SelectBOSSMonster"].Show();
    EnterBOSS();
  } else if (tab == "Help") {
    window_["HellpPanel"].Show();
  }
}

// Refuses before it touches the running loop: when there is no monster to enter, the current
// replay simply goes on.
void PartnerFight::EnterBattleState(bool next, const std::string& mode) {
  PlayerCopy& partner = Partner();
  if (next) {
    // Zero means nothing has been won since the screen was set up, so the ladder's front is used.
    if (state_.nextmap == 0) state_.nextmap = partner.normalLV;
    // If the row is missing, mk2_ keeps the earlier monster; the comparison with nextmap below
    // then refuses instead of fighting that one again.
    if (const std::optional<Monster2> target = tables_->FindMonster(state_.nextmap)) mk2_ = *target;
  }
  // Dungeon and boss fights follow from the partner's progress; only a normal fight uses the
  // chosen monster.
  const int monsterId = mode == "Copy" ? GuardOf(partner.copyLV) : mode == "BOSS" ? BossOf(partner.bossLV) : mk2_.id;
  const std::optional<Monster2> entered = tables_->FindMonster(monsterId);
  // Past the last row of a ladder there is nothing to fight.
  if (!entered || (next && mk2_.id != state_.nextmap)) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowTip("已经是最后一关了");
    return;
  }
  // A replay still running would otherwise go on over the new fight's turns.
  StopReplay();
  // Replaces the 2 that NextFight sets, so Win will go on to further fights.
  state_.autoBattleState = 1;
  // Must be set before SeeMonster, which chooses the monster's change and the rules of the fight
  // by it.
  state_.mapType = mode == "Copy" ? kDungeonMode : mode == "BOSS" ? kBossMode : kNormalMode;
  window_[Cat("Select", mode, "Monster")].Hide();
  if (mode == "Normal") window_["NormalPanel"].Hide();
  node().Show();
  node().text("Introduce/Text").Set(mm2_.introduce + entered->introduce);
  UpdateExp();
  SeeMonster(monsterId);
}

void PartnerFight::StopReplay() { loop_->StopAllSequences(); }

void PartnerFight::NextFight() {
  // Looks the monster up ahead of EnterBattleState, so that at the end of the ladder neither the
  // replay is stopped nor the banner written.
  const int next = state_.nextmap == 0 ? Partner().normalLV : state_.nextmap;
  if (!tables_->FindMonster(next)) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowTip("已经是最后一关了");
    return;
  }
  StopReplay();
  state_.autoBattleState = 2;
  AddFightChat("<color=red><size=36>\n》》》》》开始挑战下一关《《《《《\n</size></color>");
  EnterBattleState(true, "Normal");
}

// Does not stop the replay itself: if one is running, it still shows its remaining lines, but Win
// then sees the 0 and starts no new fight.
void PartnerFight::ExitFight() {
  state_.autoBattleState = 0;
  node().Hide();
}

void PartnerFight::UpdateExp() const {
  const PlayerCopy& partner = Partner();
  view_.ShowExp(partner.exp, partner.maxExp);
}

void PartnerFight::AddFightChat(const std::string& line) { view_.ShowLine({.text = line}); }

void PartnerFight::SeeMonster(int monsterId) {
  std::optional<Monster2> found = tables_->FindMonster(monsterId);
  if (!found) return;
  // A fresh copy for every fight, so the guard or boss change is applied once and never builds up.
  monster_ = *found;
  if (state_.mapType == kBossMode) ChangeToBOSS(monster_);
  if (state_.mapType == kDungeonMode) ChangeToCopy(monster_);
  PlayerCopy& partner = Partner();
  AddFightChat(Cat("\n你遇到了Lv.", monster_.level, monster_.nick));
  // The partner fights with the face that its window's top bar shows.
  view_.ShowFighters({.title = Title(partner.level, partner.nick),
                      .face = window_.image("TopUI/Icon").picture(),
                      .maxHp = partner.maxHp},
                     {.title = Title(monster_.level, monster_.nick), .name = monster_.nick, .maxHp = monster_.maxHp});

  // Needs mapType as it was on entry; ApplyResult may set it back to normal right after.
  FightRecord record = ComputeFight(partner, monster_, state_.mapType);
  const ScopedMessageHost speak{*PartnerWindow::instance};
  PartnerFightOutcome result = ApplyResult(PartnerWindow::instance->bag(), partner, state_, monster_, record.won);
  if (!result.dismantled.empty()) AddFightChat(result.dismantled);
  // Saved before the first turn is shown, so rewards do not depend on the replay running to its
  // end.
  SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
  loop_->Start(Win(std::move(record), std::move(result)));
}

// Takes the record and result by value because the replay runs on long after SeeMonster's locals
// are gone.
Sequence PartnerFight::Win(FightRecord record, PartnerFightOutcome result) {
  // Read once, so a new rate counts from the next fight. Each turn waits twice, even when the
  // monster fell: 10 turns at 0.5 take 10 seconds.
  const float step = Partner().logRate;
  for (const HitData& hit : record.hits) {
    co_await Seconds(step);
    view_.ShowLine({.text = hit.mContent, .attack = true, .target = Side::Enemy, .hp = hit.mHit});
    co_await Seconds(step);
    // "1" is HitData's default and marks a turn in which the monster fell before striking.
    if (hit.pContent != "1")
      view_.ShowLine({.text = hit.pContent, .attack = true, .target = Side::Player, .hp = hit.pHit});
  }
  AddFightChat(result.line);
  if (!result.dropLine.empty()) {
    AddFightChat(result.dropLine);
    PartnerWindow::instance->AddChat(result.dropLine, true);
  }
  UpdateExp();
  // The top bar shows the K coins that the fight paid.
  PartnerWindow::instance->UpdateTopUI();
  if (!result.message.empty()) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowTip(result.message);
  }
  // The first of two checks: a view already left ends the loop without showing the countdown.
  if (state_.autoBattleState != 1) co_return;
  // Shows 3, 2 and 1, each after a second, and one more second follows, so four seconds lie
  // between two fights.
  for (int left = kSearchSteps; left >= 1; --left) {
    co_await Seconds(kSearchSeconds);
    AddFightChat(Cat("正在寻找怪物", left));
  }
  co_await Seconds(kSearchSeconds);
  // Checked again because the view may have been left during the countdown. A dungeon or boss
  // fight has put mapType back to normal by now, so the idle monster is fought unchanged.
  if (state_.autoBattleState == 1) SeeMonster(Partner().autoMapBattle);
}

// Shows the monster as it was fought, so a guard's or boss's figures already include its change.
void PartnerFight::ViewMonsterATT() const {
  const PlayerCopy& partner = Partner();
  node()
      .text("ViewMonsterAtt/Text")
      .Set(Cat("Lv.", monster_.level, " ", monster_.nick, "\n怪物攻击：", PartnerNum2(monster_.attack), "\n怪物防御：",
               PartnerNum2(monster_.defence), "\n怪物生命：", PartnerNum2(monster_.maxHp), "\n\n", "Lv.", partner.level,
               " ", partner.nick, "\n角色攻击：", PartnerNum2(partner.attack), "\n角色防御：",
               PartnerNum2(partner.defence), "\n角色生命：", PartnerNum2(partner.maxHp)));
  node()["ViewMonsterAtt"].Show();
}

REGISTER_COMPONENT(PartnerFight);
REGISTER_COMPONENT(PartnerLoop);

}  // namespace biluo

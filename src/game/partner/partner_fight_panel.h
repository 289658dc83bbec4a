// The partner's fight screen: the stage lists, entering a fight, and the loop that replays each fight and starts the
// next. The loop runs on while the player changes tabs or closes the window, until the fight view is left.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "game/battle/fight_view.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_tables.h"

namespace biluo {

// Owns the fight loop's sequences: it stays active while the window is closed.
class PartnerLoop : public Component {};

class PartnerFight : public Component, public Singleton<PartnerFight> {
 public:
  // Loads the tables and wires the buttons; once, at the window's set-up.
  void Init(const Node& window);
  const PartnerTables& tables() const { return *tables_; }
  const BattleState& state() const { return state_; }

  // Opens a stage tab: "Normal", "Copy", "BOSS" or "Help"; the others do nothing.
  void SelectFunction(const std::string& tab);
  // Enters a fight in mode "Normal", "Copy" or "BOSS"; `next` fights the monster after the one won last.
  void EnterBattleState(bool next, const std::string& mode);
  void NextFight();
  void ExitFight();
  void UpdateExp() const;

 private:
  // The stage lists (partner_stage_lists.cpp).
  void EnterNormal();
  void OpenMap(int mapIndex);
  void EnterCopy();
  void EnterBOSS();

  void SeeMonster(int monsterId);
  void StopReplay();
  Sequence Win(FightRecord record, PartnerFightOutcome result);
  void ViewMonsterATT() const;
  void AddFightChat(const std::string& line);

  Node window_;
  PartnerLoop* loop_ = nullptr;
  std::optional<PartnerTables> tables_;
  BattleState state_;
  FightView view_;
  MapNormal mm2_;  // the map chosen last
  Monster2 mk2_;   // the monster chosen to fight
  Monster2 monster_;
};

}  // namespace biluo

// What the realm's stages and its dungeons share: a log panel on which their fights are replayed, one at a time.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "game/battle/fight.h"
#include "game/battle/fight_view.h"

namespace biluo {

class RealmReplay : public Component {
 protected:
  // `nameTag` follows the monster's name wherever it is shown.
  RealmReplay(std::string logPanel, std::string nameTag)
      : logPanel_(std::move(logPanel)), nameTag_(std::move(nameTag)) {}

  Node LogPanel() const;
  // Replays the fight against `monster` over that tab, in place of any earlier replay.
  void EndFight(std::string tab, FightResult result);
  // The figures of both fighters. False before the first fight.
  bool ShowStats() const;

  std::optional<Monster> monster;  // as the last fight left it

 private:
  // Follows the replay of a won fight.
  virtual void AfterWin() {}
  Sequence PlayBack(FightView view, FightResult result);
  std::string MonsterTitle() const { return FighterTitle(*monster) + nameTag_; }

  const std::string logPanel_, nameTag_;
};

}  // namespace biluo

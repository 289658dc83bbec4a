// The team boss's panel, "Fight/CityPanel/Boss" (named for its treasures, not the outer city's artifacts): the counts,
// the room list, a new room, the player's own room, the fight and its replay, the reward and the ranking.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "game/battle/fight_view.h"
#include "game/teams/team_boss.h"
#include "game/world/shared_document.h"

namespace biluo {

class Artifact : public Component {
 public:
  // The counts line, then the room list.
  void Init();

  std::optional<TeamBoss> tboss;  // the document as last read or written
  bool netError = false;          // the fight lock: one fight a run

 private:
  void OnCreate() override;
  void ChangeCopyLV(int difficulty);
  void OfferJoin(const BOSSItem& room);
  void ShowRanking(const BOSSItem& room);

  // Reads the document after the gates; stores it unless a write is under way.
  Task<std::optional<TeamBoss>> Read();
  // Makes the change on the fresh copy after the gates, and drops the rooms that nobody may join any more; after "200"
  // the player is a member of the captain's room and the save goes up with it. True after "200".
  Task<bool> Write(DocumentChange<TeamBoss> change, const std::string& captainId);

  Sequence WaitInit();
  Sequence ViewMy();
  Sequence GetReward();
  // Start kind 1 opens the room, 0 joins it.
  Sequence StartFight(BOSSItem room, int state);

  FightView view_;  // on "BossLog"
  bool writing_ = false;
};

}  // namespace biluo

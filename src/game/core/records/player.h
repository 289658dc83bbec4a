// The player's character, and the root of the save: its fields, and the few operations on its numbers that every rule
// uses. What a feature does with the player is a function of that feature, taking the player. A `reason` says where an
// amount came from; only AddYB reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/active.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"

namespace biluo {

struct Player : BasePlayer {
  DERIVED_RECORD(Player, BasePlayer);
  FIELD(PlayerCopy, pc);             // the partner
  FIELD(bool, reset);                // the account was cleared: start anew
  FIELD(bool, AlreadyA);             // unused
  FIELD(float, fightspeed, 10);      // highest battle speed unlocked
  FIELD(bool, cdk, true);            // today's gift is unclaimed
  int MAXEXP = 0;                    // not saved: the experience cap, in multiples of `maxExp`
  FIELD(std::string, getresources);  // unused
  FIELD(std::string, ip);
  FIELD(std::string, account);
  FIELD(std::string, password);       // always empty
  FIELD(int, server, 7);              // area id
  FIELD(bool, exchangeE, true);       // unused
  FIELD(bool, getgodgift);            // unused
  FIELD(int, maxfloor, 5'070'103);    // highest wave stage opened
  FIELD(int, startfloor, 5'070'103);  // first wave stage
  FIELD(int, strongOrigin);           // the four essence counts
  FIELD(int, heathOrigin);
  FIELD(int, bodyOrigin);
  FIELD(int, enduranceOrigin);
  FIELD(float, originpoint);  // from the meridians
  FIELD(int, progress);       // within the meridian stage
  FIELD(Active, activity);
  FIELD(int, articlemaxlv);  // levels by which a piece or item may exceed the player
  FIELD(bool, quickFight);
  FIELD(std::vector<int>, chesslog);  // plays of the flip-stone puzzle
  FIELD(std::string, equipmentLoad);  // the partner's equipment, packed
  FIELD(std::string, bagLoad);        // the partner's items, packed
  FIELD(int, updateFIX, 1);           // unused
  int cvip = 0;                       // not saved: the page of the VIP viewer
  std::string tip;                    // not saved: the message that a level-up is building
  std::string t;                      // not saved: tutorial tips shown in this run
  FIELD(int, addgr, 1);               // copy of the stored "SetAddGroup"
  int maxNum = 50;                    // not saved: the black-market limit as shown
  FIELD(int, eCount);                 // energy wishes granted

  // core/records/player.cpp: after loading, pads lists that are too short and resets indexes that are out of range.
  void Repair();

  // core/resources.cpp
  void AddGold(float amount, int reason);
  void AddYB(float amount, int reason);
  // Demon coins.
  void AddMB(float amount);
  void AddLingShi(int amount);
  void AddKillCount(int64_t kills, bool bosses);
  void AddEnergy(float amount, int reason);
  // True, with a tip, when no more can be eaten.
  bool FullEnergy() const;
  // Sets the energy ceiling; SetECOUNT first counts one more energy wish.
  void Cmax();
  void SetECOUNT();
  // Sets the sect's name.
  void InitArt();
  // The sum of the dream realms' deepest floors.
  float CountHJ() const;
  // Refreshes the two wave-stage scores.
  void TotalScore();

  // core/experience.cpp. At most one level is gained in a call; only AddExp drops the amount's fraction.
  void AddExp(float amount, int reason);
  void AddExp2(float amount, int reason);
  void CountMaxExp();
  // The experience cap as a percentage.
  std::string getME() const;
  static constexpr int maxLV() { return 749; }
  // The highest level that the rebirths allow.
  int LevelCap() const;

  // core/origin.cpp
  // The attack percentage from 攻击秘术.
  float GetP() const;
  // Whether one more essence may be used: 0 strength, 1 body, 2 health, 3 endurance. A refusal shows its tip.
  bool CheckMaxOri(int kind) const;
  // One stage gate of that check.
  void NewMethod(int lead, int gate, bool& pass) const;
};

}  // namespace biluo

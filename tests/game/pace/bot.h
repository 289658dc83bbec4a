// A modest player who pays nothing and plays an hour a day. It reads the character and the tables to decide, and acts
// through the screens alone.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/pace/hands.h"
#include "support/partner_play.h"

namespace biluo {

// What the bot does with the refresh cards that the tools tab buys back from VIP 4 on.
enum class Cards {
  Kept,
  // Uses the VIP score cards once a day, and from VIP 4 sells each dungeon and boss refresh card that no breakthrough
  // asks for, so that the dungeon sweep never comes.
  Recycled,
};

class Bot {
 public:
  // Creates the character.
  explicit Bot(HeadlessGame& game, Cards cards = Cards::Kept);

  // From the second day on, the game is first closed until the same hour of the next.
  void PlayDay();

  int day() const { return day_; }
  // Since today's launch. A day ends early when nothing is left to do.
  int64_t SecondsPlayed() const { return (game_.Clock() - dayBegan_).seconds; }

  std::optional<bool> wonFirstFight;
  std::optional<int64_t> secondsToSect;
  // The day on which each thing was first done, in order.
  std::vector<std::pair<int, std::string>> firsts;

 private:
  bool TimeIsUp() const;
  void NoteFirst(const std::string& thing);
  void WakeUp();
  void PlayRound();

  void Dress();
  void MakeGear();
  void MakeGodGear();
  void LearnToWearAhead();
  void RaiseGodGear();
  void RaiseTechniques();
  void ChooseSkills();
  void VisitCave();
  void CashTickets();
  void MeetDuskBoss();
  void ClaimActivities();
  void SweepWithCards();
  void RecycleCards();
  void TendGuild();
  void MeetGuildBoss();
  void RaisePet();

  bool HasEnergy(float wanted);
  bool WorthTrying(const Map& stage) const;
  void Challenge(int mapType);
  void Repeat(int mapType);
  void SweepField();

  HeadlessGame& game_;
  Hands hands_;
  PartnerPlay partner_;
  Cards cards_;
  int day_ = 0;
  DateTime dayBegan_;
  int gearMadeFor_ = 0;  // a level
  bool inGuild_ = false;
  int guildTriedOn_ = 0;     // a day
  int guildTendedOn_ = 0;    // a day
  int partnerPlayedOn_ = 0;  // a day
  size_t guildKillsClaimed_ = 0;
  float guildBossBestHit_ = 0;           // the most damage that an attack on the guild boss did
  int duskMetOn_ = 0;                    // a day
  int cityBossMetOn_ = 0;                // a day
  int activitiesClaimedOn_ = 0;          // a day
  int forgeRefusedOn_ = 0;               // a day
  int petFedOn_ = 0;                     // a day
  int cardsRecycledOn_ = 0;              // a day
  float climbedWith_ = 0;                // the combat power at today's last climb of the tower
  std::map<std::string, float> lostAt_;  // the combat power at today's last defeat, by stage id
};

}  // namespace biluo

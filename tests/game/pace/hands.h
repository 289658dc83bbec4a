// The taps with which a player does things. Each starts from any page, takes a player's time, and decides nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drive/headless_game.h"
#include "game/core/records/stage.h"

namespace biluo {

class Hands {
 public:
  explicit Hands(HeadlessGame& game) : game_(game) {}

  // Closes the tips, and joins a sect if the game asks.
  void ClearWay();
  // Presses a button after a tap's time.
  void Tap(const std::string& path);

  // Fights a dungeon, realm or boss to its end. True for a win.
  bool Challenge(const Map& stage);
  // Repeats the stages of that type that have been won three times.
  void OneKey(int mapType);
  // Opens a field's sweep and gives the energy of one fight; 0 when the field is too hard.
  float OfferSweep(const Map& field);
  void ConfirmSweep(int fights);

  // Rushes the tower to the floor that the combat power earns, then sweeps it on until the sweeps fail.
  void ClimbTower();

  // Takes every worn piece one step up the outer city's forge. False when the city's gate refuses.
  bool ForgeGodPieces();
  // Fights the outer city's boss and watches the fight. False when the city's gate refuses.
  bool FightCityBoss();
  // Joins the guild of the area. True when the player is a member.
  bool JoinGuild();
  // Gives the guild's treasury its smallest amount. True when the guild took it.
  bool DonateToGuild();
  // Raises the guild's level and then its treasury's by a step each, as far as the treasury pays.
  void RaiseTreasury();
  // Opens the guild boss at that level from the settings page. True when it opened.
  bool OpenGuildBoss(int level);
  // Attacks the guild boss and watches the fight. True when the fight was fought.
  bool FightGuildBoss();
  // Claims what the guild boss's last kill pays. True when something was paid.
  bool ClaimGuildBoss();
  // Exchanges all that the week's quota allows of the guild shop's good at that place, for contribution.
  void BuyFromGuildShop(int good);
  // Attacks the dusk boss from the activity window and watches the fight. True when the fight was fought.
  bool FightDuskBoss();
  // Presses the claim button of the activity of that number, when it is offered.
  void ClaimActivity(int number, const std::string& button);
  // Claims the dusk boss's reward of the closed cycle. True when something was paid.
  bool ClaimDuskBoss();

  void SignIn();
  void ClaimDayGift();
  void Eat();
  // Does nothing when the bag has none.
  void Use(const std::string& item, int64_t count = 1);
  void Buy(const std::string& item, int64_t count);

  void WearBest();
  void SellSparePieces();
  void MakePieces(int slot, int clothGrade, int count);
  // Exchanges the cave's god piece of the tier on offer for that slot. False when the cave refuses.
  bool ExchangeGodPiece(int slot);
  // Raises the blessing of every worn piece with the cave's one key, until the lowest reaches `upTo` or the stones
  // run out.
  void RaiseBlessings(int upTo);
  // Wears the god pieces that lie in the bag.
  void WearGodPieces();
  // By ten levels, or as far as the player can pay.
  void RaiseTechnique(int number);
  void EquipSkill(int slot, int position);
  // Exchanges one of `item` at the cave's small-stone merchant. False when it does not offer it.
  bool ExchangeWithStoneMerchant(const std::string& item);
  // Presses an entry of the cave's Event tab. False when it is not on offer.
  bool TakeEvent(const std::string& entry);
  // Feeds the cultivated pet all the unlocked gems and raw stones of the bag; the pet then takes a level at most.
  void FeedPet();
  // Sells that many refresh cards for yuanbao tickets at the cave's tools tab, with its button for their kind
  // ("RecoveryBOSS", "RecoveryCOPY"). False when the tab refuses, below VIP 4.
  bool RecycleCards(const std::string& button, int64_t count);

 private:
  bool Shown(const std::string& path) const { return game_.Find(path).shown(); }
  void OpenPage(const std::string& page);
  void OpenTab(const std::string& page, const std::string& tab);
  std::string OpenStageList(int mapType);
  void OpenStage(const Map& stage);
  void OpenTower();
  // The guild window's summary, read afresh.
  void OpenGuild();
  void RaiseBuilding(const std::string& building);
  // Enters the outer city, does `inCity` there and leaves. False when the city's gate refuses.
  bool InOuterCity(const std::function<void()>& inCity);
  // Waits for a boss's replay on the fight view and leaves it.
  void WatchBossFight();
  // Opens the activity of that number in the activity window. False when the menu does not offer it.
  bool OpenActivity(int number);
  void OpenGridItem(const std::string& page, const std::string& item);
  void ActOnItem(int64_t count);

  HeadlessGame& game_;
};

}  // namespace biluo

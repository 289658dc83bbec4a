// A new game: the nickname screen, then the entry with the starter sword.
#include "game/ui/new_game.h"

#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"
#include "game/items/special_slots.h"
#include "game/online/login_role.h"
#include "game/progression/increment.h"
#include "game/ui/ui_manager.h"

namespace biluo {
namespace {

constexpr float kEnterDelaySeconds = 1.5f;
constexpr int kStarterSwordLevel = 260;
constexpr int kUnsigned = -1;

Node NicknameScreen() { return MainScreen().tran["StartGame"]; }

// Overwrites whatever the field holds, both when the screen opens and at each press of the random
// button.
void SuggestName() { NicknameScreen().input("SureNickname/InputFieldName").Set(Increment::GetName()); }

void ShowChosenSex(bool male) {
  NicknameScreen().image("Avatar").SetPicture(male ? "icon/Boy/100" : "icon/Girl/200");
  NicknameScreen().text("Enter/SEX/Label").Set(male ? "性别：男" : "性别：女");
}

// The chain of a new game, in this order. WaitRegister keeps the enter button off for a moment.
void WaitRegister();
void Register();
void EnterGame3();
void WaitMBU();

}  // namespace

// Prepares the screen and returns at once; the rest of the chain runs from the enter button, whose
// press calls Register.
void StartNewGame() {
  BuildArtifact(CurrentBasePlayer(), true);
  for (const char* page : {"Role", "Fight", "Article", "Shop", "Other"}) MainScreen().tran[page].Hide();
  const Node screen = NicknameScreen();
  for (const char* part : {"", "Enter", "SureNickname", "SureNickname/RandomSelectName"}) screen[part].Show();
  SuggestName();
  screen.button("SureNickname/RandomSelectName").OnClick(SuggestName);
  screen.toggle("Enter/SEX").OnChange(ShowChosenSex);
  WaitRegister();
  screen.button("Enter").OnClick(Register);
}

namespace {

void WaitRegister() {
  const Button enter = NicknameScreen().button("Enter");
  enter.SetInteractable(false);
  // The button is captured by value, because this function has returned long before the timer
  // fires.
  MainScreen().After(kEnterDelaySeconds, [enter] { enter.SetInteractable(true); });
}

// Takes the answers from the screen into the player's record. The sex is stored before the name is
// judged, so a refused name leaves it set, and the next press simply reads the toggle again.
void Register() {
  BasePlayer& player = CurrentBasePlayer();
  const Node screen = NicknameScreen();
  player.sex = screen.toggle("Enter/SEX").isOn();
  const std::string name = screen.input("SureNickname/InputFieldName").value();
  // A refused name leaves the screen as it was, with its button for another suggestion.
  if (!Increment::AcceptNickname(name)) return;
  screen["SureNickname/RandomSelectName"].Hide();
  player.nickName = name;
  screen["Enter"].Hide();
  screen["SureNickname"].Hide();
  // Runs once sex and nickName are both in the record, and before the role page is shown.
  Increment::ChangeIcon(nullptr, true);
  EnterGame3();
}

// Swaps the nickname screen for the role page, which StartNewGame had hidden, before the game
// itself is entered.
void EnterGame3() {
  NicknameScreen().Hide();
  MainScreen().ShowBlackBG(false);
  MainScreen().tran["Role"].Show();
  WaitMBU();
}

void WaitMBU() {
  MainScreen().Enter();
  // The gift comes before the look into the bag below, which puts on the first piece it finds
  // there.
  GiveStarterEquipment(Slot::Weapon, kStarterSwordLevel, kUnsigned);
  // front() needs a list that is not empty, hence the test; with an empty one the player starts
  // with nothing put on.
  if (Knapsack& bag = Bag(); !bag.equipmentList.empty()) bag.UseEquipment(bag.equipmentList.front(), true, true);
  LoginRole::instance->getDATA(CurrentPlayer());
  // Saved last, so that the name, the sex and the equipment set along the chain are all in place
  // by then.
  SaveGame();
}

}  // namespace
}  // namespace biluo

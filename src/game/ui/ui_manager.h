// The main screen. It owns the root of the screen tree and the tables, starts every feature, and answers the requests
// that rules make through core/screen_requests.h. Only the main screen's own files include this.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/services.h"
#include "game/core/records/item.h"
#include "game/core/screen_requests.h"

namespace biluo {

class GetNetTime;
class LoadConfig;
class Ranking;
class Shop;
struct BasePlayer;
struct SaveTexts;

class UIManager : public Component, public Singleton<UIManager>, public ScreenRequests {
 public:
  UIManager();
  ~UIManager() override;

  // ui/saving.cpp
  bool SaveGame(SaveReason reason = SaveReason::kProgress) override;
  SaveTexts GetSaveInfo() const;

  // ui/top_bar.cpp. `down` also redraws the role page.
  void UpdateTopUI(bool down = false);
  void RedrawTopBar(bool rolePage) override { UpdateTopUI(rolePage); }

  // ui/player_information.cpp
  // Fills the role page or, with `details`, opens the details panel.
  void UpdatePlayerInformation(bool details);
  void ShowEquipment(const BasePlayer& player, int slot);

  // ui/page_switch.cpp: "Fight", "Role", "Article", "Shop" or "Other"; anything else is "Fight".
  void SelectDownFuction(const std::string& page);
  void ShowPage(const std::string& page) override { SelectDownFuction(page); }
  void ShowBackground(bool characterSheet) const;

  // ui/screen_services.cpp
  // A copy of a template, and the live stack of the bag; null when there is none. `type` 0 is by name, 1 by id.
  static ItemPtr GetItem(std::string_view key, int type);
  ItemPtr GetBagItem(std::string_view key, int type) const;
  void UseText(std::string_view path, std::string content) const;
  void PanelState(bool blocked) override;
  void ShowBlackBG(bool shown) const;
  // Sets the game's speed.
  void SetTime(int scale) const;
  void SignButton();
  void ViewVIP(int page);
  static void Copy(const std::string& text);
  static std::string Paste();
  // The days, or weeks, since Monday 2020-08-10.
  static int GetWeek(bool weeks);

  // The account dialogs, in ui/account_dialogs.cpp and side/strategy.cpp.
  // Opens the area switch.
  void CClose();
  void SelectArea(int area);
  // Hides the area list after a while.
  Sequence CloseSele(Dropdown areas);
  // Opens the change of account.
  void CClose2();

  // ui/start_up.cpp: enters the game with the current player.
  void Enter();
  // ui/save_migration.cpp: takes an obsolete item out of the bag.
  void RecoveryProp(std::string_view itemName);

  // The player was created in this run.
  static inline bool newgame = true;

  Node tran;  // the root, under which every path is found
  Shop* shop = nullptr;
  ItemState itemstate = ItemState::Knapsack;  // how the detail view shows things on this page
  const std::shared_ptr<LoadConfig> Loadconfig;
  Ranking* ranklist = nullptr;
  GetNetTime* gnt = nullptr;
  int limitlvskill = 10;               // clicks left this second for the technique upgrade
  int nowselectSign = 1;               // 1 on the role page, 2 on any other
  std::string nows = "S";              // the page last chosen
  bool save = true;                    // off during start-up and after a wipe; a batch uses QuietBatch instead
  bool failed = false;                 // the start-up threw: its error screen is up, and nothing else may open
  bool rese = false;                   // the loaded player had been cleared
  float oldversion = 0;                // the version that wrote the loaded save, without its dots
  std::optional<SceneLoad> areaScene;  // made ready in the background when area 2 is chosen

 private:
  // ui/ui_manager.cpp
  void OnCreate() override;
  void OnUpdate() override;
  Due NextDue() const override { return {.realTime = nextenergy}; }
  void SetUp();
  Sequence WaitUpdateUI();

  // ui/start_up.cpp
  // The start-up, which runs with saving off.
  void NewMethod2();
  void CreateGame();
  // The first-day fields of a new player.
  void CG2();
  // ui/save_migration.cpp
  void CheckVersion();
  void RepairHighLevelSave();

  // ui/top_bar.cpp
  void RegisterTopFunction();
  void UpdateEnergyGauge() const;
  // ui/page_switch.cpp
  void RegisterDownFunction();

  double nextenergy = 50'000;  // real time of the next energy second
  double cTime = 0;            // real time of the previous frame
  const ScopedScreenRequests answering{*this};
};

// Shorthands for the running main screen. Without one, UpdateTopUI draws nothing, as RedrawTopBar.
UIManager& MainScreen();
void UpdateTopUI(bool down = false);

}  // namespace biluo

#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/core/game_config.h"
#include "game/core/hall_of_fame.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"

namespace biluo {

enum class TypeRank;

// The message and platform service; each scene has its own, which is the message host while it lives. Most callers
// need only game/core/messages.h.
class VivazEvud : public Component, public Singleton<VivazEvud>, public MessageHost {
 public:
  VivazEvud() { SetHallOfFame(""); }

  // Messages (ui/vivaz_evud_messages.cpp).
  TipDialog ShowTip(const std::string& content, bool white = false) override;
  void ShowRollTip(const std::string& content) override;
  void TrimBattleLog() override { NewMethod(); }
  Node LastTip() const override { return go && go.shown() ? go : Node(); }
  void ClearLog();
  // Trims the battle log.
  void NewMethod();
  static void CopyLog(const std::string& text);

  // The build and the platform (ui/vivaz_evud.cpp).
  void Init();
  static bool IOS();
  static bool TestVersion();
  // Developer mode.
  static bool EditorVersion();
  static void OpenURL(const std::string& url);
  void UpDateFile() const { OpenURL(op.up); }
  void AddGroup() const { OpenURL(op.url); }
  static void Copy(const std::string& text);
  // The notice's hall of fame (core/hall_of_fame.h).
  const std::string& GetHof() const { return HallOfFame(); }
  static void SetResolution();
  // Shows or hides the contact, group and update buttons, as the channel asks.
  void OtherPlog2() const;
  // Opens the activity page.
  void Act() { Start(Act2()); }

  // The save writer (saving.cpp). The notice is online/version_check.h's.
  bool SaveGame(SaveReason reason);
  bool InFirstScene() const { return node().name() == "Canvas"; }

  Node go;                  // the most recent tip dialog
  bool oldversion = false;  // the app is too old, and saves nothing
  bool test = false;        // a developer's switch: saves nothing
  bool test2 = false;       // a developer's switch: logs more
  OtherPlat op;             // the channel
  std::string testSTR;      // appended to the account name

 private:
  friend class showROLL;
  static constexpr int kRollTipLeavesAt = 8;  // tipcd at which the oldest queued roll tip leaves

  void OnStart() override { Start(StartUp()); }
  void OnUpdate() override;
  Due NextDue() const override;
  Sequence StartUp();
  static Sequence Act2();
  Node ObtainRollTip();
  void PaceRollTips();

  std::vector<Node> lg;       // the tip dialogs made so far, oldest first
  Text Content;               // the battle log; the first scene has none
  Node tp;                    // holds the roll tips
  std::vector<Node> tipPool;  // idle roll tips
  std::vector<Node> tps;      // roll tips queued on screen, oldest first
  int tipcd = 0;              // frames counted towards the oldest queued roll tip's leaving
  const ScopedMessageHost messageHost{*this};
};

// Compares this game's version with the notice's: a current game starts, an old one is told where to update and
// saves nothing. `sign` first signs in for the day (ui/version_prompt.cpp).
void CheckAppVersion(VivazEvud& host, bool sign);

}  // namespace biluo

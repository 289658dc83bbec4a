// The partner's window: its set-up, its message host, its tabs and its main screen. It is set up at its first showing,
// and its fights and its minute timer go on while it is closed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/core/messages.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_screen.h"

namespace biluo {

struct PlayerCopy;

class PartnerWindow : public Component, public Singleton<PartnerWindow>, public MessageHost, public PartnerScreen {
 public:
  // The live partner: the main player's own record.
  static PlayerCopy& partner();
  PartnerBag& bag() { return bag_; }

  // The bottom bar's door: brings the window back on screen, on its fight tab.
  void Open();
  // Uncovers the main screen; the partner keeps fighting.
  void MoveAside();
  bool onScreen() const { return onScreen_; }
  bool opened() const { return opened_; }

  void SelectionDownFunction(const std::string& tab);
  void UpdateALLUI();
  void UpdateTopUI();
  void UpdateCenterUI();
  void UpdateEquip();
  // The bag on its favourites when there are any, else on its equipment.
  void OpenBagSelect();
  // Shows the partner's picture on the role page, or hides it, as its settings say.
  void ApplyShowMode();
  // The bottom tab last chosen.
  const std::string& oldSelect() const { return oldSelect_; }
  // Runs the whole game faster for a while; the bag's saving waits until it ends.
  void StartSpeed(const Item2& item, float factor, float seconds);
  // One of the role page's sub-panels: "SkillPanel", "JobPanel", "VIPPanel" or "ZhuFuPanel".
  void OpenSkill(const std::string& panel);

  // MessageHost: while the window is aside, a tip or a toast goes only to the chat.
  TipDialog ShowTip(const std::string& content, bool white) override;
  void ShowRollTip(const std::string& content) override { ShowToast(content); }
  void TrimBattleLog() override {}
  Node LastTip() const override;
  void ShowToast(const std::string& content);

  // PartnerScreen.
  void Redraw() override;
  void AddChat(const std::string& line, bool stamped) override;

 private:
  void OnCreate() override;
  void SetUp();
  void Init();
  void WireMainScreen();
  void UpdateToTime();
  void ShowHead();
  void TapSlot(int slot);
  void HideRoleSubPanels();
  void RepairItemLogs();
  // A line of the chat that a tip or a toast writes beside itself.
  void Chat(const std::string& line, bool stamped);
  Sequence ToastFor(Node toast);
  Sequence RevertSpeed(float seconds);

  PartnerBag bag_;
  bool onScreen_ = false;
  bool opened_ = false;  // once in this run; setting the window aside keeps it in play
  std::string oldSelect_ = "Fight";
  std::vector<Node> dialogs_;  // tip dialogs, newest last
  std::vector<Node> toasts_;   // the toast pool, oldest first
  std::optional<ScopedPartnerScreen> screen_;
  std::optional<ScopedMessageHost> speaking_;  // while on screen
};

// One of the lines that greet the player on the fight tab.
std::string RandomWelcome();

// A chat view: at most kMostLines lines, the oldest reused once it is full.
class PartnerChat : public Component {
 public:
  static constexpr int kMostLines = 100;
  void AddChat(const std::string& line);
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<Node> lines_;  // oldest first
};

}  // namespace biluo

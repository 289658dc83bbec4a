// The new-server welfare's panel of the activity window.
#include <array>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/new_server_welfare.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/side/strategy.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

// A level's place here picks its button: place 0 is level 150 on Node4, place 7 is level 185 on
// Node11. Inserting a level moves the later ones to other buttons.
constexpr std::array kUpgradeLevels = {150, 155, 160, 165, 170, 175, 180, 185};
constexpr int kFirstUpgradeButton = 4;

// Takes the gift, or says why not; true when it was taken.
bool Answer(const std::variant<Refusal, WelfareGift>& checked) {
  // The callers hide the button on true, so this relies on ShowRefusal giving back false.
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return ShowRefusal(*refusal);
  const WelfareGift& gift = std::get<WelfareGift>(checked);
  // The save comes last, so that it holds both the granted items and the key that marks the gift
  // as taken.
  TakeGift(CurrentBasePlayer(), gift);
  biluo::ShowTip(gift.tip);
  SaveGame();
  return true;
}

}  // namespace

// Reads the notice anew at each call, so a claim goes by the notice held at the click, not the one
// held when the panel was opened. A missing notice and one that fails to decompress are both read
// as empty text.
int Activitys::CheckNN() const {
  const auto& notice = LoginRole::instance->notice;
  const std::string text = notice ? EncryptionCode::TryDecompressString(notice->playerData1).value_or("") : "";
  return WelfareSwitchOf(NoticeText(text).Get(NoticeText::Section::ActivitySwitch));
}

void Activitys::NewMethod1(int giftLevel) { Answer(CheckUpgradeGift(CurrentBasePlayer(), giftLevel, CheckNN())); }

void Activitys::Copy_16() {
  const int newestArea = LoginRole::instance->MaxArea;
  node()
      .text("Main/NormalLevelItem16/Text")
      .Set(Cat("拯救萌新<color=red><size=28>【1-", newestArea, "区】</size></color>"));
  const int area = LoginRole::instance->pdd.areaId;
  const Node panel = Panel(16);
  panel.Show();
  biluo::ShowTip("新区福利，开区90天内，达到对应的等级即可领取对应的奖励");
  const BasePlayer& player = CurrentBasePlayer();

  // Runs at each opening of the panel, so the old listeners go first; otherwise one click would
  // run the claim once for each opening. An empty label or key leaves the button's text or
  // visibility as it is.
  const auto bind = [&](const std::string& buttonName, const std::string& label, const std::string& key, Action claim) {
    const Button button = panel.button(buttonName);
    button.RemoveAllListeners();
    if (!label.empty()) button.text("Text").Set(label);
    // Sets both states, which brings back a button hidden by a refused claim while its key is
    // still not in `lr`.
    if (!key.empty()) button.SetActive(!Has(player.lr, key));
    button.OnClick(std::move(claim));
  };
  for (const auto& [number, key] : {std::pair{1, "59"}, std::pair{2, "89"}}) {
    const Button button = panel.button(Cat("Node", number));
    bind(Cat("Node", number), Cat(key, "级"), key, [button, key] {
      if (Answer(CheckStarterGift(CurrentBasePlayer(), key))) button.Hide();
    });
  }
  const Button exchangeSet = panel.button("Node3");
  bind("Node3", "105级", "105", [this, exchangeSet] {
    if (Answer(CheckExchangeSet(CurrentBasePlayer(), CheckNN()))) exchangeSet.Hide();
  });
  for (int place = 0; place < SizeOf(kUpgradeLevels); ++place) {
    const int giftLevel = kUpgradeLevels[place];
    const Button button = panel.button(Cat("Node", kFirstUpgradeButton + place));
    bind(Cat("Node", kFirstUpgradeButton + place), Cat(giftLevel, "级"), Cat(giftLevel), [this, button, giftLevel] {
      NewMethod1(giftLevel);
      // A refused gift is hidden too, until the panel is opened again.
      button.Hide();
    });
  }
  // The two areas are copied into the claim when the panel opens, since the locals are gone by the
  // time of the click.
  bind("Node15", "补偿奖励", "256",
       [area, newestArea] { Answer(CheckCompensation(CurrentBasePlayer(), area, newestArea)); });
  bind("Button", "", "", [] { OpenGuide(); });
}

}  // namespace biluo

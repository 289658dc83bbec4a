/*
 * Wires the hub's buttons to the claims and switches between its main page and its panels. A press
 * on a reward node carries a threshold or a pack number to a Register method, which asks the
 * welfare functions and passes their answer to Answer for the tip and the save. Packs take one
 * more step: a question comes first, and the purchase runs only when it is confirmed. Main and
 * Node are shown in turn, never both by these methods.
 */
#include "game/activities/welfare_hub.h"

#include <array>

#include "engine/strings.h"
#include "game/activities/welfare.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

// The position decides the button: Node1 claims 50 and Node6 claims 3000. Each number must also be
// a threshold in the welfare tables, or the press finds no tier and gets an empty tip.
constexpr std::array kRechargeThresholds = {50, 100, 200, 500, 1000, 3000, 5000, 8888};
constexpr std::array kDailyPowerThresholds = {100, 200, 300};
constexpr std::array kMonthlyPowerThresholds = {233, 365, 666, 888, 1088, 1688, 2022, 8888};
constexpr std::array kPanelsWithReturn = {"Panle_1", "Panle_4", "Panle_5", "Panle_6", "Panle_11"};
constexpr int kHiddenPanels = 9;

// Shows the answer, and saves with a cloud copy what was granted.
void Answer(const WelfareAnswer& answer) {
  ShowTip(answer.tip);
  if (answer.granted) SaveGame(SaveReason::kCloudCopy);
}

}  // namespace

REGISTER_COMPONENT(NewActive);

void NewActive::OnCreate() {
  const Node tabs = node()["Main"];
  tabs.button("NormalLevelItem1").OnClick([this] {
    ShowTip("累计充值活动是按实际RMB算");
    Open("Panle_1");
  });
  // The tab's number is cut from the panel's name after the six characters of Panle_, so Panle_11
  // belongs to NormalLevelItem11. Panle_1 is wired apart because it shows a tip first.
  for (const char* panel : {"Panle_4", "Panle_5", "Panle_6", "Panle_11"}) {
    tabs.button(Cat("NormalLevelItem", std::string_view(panel).substr(6))).OnClick([this, panel] { Open(panel); });
  }
  tabs.button("NormalLevelItem9").OnClick([this] { CloseMy(); });
  for (const char* panel : kPanelsWithReturn)
    node().button(Cat("Node/", panel, "/Return")).OnClick([this] { ReturnBack(); });

  for (int tier = 0; tier < std::ssize(kRechargeThresholds); ++tier) {
    // Copied out of the loop, so that each handler keeps the threshold of its own button.
    const int threshold = kRechargeThresholds[tier];
    node().button(Cat("Node/Panle_1/Node", tier + 1)).OnClick([this, threshold] { RegisterRecharge(threshold); });
  }
  for (int pack = 1; pack <= kWelfarePacks; ++pack) {
    node().button(Cat("Node/Panle_4/Node", pack)).OnClick([this, pack] { RegisterBuyYB(pack); });
  }
  for (int tier = 0; tier < std::ssize(kDailyPowerThresholds); ++tier) {
    const int threshold = kDailyPowerThresholds[tier];
    node().button(Cat("Node/Panle_5/Node", tier + 1)).OnClick([this, threshold] { RegisterGangActive_Day(threshold); });
  }
  for (int tier = 0; tier < std::ssize(kMonthlyPowerThresholds); ++tier) {
    const int threshold = kMonthlyPowerThresholds[tier];
    node().button(Cat("Node/Panle_6/Node", tier + 1)).OnClick([this, threshold] {
      RegisterGangActive_LongDay(threshold);
    });
  }
}

// The check for Panle_5 comes before anything is hidden, so a player turned away stays on the page
// that was open. The name is joined into a node path as it is, so it must match a node exactly.
void NewActive::Open(const std::string& panel) {
  if (panel == "Panle_5") {
    const BasePlayer& player = CurrentBasePlayer();
    ShowTip(
        Cat("3项奖励只能领取1个，请选择最高的进行领取，当前威力值：", player.mo.GWL1, "/300\n威力值将会在签到后重置"));
    if (player.level < kPowerTierLevel || player.log.signCount < kPowerTierSignIns) {
      return void(ShowTip("130级开放活动"));
    }
  }
  // All panels are hidden before the one asked for is shown, which keeps a panel left open earlier
  // from staying beside it.
  for (int number = 1; number <= kHiddenPanels; ++number) node()[Cat("Node/Panle_", number)].Hide();
  // The information panel too, or it would stay over the others once opened.
  node()["Node/Panle_11"].Hide();
  node()["Main"].Hide();
  node()["Node"].Show();
  node()["Node/" + panel].Show();
}

void NewActive::ReturnBack() {
  node()["Main"].Show();
  node()["Node"].Hide();
}

// Hides the hub but leaves Main and Node as they are; OpenWelfareHub puts them back to the main
// page.
void NewActive::CloseMy() { node().Hide(); }

void NewActive::RegisterRecharge(int threshold) { Answer(ClaimRechargeTier(CurrentBasePlayer(), threshold)); }

void NewActive::RegisterBuyYB(int pack) {
  std::string refusal;
  const std::string question = WelfarePackQuestion(CurrentBasePlayer(), pack, refusal);
  // The refusal is looked at first, since the question is empty in that case too. An empty
  // question without a refusal means an unknown pack, and nothing is shown.
  if (!refusal.empty()) return void(ShowTip(refusal));
  if (question.empty()) return;
  ShowConfirm(question, [this, pack] { YBBuyACT(pack); });
}

void NewActive::YBBuyACT(int pack) { Answer(BuyWelfarePack(CurrentPlayer(), pack)); }

void NewActive::RegisterGangActive_Day(int threshold) { Answer(ClaimDailyPowerTier(CurrentBasePlayer(), threshold)); }

void NewActive::RegisterGangActive_LongDay(int threshold) {
  Answer(ClaimMonthlyPowerTier(CurrentBasePlayer(), threshold));
}

}  // namespace biluo

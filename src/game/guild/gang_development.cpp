#include "game/guild/gang_development.h"

#include <memory>

#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_donation.h"
#include "game/guild/guild_sync.h"
#include "game/online/login_role.h"
#include "game/progression/combat_stats.h"

namespace biluo {
namespace {

constexpr float kShortestPause = 0.5f, kLongestPause = 1.2f;  // before a donation's write
constexpr char kDonatePanel[] = "DonatePanel";

const Refusal kNoRight{.text = "没有权限", .rolls = true, .dialog = false};

// Roll tips, as every refusal of an upgrade; a treasury that cannot pay sends the master to earn more.
void ShowUpgradeRefusal(const Refusal& refusal) {
  ShowRefusal(refusal);
  if (refusal.name == kTreasury) ShowPage("Fight");
}

// What follows must be seen, whatever muted the tips before.
void UnmuteTips() {
  if (MessageHost* host = ActiveMessageHost()) host->noshowtip = false;
}

}  // namespace

REGISTER_COMPONENT(GangDevelopment);

void GangJoin::Builds() {
  node()["Build/Donate"].Hide();
  SelectNode("Build");
  node()["Build/Upgrade"].SetActive(IsMaster());
  if (GangDevelopment::instance) GangDevelopment::instance->UseText();
}

void GangDevelopment::OnCreate() {
  for (const Building& building : kBuildings) {
    node().button(Cat("Buildings/", building.button)).OnClick([this, &building] { Select(building); });
  }
  node().button("Upgrade").OnClick([this] { UpgradeEvent(); });
  node().button("Donate").OnClick([this] { DonateEvent(); });
  node().button("Return").OnClick([this] {
    node().Hide();
    GuildWindow().IsJoin();
  });
  node().button("DonatePanel/Return").OnClick([this] {
    node()[kDonatePanel].Hide();
    node().button("Donate").SetInteractable(true);
  });
}

void GangDevelopment::Select(const Building& building) {
  select = &building;
  UseText();
}

void GangDevelopment::UseText() {
  const GangJoin* window = GangJoin::instance;
  if (!window || !window->gang) return;
  node()["Donate"].SetActive(window->IsElite() && select->button == "Gold");
  upgradeGold = UpgradeCost(*select, *window->gang);
  node().text("Text").Set(BuildingText(*select, *window->gang));
  node()[Cat("Buildings/", select->button)].SelectAlone();
}

void GangDevelopment::UpgradeEvent() {
  GangJoin& window = GuildWindow();
  if (nogold) {
    ShowRollTip("重启之后可再次进行升级操作");
    return ShowPage("Fight");
  }
  if (!window.IsMaster()) {
    nogold = true;
    return void(ShowRefusal(kNoRight));
  }
  if (!window.gang) return window.IsJoin();  // a read failed since: read again rather than refuse
  if (upgradeGold > window.gang->gangGoldCurrent) {
    nogold = true;
    return ShowUpgradeRefusal(
        Refusal{.name = std::string(kTreasury), .text = "金库资金不足1", .rolls = true, .dialog = false});
  }
  UnmuteTips();
  StartGuildSequence(Upload(select, upgradeGold));
  UseText();
}

// Input is blocked, with a save as it begins and as it ends, from the end of the read to the end of the upgrade.
// "升级成功" is said only once the write succeeded: a refused or failed write has told its own error, and the building
// is no higher.
Sequence GangDevelopment::Upload(const Building* building, double cost) {
  if (!co_await GetGangIEnumerator() || GangDevelopment::instance != this) co_return;
  const BusyOverlay blocked;
  const GangJoin& window = GuildWindow();
  if (nogold) co_return ShowRollTip("重启之后可再次进行升级操作");
  // The button was shown to a master; the document just read decides.
  if (!window.IsMaster()) co_return void(ShowRefusal(kNoRight));
  if (const auto refusal = CheckUpgrade(*window.gang, *building, cost)) {
    nogold = true;
    co_return ShowUpgradeRefusal(*refusal);
  }
  // Made on the fresh copy at its own cost: a level that another master raised meanwhile is raised once more.
  auto refused = std::make_shared<std::optional<Refusal>>();
  DocumentChange<Gang> change{
      .check = [building, refused](const Gang& server) -> std::optional<Refusal> {
        *refused = IsMaster(server, CurrentPlayer().id)
                       ? CheckUpgrade(server, *building, UpgradeCost(*building, server))
                       : kNoRight;
        if (*refused) return Refusal{};  // shown below, with the fight page
        return std::nullopt;
      },
      .apply = [building](Gang& server) { ApplyUpgrade(server, *building, UpgradeCost(*building, server)); }};
  if (!co_await UpdateGangEnumerator(std::move(change), GuildWrite::Change)) {
    if (!*refused) co_return;
    if (GangDevelopment::instance == this) nogold = true;
    co_return ShowUpgradeRefusal(**refused);
  }
  ShowRollTip("升级成功");
  CalculateBaseAttribute(CurrentPlayer());
  // The building's text keeps the level it was chosen at until a building is chosen again.
  RedrawTopBar(true);
}

void GangDevelopment::DonateEvent() {
  const Player& player = CurrentPlayer();
  const Node panel = node()[kDonatePanel];
  if (ShowsRaisedAmounts(player)) {
    for (const DonationAmount& amount : kDonationAmounts)
      panel.text(Cat(amount.button, "/Text")).Set(std::string(amount.raisedLabel));
  }
  if (const auto refusal = CheckDonationOpen(player)) return void(ShowRefusal(*refusal));
  node().button("Donate").SetInteractable(false);
  panel.Show();
  for (const DonationAmount& amount : kDonationAmounts) {
    const Button button = panel.button(amount.button);
    button.RemoveAllListeners();
    button.OnClick([this, &amount, panel] {
      const int units = DonationUnits(amount, CurrentPlayer());
      if (units == amount.raisedUnits) panel.text(Cat(amount.button, "/Text")).Set(std::string(amount.raisedLabel));
      DonateSure(units);
    });
  }
  const Button largest = panel.button(kLargestDonation);
  largest.RemoveAllListeners();
  largest.OnClick([this] {
    if (const auto refusal = CheckLargestDonation(CurrentPlayer())) return void(ShowRefusal(*refusal));
    DonateSure(kLargestDonationUnits);
  });
}

void GangDevelopment::DonateSure(int units) {
  LoginRole::instance->GetTime(LoginRole::kFetchTimeNow);
  const GangJoin& window = GuildWindow();
  if (const auto closed = CheckAfterMidnight(LoginRole::instance->nowtime, window.atd)) {
    return void(ShowRefusal(*closed));
  }
  node().button("Donate").SetInteractable(true);
  node()[kDonatePanel].Hide();
  const float gold = DonationGold(units);
  if (!window.gang) return;
  if (const auto refusal = CheckDonationAmount(*window.gang, CurrentPlayer(), gold)) {
    return void(ShowRefusal(*refusal));
  }
  UnmuteTips();
  ShowTip(Cat("确定要把<color=orange>", ConvertNum2(gold), "金币</color>放入帮会金库吗？")).OnReturn([this, units] {
    Confirmed(units);
  });
}

void GangDevelopment::Confirmed(int units) {
  const float gold = DonationGold(units);
  if (CurrentPlayer().gold < gold) return void(ShowTip("金币不足"));
  StartGuildSequence(GiftReduce(units, gold));
}

// The guild takes the gift first; only then does the player pay and hear of it, so that a gift the guild refuses, or
// whose write fails, costs the player nothing.
Sequence GangDevelopment::GiftReduce(int units, float gold) {
  const BusyOverlay blocked;
  if (!co_await GetGangIEnumerator()) co_return;
  GangJoin& window = GuildWindow();
  const DateTime now = LoginRole::instance->nowtime;
  if (const auto refusal = CheckGuildSide(*window.gang, CurrentPlayer(), gold, now))
    co_return void(ShowRefusal(*refusal));
  // The gift is added to the fresh copy, whatever other members gave during the pause.
  auto refused = std::make_shared<std::optional<Refusal>>();
  DocumentChange<Gang> change{
      .check = [gold, now, refused](const Gang& server) -> std::optional<Refusal> {
        *refused = CheckGuildSide(server, CurrentPlayer(), gold, now);
        if (*refused) return Refusal{};  // shown below, once the write has given up
        return std::nullopt;
      },
      .apply = [gold, now](Gang& server) { ApplyGuildSide(server, CurrentPlayer(), gold, now); }};
  co_await Seconds(RandomFloat(kShortestPause, kLongestPause));
  if (!co_await UpdateGangEnumerator(std::move(change), GuildWrite::Donation)) {
    if (*refused) ShowRefusal(**refused);
    co_return;
  }

  Player& player = CurrentPlayer();
  if (ApplyPlayerSide(player, units, gold)) ShowRollTip("贡献超过20亿将不会再增加");
  if (GangJoin::instance) GangJoin::instance->op = false;
  SaveGame(SaveReason::kCloudCopy);
  ShowTip(Cat("捐献成功，失去金币 ", ConvertNum2(gold)));
  RedrawTopBar();
}

}  // namespace biluo

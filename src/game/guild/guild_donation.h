// Gold given to the guild's treasury, once a day, in units of one 兆. Every 10^8 gold is a point of contribution,
// credited to the player's spendable balance and to the member's entry.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/date_time.h"
#include "game/core/records/gang.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

struct DonationAmount {
  std::string_view button;
  int baseUnits;
  int raisedUnits;  // from a level above raisedAbove, with combat power above 10^14
  float raisedAbove;
  std::string_view raisedLabel;
};

// The five buttons with a raised amount; "2000" has its own gate.
extern const std::array<DonationAmount, 5> kDonationAmounts;
inline constexpr std::string_view kLargestDonation = "2000";
inline constexpr int kLargestDonationUnits = 20000;

// The raised labels show from this combat power on.
bool ShowsRaisedAmounts(const BasePlayer& player);
int DonationUnits(const DonationAmount& amount, const BasePlayer& player);
// Why the player may not give the largest amount, or nothing.
std::optional<Refusal> CheckLargestDonation(const BasePlayer& player);

float DonationGold(int units);
int DonationPoints(float gold);

// Before the panel opens.
std::optional<Refusal> CheckDonationOpen(const BasePlayer& player);
// Donations and the shop open some minutes after midnight: before then, the time at which they open.
std::optional<Refusal> CheckAfterMidnight(DateTime now, int closedMinutes);
// The amount against the treasury's cap and the player's gold.
std::optional<Refusal> CheckDonationAmount(const Gang& gang, const BasePlayer& player, float gold);

// The guild's side, on the freshly read document.
std::optional<Refusal> CheckGuildSide(const Gang& gang, const BasePlayer& player, float gold, DateTime now);
void ApplyGuildSide(Gang& gang, const BasePlayer& player, float gold, DateTime now);
// The player's side, once the guild has taken the gift. True when the balance reached its cap.
bool ApplyPlayerSide(Player& player, int units, float gold);

}  // namespace biluo

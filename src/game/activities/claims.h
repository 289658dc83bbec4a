// Claims of activity rewards: each is recorded once per activity period, under a key that names the period.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;
struct Player;

// The form of the dates in claim keys and in the list of periods entered.
inline constexpr std::string_view kClaimDateFormat = "yyyy-MM-dd HH:mm";

// "_" + the first day + the last day of the period, such as "_2024-05-21 00:002024-05-27 00:00".
std::string PeriodSuffix(DateTime firstDay, DateTime lastDay);
// What a claim key shows of itself: all before its first "_".
std::string_view DisplayName(std::string_view claimKey);
bool HasClaimed(const BasePlayer& player, std::string_view claimKey);
// The day of the player's latest sign-in; none for a sign-in list that is empty or unreadable.
std::optional<DateTime> LastSignIn(const BasePlayer& player);
// The first opening in a new period notes it and starts both offerings again from their first round. True when it
// was new.
bool EnterPeriod(Player& player, DateTime lastSignIn, DateTime firstDay, DateTime lastDay);

// Over its stack, a kind of item warns the player to clean the bag; 0 for a kind without a limit.
double WarningLimit(std::string_view itemName);

}  // namespace biluo

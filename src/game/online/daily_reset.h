// What a new sign-in day refills and grants, and the monthly reset. The cycles count sign-in days.
#pragma once

#include <string>

namespace biluo {

struct Player;

// Adds the day to the sign-in list and recounts the sign-in days.
void ResetDay(Player& player, const std::string& date);
// Refills the daily counters and grants the sign-in rewards of the day's cycles.
void ResetCount(Player& player);
// Today's gift, once a day.
void DayGift(Player& player);
void ResetCopy(Player& player);
void ResetSecret(Player& player);
void ResetBoss(Player& player);
// The monthly reset.
void ResetAct(Player& player);
// Whether the account is old enough for the shared bosses and the outer city.
bool SignedInLongEnough(const Player& player);
// The black-market limit as shown, "50次".
std::string BlackMarketLimitText(const Player& player);

}  // namespace biluo

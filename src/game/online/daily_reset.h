// What a new sign-in day refills and grants, and the monthly reset. The cycles count sign-in days.
#pragma once

#include <string>

namespace biluo {

struct BasePlayer;
struct Player;

// Adds the day to the sign-in list and recounts the sign-in days.
void ResetDay(BasePlayer& player, const std::string& date);
// Refills the daily counters and grants the sign-in rewards of the day's cycles.
void ResetCount(Player& player);
// Today's gift, once a day.
void DayGift(Player& player);
void ResetCopy(BasePlayer& player);
void ResetSecret(BasePlayer& player);
void ResetBoss(BasePlayer& player);
// The monthly reset.
void ResetAct(BasePlayer& player);
// Whether the account is old enough for the shared bosses and the outer city.
bool SignedInLongEnough(const BasePlayer& player);
// The black-market limit as shown, "50次".
std::string BlackMarketLimitText(const Player& player);

}  // namespace biluo

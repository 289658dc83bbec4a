// The small repairs and conveniences of the cave's tools tab. Each says what it did, and saves when it changed
// anything.
#pragma once

#include <string>
#include <string_view>

namespace biluo {

struct BasePlayer;

void ClearGatheringJobs(BasePlayer& player);
// Turns every unlocked speed scroll into yuanbao coins, from level 210.
void RecycleSpeedScrolls(const BasePlayer& player);
// Takes out stacks of less than one piece, and sign-in dates that stand twice.
void RepairBag(BasePlayer& player);
float TechniqueLevelSum(const BasePlayer& player);

struct CardRecycling {
  std::string_view card;
  int coinsPerCard;  // of "10000元宝"
  std::string_view openTip, closedTip, title, unitPrice;
};
extern const CardRecycling kBossCards, kDungeonCards;

// Whether the player may recycle cards; shows the card's tip either way.
bool OfferCardRecycling(const BasePlayer& player, const CardRecycling& cards);
// Recycles the typed number of cards, or says why not. True when done.
bool RecycleCards(const CardRecycling& cards, std::string_view typedCount);

// Tools of the developer mode.
float GemValueInBag();
void RemoveBagGems(bool keepChaosGems);

}  // namespace biluo

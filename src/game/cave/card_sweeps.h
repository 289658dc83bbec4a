// Sweeps that turn a batch of refresh cards into a fixed reward, without fighting: the Event tab offers them one batch
// at a time, and the cornucopia uses up the bag's cards.
#pragma once

#include "game/cave/event_tab.h"

namespace biluo {

// Puts the boss, dungeon and secret-realm sweeps on the tab, each asking before it runs.
void OfferCardSweeps(const EventTab& events);

// Use up the bag's boss, dungeon and secret-realm cards without asking.
void UseUpBossCards();
void UseUpDungeonCards();
void UseUpSecretRealmCards();

}  // namespace biluo

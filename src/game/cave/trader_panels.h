// The Event tab's two material traders and its gem trader, each of which opens its own panel.
#pragma once

#include "game/cave/event_tab.h"

namespace biluo {

// Each offers its trader while the bag holds enough of the trader's currency; the gem trader is always there.
void OfferStoneShop(EventTab& events);
void OfferSuperBookShop(EventTab& events);
void OfferGemTrader(EventTab& events);

}  // namespace biluo

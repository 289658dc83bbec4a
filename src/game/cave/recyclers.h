// The Event tab's buyers of skill books and of stones, which pay for what the bag has spare.
#pragma once

#include "game/cave/event_tab.h"

namespace biluo {

void OfferSkillBookBuyer(EventTab& events);
void OfferStoneBuyer(EventTab& events);

}  // namespace biluo

// The cornucopia: surplus experience and gold, and the spare technique scrolls, become artifact fragments; the same
// press runs the game's bulk features once.
#pragma once

namespace biluo {

// Asks, then exchanges and runs the batch.
void OfferCornucopia();

}  // namespace biluo

/*
 * Owns the one live player in a file-local pointer that the reference getters dereference, so a
 * player must be set before either is called.
 */
#include "game/core/current_player.h"

#include <stdexcept>

#include "game/core/records/player.h"

namespace biluo {
namespace {

std::unique_ptr<Player> current;

}  // namespace

Player& CurrentPlayer() {
  if (!current) throw std::logic_error("no player is loaded");
  return *current;
}

BasePlayer& CurrentBasePlayer() { return CurrentPlayer(); }

bool HasCurrentPlayer() { return current != nullptr; }

Player& SetCurrentPlayer(std::unique_ptr<Player> player) {
  // The player before is destroyed here, even when the new pointer is null and the next line
  // throws.
  current = std::move(player);
  return CurrentPlayer();
}

void ClearCurrentPlayer() { current.reset(); }

}  // namespace biluo

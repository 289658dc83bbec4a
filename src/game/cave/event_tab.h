// The cave's Event tab: a column of entries, each shown with its action while the player qualifies for it.
#pragma once

#include <string_view>

#include "engine/node.h"

namespace biluo {

struct EventTab {
  Node tab;              // the tab's node, "Other/Event"
  bool offered = false;  // while the tab fills: something has been put on it

  Button Entry(std::string_view name) const { return tab.button(name); }
  // Shows the entry with this action.
  void Offer(std::string_view name, Action action) const {
    Entry(name).OnClick(std::move(action));
    Entry(name).Show();
  }
};

}  // namespace biluo

// The paged grid that the bag and the shop share (items/item_grid.xml).
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

namespace biluo {

struct GridEntry {
  std::string label;
  std::string count;
  Action open;
};

// Shows one page of the entries, and returns it: the nearest to `page` that there is.
int FillItemGrid(const Node& panel, const std::vector<GridEntry>& entries, int page);

// The ways in which a grid pages.
struct GridPage {
  static constexpr int kFirst = 1, kPrevious = 2, kNext = 3, kSame = -1;
};

// The page that a paging mode leads to from `page`.
int TurnPage(int page, int paging);

}  // namespace biluo

// What the detail view says about a piece or an item.
#pragma once

#include <string>

#include "game/core/records/equipment.h"
#include "game/items/trade.h"

namespace biluo {

struct PieceTextOptions {
  bool withGems = false;  // list the holes of its slot
  bool markWorn = false;
};

std::string DescribePiece(const Equipment& piece, PieceTextOptions options);
std::string DescribeItem(const Item& item, Currency pricedIn);
// "孔1:" and the gem, for holes counted from 0.
std::string DescribeHole(const HoleList& holes, int hole);

}  // namespace biluo

// A stackable thing: a template of the item table, a stack of the bag, or the gem in a hole.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/record.h"

namespace biluo {

// Where an item or a piece is shown or valued.
enum class ItemState { Knapsack, YBShop, MBShop, OnBody };

struct Item {
  RECORD(Item);
  FIELD(std::string, id);     // stacks are matched by it
  FIELD(std::string, gemid);  // unused
  FIELD(std::string, nickName);
  FIELD(float, level);  // needed to use it
  FIELD(float, quality);
  FIELD(std::string, introduce);
  FIELD(float, binding);  // unused
  FIELD(float, maxAdd);   // unused
  FIELD(float, count, 1);
  FIELD(float, sale);                 // unused
  FIELD(bool, use);                   // it can be used; in a hole, the hole is filled
  FIELD(float, getInShop);            // -1: never offered
  FIELD(float, yBprice);              // in yuanbao; also a gem's score and a coin's worth
  FIELD(float, MBprice);              // in the second shop currency
  FIELD(float, price);                // unused
  FIELD(std::string, typeIntroduce);  // the category as shown
  FIELD(float, bigtype);              // 2 props, 3 gems, 4 pet items, 5 materials, 6 books, 7 other
  FIELD(float, madeType);             // sub-type; a gem's level
  FIELD(int, smalltype);              // 2 for a gem with two values
  FIELD(float, hole1, -1);            // a gem's value
  FIELD(float, hole2, -1);            // a gem's second value
  FIELD(bool, lockItem);

  bool IsFood() const { return madeType == 26; }

  // Called on a copy of a gem stack: turns the bag's stack into gem score. Defined with the bag, in items/.
  void RecoveryGem();
};

// A stack of the bag, or a fresh copy of a template. Null when a look-up finds nothing.
using ItemPtr = std::shared_ptr<Item>;

// The gem holes of one equipment slot. An empty hole is a blank item.
using HoleList = std::array<Item, 4>;

}  // namespace biluo

/*
 * Sets a player's equipment holes with gems chosen from a constant table by sect, slot and hole.
 * The table gives only the kind of a gem; kind and level together make the id from which the item
 * is created. The created item is then copied into the hole, and the hole is marked as used.
 */
#include "game/core/starter_gems.h"

#include "engine/containers.h"
#include "game/core/item_factory.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

constexpr int kGemLevel = 5;

// The kind of gem for each hole of each slot.
// clang-format off
constexpr int kGemKindsBySect[][Slot::kWithHolesCount][4] = {
    // 少林
    {{ 6, 18, 18, 23}, { 6,  8,  8, 24}, { 6,  8, 18,  6}, { 6,  8,  8,  4}, { 7,  3, 25, 16}, { 7,  2,  5, 13},
     { 7,  2,  5, 15}, { 2,  1,  3, 17}, { 6,  8,  8,  4}, { 6, 18,  8,  2}, { 6, 18,  4,  6}, { 6,  8,  1,  4}},
    // 星宿
    {{19, 23, 23, 24}, {19, 23, 23, 24}, {19, 23, 23, 24}, {19, 23, 23, 24}, {15,  3,  3,  2}, {13,  3,  3,  2},
     {16,  3,  3,  2}, {17,  3,  3,  2}, {19, 23, 23,  3}, {24, 23, 23,  3}, {19, 23, 23,  3}, {24, 23, 23,  3}},
    // 天山
    {{20, 20, 24, 23}, {20, 20, 23, 24}, {20, 20, 23, 24}, {20, 20, 24, 23}, { 3,  3, 25,  2}, { 3,  2,  3, 25},
     { 2,  2,  3, 25}, {25,  2,  3,  3}, { 3, 20,  2,  3}, { 3, 20,  2,  3}, {20,  3,  2,  3}, {20, 23,  2,  3}},
    // 明教
    {{21, 21, 23, 24}, {21, 21, 23, 24}, {21, 21, 23, 24}, { 2,  2,  3, 21}, { 2,  2,  3, 14}, { 2,  2,  3, 17},
     { 2,  2,  3, 13}, { 2,  2,  3, 15}, { 2,  2,  3, 21}, { 2,  2,  3, 21}, { 2,  3, 24, 21}, { 2,  2,  3, 21}},
    // 慕容
    {{ 6, 12, 12, 23}, {12, 12, 23,  6}, {12, 12, 22, 23}, {22,  2, 24,  3}, { 2,  2,  7, 14}, {13, 16,  5,  7},
     { 5,  5, 15,  3}, {25,  2, 25,  7}, {24,  3,  4,  2}, {12, 12, 24, 23}, {24,  6, 24,  4}, {12, 23,  6,  4}},
    // 丐帮, and no sect
    {{10, 20, 20, 24}, {11, 21, 18, 24}, { 8, 18, 18, 23}, { 9, 19, 19, 24}, {15,  2,  3,  3}, {14,  2,  3,  5},
     {13,  2,  3,  2}, {16,  2,  3,  2}, {17,  2,  2,  3}, {12, 22, 22, 24}, {21, 20,  3,  2}, {22, 19,  3,  2}},
};
// clang-format on

}  // namespace

void InlayStarterGems(BasePlayer& player) {
  // The sect's number is the row of the table, so the rows must stay in the order of Art. A sect
  // without a row takes that of GaiBang.
  const Art sect = HasIndex(kGemKindsBySect, static_cast<int>(player.art)) ? player.art : Art::GaiBang;
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) {
    HoleList& holes = player.holelist(slot);
    // A row names four kinds, so a hole list may not be longer than four.
    for (size_t hole = 0; hole < holes.size(); ++hole) {
      const ItemPtr gem = NewItemById(GemId(kGemKindsBySect[static_cast<int>(sect)][slot][hole], kGemLevel));
      // An id that makes no item leaves the hole as it was.
      if (!gem) continue;
      holes[hole] = *gem;
      holes[hole].use = true;
    }
  }
}

}  // namespace biluo

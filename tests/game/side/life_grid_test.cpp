/*
 * Checks the neighbour count and the next generation of a cell grid on small maps written by hand,
 * with 1 for a live cell.
 */
#include <gmock/gmock.h>

#include "game/side/life_grid.h"

namespace biluo {
namespace {

// The number of rows gives the grid its side, so the maps must be square.
LifeGrid GridOf(const CellMap& cells) {
  LifeGrid grid(static_cast<int>(cells.size()));
  grid.ShowMap(cells);
  return grid;
}

TEST(LifeGrid, BlocksStayBlinkersTurnAndTheEdgesDoNotWrap) {
  const CellMap block = {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}};
  EXPECT_EQ(GridOf(block).NextGeneration(), block);

  const CellMap row = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}, column = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  EXPECT_EQ(GridOf(row).NextGeneration(), column);
  EXPECT_EQ(GridOf(column).NextGeneration(), row);

  const LifeGrid corner = GridOf({{1, 1, 0}, {1, 1, 0}, {0, 0, 0}});
  // The corner has three live neighbours and does not count itself, so it lives on.
  EXPECT_EQ(corner.GetCellNumberInPos(0, 0), 3);
  EXPECT_EQ(corner.NextGeneration()[0][0], 1);
  // A cell in the middle of an edge has five neighbours; a grid that wrapped would count eight
  // here.
  EXPECT_EQ(GridOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}).GetCellNumberInPos(0, 1), 5);
  EXPECT_EQ(GridOf({{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}).NextGeneration()[1][1], 0);

  LifeGrid none(0);
  none.Seed();
  EXPECT_TRUE(none.NextGeneration().empty());
}

}  // namespace
}  // namespace biluo

/*
 * Works on a fixed square grid: it fills the cells at random, counts the live neighbours of a
 * cell, and derives from those counts a whole next generation, which it returns without changing
 * the grid itself.
 */
#include "game/side/life_grid.h"

#include "engine/random.h"

namespace biluo {

void LifeGrid::Seed() {
  for (auto& row : cells_) {
    for (int& cell : row) cell = RandomInt(0, 1);
  }
}

int LifeGrid::GetCellNumberInPos(int row, int column) const {
  int live = 0;
  for (int y = row - 1; y <= row + 1; ++y) {
    for (int x = column - 1; x <= column + 1; ++x) {
      const bool inside = y >= 0 && y < mapSize() && x >= 0 && x < mapSize();
      if (inside && !(y == row && x == column)) live += cells_[y][x];
    }
  }
  return live;
}

CellMap LifeGrid::NextGeneration() const {
  CellMap next = cells_;
  for (int row = 0; row < mapSize(); ++row) {
    for (int column = 0; column < mapSize(); ++column) {
      const int neighbours = GetCellNumberInPos(row, column);
      // Both tests read cells_ and not next, so a cell already changed in this pass cannot alter
      // its neighbours' counts.
      if (cells_[row][column] == 1 && neighbours != 2 && neighbours != 3) next[row][column] = 0;
      if (cells_[row][column] == 0 && neighbours == 3) next[row][column] = 1;
    }
  }
  return next;
}

}  // namespace biluo

// A square grid of cells, each born with three live neighbours and surviving with two or three. The edges do not wrap.
#pragma once

#include <vector>

namespace biluo {

using CellMap = std::vector<std::vector<int>>;  // [row][column]: 1 live, 0 dead

class LifeGrid {
 public:
  explicit LifeGrid(int mapSize)
      : cells_(static_cast<size_t>(mapSize), std::vector<int>(static_cast<size_t>(mapSize))) {}

  int mapSize() const { return static_cast<int>(cells_.size()); }
  const CellMap& cells() const { return cells_; }
  void Set(int row, int column, int value) { cells_[row][column] = value; }

  // Each cell live or dead with equal chance, row by row.
  void Seed();
  int GetCellNumberInPos(int row, int column) const;
  CellMap NextGeneration() const;
  void ShowMap(const CellMap& next) { cells_ = next; }

 private:
  CellMap cells_;
};

}  // namespace biluo

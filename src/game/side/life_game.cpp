// Shows a life grid on its "Board": a copy of the template "Cell" for each live cell, placed from the anchor "Anchor".
// It seeds and shows the first generation when its node first starts; nothing moves it on.
#include <map>

#include "engine/component.h"
#include "game/side/life_grid.h"

namespace biluo {
namespace {

constexpr int kMapSize = 100;
constexpr float kCellStep = 5.5f;  // units between neighbouring cells: the board fits the narrowest canvas

}  // namespace

class LifeGame : public Component {
 private:
  void OnStart() override { CreateMap(); }

  void CreateMap() {
    grid_.Seed();
    LifeGrid empty(grid_.mapSize());
    std::swap(empty, grid_);
    ShowMap(empty.cells());
  }

  // Brings the shown cells in line with `next`: the dead lose their copy, the born get one.
  void ShowMap(const CellMap& next) {
    const Node board = node()["Board"], cell = board["Cell"], anchor = board["Anchor"];
    const Vec2 origin = anchor.position();
    for (int row = 0; row < grid_.mapSize(); ++row) {
      for (int column = 0; column < grid_.mapSize(); ++column) {
        if (next[row][column] == grid_.cells()[row][column]) continue;
        const std::pair key{row, column};
        if (next[row][column] == 0) {
          cellObjeMap_[key].Destroy();
          cellObjeMap_.erase(key);
        } else {
          const Node copy = cell.Clone(board);
          copy.SetPosition(
              {origin.x + kCellStep * static_cast<float>(column), origin.y - kCellStep * static_cast<float>(row)});
          copy.Show();
          cellObjeMap_[key] = copy;
        }
      }
    }
    grid_.ShowMap(next);
  }

  LifeGrid grid_{kMapSize};
  std::map<std::pair<int, int>, Node> cellObjeMap_;  // the copy that shows each live cell
};

REGISTER_COMPONENT(LifeGame);

}  // namespace biluo

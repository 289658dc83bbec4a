// The partner's monsters and maps, and the rows of its other tables. Rows are '&'-divided, fields '^'-divided.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/table.h"

namespace biluo {

// A row of the monster table; `hp` is the live value of a fight.
struct Monster2 {
  int id = 0;
  std::string nick;
  int level = 0;
  float attack = 0, defence = 0, maxHp = 0, hp = 0;
  int64_t lingshi = 0;  // K coins paid for a win; a guard's or a boss's are many times a table's
  int64_t exp = 0;
  std::string introduce;
};

struct MapNormal {
  int id = 0;
  int level = 0;
  std::string nick;
  std::string introduce;
};

// The first normal monster; each map holds five.
inline constexpr int kFirstMonster = 5'000'001;
inline constexpr int kMonstersPerMap = 5;
inline constexpr int kFirstDungeon = 1'000'001;
inline constexpr int kFirstBoss = 2'000'001;

class PartnerTables {
 public:
  // Parses the monster and map tables of the loaded assets.
  static PartnerTables Load();
  PartnerTables(std::vector<Monster2> monsters, std::vector<MapNormal> maps);

  // A copy of the first monster with that id.
  std::optional<Monster2> FindMonster(int id) const;
  const MapNormal* FindMap(int id) const;
  // The normal maps, in table order: map k covers monsters kFirstMonster + 5k to + 5k + 4.
  const std::vector<MapNormal>& normalMaps() const { return normalMaps_; }

 private:
  std::vector<Monster2> monsters_;
  std::vector<MapNormal> maps_, normalMaps_;
};

// Rows of the experience, enhancement, rank, equipment and artifact tables, or nothing past the last.
std::optional<TableRow> ExpRow(int level);
std::optional<TableRow> StrengthenRow(int level);
std::optional<TableRow> JobRow(int rank);
std::optional<TableRow> EquipmentRow(int presetLevel);
// Row n is the artifact of level n. Read anew each time, as an artifact is made or raised.
std::optional<TableRow> ArtifactRow(int level);

}  // namespace biluo

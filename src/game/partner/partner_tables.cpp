/*
 * Parses the monster and map assets into typed records and looks up rows of the partner's other
 * tables. Load builds both lists and passes them to the constructor, which picks out the normal
 * maps; the lookups then search those lists by id. The row functions need no PartnerTables: they
 * take a position, and RowOf turns one outside the table into nothing.
 */
#include "game/partner/partner_tables.h"

#include "engine/containers.h"
#include "game/core/load_config.h"

namespace biluo {
namespace {

constexpr TableFormat kFormat{.rowSeparator = '&', .fieldSeparator = '^'};

std::optional<TableRow> RowOf(const Table& table, int index) {
  if (index < 0 || index >= table.size()) return std::nullopt;
  return table.Row(index);
}

}  // namespace

PartnerTables PartnerTables::Load() {
  std::vector<Monster2> monsters;
  for (const TableRow& row : Table("A_New_Config/Monster", kFormat).Rows()) {
    // A row with at most one field holds no record and is skipped, so a record's place in the list
    // can differ from its row number.
    if (row.size() <= 1) continue;
    // Fields are taken by position; hp is not among them and stays 0.
    monsters.push_back({.id = row.Int(0),
                        .nick = row.Text(1),
                        .level = row.Int(2),
                        .attack = row.Float(3),
                        .defence = row.Float(4),
                        .maxHp = row.Float(5),
                        .lingshi = row.Int(6),
                        .exp = row.Int(7),
                        .introduce = row.Text(8)});
  }
  std::vector<MapNormal> maps;
  for (const TableRow& row : Table("A_New_Config/Map_Normal", kFormat).Rows()) {
    if (row.size() <= 1) continue;
    maps.push_back({.id = row.Int(0), .level = row.Int(1), .nick = row.Text(2), .introduce = row.Text(3)});
  }
  return PartnerTables(std::move(monsters), std::move(maps));
}

PartnerTables::PartnerTables(std::vector<Monster2> monsters, std::vector<MapNormal> maps)
    : monsters_(std::move(monsters)), maps_(std::move(maps)) {
  for (const MapNormal& map : maps_) {
    // A map with a lower id is left out here, but FindMap still finds it in maps_.
    if (map.id >= kFirstMonster) normalMaps_.push_back(map);
  }
}

std::optional<Monster2> PartnerTables::FindMonster(int id) const {
  const Monster2* found = FindIf(monsters_, [id](const Monster2& monster) { return monster.id == id; });
  return found ? std::optional(*found) : std::nullopt;
}

// Points into maps_, so the result lives no longer than this object; null when no map has the id.
const MapNormal* PartnerTables::FindMap(int id) const {
  return FindIf(maps_, [id](const MapNormal& map) { return map.id == id; });
}

std::optional<TableRow> ExpRow(int level) { return RowOf(Tables().explist, level); }
std::optional<TableRow> StrengthenRow(int level) { return RowOf(Tables().ratelist, level); }
std::optional<TableRow> JobRow(int rank) { return RowOf(Tables().joblist, rank); }
// One row serves ten levels: 30 to 39 give row 3.
std::optional<TableRow> EquipmentRow(int presetLevel) { return RowOf(Tables().equiplist, presetLevel / 10); }
std::optional<TableRow> ArtifactRow(int level) { return RowOf(Table("A_New_Config/Artifact", kFormat), level); }

}  // namespace biluo

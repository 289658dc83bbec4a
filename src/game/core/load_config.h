// The tables that the whole game reads, parsed once when the main scene starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers.h"
#include "game/core/records/item.h"
#include "game/core/records/partner_items.h"
#include "game/core/records/skill.h"
#include "game/core/records/stage.h"
#include "game/core/table.h"

namespace biluo {

struct Monster;

// A row of the level table.
struct LevelUp {
  float level = 0;    // the experience needed to reach the row's level
  float book135 = 0;  // experience for a level of techniques 2 and 5
  float book246 = 0;  // of 3, 6 and 8
  float book789 = 0;  // of 1, 4 and 7
  float book9 = 0;    // of 9
  float pet = 0;
  float gold = 0;
  float book135gold = 0;  // the gold that goes with each of those
  float book246gold = 0;
  float book789gold = 0;
  float book9gold = 0;
  float intensifyRate = 0;
  float intensifyGold = 0;
  float intensifyValue = 0;
};

// Owned by the main screen. A malformed table throws TableError.
class LoadConfig {
 public:
  // Set by Init, and null again when that object dies.
  static inline LoadConfig* instance = nullptr;

  LoadConfig() = default;
  LoadConfig(const LoadConfig&) = delete;
  LoadConfig& operator=(const LoadConfig&) = delete;
  ~LoadConfig();

  // Reads the tables, unless ReadAhead has just done so, and makes them the loaded ones.
  void Init();
  // Tables read while the loading bar runs, for the main screen's Init.
  static std::shared_ptr<LoadConfig> ReadAhead();

  // A new monster, or null for an unknown id.
  std::shared_ptr<Monster> GetMonster(std::string_view id) const;
  // The first monster's row, in the table's order, that `wanted` takes; its id is in column 1.
  std::optional<TableRow> FindMonsterRow(const std::function<bool(const TableRow&)>& wanted) const;
  // The row of a level, or null.
  const LevelUp* FindLevel(int level) const;
  // The first template of that name, or null. To hand one out, use core/item_factory.h.
  const Item* FindTemplate(std::string_view nickName) const;
  // A copy of a partner item's template.
  std::optional<Item2> GetItem(std::string_view id) const;

  // core/technique_table.cpp
  // Fills the current player's techniques: anew, or keeping what was learned.
  static void LoadSkill(bool fresh);
  static Heart ParseHeart(const Table& table, Heart technique, float playerLevel);

  Dictionary<LevelUp> levelup;  // by level
  Dictionary<Item> library;     // the item templates by id
  std::vector<Map> map;         // the stages

  // The partner's item templates, and its equipment, enhancement, experience and rank tables.
  std::vector<Item2> itemlist;
  Table equiplist, ratelist, explist, joblist;

  // Tables whose rows are read when they are needed.
  Table monsterTable, sectTable, suitTable, artifactTable, specialPieceTable, equipmentTable;

 private:
  void LoadMonster();
  void LoadLeveUp();
  void LoadLibrary();
  void LoadMap();
  void LoadProp();
  void ReadTables();

  Dictionary<std::string> itemIdByName_;
  // The rows of `monsterTable` by a hash of their monster's id, in its order: the ids are read with the rows.
  std::vector<std::pair<uint32_t, uint32_t>> monsterRows_;
  bool readAhead_ = false;
};

// The loaded tables. Throws before Init.
LoadConfig& Tables();

}  // namespace biluo

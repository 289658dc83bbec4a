#include "game/battle/realm/realm_tables.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/table.h"

namespace biluo {
namespace {

constexpr int kStageColumns = 11, kKindColumn = 4, kFloorColumns = 7;

Monster ReadOpponent(const TableRow& row) {
  Monster monster;
  monster.id = row.Text(1);
  monster.nickName = row.Text(2);
  monster.level = row.Float(3);
  monster.madeType = row.Float(kKindColumn);
  monster.attack = row.Float(5);
  monster.defence = row.Float(6);
  monster.hp = monster.maxHp = row.Float(7);
  monster.gold = row.Float(8);
  monster.exp = row.Float(9);
  monster.skill = row.Text(10);
  return monster;
}

constexpr TableFormat kFloorFormat{.rowSeparator = '&', .fieldSeparator = '^', .headerRows = 1};

MMonster ReadFloor(const TableRow& row) {
  return {row.Text(0), row.Text(1), row.Int(2), row.Text(3), row.Float(4), row.Float(5), row.Float(6)};
}

}  // namespace

std::vector<Monster> ListedOpponents(const RealmLadder& ladder, const MMOrpg& progress) {
  std::vector<TableRow> rows = Table("Config/MonsterSoar", {.rowSeparator = '&', .headerRows = 2}).Rows();
  std::erase_if(rows,
                [&](const TableRow& row) { return row.size() < kStageColumns || row.Int(kKindColumn) != ladder.kind; });
  if (rows.empty()) return {};

  std::vector<Monster> listed;
  const int next = SizeOf(progress.*ladder.cleared);
  for (int position = std::max(0, next + 1 - kRealmListSlots); position <= next; ++position) {
    listed.push_back(ReadOpponent(rows[position % rows.size()]));
  }
  return listed;
}

Monster MMonster::Fighter() const {
  Monster monster;
  monster.id = id;
  monster.nickName = nick;
  monster.level = static_cast<float>(level);
  monster.attack = attack;
  monster.defence = defence;
  monster.hp = monster.maxHp = maxHp;
  return monster;
}

DungeonFloors DungeonFloors::Load() {
  DungeonFloors floors;
  floors.table_ = Table("A_New_Config/xianjieFuben", kFloorFormat, RowsIn::File);
  for (const TableRow& row : floors.table_.Rows()) {
    if (row.size() < kFloorColumns) continue;
    ReadFloor(row);  // a malformed floor fails now, not in a fight
    floors.rows_[row.Text(3)].push_back(row.index());
  }
  return floors;
}

std::optional<MMonster> DungeonFloors::Next(int dungeon, const MMOrpg& progress) const {
  const auto found = rows_.find(Cat(dungeon));
  const size_t cleared = (progress.*kRealmDungeons.at(dungeon - 1).cleared).size();
  if (found == rows_.end() || cleared >= found->second.size()) return std::nullopt;
  return ReadFloor(table_.Row(found->second[cleared]));
}

}  // namespace biluo

#include "game/core/table.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"

namespace biluo {

TableRow::TableRow(std::string asset, int index, std::vector<std::string> fields)
    : asset_(std::move(asset)), index_(index), fields_(std::move(fields)) {}

void TableRow::Fail(std::string_view problem) const { throw TableError(Cat(asset_, ", row ", index_, ": ", problem)); }

const std::string& TableRow::Text(int column) const {
  if (!HasIndex(fields_, column)) Fail(Cat("column ", column, " is missing"));
  return fields_[column];
}

std::string TableRow::Lines(int column) const { return Replace(Text(column), "\\n", "\n"); }

template <class Number>
Number TableRow::Require(const auto& parsed, int column) const {
  if (!parsed) Fail(Cat("column ", column, " is not a number: \"", Text(column), "\""));
  return *parsed;
}

float TableRow::Float(int column) const { return Require<float>(ParseFloat(Text(column)), column); }
int TableRow::Int(int column) const { return Require<int>(ParseInt(Text(column)), column); }

Table::Table(std::string asset, TableFormat format)
    : asset_(std::move(asset)), format_(format), rows_(Split(LoadText(asset_), Cat(format.rowSeparator))) {}

TableRow Table::Row(int index) const {
  if (!HasIndex(rows_, index)) throw TableError(Cat(asset_, ", row ", index, ": the row is missing"));
  return {asset_, index, Split(rows_[index], Cat(format_.fieldSeparator))};
}

std::vector<TableRow> Table::Rows() const {
  std::vector<TableRow> rows;
  for (int index = format_.headerRows; index < size(); ++index) {
    if (rows_[index].find_first_not_of(" \t\r\n") != std::string::npos) rows.push_back(Row(index));
  }
  return rows;
}

}  // namespace biluo

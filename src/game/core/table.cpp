/*
 * Cuts a table's text into rows by noting where each row ends, and splits a row into fields only
 * when it is asked for. The constructor loads the text once to find the ends; later reads use the
 * same offsets, either in the held text or in the file. Row fetches one row by number, while Rows
 * and FindRow share one walk that skips headers and blank rows. Fields stay text until a number is
 * asked of them, and failures carry the asset and the row.
 */
#include "game/core/table.h"

#include "engine/containers.h"
#include "engine/files.h"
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

Table::Table(std::string asset, TableFormat format, RowsIn rowsIn) : asset_(std::move(asset)), format_(format) {
  std::string text = LoadText(asset_);
  // The step past each separator keeps the search from finding it again. The text "a#bc" gives
  // ends 1 and 4, so row 1 begins at 2 and is two characters long. An empty text still has one
  // row.
  for (size_t at = 0; (at = text.find(format_.rowSeparator, at)) != text.npos; ++at) ends_.push_back(at);
  ends_.push_back(text.size());
  ends_.shrink_to_fit();
  // Without a file of its own the table falls back to holding its text, whatever rowsIn asked for.
  if (rowsIn == RowsIn::File) file_ = TextFile(asset_);
  if (file_) open_ = OpenFile(*file_);  // a fight reads its monsters' rows
  if (!file_) text_ = std::move(text);
}

std::string_view Table::RowIn(std::string_view text, int index) const {
  const size_t begin = index > 0 ? ends_[index - 1] + 1 : 0;
  return text.substr(begin, ends_[index] - begin);
}

std::string Table::ReadRow(int index) const {
  const size_t begin = index > 0 ? ends_[index - 1] + 1 : 0;
  std::optional<std::string> row = open_.Read(begin, ends_[index] - begin);
  if (!row) throw TableError(Cat(asset_, ", row ", index, ": cannot be read again from ", file_->string()));
  return std::move(*row);
}

std::string Table::ReadWhole() const {
  std::optional<std::string> text = ReadFile(*file_);
  // The ends were measured on the text as first loaded, so a file of another size would be cut in
  // the wrong places.
  if (!text || text->size() != ends_.back()) throw TableError(Cat(asset_, ": ", file_->string(), " has changed"));
  return std::move(*text);
}

TableRow Table::Row(int index) const {
  if (!HasIndex(ends_, index)) throw TableError(Cat(asset_, ", row ", index, ": the row is missing"));
  const std::string field(1, format_.fieldSeparator);
  return {asset_, index, file_ ? Split(ReadRow(index), field) : Split(RowIn(text_, index), field)};
}

template <class Visit>
void Table::EachRow(const Visit& visit) const {
  // Owns the text that the row views point into, so it must outlive the loop. A TableRow holds
  // fields of its own, so visit may keep it.
  const std::string read = file_ ? ReadWhole() : std::string();
  const std::string_view text = file_ ? read : text_;
  const std::string field(1, format_.fieldSeparator);
  for (int index = format_.headerRows; index < size(); ++index) {
    const std::string_view row = RowIn(text, index);
    if (row.find_first_not_of(" \t\r\n") != row.npos && visit(TableRow(asset_, index, Split(row, field)))) return;
  }
}

std::vector<TableRow> Table::Rows() const {
  std::vector<TableRow> rows;
  EachRow([&](TableRow&& row) {
    rows.push_back(std::move(row));
    return false;
  });
  return rows;
}

std::optional<TableRow> Table::FindRow(const std::function<bool(const TableRow&)>& wanted) const {
  std::optional<TableRow> found;
  EachRow([&](TableRow&& row) {
    if (!wanted(row)) return false;
    found = std::move(row);
    return true;
  });
  return found;
}

}  // namespace biluo

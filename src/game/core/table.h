// Reads the game's tables: plain texts of rows and fields, each divided by one character, with no quoting.
//
//   const Table table("Config/BaseMap", {.headerRows = 2});
//   for (const TableRow& row : table.Rows()) names.push_back(row.Text(2));
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace biluo {

// Names the asset and the row.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Columns count from 0. A column that is missing, or is not the number asked for, throws TableError.
class TableRow {
 public:
  TableRow(std::string asset, int index, std::vector<std::string> fields);

  int index() const { return index_; }
  int size() const { return static_cast<int>(fields_.size()); }
  const std::string& Text(int column) const;
  // With each written "\n" as a line break.
  std::string Lines(int column) const;
  float Float(int column) const;
  int Int(int column) const;

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  template <class Number>
  Number Require(const auto& parsed, int column) const;

  std::string asset_;
  int index_;
  std::vector<std::string> fields_;
};

struct TableFormat {
  char rowSeparator = '#';
  char fieldSeparator = ',';
  int headerRows = 0;
};

// Where a table keeps its rows: in its text, kept whole, or in its file, read again a row at a time. A table whose
// rows are asked for seldom, or one at a time, need not be held; one that stands in for a file keeps its text.
enum class RowsIn { Text, File };

// Splits a row when it is asked for.
class Table {
 public:
  Table() = default;
  explicit Table(std::string asset, TableFormat format = {}, RowsIn rowsIn = RowsIn::Text);

  // Rows count from 0, headers included. A missing one throws TableError.
  TableRow Row(int index) const;
  int size() const { return static_cast<int>(ends_.size()); }
  // Every row that is neither a header nor empty.
  std::vector<TableRow> Rows() const;
  // The first of them that `wanted` takes, made one at a time; nothing when it takes none.
  std::optional<TableRow> FindRow(const std::function<bool(const TableRow&)>& wanted) const;

 private:
  // The row's text, without its separator, in `text`: the table's text, or its file's as read again.
  std::string_view RowIn(std::string_view text, int index) const;
  // Hands each row that is neither a header nor empty to `visit` until it returns true.
  template <class Visit>
  void EachRow(const Visit& visit) const;
  std::string ReadRow(int index) const;
  std::string ReadWhole() const;

  std::string asset_;
  TableFormat format_;
  std::string text_;                           // empty when it is read from the file
  std::optional<std::filesystem::path> file_;  // when its rows are in its file
  OpenFile open_;                              // that file, to read its rows again
  std::vector<uint32_t> ends_;                 // where each row ends, at its separator or the end of the text
};

}  // namespace biluo

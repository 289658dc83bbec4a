// A file written again and again with few changes: a snapshot, written whole by WriteFile, and beside it a log into
// which each later version writes one record at the next place and syncs its data. The log's room is made once, so a
// record changes no size and no name, where a whole write makes a file, renames it and syncs the folder.
//
// A record gives the whole new file as stretches copied from the snapshot and bytes of its own. It is made against
// one snapshot, known by its length and check sum, and numbered and linked after the record before it: a reader takes
// the last record that is whole, in sequence and made against the snapshot in place. A record cut short or damaged
// leaves the one before it, and a log made against another snapshot is ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace biluo {

// A stretch of a file: a copy of the snapshot's bytes from `from`, or, where `bytes` is not null, those bytes.
struct Stretch {
  uint64_t from = 0, size = 0;
  const char* bytes = nullptr;

  static Stretch Copied(uint64_t from, uint64_t size) { return {from, size, nullptr}; }
  static Stretch Own(std::string_view bytes) { return {0, bytes.size(), bytes.data()}; }
};

class SnapshotLog {
 public:
  // A record whose own bytes pass this share of the file is not written: the snapshot is written again instead.
  static constexpr uint64_t kShareOfTheFile = 4;

  explicit SnapshotLog(std::filesystem::path path, bool ownerOnly = false);
  SnapshotLog(const SnapshotLog&) = delete;
  SnapshotLog& operator=(const SnapshotLog&) = delete;
  ~SnapshotLog();

  const std::filesystem::path& path() const { return path_; }

  // The files that the log makes of `snapshot`, the newest first, as the payloads of its records: Rebuild gives
  // each. Empty when there is no log, or none of it was made against this snapshot. Throws FileError for a log that
  // is there and cannot be read.
  static std::vector<std::string> Records(const std::filesystem::path& path, std::string_view snapshot);
  // The file that a record's payload makes of the snapshot; nothing where it does not fit it.
  static std::optional<std::string> Rebuild(std::string_view snapshot, std::string_view payload);

  // Begins the log again against a snapshot that was just written, given in the pieces that it was written from.
  // Throws FileError, after which nothing is appended until a snapshot is begun again.
  void Begin(std::span<const std::string_view> snapshot);
  // Writes and syncs the next record. False, with nothing written, when no snapshot is begun, or the record is too
  // large for the room left or for the share of the file. Throws FileError when the write fails; the log then holds
  // what it held, and the next record goes to the same place.
  bool Append(std::span<const Stretch> file);
  // How many records were written since the snapshot was begun.
  uint64_t appended() const { return appended_; }

 private:
  std::filesystem::path path_;
  bool ownerOnly_;
  int descriptor_ = -1;
  uint64_t room_ = 0;      // the log's size; none until a snapshot is begun
  uint64_t next_ = 0;      // where the next record goes
  uint64_t sequence_ = 0;  // the next record's number
  uint64_t link_ = 0;      // the last record's link
  uint64_t snapshotSize_ = 0;
  uint32_t snapshotSum_ = 0;
  uint64_t appended_ = 0;
};

}  // namespace biluo

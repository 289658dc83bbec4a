// A file written again and again with few changes: a snapshot, written whole by WriteFile, and beside it a log into
// which each later version writes one record at the next place and syncs its data. The log's room is made once, so a
// record changes no size and no name, where a whole write makes a file, renames it and syncs the folder.
//
// A record gives the whole new file as stretches copied from the snapshot, stretches copied from the records before it
// since the snapshot, and bytes of its own, so that it holds only what is new since the last record. It is made against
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

// A stretch of a file: a copy of the snapshot's bytes from `from`, or, where `logged`, of the log's bytes from `from`,
// which an earlier record since the snapshot wrote as its own; or, where `bytes` is not null, those bytes.
struct Stretch {
  uint64_t from = 0, size = 0;
  const char* bytes = nullptr;
  bool logged = false;

  static Stretch Copied(uint64_t from, uint64_t size) { return {from, size, nullptr, false}; }
  static Stretch Logged(uint64_t from, uint64_t size) { return {from, size, nullptr, true}; }
  static Stretch Own(std::string_view bytes) { return {0, bytes.size(), bytes.data(), false}; }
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

  // A record's payload, and where it lies in the log.
  struct Record {
    uint64_t at = 0;
    std::string payload;
    uint64_t fileSize = 0;  // the length of the file that the record makes
  };
  // The records that are whole, in sequence and made against `snapshot`, the oldest first. Empty when there is no
  // log, or none of it was made against this snapshot. Throws FileError for a log that is there and cannot be read.
  static std::vector<Record> Records(const std::filesystem::path& path, std::string_view snapshot);
  // The file that the last of the records makes of the snapshot and the records before it; nothing where it does not
  // fit them.
  static std::optional<std::string> Rebuild(std::string_view snapshot, std::span<const Record> records);

  // Begins the log again against a snapshot that was just written, given in the pieces that it was written from.
  // Throws FileError, after which nothing is appended until a snapshot is begun again.
  void Begin(std::span<const std::string_view> snapshot);
  // Writes and syncs the next record. False, with nothing written, when no snapshot is begun, or the record is too
  // large for the room left or for the share of the file. Throws FileError when the write fails; the log then holds
  // what it held, and the next record goes to the same place. With `ownAt`, for each stretch of its own, where its
  // bytes now lie in the log, for later records to copy.
  bool Append(std::span<const Stretch> file, std::vector<uint64_t>* ownAt = nullptr);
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

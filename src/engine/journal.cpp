#include "engine/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "engine/files.h"
#include "engine/guard.h"
#include "engine/strings.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

constexpr char kMark[8] = {'b', 'i', 'l', 'u', 'o', 'l', 'o', 'g'};
constexpr uint32_t kFormat = 1;
// A record begins on a block of its own, so that writing it never writes the blocks of the one before again.
constexpr uint64_t kBlock = 4096;
// Room for some records of a fifth of the file, or for many of a small one.
constexpr uint64_t kLeastRoom = 1 << 20;
constexpr uint64_t kRoomPerFileByte = 2;
// Far beyond any save: a file that a payload would make larger than this is damage.
constexpr uint64_t kLargestFile = uint64_t{1} << 30;

enum : unsigned char { kCopied = 0, kOwn = 1, kLogged = 2 };

// The record's head, in little-endian order: the mark (8 bytes), the format (4), the snapshot's check sum (4) and
// length (8), the record's number (8), the payload's length (8), the file's length (8), the record's link and that of
// the record before it, zero for the first (8 and 8), and the check sum over the head, with these last 8 bytes zero,
// and the payload (4, then 4 zero).
//
// A link is drawn at random for each record. The numbers tell the order, and the links which records were written one
// after the other: a record left beyond the last by an earlier writer, even one that wrote the same bytes with the
// same numbers (a process and its fork), never follows.
constexpr size_t kHeadSize = 72;
constexpr size_t kSumAt = 64;

struct Head {
  uint32_t snapshotSum = 0;
  uint64_t snapshotSize = 0, sequence = 0, payloadSize = 0, fileSize = 0, link = 0, after = 0;
  uint32_t sum = 0;
};

void Put(char* at, uint64_t value, int bytes) {
  for (int byte = 0; byte < bytes; ++byte) at[byte] = static_cast<char>(value >> (8 * byte));
}

uint64_t Get(const char* at, int bytes) {
  uint64_t value = 0;
  for (int byte = 0; byte < bytes; ++byte) value |= uint64_t{static_cast<unsigned char>(at[byte])} << (8 * byte);
  return value;
}

std::array<char, kHeadSize> Write(const Head& head) {
  std::array<char, kHeadSize> bytes{};
  std::memcpy(bytes.data(), kMark, sizeof kMark);
  Put(&bytes[8], kFormat, 4);
  Put(&bytes[12], head.snapshotSum, 4);
  Put(&bytes[16], head.snapshotSize, 8);
  Put(&bytes[24], head.sequence, 8);
  Put(&bytes[32], head.payloadSize, 8);
  Put(&bytes[40], head.fileSize, 8);
  Put(&bytes[48], head.link, 8);
  Put(&bytes[56], head.after, 8);
  Put(&bytes[kSumAt], head.sum, 4);
  return bytes;
}

std::optional<Head> Read(std::string_view bytes) {
  if (bytes.size() < kHeadSize || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0 || Get(&bytes[8], 4) != kFormat) {
    return std::nullopt;
  }
  return Head{.snapshotSum = static_cast<uint32_t>(Get(&bytes[12], 4)),
              .snapshotSize = Get(&bytes[16], 8),
              .sequence = Get(&bytes[24], 8),
              .payloadSize = Get(&bytes[32], 8),
              .fileSize = Get(&bytes[40], 8),
              .link = Get(&bytes[48], 8),
              .after = Get(&bytes[56], 8),
              .sum = static_cast<uint32_t>(Get(&bytes[kSumAt], 4))};
}

uint32_t SumOf(uint32_t sum, std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const uInt size = static_cast<uInt>(std::min<size_t>(bytes.size() - at, 1u << 30));
    sum = static_cast<uint32_t>(crc32(sum, reinterpret_cast<const Bytef*>(bytes.data() + at), size));
    at += size;
  }
  return sum;
}

// The check sum of a record: its head with the sum's place zero, then its payload.
uint32_t RecordSum(std::array<char, kHeadSize> head, std::string_view payload) {
  std::fill(head.begin() + kSumAt, head.end(), '\0');
  return SumOf(SumOf(0, std::string_view(head.data(), head.size())), payload);
}

uint64_t Aligned(uint64_t offset) { return (offset + kBlock - 1) / kBlock * kBlock; }

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  throw FileError(Cat("cannot ", action, " ", path.string(), ": ", std::strerror(errno)));
}

void WriteAt(int file, uint64_t offset, std::span<iovec> parts, const fs::path& path) {
  for (size_t first = 0; first < parts.size();) {
    const ssize_t written =
        ::pwritev(file, &parts[first], static_cast<int>(parts.size() - first), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail("write", path);
    offset += static_cast<uint64_t>(written);
    for (size_t left = static_cast<size_t>(written); left > 0 && first < parts.size();) {
      const size_t taken = std::min(left, parts[first].iov_len);
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + taken;
      parts[first].iov_len -= taken;
      left -= taken;
      if (parts[first].iov_len == 0) ++first;
    }
    while (first < parts.size() && parts[first].iov_len == 0) ++first;
  }
}

}  // namespace

SnapshotLog::SnapshotLog(fs::path path, bool ownerOnly) : path_(std::move(path)), ownerOnly_(ownerOnly) {}

SnapshotLog::~SnapshotLog() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<SnapshotLog::Record> SnapshotLog::Records(const fs::path& path, std::string_view snapshot) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0 && errno == ENOENT) return {};
  if (descriptor < 0) Fail("open", path);
  const Finally close([descriptor] { ::close(descriptor); });
  // Nothing where the log ends first.
  const auto read = [&](uint64_t offset, size_t size) -> std::optional<std::string> {
    std::string bytes(size, '\0');
    for (size_t done = 0; done < size;) {
      const ssize_t count = ::pread(descriptor, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) Fail("read", path);
      if (count == 0) return std::nullopt;
      done += static_cast<size_t>(count);
    }
    return bytes;
  };
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) Fail("read", path);
  const uint64_t logSize = static_cast<uint64_t>(status.st_size);
  const uint32_t snapshotSum = SumOf(0, snapshot);
  std::vector<Record> records;
  std::optional<Head> last;
  for (uint64_t offset = 0;;) {
    const std::optional<std::string> headBytes = read(offset, kHeadSize);
    const std::optional<Head> head = headBytes ? Read(*headBytes) : std::nullopt;
    if (!head || head->snapshotSize != snapshot.size() || head->snapshotSum != snapshotSum ||
        head->after != (last ? last->link : 0) || (last && head->sequence != last->sequence + 1) ||
        head->payloadSize > logSize - std::min(logSize, offset + kHeadSize)) {
      break;
    }
    std::optional<std::string> payload = read(offset + kHeadSize, head->payloadSize);
    std::array<char, kHeadSize> headArray{};
    std::memcpy(headArray.data(), headBytes->data(), kHeadSize);
    if (!payload || RecordSum(headArray, *payload) != head->sum) break;
    records.push_back({.at = offset + kHeadSize, .payload = std::move(*payload), .fileSize = head->fileSize});
    last = head;
    offset = Aligned(offset + kHeadSize + head->payloadSize);
  }
  return records;
}

std::optional<std::string> SnapshotLog::Rebuild(std::string_view snapshot, std::span<const Record> records) {
  if (records.empty()) return std::nullopt;
  std::string_view payload = records.back().payload;
  const std::span<const Record> before = records.first(records.size() - 1);
  // What an earlier record wrote as its own, from `from` in the log.
  const auto logged = [before](uint64_t from, uint64_t size) -> std::optional<std::string_view> {
    for (const Record& record : before) {
      if (from >= record.at && from - record.at <= record.payload.size() &&
          size <= record.payload.size() - (from - record.at)) {
        return std::string_view(record.payload).substr(from - record.at, size);
      }
    }
    return std::nullopt;
  };
  std::string file;
  while (!payload.empty()) {
    const unsigned char kind = static_cast<unsigned char>(payload[0]);
    if ((kind == kCopied || kind == kLogged) && payload.size() >= 17) {
      const uint64_t from = Get(&payload[1], 8), size = Get(&payload[9], 8);
      std::optional<std::string_view> copied;
      if (kind == kLogged) {
        copied = logged(from, size);
      } else if (from <= snapshot.size() && size <= snapshot.size() - from) {
        copied = snapshot.substr(from, size);
      }
      if (!copied || size > kLargestFile - std::min(kLargestFile, file.size())) return std::nullopt;
      file.append(*copied);
      payload.remove_prefix(17);
    } else if (kind == kOwn && payload.size() >= 9) {
      const uint64_t size = Get(&payload[1], 8);
      if (size > payload.size() - 9 || size > kLargestFile - std::min(kLargestFile, file.size())) return std::nullopt;
      file.append(payload.substr(9, size));
      payload.remove_prefix(9 + size);
    } else {
      return std::nullopt;
    }
  }
  // A record whose stretches make another length than it says was written wrong.
  if (file.size() != records.back().fileSize) return std::nullopt;
  return file;
}

void SnapshotLog::Begin(std::span<const std::string_view> snapshot) {
  room_ = 0;  // until it is begun again
  uint32_t sum = 0;
  uint64_t size = 0;
  for (const std::string_view piece : snapshot) {
    sum = SumOf(sum, piece);
    size += piece.size();
  }
  bool made = false;
  if (struct stat named{}, opened{};
      descriptor_ >= 0 && (::stat(path_.c_str(), &named) != 0 || ::fstat(descriptor_, &opened) != 0 ||
                           named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)) {
    ::close(std::exchange(descriptor_, -1));
  }
  if (descriptor_ < 0) {
    descriptor_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor_ < 0 && errno == ENOENT) {
      descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly_ ? 0600 : 0666);
      made = true;
    }
    if (descriptor_ < 0) Fail("open", path_);
  }
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) Fail("read", path_);
  // The first record of the last snapshot goes first, so that no record of it is taken for one of this snapshot,
  // should the two hold the same bytes, even when making room fails below. It needs no sync of its own: the sync of
  // the room or of the next record takes it along, and until then the snapshot is the newest.
  if (status.st_size > 0) {
    std::array<char, kHeadSize> blank{};
    iovec part{blank.data(), blank.size()};
    WriteAt(descriptor_, 0, std::span(&part, 1), path_);
  }
  uint64_t room = static_cast<uint64_t>(status.st_size);
  const uint64_t wanted = std::max(kLeastRoom, Aligned(kRoomPerFileByte * size));
  if (room < wanted) {
    // Written, not only reserved: a block that the file system has only reserved is written the first time with a
    // change of its records, which a sync then waits for.
    static const std::string zeros(1 << 16, '\0');
    for (; room < wanted; room += zeros.size()) {
      iovec part{const_cast<char*>(zeros.data()), zeros.size()};
      WriteAt(descriptor_, room, std::span(&part, 1), path_);
    }
    if (::fsync(descriptor_) != 0) Fail("sync", path_);
    if (made) {
      const int folder = ::open(fs::absolute(path_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder < 0) Fail("open the folder of", path_);
      const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
      ::close(folder);
      if (!synced) Fail("sync the folder of", path_);
    }
  }
  room_ = room;
  next_ = 0;
  sequence_ = 0;
  link_ = 0;
  snapshotSize_ = size;
  snapshotSum_ = sum;
  appended_ = 0;
}

namespace {

uint64_t NewLink() {
  std::random_device device;
  const uint64_t link = (uint64_t{device()} << 32) ^ device();
  return link == 0 ? 1 : link;  // zero stands for no record before
}

}  // namespace

bool SnapshotLog::Append(std::span<const Stretch> file, std::vector<uint64_t>* ownAt) {
  if (room_ == 0) return false;
  // A log that was removed or replaced since it was opened would keep the record where no reader looks.
  struct stat named {
  }, opened{};
  if (::stat(path_.c_str(), &named) != 0 || ::fstat(descriptor_, &opened) != 0 || named.st_ino != opened.st_ino ||
      named.st_dev != opened.st_dev || static_cast<uint64_t>(opened.st_size) < room_) {
    // Emptied in place, it would take the record beyond the head that readers begin at.
    return false;
  }
  uint64_t own = 0, size = 0, payloadSize = 0;
  for (const Stretch& stretch : file) {
    size += stretch.size;
    own += stretch.bytes ? stretch.size : 0;
    payloadSize += stretch.bytes ? 9 + stretch.size : 17;
  }
  if (own * kShareOfTheFile > size || next_ + kHeadSize + payloadSize > room_) return false;

  std::string payload;
  payload.reserve(payloadSize);
  std::vector<uint64_t> at(file.size());
  for (size_t index = 0; const Stretch& stretch : file) {
    char fields[17];
    fields[0] = static_cast<char>(stretch.bytes ? kOwn : stretch.logged ? kLogged : kCopied);
    if (stretch.bytes) {
      Put(&fields[1], stretch.size, 8);
      payload.append(fields, 9);
      at[index] = next_ + kHeadSize + payload.size();
      payload.append(stretch.bytes, stretch.size);
    } else {
      Put(&fields[1], stretch.from, 8);
      Put(&fields[9], stretch.size, 8);
      payload.append(fields, 17);
    }
    ++index;
  }
  std::array<char, kHeadSize> head = Write({.snapshotSum = snapshotSum_,
                                            .snapshotSize = snapshotSize_,
                                            .sequence = sequence_,
                                            .payloadSize = payload.size(),
                                            .fileSize = size,
                                            .link = NewLink(),
                                            .after = link_});
  Put(&head[kSumAt], RecordSum(head, payload), 4);
  iovec parts[] = {{head.data(), head.size()}, {payload.data(), payload.size()}};
  try {
    WriteAt(descriptor_, next_, parts, path_);
    if (::fdatasync(descriptor_) != 0) Fail("sync", path_);
  } catch (const FileError&) {
    // What was written of it must not be read as the newest: the write is reported as failed.
    std::array<char, kHeadSize> blank{};
    [[maybe_unused]] const ssize_t cleared =
        ::pwrite(descriptor_, blank.data(), blank.size(), static_cast<off_t>(next_));
    throw;
  }
  next_ = Aligned(next_ + kHeadSize + payload.size());
  if (ownAt) *ownAt = std::move(at);
  ++sequence_;
  link_ = Get(&head[48], 8);
  ++appended_;
  return true;
}

}  // namespace biluo

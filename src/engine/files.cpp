#include "engine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/guard.h"
#include "engine/strings.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  throw FileError(Cat("cannot ", action, " ", path.string(), ": ", std::strerror(errno)));
}

// A spare file that an earlier write left, open to be written over: one that nothing else names, and that only this
// user may read if it must be private. Negative where there is none.
int OpenSpare(const fs::path& path, bool ownerOnly) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (file < 0) return file;
  struct stat status {};
  const mode_t private_ = S_IRWXG | S_IRWXO;
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid() &&
      (!ownerOnly || (status.st_mode & private_) == 0)) {
    return file;
  }
  ::close(file);
  return -1;
}

// Writing over a spare spares the file system making a file, and later dropping one.
void WriteAndSync(const fs::path& path, std::span<const std::string_view> pieces, bool ownerOnly,
                  bool overSpare = false) {
  const auto create = [&] {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
  };
  int file = overSpare ? OpenSpare(path, ownerOnly) : -1;
  const bool spare = file >= 0;
  if (!spare) file = create();
  // A leftover would keep its old permissions, so it goes first.
  if (file < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) file = create();
  if (file < 0) Fail("create", path);
  const Finally close([file] { ::close(file); });
  // In as few calls as the system takes, each piece from where the last call left it.
  std::vector<iovec> left;
  off_t size = 0;
  for (const std::string_view piece : pieces) {
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
    size += static_cast<off_t>(piece.size());
  }
  for (size_t first = 0; first < left.size();) {
    const int count = static_cast<int>(std::min<size_t>(left.size() - first, IOV_MAX));
    ssize_t written = ::writev(file, left.data() + first, count);
    if (written < 0 && errno != EINTR) Fail("write", path);
    for (; written > 0 && first < left.size(); ++first) {
      if (static_cast<size_t>(written) < left[first].iov_len) {
        left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
        left[first].iov_len -= written;
        break;
      }
      written -= static_cast<ssize_t>(left[first].iov_len);
    }
  }
  if (spare && ::ftruncate(file, size) != 0) Fail("write", path);
  if (::fsync(file) != 0) Fail("sync", path);
}

// Gives the file a second name without ever taking its first away. A copy made where there are no links is as
// private as the file.
void KeepAs(const fs::path& path, const fs::path& copy, bool ownerOnly) {
  const fs::path staged = copy.string() + ".tmp";
  bool linked = ::link(path.c_str(), staged.c_str()) == 0;
  if (!linked && errno == EEXIST && ::unlink(staged.c_str()) == 0) linked = ::link(path.c_str(), staged.c_str()) == 0;
  if (!linked) {
    const auto bytes = ReadFile(path);  // some file systems have no links, and another one has none to this
    if (!bytes) return;
    const std::string_view whole = *bytes;
    WriteAndSync(staged, std::span(&whole, 1), ownerOnly);
  }
  if (::rename(staged.c_str(), copy.c_str()) != 0) Fail("replace", copy);
}

// Puts the staged file in place, the file that it replaces in place of the previous copy, and that copy where the
// staged file was, as the spare for the next write. Each step swaps two names, so every name holds a whole file at
// every moment. False, with nothing moved, where the file system cannot swap names.
bool Rotate(const fs::path& staged, const fs::path& path, const fs::path& previous) {
  if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return false;
    // With no file in place there is nothing to keep.
    if (errno != ENOENT || ::rename(staged.c_str(), path.c_str()) != 0) Fail("replace", path);
    return true;
  }
  // The new file is in place now, and the previous copy whole: should this step fail, the copy is only older.
  if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, previous.c_str(), RENAME_EXCHANGE) != 0) {
    ::rename(staged.c_str(), previous.c_str());
  }
  return true;
}

void SyncFolderOf(const fs::path& path) {
  const int folder = ::open(fs::absolute(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) Fail("open the folder of", path);
  const Finally close([folder] { ::close(folder); });
  if (::fsync(folder) != 0 && errno != EINVAL) Fail("sync the folder of", path);
}

}  // namespace

std::optional<bool> FileHolds(const fs::path& path, std::string_view bytes) {
  return FileHolds(path, std::span(&bytes, 1));
}

std::optional<bool> FileHolds(const fs::path& path, std::span<const std::string_view> pieces) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0 && errno == ENOENT) return std::nullopt;
  if (file < 0) Fail("open", path);
  const Finally close([file] { ::close(file); });
  struct stat status {};
  if (::fstat(file, &status) != 0) Fail("read", path);
  uint64_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  if (!S_ISREG(status.st_mode) || static_cast<uint64_t>(status.st_size) != size) return false;
  // To the end, so that a file that grew since shows.
  char chunk[1 << 16];
  size_t piece = 0;
  std::string_view expected = pieces.empty() ? std::string_view() : pieces.front();
  for (ssize_t count; (count = ::read(file, chunk, sizeof chunk)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", path);
    for (std::string_view read(chunk, count); !read.empty();) {
      while (expected.empty() && ++piece < pieces.size()) expected = pieces[piece];
      const size_t length = std::min(read.size(), expected.size());
      if (length == 0 || std::memcmp(read.data(), expected.data(), length) != 0) return false;
      read.remove_prefix(length);
      expected.remove_prefix(length);
    }
  }
  while (expected.empty() && ++piece < pieces.size()) expected = pieces[piece];
  return expected.empty();
}

std::optional<std::string> ReadFile(const fs::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0 && errno == ENOENT) return std::nullopt;
  if (file < 0) Fail("open", path);
  const Finally close([file] { ::close(file); });
  std::string bytes;
  // Room for all of it at once: a text kept as read would otherwise hold up to twice its size.
  if (struct stat status{}; ::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(status.st_size);
  char chunk[1 << 16];
  for (ssize_t count; (count = ::read(file, chunk, sizeof chunk)) != 0;) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) bytes.append(chunk, count);
  }
  return bytes;
}

void WriteFile(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
  WriteFile(path, std::span(&bytes, 1), options);
}

void WriteFile(const fs::path& path, std::span<const std::string_view> pieces, const WriteOptions& options) {
  const fs::path staged = path.string() + ".tmp";
  const fs::path& previous = options.keepPreviousAs;
  // Names swap only within a folder.
  const bool rotate = !previous.empty() && previous.parent_path() == path.parent_path();
  try {
    WriteAndSync(staged, pieces, options.ownerOnly, rotate);
    if (!rotate || !Rotate(staged, path, previous)) {
      if (!previous.empty()) KeepAs(path, previous, options.ownerOnly);
      if (::rename(staged.c_str(), path.c_str()) != 0) Fail("replace", path);
    }
  } catch (const FileError&) {
    ::unlink(staged.c_str());
    throw;
  }
  SyncFolderOf(path);
}

FileLock::FileLock(const fs::path& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor_ < 0) Fail("open", path);
  held_ = ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

FileLock::~FileLock() { ::close(descriptor_); }

TemporaryFolder::TemporaryFolder() {
  // In memory where that is offered: nothing temporary is worth waiting for a disk.
  const fs::path parent = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path();
  std::string pattern = parent / "biluo-XXXXXX";
  if (!::mkdtemp(pattern.data())) Fail("create", pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

OpenFile::OpenFile(const fs::path& path) {
  if (const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); file >= 0) {
    descriptor_ = std::shared_ptr<const int>(new int(file), [](const int* held) {
      ::close(*held);
      delete held;
    });
  }
}

std::optional<std::string> OpenFile::Read(uint64_t offset, size_t size) const {
  if (!descriptor_) return std::nullopt;
  std::string bytes(size, '\0');
  for (size_t read = 0; read < size;) {
    const ssize_t count = ::pread(*descriptor_, bytes.data() + read, size - read, static_cast<off_t>(offset + read));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    read += static_cast<size_t>(count);
  }
  return bytes;
}

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path AssetFolder() {
  const fs::path beside = ProgramFolder() / "assets";
  if (fs::is_directory(beside)) return beside;
  // Installed, the programs are in /usr/bin or /usr/games and their assets in /usr/share/biluo.
  const fs::path installed = (ProgramFolder() / "../share/biluo/assets").lexically_normal();
  return fs::is_directory(installed) ? installed : beside;
}

}  // namespace biluo

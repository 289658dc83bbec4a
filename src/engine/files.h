// Files that must not be lost. Every failure throws FileError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace biluo {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Nothing when the file does not exist; a file that exists and cannot be read is an error.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Whether the file holds exactly `bytes`, read without keeping them; nothing when it does not exist. A folder in its
// place holds nothing.
std::optional<bool> FileHolds(const std::filesystem::path& path, std::string_view bytes);
// The same for bytes given in pieces, one after another.
std::optional<bool> FileHolds(const std::filesystem::path& path, std::span<const std::string_view> pieces);

struct WriteOptions {
  bool ownerOnly = false;
  std::filesystem::path keepPreviousAs;  // when given, the file that is replaced lives on under this name
};

// Writes a temporary file, syncs it and renames it: at every moment `path` holds the old bytes or the new, whole.
// Where the previous copy is kept in the same folder, the copy that it replaces stays as the temporary file, and the
// next write goes over it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteOptions& options = {});
// The same for bytes given in pieces, written one after another without being put together first.
void WriteFile(const std::filesystem::path& path, std::span<const std::string_view> pieces,
               const WriteOptions& options = {});

// An exclusive lock that ends with the object or the process.
class FileLock {
 public:
  // `path` is an existing file or folder.
  explicit FileLock(const std::filesystem::path& path);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // False when somebody else has it.
  bool held() const { return held_; }

 private:
  int descriptor_;
  bool held_;
};

// A new empty folder, removed with all that it holds when the object ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file kept open to read parts of it again and again, where opening it for each part cost more than the reading.
// Copies share it; reads from several threads at once are safe.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(const std::filesystem::path& path);

  // The `size` bytes at `offset`, or nothing where the file holds fewer, or was not open.
  std::optional<std::string> Read(uint64_t offset, size_t size) const;

 private:
  std::shared_ptr<const int> descriptor_;
};

// The folder of the running program.
std::filesystem::path ProgramFolder();
// The folder of the assets: "assets" beside the program where it was built, else "share/biluo/assets" beside the
// folder that the installed program is in. When neither is there, the first, for errors to name.
std::filesystem::path AssetFolder();

}  // namespace biluo

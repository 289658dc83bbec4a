#include "window/resident.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace biluo {
namespace {

// Of a page's entry in /proc/self/pagemap: that it is in memory; that it is in swap, which only a page of the
// process's own can be; and that it is a page of the file rather than one of the process's own, as a written page of
// a private mapping becomes.
constexpr uint64_t kPresent = uint64_t{1} << 63;
constexpr uint64_t kSwapped = uint64_t{1} << 62;
constexpr uint64_t kFromFile = uint64_t{1} << 61;

struct Mapping {
  uintptr_t start = 0, end = 0;
  bool readOnlyPrivate = false;
  std::string path;
};

// The process's mappings as /proc/self/maps lists them: a range, rights, an offset, a device, an inode and a path.
// The kernel writes this list without looking at the pages, so it costs little.
std::vector<Mapping> Mappings() {
  std::vector<Mapping> mappings;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, rights, offset, device, inode;
    fields >> range >> rights >> offset >> device >> inode;
    const size_t dash = range.find('-');
    if (dash == std::string::npos || rights.size() < 4) continue;
    Mapping& mapping = mappings.emplace_back();
    mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    mapping.readOnlyPrivate = rights[1] != 'w' && rights[3] == 'p';
    std::getline(fields >> std::ws, mapping.path);
  }
  return mappings;
}

// The kibibytes of the mapping that are in memory, or nothing when one of its pages was written.
std::optional<size_t> CleanResident(int pagemap, const Mapping& mapping, size_t page) {
  std::vector<uint64_t> entries((mapping.end - mapping.start) / page);
  const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(uint64_t));
  if (pread(pagemap, entries.data(), bytes, static_cast<off_t>(mapping.start / page * sizeof(uint64_t))) != bytes) {
    return std::nullopt;
  }
  size_t resident = 0;
  for (const uint64_t entry : entries) {
    if (entry & kSwapped) return std::nullopt;
    if (!(entry & kPresent)) continue;
    if (!(entry & kFromFile)) return std::nullopt;
    ++resident;
  }
  return resident * page / 1024;
}

bool IsTypeFile(std::string_view path) {
  std::string lower(path.substr(path.size() - std::min<size_t>(path.size(), 4)));
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == ".ttf" || lower == ".otf" || lower == ".ttc";
}

}  // namespace

// Called on the thread that maps and unmaps the type, so that no range read here is unmapped and mapped again to
// something else before it is given back.
size_t GiveBackCleanPages(const std::function<bool(std::string_view path)>& which) {
  const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0) return 0;
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t given = 0;
  for (const Mapping& mapping : Mappings()) {
    if (!mapping.readOnlyPrivate || mapping.path.empty() || mapping.path[0] != '/' || !which(mapping.path)) continue;
    const std::optional<size_t> resident = CleanResident(pagemap, mapping, page);
    if (!resident || *resident == 0) continue;
    if (madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED) == 0) {
      given += *resident;
    }
  }
  close(pagemap);
  return given;
}

size_t GiveBackIdlePages() {
  std::error_code error;
  static const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
  return GiveBackCleanPages([](std::string_view path) { return path == program || IsTypeFile(path); });
}

}  // namespace biluo

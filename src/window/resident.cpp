#include "window/resident.h"

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace biluo {
namespace {

struct Mapping {
  uintptr_t start = 0, end = 0;
  bool clean = false;   // read-only and private, and no page of it written
  size_t resident = 0;  // kibibytes
  std::string path;
};

// The mappings of the process, from the kernel's account of each: its range, its rights, its file, then lines of
// "Name: value kB".
std::vector<Mapping> Mappings() {
  std::vector<Mapping> mappings;
  std::ifstream smaps("/proc/self/smaps");
  for (std::string line; std::getline(smaps, line);) {
    if (line.empty()) continue;
    // A mapping's line begins with its range in hexadecimal; a field's with its name, in capitals.
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && !std::isupper(static_cast<unsigned char>(line[0]))) {
      std::istringstream header(line);
      std::string range, rights, offset, device, inode;
      header >> range >> rights >> offset >> device >> inode;
      Mapping mapping;
      const size_t dash = range.find('-');
      if (dash == std::string::npos || rights.size() < 4) continue;
      mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
      mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
      mapping.clean = rights[1] != 'w' && rights[3] == 'p';
      std::getline(header >> std::ws, mapping.path);
      mappings.push_back(std::move(mapping));
    } else if (const size_t colon = line.find(':'); colon != std::string::npos && !mappings.empty()) {
      const std::string_view name(line.data(), colon);
      const size_t kibibytes = std::strtoull(line.c_str() + colon + 1, nullptr, 10);
      if (name == "Rss") mappings.back().resident = kibibytes;
      if (name == "Anonymous" && kibibytes > 0) mappings.back().clean = false;
    }
  }
  return mappings;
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
  size_t given = 0;
  for (const Mapping& mapping : Mappings()) {
    if (!mapping.clean || mapping.resident == 0 || mapping.path.empty() || !which(mapping.path)) continue;
    if (madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED) == 0) {
      given += mapping.resident;
    }
  }
  return given;
}

size_t GiveBackIdlePages() {
  std::error_code error;
  static const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
  return GiveBackCleanPages([](std::string_view path) { return path == program || IsTypeFile(path); });
}

}  // namespace biluo

/*
 * Checks GiveBackCleanPages against a real private file mapping, using the kernel's own resident
 * count as the measure. The fixture writes a patterned file, Map brings it into memory, and each
 * test picks the mapping by its path, then compares residency and contents.
 */
#include "window/resident.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace biluo {
namespace {

constexpr size_t kPages = 64;

// The kibibytes of the mapping that begins at `start` that are resident, as the kernel counts them.
size_t ResidentAt(const void* start) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's header has its address range before the first space; field lines such as "Rss:"
    // do not.
    if (const size_t dash = line.find('-'); dash != std::string::npos && line.find(' ') > dash) {
      inside = std::stoull(line.substr(0, dash), nullptr, 16) == reinterpret_cast<uintptr_t>(start);
    } else if (inside && line.starts_with("Rss:")) {
      return std::stoull(line.substr(4));
    }
  }
  // Zero is also what a fully released mapping gives, so a missing one has to fail explicitly.
  ADD_FAILURE() << "no mapping at " << start;
  return 0;
}

class ResidentTest : public testing::Test {
 protected:
  ResidentTest() {
    std::ofstream out(path_, std::ios::binary);
    for (size_t at = 0; at < size_; ++at) out.put(static_cast<char>(at * 7));
  }
  ~ResidentTest() override { std::filesystem::remove(path_); }

  // Maps the file privately, reads every page, and for `written` writes into one page, then makes it read-only, as
  // the loader leaves the relocated data of a program.
  char* Map(bool written) {
    const int file = open(path_.c_str(), O_RDONLY);
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE, file, 0);
    close(file);
    EXPECT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<char*>(mapped);
    // One read per page faults it in, so the resident count reaches the full size.
    for (size_t at = 0; at < size_; at += page_) sum_ += bytes[at];
    // The write gives the process its own copy of this page. With 4096-byte pages the file holds 0
    // here, so rereading it would lose the 'x'.
    if (written) bytes[3 * page_] = 'x';
    mprotect(mapped, size_, PROT_READ);
    return bytes;
  }
  bool Unchanged(const char* bytes) const {
    for (size_t at = 0; at < size_; ++at) {
      if (bytes[at] != static_cast<char>(at * 7)) return false;
    }
    return true;
  }

  const std::string path_ = std::filesystem::temp_directory_path() / ("resident-test-" + std::to_string(getpid()));
  // page_ must come before size_, which is computed from it.
  const size_t page_ = sysconf(_SC_PAGESIZE), size_ = kPages * page_;
  int sum_ = 0;
};

TEST_F(ResidentTest, GivesBackAPickedCleanMappingWhichReadsTheSameAfter) {
  const char* bytes = Map(false);
  ASSERT_EQ(ResidentAt(bytes), size_ / 1024);
  EXPECT_EQ(GiveBackCleanPages([](std::string_view) { return false; }), 0u);
  EXPECT_EQ(ResidentAt(bytes), size_ / 1024);
  EXPECT_GE(GiveBackCleanPages([&](std::string_view path) { return path == path_; }), size_ / 1024);
  // Count before Unchanged, whose reads bring the pages back in.
  EXPECT_EQ(ResidentAt(bytes), 0u);
  EXPECT_TRUE(Unchanged(bytes));
  munmap(const_cast<char*>(bytes), size_);
}

TEST_F(ResidentTest, KeepsAMappingWithAWrittenPage) {
  const char* bytes = Map(true);
  EXPECT_EQ(GiveBackCleanPages([&](std::string_view path) { return path == path_; }), 0u);
  EXPECT_EQ(ResidentAt(bytes), size_ / 1024);
  EXPECT_EQ(bytes[3 * page_], 'x');
  munmap(const_cast<char*>(bytes), size_);
}

}  // namespace
}  // namespace biluo

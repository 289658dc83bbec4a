#include <fcntl.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "backend/backend.h"
#include "backend/start_failure.h"
#include "engine/files.h"
#include "engine/guard.h"
#include "engine/strings.h"

namespace biluo {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// A database that cannot start is told of in Chinese, never in the database's own English.
TEST(StartFailure, AFullDiskAndAnUnusableFolderAreToldApartInTheGamesWords) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(Backend::DatabaseFile(folder.path()));  // a folder where the file should be
  EXPECT_ANY_THROW(Backend{folder.path()});
  EXPECT_THAT(StartFailureText(folder.path()),
              AllOf(HasSubstr("游戏数据库无法打开"), HasSubstr("backend.sqlite"), Not(HasSubstr("database"))));

  // A small file system of this test's own, in a mount table of its own, filled to the last byte.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no file system can be mounted here";
  }
  const auto full = folder.path() / "full";
  std::filesystem::create_directory(full);
  ASSERT_EQ(::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=8m"), 0);
  const Finally unmount([&full] { ::umount2(full.c_str(), MNT_DETACH); });
  { const Backend roomEnough(full); }
  for (const auto& entry : std::filesystem::directory_iterator(full)) std::filesystem::remove_all(entry);
  const int filler = ::open((full / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(filler, 0);
  const std::string chunk(64 << 10, 'x');
  while (::write(filler, chunk.data(), chunk.size()) > 0) {
  }
  ::close(filler);
  EXPECT_ANY_THROW(Backend{full});
  EXPECT_THAT(StartFailureText(full), AllOf(HasSubstr("磁盘空间已满"), HasSubstr("腾出")));
}

}  // namespace
}  // namespace biluo

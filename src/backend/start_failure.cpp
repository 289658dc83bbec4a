#include "backend/start_failure.h"

#include "backend/backend.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Less than this is a full disk: the database's first writes need room for its journal as well.
constexpr std::uintmax_t kLeastFreeBytes = 4 << 20;

}  // namespace

std::string StartFailureText(const std::filesystem::path& dataFolder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(dataFolder, error);
  if (!error && space.available < kLeastFreeBytes) {
    return Cat("磁盘空间已满，游戏数据无法写入：", dataFolder.string(), "\n请腾出一些空间后再启动游戏。");
  }
  return Cat("游戏数据库无法打开：", Backend::DatabaseFile(dataFolder).string(),
             "\n请检查磁盘和这个文件夹的权限后再启动游戏。");
}

}  // namespace biluo

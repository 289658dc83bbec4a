/*
 * Small text files kept on a developer's disk: start counters that are read, raised by one and
 * written back, and a helper that adds a line by rewriting the whole file. Both counters get their
 * next value from NextCount, and nothing is held in memory between a read and its write.
 */
#include "game/devtools/developer_files.h"

#include "engine/component.h"
#include "engine/errors.h"
#include "engine/files.h"
#include "engine/services.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Text that is not a number counts as 0, so an empty counter goes to 1, and at the largest int the
// count stays put.
int NextCount(std::string_view written) { return SaturatingAdd(ParseInt(written).value_or(0), 1); }

// Counts its own starts in the file of the setting "runCounterFile", if that exists.
class PlayButtonCounter : public Component {
  void OnStart() override {
    const std::string path = CurrentSettings().Get("runCounterFile");
    if (const auto written = ReadFile(path)) WriteFile(path, Cat(NextCount(*written)));
  }
};

// A button that tries writing beside the installed assets.
class Download : public Component {
 public:
  static void DeleteFile(const std::string& folder, const std::string& name) {
    std::filesystem::remove(folder + "//" + name);
  }

 private:
  void OnStart() override {
    path = CurrentSettings().assetFolder.string() + "!/assets/";
    node().button().OnClick([this] { CreateFile::WriteFileByLine(path + "//BBB.text", "sdf"); });
  }

  std::string path;
};

REGISTER_COMPONENT(PlayButtonCounter);
REGISTER_COMPONENT(Download);

}  // namespace

void Writer::WR() {
  const std::string path = CurrentSettings().Get("startCounterFile");
  if (path.empty()) return;
  // "共开机7次" is stripped to "7" and written back as "共开机8次".
  const std::string count = Replace(Replace(GetTxt(path), "共开机", ""), "次", "");
  WriteFile(path, Cat("共开机", NextCount(count), "次"));
}

std::string Writer::GetTxt(const std::filesystem::path& path) {
  return Replace(Replace(ReadFile(path).value_or(""), "\r", ""), "\n", "");
}

void CreateFile::WriteFileByLine(const std::filesystem::path& path, const std::string& line) {
  // Read before the write, since it supplies the old text and tells whether the file is new.
  const auto before = ReadFile(path);
  WriteFile(path, Cat(before.value_or(""), line, "\n"));
  if (!before) Log("文件创建成功！");
}

}  // namespace biluo

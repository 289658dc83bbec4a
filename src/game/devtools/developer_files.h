// Text files on a developer's machine. Nothing in this folder takes part in the game's rules.
#pragma once

#include <filesystem>
#include <string>

namespace biluo {

struct Writer {
  // Counts a start in the file that the setting "startCounterFile" names, if it names one.
  static void WR();
  // The file's lines, joined without separators.
  static std::string GetTxt(const std::filesystem::path& path);
};

struct CreateFile {
  // Appends a line; the file is made if need be.
  static void WriteFileByLine(const std::filesystem::path& path, const std::string& line);
};

}  // namespace biluo

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace biluo {

// The texts, pictures and music shipped with the game, by name.
class Assets {
 public:
  explicit Assets(std::filesystem::path folder);

  // Read from its file each time: a table is kept in the form that its reader makes of it, not also as text.
  std::string Text(const std::string& name) const;
  // The file that Text reads; none for a test's replacement.
  std::optional<std::filesystem::path> TextFile(const std::string& name) const;
  // Lets a test supply a table of its own.
  void ReplaceText(const std::string& name, std::string text) { replaced_[name] = std::move(text); }

  bool HasPicture(const std::string& name) const { return pictures_.contains(name); }
  int CountPictures(const std::string& folder) const;
  std::filesystem::path PictureFile(const std::string& name) const { return folder_ / "pictures" / (name + ".svg"); }
  std::filesystem::path MusicFile(const std::string& name) const { return folder_ / "music" / (name + ".wav"); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> replaced_;
  std::set<std::string> pictures_;
};

}  // namespace biluo

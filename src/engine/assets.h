#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace biluo {

// The texts, pictures and music shipped with the game, by name.
class Assets {
 public:
  explicit Assets(std::filesystem::path folder);

  const std::string& Text(const std::string& name);
  // Lets a test supply a table of its own.
  void ReplaceText(const std::string& name, std::string text) { texts_[name] = std::move(text); }

  bool HasPicture(const std::string& name) const { return pictures_.contains(name); }
  int CountPictures(const std::string& folder) const;
  std::filesystem::path PictureFile(const std::string& name) const { return folder_ / "pictures" / (name + ".svg"); }
  std::filesystem::path MusicFile(const std::string& name) const { return folder_ / "music" / (name + ".wav"); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> texts_;
  std::set<std::string> pictures_;
};

}  // namespace biluo

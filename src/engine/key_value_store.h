#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace biluo {

// Texts and integers by key, in one JSON file that is rewritten at every change. A file that cannot be read or
// understood, or a folder in its place, is set aside as "<name>.damaged" (or "<name>.damaged-2" and on, when that is
// taken), and the store starts empty.
class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file, bool ownerOnly = false);

  bool HasKey(const std::string& key) const { return values_.contains(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;

  // Each returns whether the change reached the disk; it holds for this run either way.
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int value) { return SetString(key, std::to_string(value)); }
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // The name in the same folder under which a damaged file was set aside; empty when the file was sound or absent.
  // What it held may still be found with FindMemberText.
  const std::string& SetAsideAs() const { return setAsideAs_; }
  std::filesystem::path file() const { return file_; }

 private:
  bool Write();

  std::filesystem::path file_;
  bool ownerOnly_;
  bool written_ = true;
  std::map<std::string, std::string> values_;
  std::string setAsideAs_;
};

// The members of a flat JSON object, as texts. Throws json::Error.
std::map<std::string, std::string> ParseKeyValues(std::string_view text);
// The flat JSON object that ParseKeyValues reads back.
std::string KeyValuesText(const std::map<std::string, std::string>& values);
// A member's text that can still be read in a damaged object: the first string value after the key's name.
std::optional<std::string> FindMemberText(std::string_view damaged, std::string_view key);

}  // namespace biluo

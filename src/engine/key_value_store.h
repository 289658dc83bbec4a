#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace biluo {

// Texts and integers by key, in one JSON file that is rewritten at every change. A file that cannot be understood
// is set aside as "<name>.damaged".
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

 private:
  bool Write();

  std::filesystem::path file_;
  bool ownerOnly_;
  bool written_ = true;
  std::map<std::string, std::string> values_;
};

// The members of a flat JSON object, as texts. Throws json::Error.
std::map<std::string, std::string> ParseKeyValues(std::string_view text);
// The flat JSON object that ParseKeyValues reads back.
std::string KeyValuesText(const std::map<std::string, std::string>& values);

}  // namespace biluo

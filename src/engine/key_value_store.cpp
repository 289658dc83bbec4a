/*
 * Keeps texts by key in a map and mirrors them to one JSON file. The constructor loads the file or
 * moves a bad one aside; from then on reads are answered from the map, and changes go through
 * Write, which rewrites the whole file. FindMemberText works apart from the store, on raw text
 * that need not parse.
 */
#include "engine/key_value_store.h"

#include "engine/errors.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/strings.h"

namespace biluo {

// A name that occurs twice keeps its last value. A null, list or object as a member makes AsString
// throw, so the caller gets the whole map or nothing.
std::map<std::string, std::string> ParseKeyValues(std::string_view text) {
  const json::Value object = json::Parse(text);
  if (object.type != json::Value::Type::Object) throw json::Error("expected a JSON object");
  std::map<std::string, std::string> values;
  for (const json::Value& member : object.children) values[member.key] = member.AsString();
  return values;
}

std::string KeyValuesText(const std::map<std::string, std::string>& values) {
  json::Writer out;
  out.Open('{');
  for (const auto& [key, value] : values) {
    out.Key(key);
    out.Write(std::string_view(value));
  }
  out.Close('}');
  return out.Take();
}

std::optional<std::string> FindMemberText(std::string_view damaged, std::string_view key) {
  // The key as the store writes it: {"key":""} less its brace and its empty value.
  const std::string object = KeyValuesText({{std::string(key), ""}});
  // For the key a, {"a":""} has 8 characters, and the 4 from index 1 are "a": with its colon.
  const std::string_view member = std::string_view(object).substr(1, object.size() - 4);
  const size_t found = damaged.find(member);
  if (found == damaged.npos) return std::nullopt;
  const size_t opening = found + member.size();
  if (opening >= damaged.size() || damaged[opening] != '"') return std::nullopt;
  for (size_t closing = opening + 1; closing < damaged.size(); ++closing) {
    if (damaged[closing] == '\\') {
      // The character after a backslash is skipped, so that \" does not end the value.
      ++closing;
    } else if (damaged[closing] == '"') {
      try {
        return json::Parse(damaged.substr(opening, closing - opening + 1)).AsString();
      } catch (const json::Error&) {
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

KeyValueStore::KeyValueStore(std::filesystem::path file, bool ownerOnly)
    : file_(std::move(file)), ownerOnly_(ownerOnly) {
  try {
    if (const auto text = ReadFile(file_)) values_ = ParseKeyValues(*text);
    return;
  } catch (const json::Error& error) {
    Log(Cat("setting ", file_.string(), " aside: ", error.what()));
  } catch (const FileError& error) {
    Log(Cat("setting ", file_.string(), " aside: ", error.what()));
  }
  std::error_code error;
  std::filesystem::path aside = file_.string() + ".damaged";
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++number) {
    aside = Cat(file_.string(), ".damaged-", number);
  }
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Log(Cat("cannot set ", file_.string(), " aside: ", error.message()));
  } else {
    setAsideAs_ = aside.filename().string();
  }
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  return ParseInt(GetString(key)).value_or(fallback);
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  // After a failed write even an equal value is written again. HasKey comes first because
  // values_[key] would add a missing key.
  if (written_ && HasKey(key) && values_[key] == value) return true;
  values_[key] = value;
  return Write();
}

bool KeyValueStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  return Write();
}

bool KeyValueStore::DeleteAll() {
  values_.clear();
  return Write();
}

bool KeyValueStore::Write() {
  try {
    // The whole map goes out, so one success also carries earlier changes whose own write failed.
    WriteFile(file_, KeyValuesText(values_), {.ownerOnly = ownerOnly_});
    written_ = true;
  } catch (const FileError& error) {
    Log(error.what());
    written_ = false;
  }
  return written_;
}

}  // namespace biluo

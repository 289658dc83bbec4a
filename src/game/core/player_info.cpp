#include "game/core/player_info.h"

#include <sys/stat.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/errors.h"
#include "engine/files.h"
#include "engine/journal.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/save_texts.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

constexpr char kSaveFile[] = "data2.xml";
constexpr char kPreviousFile[] = "data2.previous.xml";
constexpr char kLogFile[] = "data2.journal";

// The elements that hold the texts, in the order in which they are written.
struct TextElement {
  const char *tag, *attribute, *marker;
  std::string SaveTexts::*text;
  std::vector<PackedStretch> SaveStretches::*stretches;
};
constexpr TextElement kElements[] = {{"contents", "Equipment", "2", &SaveTexts::equipment, &SaveStretches::equipment},
                                     {"mission", "Player", "1", &SaveTexts::player, &SaveStretches::player},
                                     {"mission", "Bag", "3", &SaveTexts::bag, &SaveStretches::bag}};

std::string recoveryNotice;
std::string unreadableNotice;
// The bytes of a save file in the pieces that it is written from, its texts apart from the markup between them.
class SaveBytes {
 public:
  SaveBytes() = default;
  explicit SaveBytes(std::string whole) { parts_.push_back(std::move(whole)); }
  explicit SaveBytes(std::vector<std::string> parts) : parts_(std::move(parts)) {}

  std::vector<std::string_view> Pieces() const { return {parts_.begin(), parts_.end()}; }
  // The markup and the texts in turn, where the texts were written as they are: the texts' pieces lie in the file.
  bool Verbatim() const { return parts_.size() == 2 * std::size(kElements) + 1; }
  bool empty() const {
    return std::ranges::all_of(parts_, [](const std::string& part) { return part.empty(); });
  }
  bool operator==(std::string_view bytes) const {
    for (const std::string& part : parts_) {
      if (!bytes.starts_with(part)) return false;
      bytes.remove_prefix(part.size());
    }
    return bytes.empty();
  }

 private:
  std::vector<std::string> parts_;
};

SaveBytes lastGoodBytes;  // spares decoding the file again before each write
bool lastWriteFailed = false;

// The log of the saves since the file was last written whole here, while that file is in place.
struct Journal {
  std::unique_ptr<SnapshotLog> log;
  // Where each packed piece of the whole file begins in it, and of those written since in the log, by its number.
  std::unordered_map<uint64_t, uint64_t> pieces, logged;
  struct stat file {};        // the whole file as written: another one in its place shows in its number, size or time
  bool newestLogged = false;  // the newest save lies in the log, not in the file alone
};
Journal journal;

bool SameFile(const struct stat& left, const struct stat& right) {
  return left.st_dev == right.st_dev && left.st_ino == right.st_ino && left.st_size == right.st_size &&
         left.st_mtim.tv_sec == right.st_mtim.tv_sec && left.st_mtim.tv_nsec == right.st_mtim.tv_nsec;
}

// Whether the log was begun against the file that is in place.
bool Logging(const fs::path& path) {
  struct stat status {};
  return journal.log && journal.log->path() == path.parent_path() / kLogFile && ::stat(path.c_str(), &status) == 0 &&
         SameFile(status, journal.file);
}

// Whether the text is written as it is: no markup, no control characters, nothing beyond ASCII. Sixteen bytes at a
// time, as packed texts are long and never hold any of these.
bool Verbatim(std::string_view text) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  const auto all = [](unsigned char byte) { return Bytes{} + byte; };
  const Bytes space = all(' '), printable = all('~' - ' '), ampersand = all('&'), less = all('<'), greater = all('>');
  const auto plain = [&](const Bytes& bytes) {
    // Below the space or beyond the tilde, as unsigned bytes, wraps past the printable span.
    const auto markup = ((bytes - space) > printable) | (bytes == ampersand) | (bytes == less) | (bytes == greater);
    uint64_t halves[2];
    std::memcpy(halves, &markup, sizeof halves);
    return (halves[0] | halves[1]) == 0;
  };
  size_t at = 0;
  for (Bytes bytes; at + sizeof bytes <= text.size(); at += sizeof bytes) {
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    if (!plain(bytes)) return false;
  }
  Bytes tail = all('A');
  std::memcpy(&tail, text.data() + at, text.size() - at);
  return plain(tail);
}

// The save as pugixml writes it, without building its document for the packed texts, which need no escapes: the
// texts are then pieces of their own, not copied. Texts that the packer made are Base64, and need no look.
SaveBytes ToXml(SaveTexts texts, bool packed) {
  const auto verbatim = [&](const TextElement& layout) { return Verbatim(texts.*layout.text); };
  if (packed || std::ranges::all_of(kElements, verbatim)) {
    std::vector<std::string> parts;
    std::string markup = "<?xml version=\"1.0\"?>\n<PLAYER>\n  <messages id=\"1\">\n";
    for (const TextElement& layout : kElements) {
      markup.append("    <").append(layout.tag).append(" ").append(layout.attribute).append("=\"");
      markup.append(layout.marker).append("\">");
      parts.push_back(std::exchange(markup, {}));
      parts.push_back(std::move(texts.*layout.text));
      markup.append("</").append(layout.tag).append(">\n");
    }
    parts.push_back(markup.append("  </messages>\n</PLAYER>\n"));
    return SaveBytes(std::move(parts));
  }
  pugi::xml_document document;
  pugi::xml_node messages = document.append_child("PLAYER").append_child("messages");
  messages.append_attribute("id") = "1";
  for (const TextElement& layout : kElements) {
    pugi::xml_node element = messages.append_child(layout.tag);
    element.append_attribute(layout.attribute) = layout.marker;
    element.text() = (texts.*layout.text).c_str();
  }
  std::ostringstream out;
  document.save(out, "  ");
  return SaveBytes(std::move(out).str());
}

bool Marked(pugi::xml_node element, const char* attribute, std::string_view marker) {
  return element.attribute(attribute).value() == marker;
}

// Nothing for a document that is malformed or has no place for the player.
std::optional<SaveTexts> FromXml(const std::string& bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size())) return std::nullopt;
  SaveTexts texts;
  bool hasPlayer = false;
  for (const pugi::xml_node messages : document.child("PLAYER").children()) {
    if (!Marked(messages, "id", "1")) continue;
    for (const pugi::xml_node element : messages.children()) {
      for (const TextElement& layout : kElements) {
        if (!Marked(element, layout.attribute, layout.marker)) continue;
        texts.*layout.text = element.text().get();
        hasPlayer |= layout.text == &SaveTexts::player;
        break;
      }
    }
  }
  return hasPlayer ? std::optional(texts) : std::nullopt;
}

struct SaveFile {
  // A file that cannot be read says nothing of its texts: it is neither damaged nor replaced.
  enum class State { Missing, Unreadable, Damaged, Good };

  State state = State::Missing;
  SaveTexts texts;
  std::optional<SavedGame> game;  // when it was decoded to be examined
  fs::path unreadable;            // the file or the log that cannot be read
};

SaveFile Decode(std::string bytes) {
  auto texts = FromXml(bytes);
  if (!texts) return {.state = SaveFile::State::Damaged};
  std::optional<SavedGame> game;
  if (lastGoodBytes != bytes && !(game = DecodeSave(*texts))) return {.state = SaveFile::State::Damaged};
  lastGoodBytes = SaveBytes(std::move(bytes));
  return {.state = SaveFile::State::Good, .texts = std::move(*texts), .game = std::move(game)};
}

// The records that the log holds of the file, the oldest first.
std::vector<SnapshotLog::Record> Logged(const fs::path& path, std::string_view file) {
  return SnapshotLog::Records(path.parent_path() / kLogFile, file);
}

// The newest good save that the file and the log give: a record that does not decode gives way to the one before,
// and the last to the file alone. A log that cannot be read may hold the newest save, as a file that cannot be read
// may be the newest.
SaveFile Examine(const fs::path& path, bool* logged = nullptr) {
  std::optional<std::string> bytes;
  std::vector<SnapshotLog::Record> records;
  fs::path reading = path;
  try {
    bytes = ReadFile(path);
    if (!bytes) return {};
    reading = path.parent_path() / kLogFile;
    records = Logged(path, *bytes);
  } catch (const FileError& error) {
    Log(error.what());
    return {.state = SaveFile::State::Unreadable, .unreadable = reading};
  }
  for (size_t newest = records.size(); newest > 0; --newest) {
    std::optional<std::string> rebuilt = SnapshotLog::Rebuild(*bytes, std::span(records).first(newest));
    if (!rebuilt) continue;
    if (SaveFile file = Decode(std::move(*rebuilt)); file.state == SaveFile::State::Good) {
      if (logged) *logged = true;
      return file;
    }
  }
  if (logged) *logged = false;
  return Decode(std::move(*bytes));
}

// Whether the file in place is damaged. The bytes last read or written here are known to be good, and are not decoded
// again. One that cannot be read is not known to be damaged; the write replaces it and keeps it as the previous one.
bool Damaged(const fs::path& path) try {
  if (!lastGoodBytes.empty()) {
    const std::optional<bool> same = FileHolds(path, lastGoodBytes.Pieces());
    if (!same || *same) return false;
  }
  const auto bytes = ReadFile(path);
  if (!bytes) return false;
  const auto texts = FromXml(*bytes);
  return !texts || !DecodeSave(*texts);
} catch (const FileError& error) {
  Log(error.what());
  return false;
}

std::string CannotReadNotice(const fs::path& path) {
  return Cat("存档文件无法读取：", path.string(), "\n文件保留在原处，没有改动\n请检查它的权限后重新进入游戏");
}

// Moves a file to the first free name of its kind, which it returns; nothing when it cannot be moved.
std::optional<std::string> SetAside(const fs::path& path) {
  std::error_code error;
  fs::path aside;
  for (int number = 1; aside.empty() || fs::exists(aside, error); ++number) {
    aside = fs::path(path).replace_extension(Cat("damaged-", number, ".xml"));
  }
  fs::rename(path, aside, error);
  if (!error) return aside.filename().string();
  Log(Cat("cannot set ", path.string(), " aside: ", error.message()));
  return std::nullopt;
}

// For a save that is missing or damaged: the previous good one, or blank texts for a new game.
SaveTexts Recover(const fs::path& path, SaveFile::State state) {
  const fs::path previousPath = path.parent_path() / kPreviousFile;
  const SaveFile previous = Examine(previousPath);
  if (state == SaveFile::State::Missing && previous.state == SaveFile::State::Missing) return {};
  // Which of the two is the newer good save cannot be told, so neither is touched.
  if (previous.state == SaveFile::State::Unreadable) {
    unreadableNotice = CannotReadNotice(previous.unreadable);
    return {};
  }

  recoveryNotice = state == SaveFile::State::Missing
                       ? "找不到存档文件\n"
                       : Cat("存档已损坏，无法读取\n原文件保留为 ", SetAside(path).value_or(kSaveFile), "\n");
  if (previous.state == SaveFile::State::Damaged) SetAside(previousPath);
  recoveryNotice += Trim(previous.texts.player).empty() ? "没有可用的备份，将创建新角色\n如有云存档，可在设置中读取"
                                                        : "已为你载入上一份完好的存档";
  return previous.texts;
}

// Early versions kept the texts among the preferences. They are discarded, not converted.
void DiscardLegacyTexts() {
  if (Length(KeyValues().GetString("PlayerInformation")) < 4) return;
  for (const char* key : {"PlayerInformation", "equipmentList", "itemList"}) KeyValues().SetString(key, "99");
}

}  // namespace

fs::path PlayerInfo::GetFilepath(const std::string& filename) {
  return filepath = CurrentSettings().dataFolder / filename;
}

void PlayerInfo::ReadGame() {
  GetFilepath(kSaveFile);
  DiscardLegacyTexts();
  recoveryNotice.clear();
  unreadableNotice.clear();
  lastGoodBytes = {};
  journal.newestLogged = false;
  SaveFile file = Examine(filepath, &journal.newestLogged);
  if (file.state == SaveFile::State::Unreadable) unreadableNotice = CannotReadNotice(file.unreadable);
  SaveTexts texts = file.state == SaveFile::State::Good || file.state == SaveFile::State::Unreadable
                        ? file.texts
                        : Recover(filepath, file.state);
  if (file.game) KeepDecodedSave(file.texts, std::move(*file.game));
  player = std::move(texts.player);
  equipment = std::move(texts.equipment);
  bag = std::move(texts.bag);
}

SaveTexts PlayerInfo::Peek() {
  const fs::path path = CurrentSettings().dataFolder / kSaveFile;
  for (const fs::path& candidate : {path, path.parent_path() / kPreviousFile}) {
    if (SaveFile file = Examine(candidate); file.state == SaveFile::State::Good) return std::move(file.texts);
  }
  return {};
}

void PlayerInfo::Adopt(SaveTexts texts) {
  unreadableNotice.clear();
  player = std::move(texts.player);
  equipment = std::move(texts.equipment);
  bag = std::move(texts.bag);
}

void PlayerInfo::FallBackToFile() {
  ReadGame();
  recoveryNotice = Cat("云存档已损坏，无法读取\n", recoveryNotice.empty() ? "继续使用本机存档" : recoveryNotice);
}

bool PlayerInfo::SaveGame(const std::string& playerText, const std::string& equipmentText, const std::string& bagText) {
  return SaveGame({.player = playerText, .equipment = equipmentText, .bag = bagText});
}

namespace {

// Writes the save whole, keeping the file it replaces as the previous one, and begins the log again against it.
void WriteWhole(const fs::path& path, const SaveBytes& bytes, const SaveStretches* stretches) {
  const std::vector<std::string_view> parts = bytes.Pieces();
  // Owner-only: the save is the player's alone. A write that fails leaves the file and its log as they were.
  WriteFile(path, parts, {.ownerOnly = true, .keepPreviousAs = path.parent_path() / kPreviousFile});
  journal.pieces.clear();
  journal.logged.clear();
  journal.newestLogged = false;
  const fs::path logPath = path.parent_path() / kLogFile;
  if (!journal.log || journal.log->path() != logPath) journal.log = std::make_unique<SnapshotLog>(logPath, true);
  try {
    journal.log->Begin(parts);
    if (::stat(path.c_str(), &journal.file) != 0) throw FileError(Cat("cannot read ", path.string()));
  } catch (const FileError& error) {
    // The save is written; the next ones are written whole too.
    Log(error.what());
    journal.log.reset();
    return;
  }
  if (!stretches || !bytes.Verbatim()) return;
  uint64_t at = 0;
  for (size_t part = 0; part < parts.size(); at += parts[part++].size()) {
    if (part % 2 == 0) continue;
    for (const PackedStretch& stretch : (*stretches).*kElements[part / 2].stretches) {
      journal.pieces.try_emplace(stretch.number, at + stretch.at);
    }
  }
}

// The save as the stretches that it copies from the whole file and from the records since, and the bytes of its own,
// found from the packer's pieces without reading the texts; and where the pieces of its own lie among those stretches,
// for the next records to copy. Nothing where the stretches do not fit the texts.
struct Changes {
  std::vector<Stretch> file;
  struct OwnPiece {
    uint64_t number;
    size_t stretch, at;
  };
  std::vector<OwnPiece> own;
};
std::optional<Changes> ChangesOf(const SaveBytes& bytes, const SaveStretches& stretches) {
  Changes changes;
  std::vector<Stretch>& file = changes.file;
  const auto own = [&file](std::string_view part) {
    if (part.empty()) return;
    if (!file.empty() && file.back().bytes && file.back().bytes + file.back().size == part.data()) {
      file.back().size += part.size();
    } else {
      file.push_back(Stretch::Own(part));
    }
  };
  const auto copied = [&file](uint64_t from, uint64_t size, bool logged) {
    if (!file.empty() && !file.back().bytes && file.back().logged == logged &&
        file.back().from + file.back().size == from) {
      file.back().size += size;
    } else {
      file.push_back(logged ? Stretch::Logged(from, size) : Stretch::Copied(from, size));
    }
  };
  const std::vector<std::string_view> parts = bytes.Pieces();
  for (size_t part = 0; part < parts.size(); ++part) {
    const std::string_view text = parts[part];
    if (part % 2 == 0) {
      own(text);
      continue;
    }
    size_t done = 0;
    for (const PackedStretch& stretch : stretches.*kElements[part / 2].stretches) {
      if (stretch.at < done || stretch.at > text.size() || stretch.size > text.size() - stretch.at) return std::nullopt;
      own(text.substr(done, stretch.at - done));
      if (const auto found = journal.pieces.find(stretch.number); found != journal.pieces.end()) {
        copied(found->second, stretch.size, false);
      } else if (const auto logged = journal.logged.find(stretch.number); logged != journal.logged.end()) {
        copied(logged->second, stretch.size, true);
      } else {
        const std::string_view piece = text.substr(stretch.at, stretch.size);
        own(piece);
        changes.own.push_back({stretch.number, file.size() - 1, static_cast<size_t>(piece.data() - file.back().bytes)});
      }
      done = stretch.at + stretch.size;
    }
    own(text.substr(done));
  }
  return changes;
}

}  // namespace

bool PlayerInfo::SaveGame(SaveTexts texts, const SaveStretches* stretches) {
  GetFilepath(kSaveFile);
  lastWriteFailed = true;
  // The file that the log was begun against is known to be good. Another may not have been read (a cloud copy was
  // adopted), or may have been damaged since.
  const bool logging = Logging(filepath);
  if (!logging && Damaged(filepath) && !SetAside(filepath)) return false;
  try {
    SaveBytes bytes = ToXml(std::move(texts), stretches != nullptr);
    std::optional<Changes> changes;
    if (logging && stretches && bytes.Verbatim()) changes = ChangesOf(bytes, *stretches);
    std::vector<uint64_t> ownAt;
    bool appended = false;
    try {
      appended = changes && journal.log->Append(changes->file, &ownAt);
    } catch (const FileError& error) {
      // A log that cannot be written leaves the save to a whole write, and is begun again with it.
      Log(error.what());
      journal.log.reset();
    }
    if (appended) {
      journal.newestLogged = true;
      for (const Changes::OwnPiece& piece : changes->own)
        journal.logged[piece.number] = ownAt[piece.stretch] + piece.at;
    } else {
      WriteWhole(filepath, bytes, stretches);
    }
    lastGoodBytes = std::move(bytes);
  } catch (const FileError& error) {
    Log(error.what());
    return false;
  }
  lastWriteFailed = false;
  return true;
}

void PlayerInfo::Settle() {
  if (!journal.newestLogged || lastGoodBytes.empty() || filepath.empty()) return;
  try {
    WriteWhole(filepath, lastGoodBytes, nullptr);
  } catch (const FileError& error) {
    Log(error.what());
  }
}

std::optional<std::string> PlayerInfo::NewestBytes() {
  const fs::path path = CurrentSettings().dataFolder / kSaveFile;
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) return bytes;
  const std::vector<SnapshotLog::Record> logged = Logged(path, *bytes);
  if (logged.empty()) return bytes;
  return SnapshotLog::Rebuild(*bytes, logged);
}

bool PlayerInfo::Delete() {
  player = equipment = bag = " ";
  KeyValues().SetInt("SERVER", 0);
  return SaveGame(player, equipment, bag);
}

bool PlayerInfo::TakeWriteFailure() { return std::exchange(lastWriteFailed, false); }

std::string PlayerInfo::TakeRecoveryNotice() { return std::exchange(recoveryNotice, {}); }

const std::string& PlayerInfo::UnreadableNotice() { return unreadableNotice; }

}  // namespace biluo

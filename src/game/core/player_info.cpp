#include "game/core/player_info.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/errors.h"
#include "engine/files.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/save_texts.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

constexpr char kSaveFile[] = "data2.xml";
constexpr char kPreviousFile[] = "data2.previous.xml";

// The elements that hold the texts, in the order in which they are written.
struct TextElement {
  const char *tag, *attribute, *marker;
  std::string SaveTexts::*text;
};
constexpr TextElement kElements[] = {{"contents", "Equipment", "2", &SaveTexts::equipment},
                                     {"mission", "Player", "1", &SaveTexts::player},
                                     {"mission", "Bag", "3", &SaveTexts::bag}};

std::string recoveryNotice;
std::string unreadableNotice;
// The bytes of a save file in the pieces that it is written from, its texts apart from the markup between them.
class SaveBytes {
 public:
  SaveBytes() = default;
  explicit SaveBytes(std::string whole) { parts_.push_back(std::move(whole)); }
  explicit SaveBytes(std::vector<std::string> parts) : parts_(std::move(parts)) {}

  std::vector<std::string_view> Pieces() const { return {parts_.begin(), parts_.end()}; }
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
// texts are then pieces of their own, not copied.
SaveBytes ToXml(SaveTexts texts) {
  const auto verbatim = [&](const TextElement& layout) { return Verbatim(texts.*layout.text); };
  if (std::ranges::all_of(kElements, verbatim)) {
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
};

SaveFile Examine(const fs::path& path) try {
  auto bytes = ReadFile(path);
  if (!bytes) return {};
  auto texts = FromXml(*bytes);
  if (!texts) return {.state = SaveFile::State::Damaged};
  std::optional<SavedGame> game;
  if (lastGoodBytes != *bytes && !(game = DecodeSave(*texts))) return {.state = SaveFile::State::Damaged};
  lastGoodBytes = SaveBytes(std::move(*bytes));
  return {.state = SaveFile::State::Good, .texts = std::move(*texts), .game = std::move(game)};
} catch (const FileError& error) {
  Log(error.what());
  return {.state = SaveFile::State::Unreadable};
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
    unreadableNotice = CannotReadNotice(previousPath);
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
  SaveFile file = Examine(filepath);
  if (file.state == SaveFile::State::Unreadable) unreadableNotice = CannotReadNotice(filepath);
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

bool PlayerInfo::SaveGame(SaveTexts texts) {
  GetFilepath(kSaveFile);
  lastWriteFailed = true;
  // The file may not have been read (a cloud copy was adopted), or may have been damaged since.
  if (Damaged(filepath) && !SetAside(filepath)) return false;
  try {
    SaveBytes bytes = ToXml(std::move(texts));
    // Owner-only: the save is the player's alone.
    WriteFile(filepath, bytes.Pieces(), {.ownerOnly = true, .keepPreviousAs = filepath.parent_path() / kPreviousFile});
    lastGoodBytes = std::move(bytes);
  } catch (const FileError& error) {
    Log(error.what());
    return false;
  }
  lastWriteFailed = false;
  return true;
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

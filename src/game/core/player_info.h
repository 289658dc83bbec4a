// The local save: three packed texts in "data2.xml", with the previous good file beside it, and a log of the saves
// since that file was written whole, each as its changes against it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace biluo {

struct SaveTexts {
  std::string player, equipment, bag;

  bool operator==(const SaveTexts&) const = default;
};

// Where the pieces of a packed text lie in it, each with a number that stands for its bytes: two texts hold the same
// bytes where they hold pieces of the same number. What the packer reports of the texts that it made last.
struct PackedStretch {
  uint64_t number = 0;
  size_t at = 0, size = 0;
};
struct SaveStretches {
  std::vector<PackedStretch> player, equipment, bag;
};

class PlayerInfo {
 public:
  // What the main scene loads: the texts read at login, or those of an adopted cloud copy. Saving leaves them alone.
  static inline std::string player, equipment, bag;
  static inline std::filesystem::path filepath;

  // The file of that name in the data folder, which becomes `filepath`.
  static std::filesystem::path GetFilepath(const std::string& filename);

  // Fills the three texts. A save that cannot be decoded is set aside, and the previous good one is taken instead.
  // One that cannot be read at all is left where it is, the texts stay blank, and UnreadableNotice says so.
  static void ReadGame();
  // The texts that ReadGame would find, read without setting anything aside or telling the player; blank when there
  // is no good save.
  static SaveTexts Peek();
  // Takes the texts of a cloud copy in place of the file's.
  static void Adopt(SaveTexts texts);
  // The same as ReadGame, in place of an adopted cloud copy that cannot be decoded.
  static void FallBackToFile();
  // False when the file was not written; it then holds what it held before.
  [[nodiscard]] static bool SaveGame(const std::string& player, const std::string& equipment, const std::string& bag);
  // Texts given with their stretches are the packer's, as LastEncodedStretches gives them: the save then writes only
  // what changed since the file was last written whole.
  [[nodiscard]] static bool SaveGame(SaveTexts texts, const SaveStretches* stretches = nullptr);
  // Writes the newest save whole into the file, when it lies in the log: for a game that ends, so that a resting
  // game leaves one whole file.
  static void Settle();
  // The bytes of the newest save in the data folder, as ReadGame would take them: the file, or what the newest whole
  // record of the log makes of it. Nothing where there is no file.
  static std::optional<std::string> NewestBytes();
  // Blanks the save, so that the next start is a new game.
  [[nodiscard]] static bool Delete();

  // Whether the last write failed. Told once.
  static bool TakeWriteFailure();
  // What the player must be told about a save that was set aside; empty when there is nothing. Told once.
  static std::string TakeRecoveryNotice();
  // Why the game must not start from what the last ReadGame found: a save that is there but cannot be read, which a
  // new game would replace. Empty when there is nothing.
  static const std::string& UnreadableNotice();
};

}  // namespace biluo

// The local save: three packed texts in "data2.xml", with the previous good file beside it.
#pragma once

#include <filesystem>
#include <string>

namespace biluo {

struct SaveTexts {
  std::string player, equipment, bag;

  bool operator==(const SaveTexts&) const = default;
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
  [[nodiscard]] static bool SaveGame(SaveTexts texts);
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

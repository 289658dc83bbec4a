// The player's identity: nickname, avatar and head frame.
#pragma once

#include <string>
#include <string_view>

namespace biluo {

struct Item;
struct BasePlayer;

inline constexpr int kFirstMaleAvatar = 100, kFirstFemaleAvatar = 200;
std::string AvatarPicture(int id);

class Increment {
 public:
  // The list of names to suggest, divided by '^'.
  static std::string NewMethod();
  // A random suggestion from it.
  static std::string GetName();
  // Whether that list holds the text anywhere.
  static bool ContainDefaultName(std::string_view name);
  // False, with a tip, for a nickname of the wrong length or with a banned word.
  static bool AcceptNickname(std::string_view name);

  // Shows the avatar that `item` carries in `smalltype`, or without one the default of the owner's sex. With
  // `changeIcon` it becomes the player's own; otherwise it goes into the image at `path`. The owner is by default the
  // current player.
  static void ChangeIcon(const Item* item, bool changeIcon, std::string_view path = "",
                         const BasePlayer* owner = nullptr);
  // Shows the current player's head frame.
  static void ChangeIconSide();

  // Opens the rename dialog.
  static void ChangenickName();
  static void ChangeSex();
};

}  // namespace biluo

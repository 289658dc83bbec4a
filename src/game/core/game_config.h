// Which variant of the game is running, and through which channel it was handed out.
#pragma once

#include <string>

#include "engine/services.h"

namespace biluo {

struct GameConfig {
  // 1 prompts for updates from level 60; 2 grants the update gift; 3 runs on Android without the host layer.
  static inline int storeVariant = 2;

  static bool isAndroid() { return CurrentSettings().edition() == Edition::Android; }
  static bool isIos() { return CurrentSettings().edition() == Edition::Ios; }
  static bool isTestBuild() { return CurrentSettings().testBuild(); }
  static bool isDeveloper() { return CurrentSettings().developer; }
  // Where a hint about a lost or replaced phone means something.
  static bool isPhone() { return isAndroid() || isIos(); }
  static bool isDesktopPlayer() { return !isAndroid() && !isIos() && !CurrentSettings().developer; }
  static bool androidHaveSdk() { return isAndroid() && storeVariant != 3; }
};

// The distribution channel.
struct OtherPlat {
  std::string plat = "Dov";      // its name
  std::string prefix = "TELK_";  // for nicknames; unused
  bool addGroup = true;          // it has a players' group
  bool addContackGM = true;      // it shows the contact, group and update buttons
  std::string gmQQ;              // the operator's contact number
  std::string ggroup;            // the group's number
  std::string url;               // the link that joins the group
  std::string up;                // the link to the update, from the notice

  // The active entry of a channel table. Throws when the table is malformed.
  static OtherPlat FromTable(const std::string& table);
};

}  // namespace biluo

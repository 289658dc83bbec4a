// The doors of the features that read the shared documents, as a player reaches them.
#pragma once

#include <string>

#include "../guild/shared_guild.h"
#include "drive/headless_game.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/city/out_city.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"

namespace biluo {

inline constexpr char kCityBoss[] = "Fight/CityPanel/WorldBoss";
inline constexpr char kDusk[] = "Role/Activity/Node/Panle_15";

// Closes what is in the way, presses, and lets the request be answered.
inline void PressAndWait(HeadlessGame& game, const std::string& path, double seconds = 1) {
  game.Dismiss();
  game.Press(path);
  game.Wait(seconds);
}

inline void OpenGuild(HeadlessGame& game) {
  PressAndWait(game, "DownFunction/Role");
  PressAndWait(game, "UpFunction/FunctionBar_Role/Button (5)");
}

inline void Donate(HeadlessGame& game) {
  GuildWindow().atd = 0;
  PressAndWait(game, Cat(kList, "Builds"));
  PressAndWait(game, "Role/Gang/Build/Buildings/Gold");
  PressAndWait(game, "Role/Gang/Build/Donate");
  PressAndWait(game, "Role/Gang/Build/DonatePanel/3");
  game.Press("@tip/Return");
  game.Wait(2);
}

inline void OpenDusk(HeadlessGame& game) {
  PressAndWait(game, "DownFunction/Role");
  PressAndWait(game, "UpFunction/FunctionBar_Role/Button (7)");
  game.Dismiss();
  Activitys::instance->SelectOther(false);
  Activitys::instance->Copy_15();
  game.Wait(0.1);
}

inline void OpenCityDoor(HeadlessGame& game, const std::string& door) {
  PressAndWait(game, "DownFunction/Fight");
  OutCity::instance->EnterOutCity();
  PressAndWait(game, "Fight/OutCity/" + door);
}

// Its door is not in the city's layout.
inline void OpenCityBoss(HeadlessGame& game) {
  PressAndWait(game, "DownFunction/Fight");
  OutCity::instance->EnterOutCity();
  OutCity::instance->OpenCity("WorldBoss");
  game.Wait(1);
}

inline bool LogShows(HeadlessGame& game, const std::string& text) {
  return game.WaitUntil([&] { return Contains(game.TextAt("NewLog/FightLog/Viewport/Content"), text); }, 30);
}

}  // namespace biluo

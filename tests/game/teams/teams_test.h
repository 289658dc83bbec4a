#pragma once

#include <functional>
#include <map>

#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/headless_game.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/city/out_city.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {

// One backend on a loopback port and the players who take turns on it: one engine runs at a time, so each turn starts
// that player's game and stops it again. A player keeps its folder, and so its account and save, from turn to turn.
// The backend is the program biluo-server itself, on a test clock that stands still until the test moves it.
class TeamServer {
 public:
  TeamServer()
      : program_(folder_.path() / "server", DateTime(2026, 3, 4, 10)),  // a Wednesday
        backend_(folder_.path() / "server"),
        url_(program_.url()) {}

  // China time.
  void SetClock(DateTime time) { program_.SetClock(time); }
  Operator Operate() const { return backend_.Operate(); }

  // Plays one turn of the player of that name: a late-game character, old enough for every shared document.
  void Turn(const std::string& name, const std::function<void(HeadlessGame&)>& play) {
    const bool known = folders_.contains(name);
    if (!known) folders_[name] = folder_.path() / Cat("player", folders_.size());
    // Each player's own dice, as on devices of their own.
    const uint64_t seed = std::distance(folders_.begin(), folders_.find(name)) + 1;
    HeadlessGame game(
        {.dataFolder = folders_[name], .server = url_, .seed = seed, .settings = backend_.ClientSettings()});
    known ? game.Start() : game.NewGame(name);
    game.Dismiss();
    Player& player = CurrentPlayer();
    player.level = 420;
    player.log.signCount = 30;
    if (!known) {
      player.log.signlist.clear();
      for (int day = 1; day <= 20; ++day)
        player.log.signlist.push_back(Cat("2026-02-", day < 10 ? "0" : "", day, " 08:00"));
    }
    // The guild's document, which the team boss asks for, loads with the guild window.
    GuildWindow().IsJoin();
    EXPECT_TRUE(game.WaitUntil([] { return GuildWindow().gang.has_value(); }, 10)) << name;
    game.Dismiss();
    play(game);
    SaveGame();
    game.Stop();
  }

 private:
  TemporaryFolder folder_;
  ServerProcess program_;
  Backend backend_;
  std::string url_;
  std::map<std::string, std::filesystem::path> folders_;
};

inline std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }

// The team boss's door says over its panel that it is not open yet, and the player closes that tip.
inline void OpenCityDoor(HeadlessGame& game, const std::string& door) {
  OutCity::instance->EnterOutCity();
  game.Press("Fight/OutCity/" + door);
  game.Wait(1);
  if (door == "Boss") game.Press("@tip/Return");
}

}  // namespace biluo

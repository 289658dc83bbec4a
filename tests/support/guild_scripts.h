// What a game does in its guild and beside it, as scripts of biluo-drive: join the guild, open its buildings, give to
// it, open the team boss.
#pragma once

#include <string>

#include "engine/strings.h"

namespace biluo {

inline constexpr char kCrowdGiven[] = "捐献成功，失去金币 30.0兆";

// A character old and rich enough for the guild joins it, and says who it is.
inline constexpr char kJoinScript[] = R"play(newgame 星客
set level 130
set gold 1e15
set log.signlist '["2020-01-01 00:00"]'
press DownFunction/Role
press "UpFunction/FunctionBar_Role/Button (5)"
wait 1
dismiss
press Role/Gang/Content/GangList/Join
wait 1
tip
dismiss
get id
)play";

inline constexpr char kOpenBuildings[] = R"play(start
dismiss
press DownFunction/Role
press "UpFunction/FunctionBar_Role/Button (5)"
wait 1
dismiss
press Role/Gang/Content/GangList/Builds
)play";

// The outer city's team boss, for a character strong and old enough: signed in on twenty days, its role three weeks
// old on the server's clock. The room list is read as the panel opens.
inline constexpr char kOpenTeamBoss[] = R"play(start
dismiss
set level 420
set log.signlist '["2026-02-01","2026-02-02","2026-02-03","2026-02-04","2026-02-05","2026-02-06","2026-02-07","2026-02-08","2026-02-09","2026-02-10","2026-02-11","2026-02-12","2026-02-13","2026-02-14","2026-02-15","2026-02-16","2026-02-17","2026-02-18","2026-02-19","2026-02-20"]'
press DownFunction/Role
press "UpFunction/FunctionBar_Role/Button (5)"
wait 1
dismiss
press DownFunction/Fight
press "UpFunction/FunctionBar_Fight/Button (6)"
dismiss
set sky 1001
set ce 2e12
set attack 1e9
set critTime 1000
set finalHit 1
set maxHp 1e20
press Fight/OutField/Enter
press Fight/OutCity/Boss
wait 1
dismiss
)play";

// The smallest gift, 30兆: the real time before it is confirmed, then the tip and the real time every half second of
// the game's, long enough for every try that a crowded document asks.
inline std::string GiftScript() {
  std::string script = Cat(kOpenBuildings, R"play(press Role/Gang/Build/Buildings/Gold
set log.donate false
press Role/Gang/Build/Donate
press Role/Gang/Build/DonatePanel/3
elapsed
press @tip/Return
)play");
  for (int look = 0; look < 60; ++look) script += "wait 0.5\ntip\nelapsed\n";
  return script;
}

}  // namespace biluo

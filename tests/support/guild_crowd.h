// A guild that many games write at once, each game a biluo-drive process against a real durable biluo-server: the
// server and its guild, the games' arrival, and the scripts of what they do there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/guild/guild_document.h"
#include "support/drive_crowd.h"
#include "support/guild_scripts.h"

namespace biluo {

inline constexpr char kCrowdGuildAccount[] = "GangAccount2";
inline constexpr double kCrowdTreasury = 1e16;  // every upgrade's cost, and exact in sums of gifts

class GuildCrowd {
 public:
  inline static const DateTime kArrival{2026, 3, 3, 0};
  inline static const DateTime kActing{2026, 3, 4, 10};

  GuildCrowd() : server_(world_.path() / "server", kArrival) {
    // A guild whose treasury takes every gift, and whose level lets every building rise.
    Operate().ReplaceDocument(kCrowdGuildAccount, 1,
                              R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":1e16,)"
                              R"("gangBuild":{"Level":200,"Gold":20}})");
    crowd_.emplace(world_.path() / "games", server_, Backend(world_.path() / "server").ClientSettings());
  }

  Operator Operate() const { return Backend(world_.path() / "server").Operate(); }
  Gang Stored() const { return Getgangdata(Operate().ShowDocument(kCrowdGuildAccount, 1)).value(); }
  DriveCrowd& crowd() { return *crowd_; }
  void SetClock(DateTime time) const { server_.SetClock(time); }

  // Every game joins, and the clock moves to the next morning; the runs, and the characters' ids in the games' order.
  std::vector<DriveRun> Arrive(int games, std::vector<std::string>& ids) {
    std::vector<DriveRun> runs = crowd_->Arrive(games, kJoinScript, kArrival);
    for (const DriveRun& run : runs) {
      const auto lines = Split(Trim(run.printed), "\n");
      ids.push_back(lines.empty() ? "" : Replace(lines.back(), "\"", ""));
    }
    server_.SetClock(kActing);
    return runs;
  }

 private:
  const TemporaryFolder world_;
  ServerProcess server_;
  std::optional<DriveCrowd> crowd_;
};

}  // namespace biluo

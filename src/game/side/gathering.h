// Gathering: the character works at a site for half an hour to a day, and the loot is settled at the end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/records/stage.h"

namespace biluo {

struct BasePlayer;

struct GatheringSite {
  std::string_view name;      // the job's id, also found in its button's label
  std::string_view question;  // how long the player means to stay
};
inline constexpr std::array<GatheringSite, 3> kGatheringSites = {{
    {"云罗山脉", "你要挖矿多久呢(小时)"},
    {"玄灵峡谷", "你要采集多久呢(小时)"},
    {"月牙湖", "你要钓鱼多久呢(小时)"},
}};

// The first job whose site's name occurs in the label, or null.
LogCopy* FindGatheringJob(BasePlayer& player, std::string_view label);
DateTime GatheringStart(const LogCopy& job);
DateTime GatheringEnd(const LogCopy& job);

// Starts a job at the site for the typed number of hours, or says why not. Leaves saving to the caller.
bool StartGathering(BasePlayer& player, std::string_view site, std::string_view typedHours, DateTime now);

// One name of the loot table for each roll.
std::vector<std::string> RollGatheringLoot(int rolls);

enum class GatheringSettlement {
  kNone,         // the job stays, as the bag refuses its loot, or was no longer there (the tools tab clears the jobs)
  kEmptyHanded,  // under ten minutes of work: the job is gone, nothing is paid and nothing saved
  kPaid,         // the job is gone, its loot is in the bag, and the game is saved
};
// Removes the job and pays for the time worked, or keeps the job when the bag refuses the loot.
GatheringSettlement SettleGathering(BasePlayer& player, const LogCopy& job, TimeSpan worked);

}  // namespace biluo

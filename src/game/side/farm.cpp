/*
 * Times the opening of farm plots and words the state of a crop. StartWait sets the end of a wait
 * from the plots already open, and CompleteWait later turns that wait into one more plot;
 * `getnextland` is the flag between them.
 */
#include "game/side/farm.h"

#include "engine/strings.h"

namespace biluo {
namespace {

// With 4 plots open the wait is 9 * 4 - 24 = 12 hours, with 24 it is 192.
constexpr int kHoursPerPlot = 9, kHoursLess = 24;
constexpr int kFirstWaitedPlot = 4;
// The wait named for a count outside the table, the first three plots' included.
constexpr int kEndlessWait = 10086;

// Farm levels by the open plots: up to `lastPlot`, the level.
struct FarmLevel {
  int lastPlot, level;
};
constexpr FarmLevel kFarmLevels[] = {{6, 2}, {9, 3}, {12, 4}, {15, 5}, {17, 6}, {19, 7}, {21, 8}, {23, 9}, {25, 10}};

}  // namespace

int GetNextLand(int landCount) {
  if (landCount < kFirstWaitedPlot || landCount > FarmState::kPlots) return kEndlessWait;
  return kHoursPerPlot * landCount - kHoursLess;
}

// Takes the first row that reaches the count, so the rows must ascend: 16 plots fall under 17 and
// give level 6.
int GetFarmLV(int landCount) {
  if (landCount < kFirstWaitedPlot) return 1;
  for (const FarmLevel& step : kFarmLevels) {
    if (landCount <= step.lastPlot) return step.level;
  }
  return 1;
}

bool CompleteWait(FarmState& farm, DateTime now) {
  if (!farm.getnextland || farm.LandCount >= FarmState::kPlots) return false;
  // The end itself is still too early; the clock must have passed it.
  if (!(now > DateTime::FromEpoch(farm.nextWaitET))) return false;
  farm.ews.push_back(DateTime::FromEpoch(farm.nextWaitET).EpochSeconds());
  farm.getnextland = false;
  ++farm.LandCount;
  return true;
}

void StartWait(FarmState& farm, DateTime now) {
  farm.nextWaitST = now.EpochSeconds();
  farm.nextWaitET = (now + TimeSpan::Hours(GetNextLand(farm.LandCount))).EpochSeconds();
  farm.nws.push_back(farm.nextWaitST);
  farm.getnextland = true;
}

std::string CropState(const Plant& crop, DateTime now) {
  const DateTime ripe = DateTime::FromEpoch(crop.endTime);
  if (now > ripe) return "收获";
  const int64_t left = (ripe - now).seconds;
  // With 90,061 seconds left it reads "1:1:1": the day is dropped and nothing is padded.
  return Cat(left / 3600 % 24, ":", left / 60 % 60, ":", left % 60);
}

}  // namespace biluo

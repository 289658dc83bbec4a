// The farm of the cave: 25 plots, of which three are open and each further one opens after a wait that grows with
// the plots already open. Crops are not settled yet: nothing is sown, and the farm lasts only for the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/date_time.h"

namespace biluo {

struct Plant {
  int id = 0;                          // the crop, whose picture is named by it; 0 for an empty plot
  int64_t startTime = 0, endTime = 0;  // seconds since 1970
};

struct FarmState {
  static constexpr int kPlots = 25;
  static constexpr int64_t kFirstWait = 1630766600;  // 2021-09-04 14:43:20

  int LandCount = 3;         // open plots
  bool getnextland = false;  // a wait for the next plot runs
  int64_t nextWaitST = kFirstWait, nextWaitET = kFirstWait;
  std::vector<int64_t> nws, ews;  // the starts of the waits begun, the ends of those completed
  std::vector<Plant> plantList;   // by plot
};

// Hours to wait for the next plot with so many open.
int GetNextLand(int landCount);
int GetFarmLV(int landCount);

// Opens the next plot when a started wait is over; each wait opens one plot, up to the last.
bool CompleteWait(FarmState& farm, DateTime now);
void StartWait(FarmState& farm, DateTime now);

// What a plot's crop reads: "收获" once ripe, else the hours, minutes and seconds left, whole days left out.
std::string CropState(const Plant& crop, DateTime now);

}  // namespace biluo

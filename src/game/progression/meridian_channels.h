// The eight meridian channels. The herbs spent in a stage alone tell which node comes next.
#pragma once

#include <string_view>

namespace biluo {

inline constexpr int kChannelCount = 8;
inline constexpr int kMeridianStages = 10;

// Channels count from 1.
constexpr int NodesOfChannel(int channel) { return channel + 1; }

struct MeridianPosition {
  int index = 0;      // the current channel; past the last when the pass is complete, 0 for an impossible progress
  int cindex = 0;     // its nodes that are open
  int needCount = 1;  // herbs for a node
  float effect = 0;   // what a node adds to the origin value

  bool valid() const { return index > 0; }
  bool passComplete() const { return index > kChannelCount; }
  bool IsOpen(int channel, int node) const { return channel < index || (channel == index && node <= cindex); }
};

MeridianPosition PositionAt(int progress);

// The herb that a stage is paid with; the first one for a stage that does not exist.
std::string_view HerbOfStage(int stage);

}  // namespace biluo

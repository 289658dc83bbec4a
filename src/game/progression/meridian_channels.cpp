/*
 * Turns the herbs spent in a stage into a channel and node by walking the cost table, and names
 * the herb of each stage.
 */
#include "game/progression/meridian_channels.h"

#include "engine/containers.h"

namespace biluo {
namespace {

struct Channel {
  int herbsPerNode;
  float bonusPerNode;
};

constexpr Channel kChannels[kChannelCount] = {{2, 0.003f},  {3, 0.005f},  {5, 0.007f},  {7, 0.011f},
                                              {11, 0.013f}, {18, 0.017f}, {32, 0.019f}, {57, 0.023f}};

constexpr std::string_view kHerbs[kMeridianStages] = {"阴阳玄龙丹", "落葵", "佩兰", "风藤", "蝉衣",
                                                      "莲心",       "淡竹", "风茄", "茱萸", "龙葵"};

}  // namespace

MeridianPosition PositionAt(int progress) {
  if (progress < 0) return {};
  int left = progress;
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const auto [cost, bonus] = kChannels[channel - 1];
    // With 7 herbs, channel 1 takes 2 * 2 = 4 and leaves 3; in channel 2 that is 3 / 3 = 1 open
    // node.
    if (left / cost < NodesOfChannel(channel)) return {channel, left / cost, cost, bonus};
    left -= NodesOfChannel(channel) * cost;
  }
  // A full pass costs 1029 herbs. Exactly that leaves 0 and counts as complete; 1030 is
  // impossible.
  if (left > 0) return {};
  return {kChannelCount + 1, NodesOfChannel(kChannelCount), kChannels[kChannelCount - 1].herbsPerNode, 0};
}

std::string_view HerbOfStage(int stage) { return kHerbs[HasIndex(kHerbs, stage) ? stage : 0]; }

}  // namespace biluo

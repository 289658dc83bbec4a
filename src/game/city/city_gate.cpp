/*
 * Decides by plain comparisons who gets into the city and through its doors. PassCityGate first
 * writes two scores of the player and then tests all conditions together. CheckCityDoor changes
 * nothing: it looks a door up in a table and returns the refusal to show, or none.
 */
#include "game/city/city_gate.h"

#include <array>
#include <string>

#include "engine/containers.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr int kTowerFloorAbove = 1000;
constexpr float kPowerAbove = 1e9f;
// The given score lies above the one asked for, so whoever passes the tower floor condition also
// meets the wave score.
constexpr float kWaveScoreGiven = 6900, kWaveScoreAbove = 6888;
constexpr float kEndlessLevelAbove = 130, kEndlessScoreGiven = 100;
// Level plus the artifact bonus.
constexpr float kLevelNeeded = 257;

// A door of the city that asks for a level; `roll` also sends the refusal to the battle log.
struct CityDoorGate {
  std::string_view door;
  int level;
  std::string_view refusal;
  bool roll = false;
};

// Only the level is tested through this table. Further conditions named in a refusal, such as the
// techniques, are not checked by CheckCityDoor.
constexpr std::array kDoorGates = {
    CityDoorGate{"DreamLand", 290, "290级开放幻境"},
    CityDoorGate{"Dragon", 320, "320级开放召唤神龙"},
    CityDoorGate{"Cornucopia", 399, "399级并且9本心法全部达到8192级将开放 聚宝盆"},
    CityDoorGate{"PVP", 350, "350级并且9本心法全部达到4096级将开放 竞技场"},
    CityDoorGate{"Boss", 299, "299级开放组队副本，可获得大量珍贵道具，更有超多vip积分可获取", true},
    CityDoorGate{
        "DeifyRank", 500,
        "500级开放<color=red> 封神榜 </color>，将由全部服务器战力>1000京的玩家参与。每天可根据排名获得一定奖励", true},
    CityDoorGate{"Degenerate", 399, "399级开放<color=red> 挑战堕仙 </color>", true},
    CityDoorGate{"Nobility", 399, "399级开放<color=red> 爵位 </color>", true},
    CityDoorGate{"Disordered", 255, "255级开放<color=red> 帮派大乱斗 </color>", true},
};

}  // namespace

bool PassCityGate(Player& player, bool guildMember, bool enoughDays) {
  // Both scores are written even when the gate then stays shut. This has to come before the
  // return, which reads AnswerScore2.
  if (player.sky > kTowerFloorAbove) player.AnswerScore2 = kWaveScoreGiven;
  if (player.level > kEndlessLevelAbove) player.EndlessScore2 = kEndlessScoreGiven;
  // The artifact bonus counts as levels: level 250 with a bonus of 7 just reaches 257.
  return guildMember && player.ce > kPowerAbove && player.sky > kTowerFloorAbove &&
         player.AnswerScore2 > kWaveScoreAbove && enoughDays &&
         player.level + static_cast<float>(player.articlemaxlv) >= kLevelNeeded;
}

std::optional<Refusal> CheckCityDoor(std::string_view door, const BasePlayer& player) {
  const auto* gate = FindIf(kDoorGates, [&](const CityDoorGate& row) { return row.door == door; });
  // A door without a row has no level to ask for and is let through like one whose level is
  // reached.
  if (gate == nullptr || player.level >= static_cast<float>(gate->level)) return std::nullopt;
  return Refusal{.text = std::string(gate->refusal), .rolls = gate->roll};
}

}  // namespace biluo

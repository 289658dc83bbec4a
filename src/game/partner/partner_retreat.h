// Closed cultivation: the partner withdraws for a while, stamped by the server's clock, and when the retreat ends its
// length is paid as kills, experience, K coins and pieces of the idle map's monster, without a fight.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/date_time.h"

namespace biluo {

struct Monster2;
struct PartnerBag;
struct PlayerCopy;

// A retreat shorter than this pays nothing and goes on.
inline constexpr int kLeastRetreatSeconds = 180;
inline constexpr char kTooShortTip[] =
    "修炼需要持之以恒的毅力和决心，相信你的毅力，不要只有3分钟！坚持下去，你会看到成果的！";
inline constexpr char kEnterQuestion[] = "是否进入修炼状态\n修炼收益以通关的最高关卡为基数计算";

bool InRetreat(const PlayerCopy& partner);
// Starts a retreat at `serverTime`, Unix seconds of the backend's clock. False, changing nothing, when one runs.
bool StartRetreat(PlayerCopy& partner, int serverTime);
// "已经进入修炼。。。\n预计…结束": the end expected from the server clock `now`.
std::string EnteredTip(const PlayerCopy& partner, DateTime now);

// The running retreat on the server clock (China time): when it began, and when it stops counting.
struct RetreatSpan {
  DateTime start, end;
};
RetreatSpan RunningRetreat(const PlayerCopy& partner);
// "本次修炼还有…小时…分钟结束\n是否提前结束", for the time from `now` to the end.
std::string EndEarlyQuestion(const RetreatSpan& span, DateTime now);

// What a retreat paid.
struct RetreatEarnings {
  int64_t seconds = 0;  // counted, at most the limit
  int64_t kills = 0;
  int64_t exp = 0;  // before the partner's multiplier, at most the cap
  bool expCapped = false;
  float expCredited = 0;  // with the multiplier
  int64_t coins = 0;      // for the kills
  int pieces = 0;
  int dismantled = 0;
  int64_t proceeds = 0;  // K coins of the dismantled pieces
};

// Pays a retreat that lasted `length` for the monster `monster`, ends it, and tells what it paid in three tips, each
// over the one before; pieces are made at the server clock `now`. Nothing, changing nothing, when no retreat runs or
// it was shorter than kLeastRetreatSeconds. A capped experience is told by a toast. Does not save.
std::optional<RetreatEarnings> SettleRetreat(PartnerBag& bag, PlayerCopy& partner, const Monster2& monster,
                                             TimeSpan length, DateTime now);
// The three tips of a settlement, the first shown first; the second tells the experience credited.
std::array<std::string, 3> SettlementTips(const RetreatEarnings& earnings);

}  // namespace biluo

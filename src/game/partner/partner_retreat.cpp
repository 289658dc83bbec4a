/*
 * Runs the partner's retreat, from its start time to the earnings paid out at its end. The start
 * time in the record is the only sign that a retreat is running; SettleRetreat turns the elapsed
 * time into kills, and those into experience, coins and equipment. It makes no save of its own,
 * apart from the one AddExp makes when a level is gained.
 */
#include "game/partner/partner_retreat.h"

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_tables.h"

namespace biluo {
namespace {

constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);
constexpr int64_t kSecondsPerKill = 10;
constexpr int64_t kSecondsPerPiece = 400;
constexpr float kDropScale = 10000;
// The experience a retreat may bring is this many levels' worth, and one more for each VIP level.
constexpr int kCapLevels = 3;
constexpr char kDropSource[] = "修炼怪物掉落";

}  // namespace

// Zero stands for no retreat.
bool InRetreat(const PlayerCopy& partner) { return partner.log.closedTime != 0; }

bool StartRetreat(PlayerCopy& partner, int serverTime) {
  // A second start is refused, so the running retreat keeps its start time.
  if (InRetreat(partner)) return false;
  partner.log.closedTime = serverTime;
  return true;
}

std::string EnteredTip(const PlayerCopy& partner, DateTime now) {
  const DateTime end = now + TimeSpan::Minutes(partner.log.maxClosed2);
  return Cat("已经进入修炼。。。\n预计", LoginRole::GetNowTimeFormat(end), "结束");
}

RetreatSpan RunningRetreat(const PlayerCopy& partner) {
  // The stored time counts seconds of the epoch; the offset moves it to China time.
  const DateTime start = DateTime::FromEpoch(partner.log.closedTime) + kChinaOffset;
  return {.start = start, .end = start + TimeSpan::Minutes(partner.log.maxClosed2)};
}

std::string EndEarlyQuestion(const RetreatSpan& span, DateTime now) {
  const int64_t minutes = (span.end - now).seconds / 60;
  return Cat("本次修炼还有", minutes / 60, "小时", minutes % 60, "分钟结束\n是否提前结束");
}

std::optional<RetreatEarnings> SettleRetreat(PartnerBag& bag, PlayerCopy& partner, const Monster2& monster,
                                             TimeSpan length, DateTime now) {
  if (!InRetreat(partner) || length.seconds < kLeastRetreatSeconds) return std::nullopt;
  RetreatEarnings earnings;
  // Time beyond the limit earns nothing. With a limit of 60 minutes, 3600 seconds count, which
  // make 360 kills and 9 batches of equipment.
  earnings.seconds = std::min(length.seconds, int64_t{partner.log.maxClosed2} * 60);
  earnings.kills = earnings.seconds / kSecondsPerKill;
  partner.killoff += earnings.kills;

  earnings.exp = monster.exp * earnings.kills;
  const int capLevels = partner.vip + kCapLevels;
  // With a need of 1000 and VIP 2 the cap is 5000, told as 500%. The multiplier in AddExp comes
  // after the cap, so the credited amount may be higher.
  const double cap = static_cast<double>(partner.maxExp) * capLevels;
  if (cap < static_cast<double>(earnings.exp)) {
    ShowRollTip(Cat("经验溢出！最多只能存储", capLevels, "00%的经验"));
    earnings.exp = ToLong(cap);
    earnings.expCapped = true;
  }

  const float perBatch = static_cast<float>(partner.log.drop) / kDropScale + 1;
  const int wanted = ToInt(perBatch * static_cast<float>(earnings.seconds / kSecondsPerPiece));
  // Integer division rounds the monster's level down to a ten, so 37 gives pieces of level 30.
  const int pieceLevel = monster.level / 10 * 10;
  for (; earnings.pieces < wanted; ++earnings.pieces) {
    Equipment2 piece;
    if (!CreatEquipment(piece, partner, pieceLevel, kDropSource, now)) break;  // no piece of that level
    const int switchIndex = piece.quality - 1;
    // Quality 1 belongs to switch 0. A piece whose switch is missing or off is kept.
    if (HasIndex(partner.log.clearlist, switchIndex) && partner.log.clearlist[switchIndex]) {
      const int64_t coins = int64_t{piece.level} * piece.quality;
      earnings.dismantled += 1;
      earnings.proceeds += coins;
      // Paid at once and counted in proceeds, apart from the coins for kills: a piece of level 30
      // and quality 3 brings 90.
      AddLingshi(partner, static_cast<float>(coins));
    } else {
      bag.equipmentlist.push_back(std::move(piece));
    }
  }

  // Cleared before AddExp, whose save on a new level would otherwise store a retreat that still
  // seems to be running.
  partner.log.closedTime = 0;
  earnings.coins = earnings.kills * monster.lingshi;
  AddLingshi(partner, static_cast<float>(earnings.coins));

  // The experience comes in after the first tip, so that a level it brings is told between that and the next.
  ShowTip(SettlementTips(earnings)[0]);
  earnings.expCredited = AddExp(bag, partner, static_cast<float>(earnings.exp));
  // Built a second time because the second tip shows expCredited, which is known only now.
  const std::array<std::string, 3> tips = SettlementTips(earnings);
  ShowTip(tips[1]);
  ShowTip(tips[2]);
  return earnings;
}

std::array<std::string, 3> SettlementTips(const RetreatEarnings& earnings) {
  return {Cat("获得", earnings.pieces, "件装备\n自动分解", earnings.dismantled, "件获得", earnings.proceeds, "K币"),
          Cat("获得 ", PartnerNum2(earnings.expCredited), "点经验\n获得 ",
              PartnerNum2(static_cast<double>(earnings.coins)), "K币\n", earnings.pieces, "件装备"),
          Cat("修炼结束！历时", earnings.seconds / 3600, "小时", earnings.seconds % 3600 / 60, "分钟，共击杀",
              earnings.kills, "只妖兽")};
}

}  // namespace biluo

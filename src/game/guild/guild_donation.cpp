/*
 * Checks a donation to the guild treasury and books it on both sides, the guild document and the
 * player's own record. An amount is chosen in units of one 兆, turned into gold by DonationGold and
 * from gold into contribution by DonationPoints, which both sides use, so they credit the same
 * points. CheckGuildSide must pass on the very document that ApplyGuildSide then changes.
 */
#include "game/guild/guild_donation.h"

#include <algorithm>

#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/guild/guild_document.h"

namespace biluo {
namespace {

constexpr float kRaisedPower = 1e14f;
constexpr float kLargestLevel = 398, kLargestPower = 1e13f;
constexpr float kLeastGold = 3e13f;  // 30兆
constexpr int kMostBalance = 2'000'000'000;
constexpr char kTreasuryFull[] = "超出金库上限，请先升级";

}  // namespace

const std::array<DonationAmount, 5> kDonationAmounts = {{
    {"10", 100, 10000, 220, "1京"},
    {"50", 500, 50000, 230, "5京"},
    {"100", 1000, 100000, 248, "10京"},
    {"3", 30, 3000, 200, "3000兆"},
    {"500", 5000, 500000, 258, "50京"},
}};

bool ShowsRaisedAmounts(const BasePlayer& player) { return player.ce > kRaisedPower; }

int DonationUnits(const DonationAmount& amount, const BasePlayer& player) {
  return player.level > amount.raisedAbove && ShowsRaisedAmounts(player) ? amount.raisedUnits : amount.baseUnits;
}

std::optional<Refusal> CheckLargestDonation(const BasePlayer& player) {
  // Strictly above 398, so level 399 is the first whole level to pass, as the refusal says.
  if (player.level > kLargestLevel && player.ce > kLargestPower) return std::nullopt;
  return Refusal{.text = "需要等级大于等于399级，并且战力大于10兆"};
}

// Multiplied as 64-bit integers and rounded to float only once; the table's largest amount, 500000
// units, is 5e17 and fits.
float DonationGold(int units) { return static_cast<float>(int64_t{units} * 1'000'000'000'000); }

// One point for every 1e8 gold: 30 units are 3e13 gold and give 300000 points.
int DonationPoints(float gold) { return ToInt(gold * 1e-8f); }

std::optional<Refusal> CheckDonationOpen(const BasePlayer& player) {
  if (player.gold < kLeastGold) return Refusal{.text = "金币不足30兆，无法捐献"};
  if (player.log.donate) return Refusal{.text = "一天只能捐献一次"};
  return std::nullopt;
}

std::optional<Refusal> CheckAfterMidnight(DateTime now, int closedMinutes) {
  if (now.Hour() != 0 || now.Minute() >= closedMinutes) return std::nullopt;
  // Goes back to midnight, then forward to the opening time: at 0:03:20 with 10 closed minutes it
  // takes off 200 seconds and shows 0:10.
  const DateTime opens = now - TimeSpan{now.Second() + now.Minute() * 60} + TimeSpan::Minutes(closedMinutes);
  return Refusal{.text = Cat(opens.Format(kMinutePattern), "才可以进行此操作")};
}

std::optional<Refusal> CheckDonationAmount(const Gang& gang, const BasePlayer& player, float gold) {
  if (gang.gangGoldCurrent + static_cast<double>(gold) > gang.gangGoldMax) return Refusal{.text = kTreasuryFull};
  // The player must hold more than the amount, so exactly the amount is refused here.
  if (!(player.gold > gold)) return Refusal{.text = "捐献的单位是兆，并且最低捐献30兆，请查看是否拥有足够的金币"};
  return std::nullopt;
}

std::optional<Refusal> CheckGuildSide(const Gang& gang, const BasePlayer& player, float gold, DateTime now) {
  const GangGroup* entry = FindMember(gang, player.id);
  if (!entry) return Refusal{.text = "帮派数据错误，请重新登陆5", .rolls = true, .dialog = false};
  // ApplyGuildSide stores the day in the entry, so the document itself refuses a second donation
  // even when the player's own log.donate is not set.
  if (entry->nc == now.Day()) return Refusal{.text = "今天已经捐献过了哦，有bug希望及时反馈谢谢"};
  if (gang.gangGoldCurrent + static_cast<double>(gold) > gang.gangGoldMax) return Refusal{.text = kTreasuryFull};
  if (player.gold < gold) return Refusal{.text = "金币不足"};
  return std::nullopt;
}

void ApplyGuildSide(Gang& gang, const BasePlayer& player, float gold, DateTime now) {
  // Dereferenced without a test: CheckGuildSide has to have found this member first.
  GangGroup& entry = *FindMember(gang, player.id);
  gang.gangGoldCurrent += static_cast<double>(gold);
  entry.nc = now.Day();
  const int points = DonationPoints(gold);
  entry.contribution = SaturatingAdd(entry.contribution, points);
  entry.allCon = SaturatingAdd(entry.allCon, points);
}

bool ApplyPlayerSide(Player& player, int units, float gold) {
  const int points = DonationPoints(gold);
  // Summed in 64 bits so that the test itself cannot overflow. Reaching the limit exactly counts
  // as capped: 1,999,800,000 plus 300,000 points is cut to 2,000,000,000 and returns true, while
  // the full gold is still taken.
  const bool capped = static_cast<int64_t>(points) + player.log.gx >= kMostBalance;
  player.log.gx = capped ? kMostBalance : player.log.gx + points;
  player.AddGold(-gold, 214);
  player.ll.push_back(units);
  player.log.donate = true;
  return capped;
}

}  // namespace biluo

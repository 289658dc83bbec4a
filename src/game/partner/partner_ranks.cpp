/*
 * Compares the partner's total kills with the rank table and words the result for the rank panel.
 * In a table row, column 0 is the rank's number, 1 its name, 2 its bonus as a fraction and 3 the
 * prestige it needs.
 */
#include "game/partner/partner_ranks.h"

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_tables.h"

namespace biluo {
namespace {

constexpr char kTopRank[] = "官职已经达到最高";

std::string RankText(const char* heading, const std::optional<TableRow>& row) {
  if (!row) return Cat(heading, "无");
  // The fraction is shown as a percentage, so 0.05 reads as 5 percent, and the one share serves
  // all three attributes.
  const std::string share = Fixed(static_cast<double>(row->Float(2)) * 100, 2) + "%";
  return Cat(heading, row->Text(1), "\n角色和伙伴攻击+", share, "\n角色和伙伴防御+", share, "\n角色和伙伴生命+", share);
}

}  // namespace

int64_t Prestige(const PlayerCopy& partner) { return partner.killdog + partner.killoff; }

std::string RankIntroduce(const PlayerCopy& partner, bool developer) {
  const std::optional<TableRow> next = JobRow(partner.joblv + 1);
  std::string text = Cat("伙伴每击杀1个怪物可获得1点威望，威望可兑换官职，当前累计击杀怪物\n", Prestige(partner), "/",
                         next ? next->Text(3) : kTopRank);
  if (developer) text += Cat("在线击杀", partner.killdog, "离线击杀", partner.killoff);
  return text;
}

std::string CurrentRankText(const PlayerCopy& partner) { return RankText("当前官职：", JobRow(partner.joblv)); }
std::string NextRankText(const PlayerCopy& partner) { return RankText("下阶官职：", JobRow(partner.joblv + 1)); }

std::optional<Refusal> CheckRankUp(const PlayerCopy& partner) {
  const std::optional<TableRow> next = JobRow(partner.joblv + 1);
  // The last row has none after it.
  if (!next) return Refusal{.text = kTopRank};
  if (Prestige(partner) < next->Int(3)) return Refusal{.text = "你的威望不足\n击杀怪物和修炼都可获得威望"};
  return std::nullopt;
}

// Needs a passed CheckRankUp, since the row is dereferenced untested. Prestige is not spent: the
// thresholds are compared with the running total.
void RankUp(PlayerCopy& partner) { partner.joblv = JobRow(partner.joblv + 1)->Int(0); }

}  // namespace biluo

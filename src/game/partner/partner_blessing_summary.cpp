/*
 * Turns a partner's record and the table row for its enhancement resonance into display text,
 * changing neither. BlessingSummary finds the resonance first, since it picks the row, and sets
 * JobLine near the end.
 */
#include "game/partner/partner_blessing_summary.h"

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_tables.h"

namespace biluo {
namespace {

constexpr float kDragonShare = 1.61f;  // of the main character's attack, for a 龙语者

}  // namespace

// At tier 2 a 龙语者 shows 10% on all three partner stats and 6 * 1.61 = 9.66% before formatting, a
// 法师 20% on one stat and 6%. Tier 0 or another profession reaches the last line.
std::string JobLine(const PlayerCopy& partner) {
  const int tier = partner.jobQuality;
  if (tier >= 1) {
    if (partner.jobs == "龙语者") {
      return Cat("龙语者：伙伴攻防血+", tier * 5, "%角色攻击+", Fixed(static_cast<float>(tier * 3) * kDragonShare, 1),
                 "%");
    }
    const char* raised = partner.jobs == "法师"   ? "攻击"
                         : partner.jobs == "战士" ? "防御"
                         : partner.jobs == "骑士" ? "生命"
                                                  : nullptr;
    if (raised) return Cat(partner.jobs, "：伙伴", raised, "+", tier * 10, "%角色攻击+", tier * 3, "%");
  }
  return "职业：无";
}

std::string BlessingSummary(const PlayerCopy& partner) {
  const int resonance = GetStrongMin(partner);
  const std::optional<TableRow> row = StrengthenRow(resonance);
  // Without a row both shares show as 0.
  const float expShare = row ? row->Float(4) : 0, hpShare = row ? row->Float(5) : 0;
  return Cat("累计签到：", partner.signlist.size(), "天\n装备掉落：",
             NumberText(static_cast<float>(partner.log.drop) / 100), "%\n强化共鸣", resonance, "级：经验+",
             NumberText(expShare * 100), "%生命+", NumberText(hpShare * 100), "%\n", JobLine(partner),
             "\n离线有效时间：", partner.log.maxClosed2 / 60, "小时");
}

}  // namespace biluo

// Remaking rolls a worn piece anew, with the same level, stars and quality.
#pragma once

#include <optional>
#include <vector>

#include "game/core/records/equipment.h"

namespace biluo {

// An attribute that the filter can wait for.
struct RemakeAttribute {
  enum class Slots { All, Attack, Defence };

  const char* label;
  float BaseItem::*stat = nullptr;  // none: any piece passes
  Slots slots = Slots::All;         // a piece of another slot passes
};

// In the order of the filter's toggles.
inline constexpr RemakeAttribute kRemakeAttributes[] = {{"金攻"},
                                                        {"木攻"},
                                                        {"水攻"},
                                                        {"火攻"},
                                                        {"土攻"},
                                                        {"攻击", &BaseItem::attack, RemakeAttribute::Slots::Attack},
                                                        {"命中", &BaseItem::hitRate, RemakeAttribute::Slots::Attack},
                                                        {"金防"},
                                                        {"木防"},
                                                        {"水防"},
                                                        {"火防"},
                                                        {"土防"},
                                                        {"防御", &BaseItem::defence, RemakeAttribute::Slots::Defence},
                                                        {"闪避", &BaseItem::dodge, RemakeAttribute::Slots::Defence},
                                                        {"力量", &BaseItem::strongPoint},
                                                        {"体力", &BaseItem::healthPoint},
                                                        {"身法", &BaseItem::bodyPoint},
                                                        {"耐力", &BaseItem::staminaPoint},
                                                        {"所有", &BaseItem::allPoint},
                                                        {"暴击", &BaseItem::crit, RemakeAttribute::Slots::Attack},
                                                        {"生命", &BaseItem::maxHp, RemakeAttribute::Slots::Defence}};
// The two toggles that follow them.
inline constexpr int kRemakeFilterSwitch = 21, kRemakeSelectAll = 22;

using RemakeFilter = std::vector<RemakeAttribute>;

// Pays one stone a round, and stops early at a piece that passes the filter. False, with a tip, when it cannot start.
bool RemakePiece(Equipment& worn, int rounds, const std::optional<RemakeFilter>& filter);

}  // namespace biluo

// Partner names in the colour of their quality.
#pragma once

#include <string>

#include "engine/strings.h"
#include "game/core/quality_color.h"
#include "game/core/records/partner_items.h"

namespace biluo {

inline std::string GetQualityColor(const Equipment2& piece) {
  return Cat(PartnerColor(piece.quality, piece.nick), piece.nick, "</color>");
}
inline std::string GetQualityColor(const Item2& item) {
  return Cat(PartnerColor(item.quality, item.nick), item.nick, "</color>");
}

}  // namespace biluo

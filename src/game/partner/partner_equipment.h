// Partner equipment: its slots, its power, how a dropped piece is rolled, the artifact, and the detail text.
#pragma once

#include <string>

#include "engine/date_time.h"
#include "game/core/records/partner_items.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr int kArtifactSlotIndex = 11;

// 1 to 12 by the slot table ("长剑" 1 … "法宝" 12), or -1.
int GetEquipIndex(const Equipment2& piece);
// The piece's own picture, or its slot's when it has none.
std::string EquipmentPicture(const Equipment2& piece);
// Recomputes the piece's own power.
void GetCE(Equipment2& piece);
// The server time's ticks, "-", and the partner's running number, which it counts up.
std::string NewEquipmentId(PlayerCopy& partner, DateTime now);

// Rolls a dropped piece of that preset level (a multiple of ten) from `made`. False, making nothing, when the
// equipment table has no row for the level.
bool CreatEquipment(Equipment2& piece, PlayerCopy& partner, int presetLevel, const std::string& made, DateTime now);
// A new artifact of level 1.
bool CreatArtifact(Equipment2& artifact, PlayerCopy& partner, DateTime now = {});
// Raises the worn artifact by a level for its "70101"; a shortage, or the last level, is told and changes nothing.
bool UpgradeArtifact(PartnerBag& bag, PlayerCopy& partner);

// The detail text; `bodyIndex` is the worn slot's index, or -1 for a piece in the bag.
std::string EquipmentDetail(Equipment2 piece, const PlayerCopy& partner, int bodyIndex);
// The source line under it.
std::string SourceLine(const Equipment2& piece);

}  // namespace biluo

/*
 * Moves pieces between the bag and the partner's slots and turns unwanted ones into K coins. A
 * piece is found by id in the bag's list, and the pointer to it is good only until that list
 * changes, which dictates the order of steps in wearing and selling. Selling and dismantling share
 * SaleValue and leave locked pieces alone; wearing does not look at the lock.
 */
#include "game/partner/partner_wearing.h"

#include <array>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_screen.h"

namespace biluo {
namespace {

constexpr std::array kQualityNames = {"绿色", "蓝色", "紫色", "黄色", "红色"};

Equipment2* FindPiece(PartnerBag& bag, const std::string& id) {
  return FindIf(bag.equipmentlist, [&](const Equipment2& piece) { return piece.id == id; });
}

}  // namespace

// A level 40 piece of quality 3 gives 40 * 3 = 120.
float SaleValue(const Equipment2& piece) { return static_cast<float>(piece.level) * static_cast<float>(piece.quality); }

bool WearPiece(PartnerBag& bag, PlayerCopy& partner, const std::string& id) {
  Equipment2* found = FindPiece(bag, id);
  if (!found) return false;
  // lvReduce lowers the level needed: a level 50 piece with lvReduce 10 can be worn from level 40.
  if (found->level - found->lvReduce > partner.level) {
    return RefuseWithTip(Cat("角色需要", found->level, "才能穿戴此装备"));
  }
  // GetEquipIndex counts from 1, equipList from 0.
  const int slot = GetEquipIndex(*found) - 1;
  if (slot < 0 || slot >= SizeOf(partner.equipList)) return RefuseWithTip("装备异常");
  // Moved out before the erase, which shifts later pieces over its place; found must not be read
  // after that.
  Equipment2 piece = std::move(*found);
  bag.equipmentlist.erase(bag.equipmentlist.begin() + (found - bag.equipmentlist.data()));
  Equipment2& worn = partner.equipList[slot];
  // An empty nick marks a free slot, which has nothing to give back to the bag.
  if (!worn.nick.empty()) {
    AddPartnerChat(Cat("已将替换下来的", GetQualityColor(worn), "放至背包"), true);
    bag.equipmentlist.push_back(std::move(worn));
  }
  worn = std::move(piece);
  return true;
}

bool SellPiece(PartnerBag& bag, PlayerCopy& partner, const std::string& id) {
  Equipment2* found = FindPiece(bag, id);
  if (!found) return RefuseWithTip("不存在的装备");
  if (found->lockItem) return RefuseWithTip("此装备已经上锁，无法出售");
  const float coins = AddLingshi(partner, SaleValue(*found));
  // Taken before the erase, after which found no longer points at this piece.
  const std::string name = GetQualityColor(*found);
  bag.equipmentlist.erase(bag.equipmentlist.begin() + (found - bag.equipmentlist.data()));
  ShowRollTip(Cat(name, "已经被回收，获得", NumberText(coins), "K币"));
  return true;
}

void DismantleQuality(PartnerBag& bag, PlayerCopy& partner, int quality) {
  int pieces = 0;
  float coins = 0;
  // The predicate also does the sum, as it runs once for each piece. Unlocked pieces of quality 2
  // at levels 10 and 20 add 20 + 40 = 60 coins.
  std::erase_if(bag.equipmentlist, [&](const Equipment2& piece) {
    if (piece.lockItem || piece.quality != quality) return false;
    ++pieces;
    coins += SaleValue(piece);
    return true;
  });
  AddLingshi(partner, coins);
  ShowRollTip(Cat("共回收", pieces, "件装备，获得K币*", NumberText(coins)));
}

std::string SetClearEquipment(PlayerCopy& partner, int index, bool on) {
  if (!HasIndex(partner.log.clearlist, index)) return "";
  partner.log.clearlist[index] = on;
  return Cat(on ? "设置" : "取消", "成功，系统将", on ? "" : "不", "会自动分解所有", kQualityNames[index],
             "品质的装备");
}

}  // namespace biluo

/*
 * Gives the partner a name of its own at the cost of one card, with the check kept apart from the
 * change so that the caller can refuse first.
 */
#include "game/partner/partner_rename.h"

#include "engine/containers.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"

namespace biluo {

std::string PartnerName(const PlayerCopy& partner, const std::string& mainName) {
  return partner.renamed ? partner.nick : mainName;
}

std::optional<Refusal> CheckRenamePartner(const PartnerBag& bag, const std::string& cardId) {
  const Item2* card = FindIf(bag.itemlist, [&](const Item2& stack) { return stack.id == cardId; });
  if (!card || card->count <= 0 || card->nick != kRenameCard) return Refusal{.text = "无效物品"};
  if (card->lockItem) return Refusal{.text = "请解锁物品再使用"};
  return std::nullopt;
}

void RenamePartner(PartnerBag& bag, PlayerCopy& partner, const std::string& cardId, const std::string& name) {
  partner.nick = name;
  partner.nicklist += name + "_";
  partner.renamed = true;
  // The stack is dereferenced untested, so CheckRenamePartner must have passed for the same
  // cardId.
  AddItem(bag, partner, *GetBagItem(bag, cardId), -1);
}

}  // namespace biluo

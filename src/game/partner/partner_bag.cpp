/*
 * Changes the partner's item stacks, turns the item and equipment lists into packed text and back,
 * and selects, sorts and pages them for display. Changes are made in the live lists and reach the
 * player's record only through SavePartner; LoadPartnerBag goes the other way. The listing
 * functions return copies, so code that wants to change a stack must look it up with GetBagItem.
 */
#include "game/partner/partner_bag.h"

#include <algorithm>
#include <cstdlib>

#include "engine/containers.h"
#include "engine/errors.h"
#include "engine/record.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/records/player_copy.h"
#include "game/core/screen_requests.h"
#include "game/partner/partner_colors.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr char kTerminator[] = "#";
// JSON's own escape for "#". A "#" inside a name would otherwise split its entry in two; the JSON
// reader turns the escape back, so Unpack needs no step for it.
constexpr char kTerminatorEscape[] = "\\u0023";
// Shorter parts are separators: the empty one after the last "#", or stray ones.
constexpr size_t kShortestEntry = 10;

template <class Log>
void AddToLog(std::vector<Log>& log, const std::string& nick, int64_t count) {
  // Totals are kept by nick, so items with different ids but the same nick share one entry.
  Log* entry = FindIf(log, [&](const Log& candidate) { return candidate.nick == nick; });
  if (!entry) entry = &log.emplace_back(Log{.nick = nick});
  entry->count = ToInt(entry->count + count);
}

template <class Entry>
std::string Pack(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& entry : entries) text += Replace(ToJson(entry), kTerminator, kTerminatorEscape) + kTerminator;
  return EncryptionCode::CompressString(text);
}

template <class Entry>
std::vector<Entry> Unpack(const std::string& packed, const char* what, int* skipped) {
  std::vector<Entry> entries;
  int broken = 0;
  // Empty text skips decompression, since a player without a saved list is no error. Text that
  // fails to decompress counts as one broken entry and yields an empty list.
  const std::optional<std::string> text = packed.empty() ? "" : EncryptionCode::TryDecompressString(packed);
  if (!text) ++broken;
  for (const std::string& part : text ? Split(*text, kTerminator) : std::vector<std::string>()) {
    if (part.size() < kShortestEntry) continue;
    if (std::optional<Entry> entry = TryFromJson<Entry>(part)) {
      entries.push_back(std::move(*entry));
    } else {
      ++broken;
    }
  }
  if (broken > 0) Log(Cat("The partner's ", what, " list had ", broken, " unreadable entries, which were left out"));
  if (skipped) *skipped = broken;
  return entries;
}

}  // namespace

void AddItem(PartnerBag& bag, PlayerCopy& partner, const Item2& item, int64_t count) {
  // The copy keeps nick and name usable to the end, even if `item` refers to the held stack that
  // is erased below.
  Item2 copy = item;
  const std::string name = GetQualityColor(copy);
  if (Item2* stack = GetBagItem(bag, copy.id)) {
    // The amount held is not compared with the amount consumed: a stack of 3 with a count of -5
    // falls to -2 and is removed. Callers check beforehand that there is enough.
    stack->count += count;
    // Consumption is logged with its minus sign, so the totals in logreduce run downward.
    if (count <= 0) {
      AddToLog(partner.logreduce, copy.nick, count);
    } else {
      AddToLog(partner.logadd, copy.nick, count);
    }
    // Matches by address, so exactly this stack goes. `stack` must not be used afterwards.
    if (stack->count <= 0) std::erase_if(bag.itemlist, [&](const Item2& held) { return &held == stack; });
    ShowRollTip(Cat(count < 0 ? "消耗了" : "获得了", " ", std::llabs(count), " 个 ", name));
    return;
  }
  if (count <= 0) {
    partner.log.logerro += Cat(copy.nick, copy.id, "\n");
    ShowTip("物品异常");
    return;
  }
  AddToLog(partner.logadd, copy.nick, count);
  copy.count = count;
  bag.itemlist.push_back(std::move(copy));
  ShowRollTip(Cat("增加了 ", count, " 个 ", name));
}

void AddLibraryProp(PartnerBag& bag, PlayerCopy& partner, const std::string& id, int64_t count) {
  if (const std::optional<Item2> item = Tables().GetItem(id)) AddItem(bag, partner, *item, count);
}

Item2* GetBagItem(PartnerBag& bag, const std::string& id) {
  // The pointer leads into the vector, so adding or removing a stack can invalidate it; look it up
  // again after AddItem.
  return FindIf(bag.itemlist, [&](const Item2& stack) { return stack.id == id; });
}

std::string PackEquipment(const std::vector<Equipment2>& pieces) { return Pack(pieces); }
std::string PackItems(const std::vector<Item2>& items) { return Pack(items); }

std::vector<Equipment2> UnpackEquipment(const std::string& packed, int* skipped) {
  std::vector<Equipment2> pieces = Unpack<Equipment2>(packed, "equipment", skipped);
  // Runs after Unpack has counted, so pieces dropped here do not appear in `skipped`.
  std::erase_if(pieces, [](const Equipment2& piece) { return piece.area.empty(); });
  return pieces;
}

std::vector<Item2> UnpackItems(const std::string& packed, int* skipped) {
  return Unpack<Item2>(packed, "item", skipped);
}

bool SavePartner(const PartnerBag& bag, Player& player, SaveReason reason) {
  // While saving is off even the player's packed texts stay as they were; the changes live on in
  // the bag until a later call.
  if (!bag.save) return false;
  // Both texts must be in the player before SaveGame, which is what writes them out.
  player.equipmentLoad = PackEquipment(bag.equipmentlist);
  player.bagLoad = PackItems(bag.itemlist);
  return SaveGame(reason);
}

void LoadPartnerBag(PartnerBag& bag, const Player& player) {
  bag.equipmentlist = UnpackEquipment(player.equipmentLoad);
  bag.itemlist = UnpackItems(player.bagLoad);
}

std::vector<Item2> ItemsOfTab(const PartnerBag& bag, const std::string& tab, int sort) {
  static const Dictionary<std::string> kTypes = [] {
    Dictionary<std::string> types;
    for (const auto& [key, type] :
         {std::pair{"Prop", "道具"}, {"Gem", "宝石"}, {"Material", "材料"}, {"Book", "书籍"}}) {
      types.Add(key, type);
    }
    return types;
  }();
  std::vector<Item2> shown;
  const std::string* type = kTypes.Find(tab);
  for (const Item2& stack : bag.itemlist) {
    // "Collection" gathers favourites of every type. A tab missing from the table, such as
    // "Other", shows the stacks whose type is "其他".
    if (tab == "Collection" ? stack.collcetion : stack.bigType == (type ? *type : "其他")) shown.push_back(stack);
  }
  const auto by = [&](auto key) {
    // Being stable, the sort leaves stacks with equal keys in the order of the bag.
    std::stable_sort(shown.begin(), shown.end(), [&](const Item2& a, const Item2& b) { return key(a) > key(b); });
  };
  if (sort == kSortLevel) by([](const Item2& stack) { return stack.useLevel; });
  if (sort == kSortQuality) by([](const Item2& stack) { return stack.quality; });
  if (sort == kSortType) by([](const Item2& stack) { return stack.bigType; });
  return shown;
}

std::vector<Equipment2> SortedEquipment(const PartnerBag& bag, int sort) {
  std::vector<Equipment2> pieces = bag.equipmentlist;
  const auto by = [&](auto key) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&](const Equipment2& a, const Equipment2& b) { return key(a) > key(b); });
  };
  if (sort == kSortLevel) {
    by([](const Equipment2& piece) { return piece.level; });
  } else if (sort == kSortQuality) {
    by([](const Equipment2& piece) { return piece.quality; });
  } else if (sort == kSortType) {
    by([](const Equipment2& piece) { return piece.area; });
  } else {
    by([](const Equipment2& piece) { return piece.ce; });
  }
  return pieces;
}

std::optional<int> NextPage(int start, int listSize) {
  // Rounds up: 43 entries make two pages. From 0 the next start is 42, and from 42 there is none,
  // since 84 is not below 84. An empty list has no pages and so no next one.
  const int pages = (listSize + kPartnerPageCells - 1) / kPartnerPageCells;
  if (start + kPartnerPageCells < pages * kPartnerPageCells) return start + kPartnerPageCells;
  return std::nullopt;
}

std::optional<int> PreviousPage(int start) {
  if (start - kPartnerPageCells < 0) return std::nullopt;
  return start - kPartnerPageCells;
}

}  // namespace biluo

/*
 * Turns a monster's drop list into items and brings them to the player. RollDrops rolls one kill,
 * grants equipment and a boss's yuanbao itself and passes other items to a callback: GetReward
 * gives them at once, while Haul gives food at once and holds the rest until Grant, without which
 * they are lost. GetExpectedReward does not roll for long sweeps but computes amounts from the
 * chances. These items all end in Give, which chooses between the yuanbao balance, the bag and the
 * day's food allowance.
 */
#include "game/battle/drops.h"

#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// An id of 70003 thus means a piece for slot 3, generated when it falls.
constexpr int kFirstEquipmentDrop = 70'000;  // plus the slot
constexpr char kClothForEquipment[] = "6001231";
// Stands for a gem of random kind; DrawItem chooses the kind at the time of the drop.
constexpr char kRandomGem[] = "9001001";
constexpr char kDungeonToken[] = "6001565", kBossToken[] = "6001566";

struct DropGroup {
  const char* label;
  std::vector<std::string_view> names;
};
const std::array kDropGroups = {
    DropGroup{"135门派技能",
              {"技能·化功大法", "技能·北冥神功", "技能·棒打狗头", "技能·斗转星移", "技能·摩诃无量", "技能·炎龙无双"}},
    DropGroup{"85门派技能",
              {"技能·上苍之怒", "技能·金光乍现", "技能·鬼雾水刃", "技能·土流大河", "技能·春木之歌", "技能·火蛇之舞"}},
    DropGroup{"65门派技能",
              {"技能·飞雪龙闪", "技能·圣火圣隐", "技能·醉仙神剑", "技能·摧心魔咒", "技能·断浪龙印", "技能·不败佛指"}},
    DropGroup{"食物", {"煎饼", "青椒肉丝", "炒面", "面包", "鱼香肉丝", "汉堡", "牛排", "咖喱饭", "烧鸡", "蛋炒饭"}},
    DropGroup{"四象宝珠", {"白虎宝珠", "青龙宝珠", "玄武宝珠", "朱雀宝珠"}},
    DropGroup{"一级宝石", {"一级生命宝石"}}};

// A food's energy: the amount, times a value of the player if one is named.
struct Food {
  std::string_view name;
  float amount;
  // Null makes the amount a flat one, as with 牛排; otherwise it is a multiple of that value, so one
  // 鱼香肉丝 counts as half of maxenergy.
  float BaseRole::*times = nullptr;
};
constexpr std::array kFoods = {Food{"饺子", 0.6f, &BaseRole::maxenergy},
                               Food{"粽子", 0.6f, &BaseRole::maxenergy},
                               Food{"鱼香肉丝", 0.5f, &BaseRole::maxenergy},
                               Food{"青椒肉丝", 43200.25f, &BaseRole::excessenergy},
                               Food{"咖喱饭", 28800.25f, &BaseRole::excessenergy},
                               Food{"蛋炒饭", 14400.25f, &BaseRole::excessenergy},
                               Food{"牛排", 57600.21f},
                               Food{"烧鸡", 28800.29f},
                               Food{"煎饼", 14400.28f},
                               Food{"炒面", 7200.27f},
                               Food{"汉堡", 3600.26f},
                               Food{"面包", 1800.25f}};
// A food without a row counts 6000000 apiece.
constexpr Food kUnknownFood{"", 6'000'000};

// The reason codes of a grant, by what the drop turns out to be.
struct Reasons {
  int yuanbao, food, other;
};
// In the order yuanbao, food, other: food from a sweep is booked under 9.
constexpr Reasons kFightReasons{105, 7, 8}, kSweepReasons{107, 9, 11}, kBossReasons{106, 10, 10};

bool CanDrop(int gemKind) { return gemKind < 18 || gemKind > 22; }
// Null when the gem drawn is of a kind that never drops.
ItemPtr DrawItem(std::string_view id) {
  // A kind from 18 to 22 is not drawn again, so the entry then yields nothing and callers must
  // expect null.
  if (id != kRandomGem) return NewItemById(id);
  const int kind = RandomInt(1, kGemKinds);
  return CanDrop(kind) ? NewItemById(GemId(kind, 1)) : nullptr;
}

std::string FoundAt(const Map& stage, const std::string& coloredName) {
  return Cat("在", stage.nickName, "得到 ", coloredName);
}

std::string DropLine(const Map& stage, const Item& item) {
  return stage.maptype == MapType::BOSS ? "得到 " + GetQualityColor(item) : FoundAt(stage, GetQualityColor(item));
}

// Needs an item that is not null. With autoyb on, three of "100元宝" become 300 on the balance; if
// what remains of the name is not a number, the item goes on as an ordinary one. CheckFood comes
// last because it also books the food, and food it refuses is not given.
void Give(const ItemPtr& item, int count, const Reasons& reasons) {
  Player& player = CurrentPlayer();
  const bool cash = player.log.autoyb && Contains(item->nickName, "元宝");
  if (const auto worth = cash ? ParseFloat(Replace(item->nickName, "元宝", "")) : std::nullopt) {
    player.AddYB(*worth * static_cast<float>(count), reasons.yuanbao);
  } else if (!item->IsFood()) {
    Bag().Give({item, count, reasons.other});
  } else if (CheckFood(player, *item, count)) {
    Bag().Give({item, count, reasons.food});
  }
}

void DropEquipment(const DropScene& scene, const Monster& monster, int slot) {
  // With maxlv 90 and minlv 80, a monster of level 95 drops equipment of level 80 and one of level
  // 85 drops its own level.
  const int level = ToInt(monster.level) >= scene.maxlv ? scene.minlv : ToInt(monster.level);
  const auto piece = std::make_shared<Equipment>();
  CreateEquipment(*piece, slot, level, monster.nickName, monster.boss ? 2 : 1, false);
  if (piece->id.empty()) return;  // there is none of so low a level
  ShowRollTip(FoundAt(*scene.stage, GetQualityColor(*piece)));
  Bag().Give(piece);
}

void DropBossYuanbao(const Map& stage, const Monster& monster) {
  // A boss of level 90 gives 2 tickets, and one of level 30 still gives 1.
  const int count = std::max(1, ToInt(monster.level / 44.7f));
  const ItemPtr ticket = NewItem("100元宝");
  ShowRollTip(Cat(FoundAt(stage, GetQualityColor(*ticket)), "*", count));
  Give(ticket, count, kBossReasons);
}

// Equipment and a boss's yuanbao are granted here; every item that falls is handed to `take`.
void RollDrops(const DropScene& scene, const Monster& monster, const auto& take) {
  CurrentPlayer().AddKillCount(1, monster.boss);
  for (const std::string& entry : monster.droplist) {
    const Drop drop(entry);
    // Each entry is rolled on its own, so a kill can leave several drops or none. A chance of
    // 250000 falls one time in four, 1000000 every time and 0 not at all.
    if (RandomIndex(Drop::kCertain) >= drop.chance) continue;
    if (drop.IsEquipment()) {
      // The last digit is the slot, which works as long as the main slots number ten at most.
      DropEquipment(scene, monster, drop.id.back() - '0');
    } else if (const ItemPtr item = DrawItem(drop.id)) {
      take(item);
    }
  }
  // Stands outside the loop, so it comes once per kill and does not depend on the drop list.
  if (monster.boss && scene.stage->maptype == MapType::BOSS) DropBossYuanbao(*scene.stage, monster);
}

void GrantToken(std::string_view id, int count, int reason, const std::string& countText = "") {
  const ItemPtr token = NewItemById(id);
  Bag().Give({token, count, reason});
  ShowRollTip("获得 " + GetQualityColor(*token) + countText);
}

}  // namespace

// Splits "70003*250000" into the id 70003 and the chance 250000. The id is a view into the entry,
// so the entry's string must outlive the Drop. Without a star, or with an unreadable number, the
// chance is 0.
Drop::Drop(std::string_view entry) : id(entry.substr(0, entry.find('*'))) {
  if (id.size() < entry.size()) chance = ParseInt(entry.substr(id.size() + 1)).value_or(0);
}

bool Drop::IsEquipment() const {
  // An id that is not a number counts as 0, which gives a negative slot and so no equipment.
  const int slot = ParseInt(id).value_or(0) - kFirstEquipmentDrop;
  return slot >= 0 && slot < Slot::kMainCount;
}

std::vector<std::string> Drop::PossibleItemIds() const {
  if (id != kRandomGem) return {std::string(IsEquipment() ? kClothForEquipment : id)};
  std::vector<std::string> gems;
  for (int kind = 1; kind <= kGemKinds; ++kind) {
    if (CanDrop(kind)) gems.push_back(GemId(kind, 1));
  }
  return gems;
}

void GetReward(const DropScene& scene, const Monster& monster) {
  RollDrops(scene, monster, [&](const ItemPtr& item) {
    ShowRollTip(Cat("战胜", monster.nickName, DropLine(*scene.stage, *item)));
    Give(item, 1, kFightReasons);
  });
}

// Counts the kills as ordinary ones and gives no boss yuanbao.
void GetExpectedReward(const DropScene& scene, const Monster& monster, int fights) {
  CurrentPlayer().AddKillCount(fights, false);
  for (const std::string& entry : monster.droplist) {
    const Drop drop(entry);
    // Drawn once per entry, so all the gems of a sweep are of one kind, and a kind that cannot
    // drop leaves the entry without any.
    const ItemPtr item = DrawItem(drop.IsEquipment() ? kClothForEquipment : drop.id);
    if (!item) continue;
    // A chance of 2500 over 20000 fights comes to 50 pieces.
    const int count = ToInt(static_cast<float>(drop.chance) / Drop::kCertain * static_cast<float>(fights));
    ShowRollTip(Cat("战胜", monster.nickName, DropLine(*scene.stage, *item), "*", count));
    Give(item, count, kFightReasons);
  }
  ShowRollTip("<color=red>扫荡次数超过10000将会把获得的装备转换为3级棉布\n精力上限之后将不会获得食物</color>");
}

void Haul::Roll(const Monster& monster) {
  RollDrops(scene_, monster, [this](const ItemPtr& item) {
    // Food is not held back, so the day's allowance is charged in the order in which it falls.
    if (item->IsFood()) return Give(item, 1, kSweepReasons);
    // Each drop is a new object, so equal items are recognised by id; the first object stands for
    // them all.
    auto* held = FindIf(counts_, [&](const auto& counted) { return counted.first->id == item->id; });
    if (!held) held = &counts_.emplace_back(item, 0);
    ++held->second;
  });
}

void Haul::Grant() {
  // Empties the haul before granting, so a second Grant gives nothing twice and the haul can be
  // filled again.
  for (const auto& [item, count] : std::exchange(counts_, {})) {
    Give(item, count, kSweepReasons);
    ShowRollTip(Cat(DropLine(*scene_.stage, *item), count, "个"));
  }
}

void RollStageToken(const Map& stage) {
  if (stage.maptype == MapType::BOSS && RandomIndex(100) < 80) GrantToken(kBossToken, 1, 191);
  if (stage.maptype == MapType::Copy && RandomIndex(100) < 11) GrantToken(kDungeonToken, 1, 190);
}

void GrantSweptTokens(int sweeps, int waves) {
  // One draw serves the whole sweep, and its mean of 11 matches the percentage of a single wave.
  // The division drops fractions: 20 waves with a draw of 11 give 2 per sweep, so 50 sweeps give
  // 100, while 7 waves or fewer give none.
  const int count = SaturatingMultiply(sweeps, RandomInt(9, 13) * waves / 100);
  if (count > 0) GrantToken(kDungeonToken, count, 190, Cat("*", count));
}

// Has a side effect: accepted food is added to alreadyenergy, so call it once per grant. Below
// level 50 nothing is limited or counted.
bool CheckFood(BasePlayer& player, const Item& food, int count) {
  if (player.level < 50) return true;
  // Tested before the new food is added, so one grant may overshoot. With a maxenergy of 1000 the
  // limit is 3000: at 2900 ten 鱼香肉丝 are still accepted and bring it to 7900, after which more is
  // refused.
  if (player.alreadyenergy >= 3 * player.maxenergy) return false;
  const Food* known = FindIf(kFoods, [&](const Food& row) { return row.name == food.nickName; });
  const Food& row = known ? *known : kUnknownFood;
  player.alreadyenergy += (row.times ? row.amount * (player.*row.times) : row.amount) * static_cast<float>(count);
  return true;
}

std::string DropLabel(const std::string& itemName) {
  const DropGroup* group = FindIf(kDropGroups, [&](const DropGroup& row) { return Has(row.names, itemName); });
  return group ? group->label : itemName;
}

// Lists what may fall whatever its chance. Items of one group share a label, which is added only
// if the text does not contain it yet, and ids that make no item are passed over.
std::string DropSummary(const Monster& monster) {
  std::string summary;
  for (const std::string& entry : monster.droplist) {
    const ItemPtr item = NewItemById(Drop(entry).id);
    if (!item) continue;
    const std::string label = DropLabel(item->nickName);
    if (!Contains(summary, label)) summary += (summary.empty() ? "" : "、") + label;
  }
  return summary;
}

}  // namespace biluo

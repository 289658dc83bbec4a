/*
 * Holds the player's stacks and pieces and changes them through Give and Take. Stacks are found by
 * name or id with remembered positions, and amounts go through AppliedAmount before they touch an
 * existing stack. Gains, payments and locks of stacks are noted as changes since the last save;
 * after Load the lists count as wholly replaced until Saved is called. A full bag first runs its
 * recycling handler, then drops what still does not fit.
 */
#include "game/items/knapsack.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/applied_amount.h"

namespace biluo {
namespace {

constexpr float kHighestGemGrade = 200;

struct ObtainedCounter {
  std::string_view name;
  int MMOrpg::*counter;
};

constexpr ObtainedCounter kObtainedCounters[] = {
    {"玄星石", &MMOrpg::xxs},
    {"极冰石胆", &MMOrpg::jbsd},
    {"龙纹黑金", &MMOrpg::longWenHJ},
    {"朱雀宝珠", &MMOrpg::zhuQueBZ},
    {"神器の碎片", &MMOrpg::shenQiSP},
    {"神级宝石精华", &MMOrpg::shenJiBsjh},
    {"副本重置卡", &MMOrpg::fuBenKa},
    {"秘境刷新卡", &MMOrpg::miJingKa},
    {"BOSS刷新卡", &MMOrpg::bOSSKa},
    {"心法直升卷", &MMOrpg::xinFaZhiSheng},
    {"10000元宝", &MMOrpg::yiWanYB},
    {"青椒肉丝", &MMOrpg::qingJiao},
    {"鱼香肉丝", &MMOrpg::yuXiang},
    {"蛋炒饭", &MMOrpg::chaoFan},
    {"咖喱饭", &MMOrpg::gaLi},
    {"神壕礼包", &MMOrpg::shenHaoLB},
    {"霸级宝石精华", &MMOrpg::baBSJH},
    {"虚级宝石精华", &MMOrpg::xuBSJH},
    {"超脱级宝石精华", &MMOrpg::chaoTuoBSJH},
    {"天灵丹", &MMOrpg::tianLingDan},
};

// A count is spent as it is written, to seven significant digits.
double WrittenCount(const Item& stack) {
  // Below ten million a whole count is used as it is. 12,345,678 is written with seven digits as
  // 12,345,680, and that is the amount that can be spent.
  const bool exact = stack.count < 1e7f && stack.count == static_cast<float>(ToInt(stack.count));
  return exact ? stack.count : ParseDouble(NumberText(stack.count)).value_or(stack.count);
}

void CountObtained(const Item& stack, int64_t amount) {
  const auto* row = FindIf(kObtainedCounters, [&](const ObtainedCounter& one) { return one.name == stack.nickName; });
  if (!row) return;
  int& counter = CurrentBasePlayer().mo.*row->counter;
  counter = SaturatingAdd(counter, amount);
}

bool IsYuanbaoTicket(const Item& stack) { return Contains(stack.nickName, "元宝"); }

bool Refuse(int code, const std::string& text) {
  QuestionLog(code, text);
  return false;
}

bool Discard() {
  ShowRollTip("背包已满，只好丢弃了");
  return false;
}

}  // namespace

Knapsack& Bag() {
  static Knapsack session;
  return session;
}

// The change sets hold plain pointers to stacks and pieces, so they are emptied with the lists.
// Observers stay registered.
void Knapsack::Clear() {
  equipmentList.clear();
  itemList.clear();
  nameHints_.clear();
  idHints_.clear();
  changed_.clear();
  changedPieces_.clear();
  listsReplaced_ = true;
}

void Knapsack::Load(std::vector<EquipmentPtr> pieces, std::vector<ItemPtr> stacks) {
  Clear();
  equipmentList = std::move(pieces);
  itemList = std::move(stacks);
}

std::function<bool(const Item&)> Knapsack::ChangedSinceSave() const {
  // A null function stands for lists replaced as a whole, where single changes tell nothing. The
  // other one reads the live set, so it has to be used before Saved empties it.
  if (listsReplaced_) return nullptr;
  return [this](const Item& stack) { return changed_.contains(&stack); };
}

std::optional<ListChanges> Knapsack::ChangesSinceSave() const {
  // No value means that the lists were replaced; an empty value means that nothing changed.
  if (listsReplaced_) return std::nullopt;
  ListChanges changes;
  changes.stacks.reserve(changed_.size());
  for (const auto& [stack, reason] : changed_) changes.stacks.push_back(stack);
  changes.pieces.assign(changedPieces_.begin(), changedPieces_.end());
  return changes;
}

void Knapsack::Saved() {
  changed_.clear();
  changedPieces_.clear();
  listsReplaced_ = false;
}

void Knapsack::NoteChange(const Equipment& piece) { changedPieces_.insert(&piece); }

std::string GiveNamed(const Grant& grant) {
  if (!grant.item) return {};
  Bag().Give(grant);
  return GetQualityColor(*grant.item);
}

int Knapsack::Observe(Observer observer) {
  observers_.emplace_back(++lastObserver_, std::move(observer));
  return lastObserver_;
}

void Knapsack::Unobserve(int key) {
  std::erase_if(observers_, [key](const auto& observer) { return observer.first == key; });
}

void Knapsack::Tell(std::function<void()> Observer::*event) const {
  // An observer may stop observing while it is told.
  for (const auto& [key, observer] : std::vector(observers_)) {
    // An observer removed during this round is still told, since the loop runs over a copy; an
    // event it left unset is skipped.
    if (observer.*event) (observer.*event)();
  }
}

ItemPtr Knapsack::FindStack(std::string Item::*field, Hints& hints, std::string_view key) const {
  const auto holdsKey = [&](size_t position) { return (*itemList[position]).*field == key; };
  const auto hint = hints.find(key);
  // A hint is checked against the key before use, so removing stacks needs no upkeep: after an
  // erase moves a stack from 5 to 4, the old hint fails and the scan below stores the new one.
  if (hint != hints.end() && hint->second < itemList.size() && holdsKey(hint->second)) return itemList[hint->second];
  for (size_t position = 0; position < itemList.size(); ++position) {
    if (!holdsKey(position)) continue;
    hints.insert_or_assign(std::string(key), position);
    return itemList[position];
  }
  return nullptr;
}

ItemPtr Knapsack::FindItem(std::string_view nickName) const { return FindStack(&Item::nickName, nameHints_, nickName); }
ItemPtr Knapsack::FindItemById(std::string_view id) const { return FindStack(&Item::id, idHints_, id); }

int64_t Knapsack::Count(std::string_view nickName) const {
  const ItemPtr stack = FindItem(nickName);
  return stack ? ToLong(stack->count) : 0;
}

// Negative while the bag runs over its limit: 50 places and 52 stacks give -2.
int Knapsack::FreePlaces() const { return ToInt(CurrentBasePlayer().log.maxItemBagCount) - SizeOf(itemList); }

bool Knapsack::Give(const Grant& grant) {
  if (!grant.item) return Refuse(27, "不存在的物品");
  if (grant.count < 0) return Refuse(25, "数量不足");
  const ItemPtr stack = FindItemById(grant.item->id);
  if (!stack) return StartStack(*grant.item, grant.count, grant.reason);

  const int64_t amount = AppliedAmount(grant.count);
  CountObtained(*stack, amount);
  stack->count += static_cast<float>(amount);
  stack->introduce = grant.item->introduce;
  NoteChange(*stack, grant.reason);
  return true;
}

// The item serves as a key: the bag's stack with the same id is reduced, so a copy will do, as in
// RecoveryGem.
bool Knapsack::Take(const ItemPtr& item, int64_t count, int reason) {
  if (!item) return Refuse(27, "不存在的物品");
  if (count < 0) return Refuse(25, "数量不足");
  const ItemPtr stack = FindItemById(item->id);
  if (!stack) return Refuse(8, "你没有此物品");
  return TakeFromStack(stack, AppliedAmount(count), reason);
}

bool Knapsack::Take(std::string_view nickName, int64_t count, int reason) {
  const ItemPtr stack = FindItem(nickName);
  // For a name not in the bag a new item is made, so that the refusal tells a known item the
  // player lacks from an unknown one.
  return Take(stack ? stack : NewItem(nickName), count, reason);
}

void Knapsack::NoteChange(const Item& stack, int reason) { changed_.insert_or_assign(&stack, reason); }

std::optional<int> Knapsack::ChangeReason(const Item& stack) const {
  const auto found = changed_.find(&stack);
  if (found == changed_.end()) return std::nullopt;
  return found->second;
}

bool Knapsack::TakeFromStack(const ItemPtr& stack, int64_t amount, int reason) {
  // In double, as a float cannot hold every whole number above 2^24, about 16.7 million.
  const double left = WrittenCount(*stack) - static_cast<double>(amount);
  if (left < 0) return Refuse(25, "数量不足");
  stack->count = static_cast<float>(left);
  NoteChange(*stack, reason);
  if (stack->count < 1) {
    // The parameter must not refer into itemList, as this erase would change it; Take passes its
    // own pointer.
    std::erase(itemList, stack);
    Tell(&Observer::stackEmptied);
  }
  return true;
}

bool Knapsack::StartStack(const Item& item, int64_t count, int reason) {
  if (FreePlaces() <= 0) {
    ShowRollTip("背包已满，请及时清理\n上限暂时增加超出后将不再获得任何物品");
    if (recycling_.stacks) recycling_.stacks();
    // Counted after the recycling handler, which may have made room. The extra places put the true
    // end at maxItemBagCount + kOverflowPlaces.
    const auto held = std::ranges::count_if(itemList, [](const ItemPtr& stack) { return stack->count > 0; });
    if (static_cast<float>(held) >= CurrentBasePlayer().log.maxItemBagCount + kOverflowPlaces) return Discard();
  }
  const ItemPtr stack = NewItem(item.nickName);
  if (!stack) return Refuse(29, "未知物品");
  stack->count = static_cast<float>(count);
  // A count below 1 succeeds without a stack, but not before the room and the name have been
  // checked.
  if (count < 1) return true;
  itemList.push_back(stack);
  NoteChange(*stack, reason);
  return true;
}

void Knapsack::Lock(std::string_view nickName) {
  const ItemPtr stack = FindItem(nickName);
  if (!stack) return;
  stack->lockItem = true;
  NoteChange(*stack);
}

std::vector<ItemPtr> Knapsack::FindGemPrice() const {
  std::vector<ItemPtr> gems;
  std::ranges::copy_if(itemList, std::back_inserter(gems), [](const ItemPtr& stack) {
    return stack->bigtype == kGemTab && stack->madeType <= kHighestGemGrade;
  });
  return gems;
}

float Knapsack::GetAllYB() const {
  float worth = 0;
  for (const ItemPtr& stack : itemList) {
    if (IsYuanbaoTicket(*stack)) worth += stack->yBprice * static_cast<float>(LimitCount(*stack));
  }
  return worth;
}

float Knapsack::TakeAllYB() {
  float worth = 0;
  // A copy of the list, because Take erases emptied stacks from itemList during the loop.
  for (const ItemPtr& stack : std::vector(itemList)) {
    if (!IsYuanbaoTicket(*stack)) continue;
    const int count = LimitCount(*stack);
    // What Take refuses is not counted, and AppliedAmount gives the same number that Take removed.
    if (Take(stack, count)) worth += stack->yBprice * static_cast<float>(AppliedAmount(count));
  }
  return worth;
}

void Item::RecoveryGem() {
  const int64_t units = ToLong(count);
  if (!Bag().Take(std::make_shared<Item>(*this), units)) return;
  const auto recycled = static_cast<float>(AppliedAmount(units));
  const float score = yBprice * recycled;
  ShowRollTip(Cat("清理", GetQualityColor(*this), "共", recycled, "件获得宝石积分", ConvertNum2(score)));
  CurrentBasePlayer().log.gemstoneScore += score;
}

bool Knapsack::Take(const EquipmentPtr& piece) {
  if (!piece) return false;
  if (piece->nickName == "空" || piece->nickName.empty()) return Refuse(9, "未知物品");
  // Matched by address: an equal copy of a held piece is not removed.
  return std::erase(equipmentList, piece) > 0;
}

bool Knapsack::Give(EquipmentPtr piece) {
  if (!piece) return false;
  if (piece->nickName == "空" || piece->nickName.empty()) return Refuse(9, "未知物品");

  const float limit = CurrentBasePlayer().log.maxBagCount;
  if (static_cast<float>(equipmentList.size()) >= limit) {
    if (recycling_.pieces) recycling_.pieces();
    if (const MessageHost* host = ActiveMessageHost(); host && host->selllog) ShowRollTip("背包已满，已经自动清理");
    // The test is > here and >= above: with a limit of 100, a bag still holding 100 pieces takes
    // one more, and at 101 the piece is dropped.
    if (static_cast<float>(equipmentList.size()) > limit) return Discard();
  }
  Store(std::move(piece));
  return true;
}

void Knapsack::Store(EquipmentPtr piece) {
  // The handle of a worn piece owns nothing.
  if (piece.use_count() == 0) piece = std::make_shared<Equipment>(*piece);
  if (FindIf(equipmentList, [&](const EquipmentPtr& held) { return held->id == piece->id; })) {
    piece->id = Cat(int64_t{CurrentBasePlayer().log.makeitemcount} + 1);
  }
  // Noted before the move, which leaves piece null; the address stays the same.
  NoteChange(*piece);
  equipmentList.push_back(std::move(piece));
}

}  // namespace biluo

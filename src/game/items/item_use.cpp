// Using a stack: the checks that all items share, the loop over its units, and the closing message.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/detail_view.h"
#include "game/items/item_effects.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kMutedFromUnits = 100;
constexpr int kMostUnits = 100'000;

bool MayUse(Item& item, bool use) {
  if (use && !Require(item.count >= 1, "无效物品")) return false;
  item.use = use;
  const Player& player = CurrentPlayer();
  const Item* row = Tables().FindTemplate(item.nickName);
  const bool tooHigh = use && row && player.level < row->level - static_cast<float>(player.articlemaxlv);
  return Require(!tooHigh, "装备或物品等级过高无法使用") && RequireQuietly(!item.lockItem, "请解锁物品再使用");
}

// False when it stopped short. The first unit has been allowed already, while the player could still be told.
bool UseUnits(const ItemEffect& effect, ItemUse& use) {
  std::optional<QuietBatch> quiet;
  if (use.asked >= kMutedFromUnits) quiet.emplace(QuietBatch::kTipsOnly);

  const int total = effect.kind == ItemEffect::Kind::Single ? std::min(use.asked, 1) : use.asked;
  const int atOnce = effect.kind == ItemEffect::Kind::Batch ? total : 1;
  while (use.used < total) {
    if (use.item->IsFood() && CurrentPlayer().FullEnergy()) return false;
    const bool later = use.used > 0;
    if (later && !effect.asksAfterTaking && !effect.allowed(use)) return false;
    if (!Bag().AddItem(use.item, false, atOnce)) return false;
    use.used += atOnce;
    if (later && effect.asksAfterTaking && !effect.allowed(use)) return false;
    effect.apply(use);
  }
  return true;
}

std::string ClosingMessage(const ItemUse& use) {
  const bool showsText = (use.asked == 1 || use.alwaysShowText) && !use.successText.empty();
  return showsText ? use.successText : Cat("消耗了 ", use.item->nickName, "*", use.used);
}

}  // namespace

bool Require(bool condition, const std::string& tip) {
  if (!condition) ShowTip(tip);
  return condition;
}

bool RequireQuietly(bool condition, const std::string& rollTip) {
  if (!condition) ShowRollTip(rollTip);
  return condition;
}

bool CanReceive(const std::vector<Goods>& goods) {
  const std::optional<Refusal> refusal = Bag().Check({.get = goods});
  if (refusal) ShowRollTip(refusal->text);
  return !refusal;
}

const ItemEffects& AllItemEffects() {
  static const ItemEffects effects = [] {
    ItemEffects table;
    for (const auto addFamily : {AddConsumableEffects, AddBookEffects, AddTreasureEffects, AddResetEffects,
                                 AddIdentityEffects, AddGiftPackEffects}) {
      addFamily(table);
    }
    return table;
  }();
  return effects;
}

bool HasItemEffect(std::string_view nickName) { return nickName == kTycoonPack || AllItemEffects().Find(nickName); }

void Knapsack::UseItem(bool use, ItemPtr item, int64_t usecount) {
  if (!Require(item != nullptr, "无效物品") || !MayUse(*item, use)) return;
  if (item->nickName == kTycoonPack) return OpenShenHao(1);
  const ItemPtr stack = FindItem(item->nickName);
  if (!stack) return;
  const ItemEffect* effect = AllItemEffects().Find(item->nickName);
  // Refused before a unit is taken: a unit spent on nothing would be an item lost for the press.
  if (!effect) return QuestionLog(15, "不能直接使用");

  if (usecount == 1) usecount = DetailViewCount();
  const int asked = usecount < 1 ? 1 : std::min({ToInt(usecount), LimitCount(*stack), kMostUnits});
  ItemUse progress{.item = std::move(item), .held = ToLong(stack->count), .asked = asked};
  if (!effect->allowed(progress)) return;

  // A use stopped inside its loop ends there: what it took and gave waits for the game's next save.
  if (!UseUnits(*effect, progress)) return;
  ShowRollTip(ClosingMessage(progress));
  SaveGame();
  Redraw();
}

}  // namespace biluo

// The shop tab, "Role/Gang/Shop": ten goods for contribution.
#include <algorithm>

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_donation.h"
#include "game/guild/guild_shop.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr int kMostTyped = 10000;

std::string ShownName(const Item& item) {
  const std::string coloured = GetQualityColor(item);
  return Contains(item.nickName, "天罚残页") ? Cat("100个", coloured) : coloured;
}

// Runs when the player confirms the dialog, and judges the purchase afresh on the player as he is
// then, because quota or contribution may have changed since the shelf was built. The bag is
// checked before anything is changed, so each refusal leaves both bag and contribution untouched.
// Saving comes last, once goods and charge are both in place.
void Purchase(const ShopGood& good, const ShopBonus& bonus, int units) {
  BasePlayer& player = CurrentBasePlayer();
  const auto verdict = CheckPurchase(player, good, bonus, units);
  if (const auto* refusal = std::get_if<Refusal>(&verdict)) return void(ShowRefusal(*refusal));
  const ShopPurchase& purchase = std::get<ShopPurchase>(verdict);
  const ShopGrant grant = GrantOf(good);
  // The contribution is spent only on what the bag takes.
  const Trade trade{.get = {{grant.item, purchase.granted}}};
  if (const auto refusal = Bag().Check(trade)) return void(ShowRefusal(*refusal));
  Bag().Apply(trade);
  ChargePurchase(player, good, purchase);
  ShowTipALL(Cat("消耗<color=orange>", ConvertNum2(purchase.cost), "</color>点帮贡兑换成功\n得到",
                 ColoredName(grant.item), "*", purchase.granted, purchase.tierBonus, "\n剩余",
                 ConvertNum2(player.log.gx), "点帮贡"));
  // Building the shelf again brings its figures up to date. The count of 0 also drops a typed
  // count, so the next tap on a good asks for all that the quota allows.
  GuildWindow().GangShop(0);
  SaveGame(SaveReason::kCloudCopy);
}

// The middle step between a tap on the shelf and Purchase: it checks the window's document and the
// hour, then asks. Nothing is bought here; leaving the dialog unconfirmed costs nothing.
void AskToBuy(const ShopGood& good, const ShopBonus& bonus, const Item& item, int units) {
  LoginRole::instance->GetTime(LoginRole::kFetchTimeNow);
  GangJoin& window = GuildWindow();
  if (!window.gang) return window.IsJoin();  // a read failed since the shelf was built
  if (const auto closed = CheckAfterMidnight(LoginRole::instance->nowtime, window.atd)) {
    return void(ShowRefusal(*closed));
  }
  BasePlayer& player = CurrentBasePlayer();
  // This comes before RemainingQuota and before the dialog reads player.abd, and is handed the
  // player to work on. Keep the three in this order, so that the limit and the percentage shown
  // belong together.
  const int counted = UpdateQuotaFactor(player, window.gang->gangBuild.Level);
  const int limit = RemainingQuota(player, good, bonus);
  const std::string wanted = units != 0 ? Cat("级以上才会生效\n是否要兑换", ShownName(item), "*", units)
                                        : Cat("级以上才会生效\n是否要兑换所有的", ShownName(item));
  // The callback outlives this call, so it copies the bonus and the count and keeps a reference
  // only to the good, which is an entry of kShopGoods. The item serves the text alone and is not
  // carried along.
  ShowTip(Cat("上一次帮会BOSS攻打<color=#00ffff>", player.abe, "回合</color>，可购买<color=red>", player.abd * 100,
              "%</color>", counted, wanted, "\n本周还可兑换", limit,
              "个<color=orange></color>\n------------------\n等级需求:", item.level, "\n",
              Replace(item.introduce, "\\n", "\n")))
      .OnReturn([&good, bonus, units] { Purchase(good, bonus, units); });
}

}  // namespace

void GangJoin::Shop() {
  SelectNode("Shop");
  GangShop(0);
}

// Text that is no number, and numbers below 1, count as 1, so typing can never produce the 0 that
// means "all". "abc" and "-5" give 1; "20000" gives 10000 and the field is rewritten to match.
void GangJoin::TypedShopCount(const std::string& typed) {
  int count = std::max(ParseInt(Trim(typed)).value_or(1), 1);
  if (count > kMostTyped) {
    count = kMostTyped;
    node().input("Shop/InputField").Set(Cat(kMostTyped));
  }
  GangShop(count);
}

void GangJoin::GangShop(int buyCount) {
  BasePlayer& player = CurrentBasePlayer();
  if (!op) {
    // Kept as it stands: after a donation the shop holds the game until it is started again.
    if (ScreenRequests* screen = ActiveScreen()) screen->PanelState(true);
    const TipDialog dialog = ShowTip("需要重启游戏才能打开帮会商店").KeepOpenOnTap();
    if (dialog) dialog.node().button("Return").SetInteractable(false);
    return;
  }
  const auto refusal = CheckShopOpen(player, [](std::string_view name) -> std::optional<int64_t> {
    if (!Bag().FindItem(name)) return std::nullopt;
    return Bag().Count(name);
  });
  if (refusal) {
    ShowRefusal(*refusal);
    return IsJoin();
  }
  if (!gang || !HasMember(*gang, player.id)) return ShowRollTip("帮派数据错误，重新登陆或者退出帮会重进6");

  const Node shop = node()["Shop"];
  shop.text("MatCount").Set(Cat("当前帮派贡献值:", ConvertNum2(player.log.gx)));
  const ShopBonus bonus = BossBonus(ShopBossLevel(*gang), gang->gangBuild.Level);
  size_t next = 0;
  // Children whose name lacks "GemItem" are always shown and use up no good. The others are paired
  // with kShopGoods in child order, and slots beyond the last good are hidden.
  for (const Node& child : shop.children()) {
    if (!Contains(child.name(), "GemItem")) {
      child.Show();
      continue;
    }
    child.SetActive(next < kShopGoods.size());
    if (next >= kShopGoods.size()) continue;
    const ShopGood& good = kShopGoods[next++];
    const ItemPtr item = NewItem(GrantOf(good).item);
    if (!item) return ShowRollTip("数据库中无此物品\n请联系GM或者群主");
    const Button button = child.button();
    // The shelf is rebuilt on the same buttons after a purchase or a typed count. Without this
    // removal the older listeners would stay and one tap would open several dialogs.
    button.RemoveAllListeners();
    button.text("Text").Set(Cat("兑换 ", ShownName(*item)));
    button.text("Price").Set(Cat(ConvertNum2(bonus.fa * static_cast<float>(good.price)), "帮贡"));
    // The count is fixed in the listener here, which is why TypedShopCount has to rebuild the
    // shelf for a new count to take effect.
    button.OnClick([&good, bonus, item, buyCount] { AskToBuy(good, bonus, *item, buyCount); });
  }
  shop.Show();
  ShowRollTip("帮派商店已经打开");
}

}  // namespace biluo

// The Event tab's entries for the hidden weapon, fashion, mount and magic weapon.
#include "engine/strings.h"
#include "game/cave/other.h"
#include "game/cave/special_pieces.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/items/special_slots.h"

namespace biluo {
namespace {

constexpr SpecialPiece kHiddenWeapon{"暗器", "HiddenWeapon", Slot::HiddenWeapon, "绿松石",
                                     50,     "空冥石",       &BuildHiddenWeapon};
constexpr SpecialPiece kFashion{"时装", "Armor", Slot::Fashion, "龙鳞", 100, "龙鳞", &BuildFashion};
constexpr SpecialPiece kMount{"坐骑", "Mounts", Slot::Mount, "龙血石", 100, "龙血石", &BuildMount};

// Without a cost there is nothing to pay for, which counts as not payable. Check gives back a
// refusal, so an empty result is the good case.
bool CanPay(const std::optional<Goods>& cost) { return cost && !Bag().Check({.pay = {*cost}}); }

// Shows the entry with its price, or hides it when the bag cannot pay.
void ShowIfAffordable(const Button& entry, const std::optional<Goods>& cost, Action action) {
  // The cost is read below only when CanPay was true, so it holds a value there.
  entry.SetActive(CanPay(cost));
  if (!entry.active()) return;
  entry.text("Hint").Set(Cat(cost->name, "*", ToLong(cost->amount)));
  entry.OnClick(std::move(action));
}

}  // namespace

void Other::HeadWeap_1(bool offer) { OfferExchange(kHiddenWeapon, offer); }
void Other::FunctionCoat_1(bool offer) { OfferExchange(kFashion, offer); }
void Other::Mounts_1(bool offer) { OfferExchange(kMount, offer); }
void Other::HeadWeap_2(bool offer) { OfferUpgrade(kHiddenWeapon, offer); }
void Other::FuctionCoat_2(bool offer) { OfferUpgrade(kFashion, offer); }
void Other::Mounts_2(bool offer) { OfferUpgrade(kMount, offer); }

void Other::OfferExchange(const SpecialPiece& kind, bool offer) {
  const std::optional<Goods> cost = ExchangeCost(kind);
  // Set when there is a price at all, even one that the bag cannot pay; MagicWeaponLV sets it only
  // once the price can be paid.
  events_.offered |= cost.has_value();
  if (!offer) {
    // Without offer the exchange happens at once and the entry is left alone.
    if (CanPay(cost)) ExchangeSpecialPiece(kind);
    return;
  }
  // The action outlives this call and holds kind by reference, so kind must live on too; the
  // callers above pass constants.
  ShowIfAffordable(events_.Entry(kind.entry), cost, [this, &kind] {
    // Hidden before the attempt, so a failed exchange does not bring the entry back.
    events_.Entry(kind.entry).Hide();
    if (ExchangeSpecialPiece(kind)) CloseTransfer();
  });
}

void Other::OfferUpgrade(const SpecialPiece& kind, bool offer) {
  const std::optional<Goods> cost = UpgradeCost(kind);
  events_.offered |= cost.has_value();
  const Button entry = events_.Entry(Cat(kind.entry, "LV"));
  const auto upgrade = [this, &kind, entry] {
    entry.Hide();
    if (!UpgradeSpecialPiece(kind)) return;
    SaveGame();
    CloseTransfer();
  };
  if (offer) return ShowIfAffordable(entry, cost, upgrade);
  // Worked out before the upgrade, which hides the entry and uses up goods; a check made
  // afterwards could give another answer.
  const bool available = CanPay(cost);
  if (available) upgrade();
  entry.SetActive(available);  // shown or hidden as in offer mode, keeping its earlier binding
}

void Other::MagicWeaponLV(bool offer) {
  const std::optional<int64_t> cost = MagicWeaponCost();
  if (!cost) return;
  const Button entry = events_.Entry("MagicWeaponLV");
  entry.SetActive(HoldsPearls(*cost));
  if (!entry.active()) return;
  events_.offered = true;
  const auto upgrade = [this, entry, each = *cost] {
    // A failed upgrade leaves the entry showing, saves nothing and closes nothing, whereas
    // OfferUpgrade hides its entry before trying.
    if (!NewMethod3(each)) return;
    entry.Hide();
    SaveGame();
    CloseTransfer();
  };
  if (!offer) {
    upgrade();
    return entry.Show();  // it was affordable, as in offer mode; the earlier binding stays
  }
  entry.text("Hint").Set(Cat("四象宝珠各", *cost));
  entry.OnClick(upgrade);
}

}  // namespace biluo

// The shop page. What it sells and charges is in shop_rules.h.
#pragma once

#include "engine/component.h"
#include "game/core/records/item.h"

namespace biluo {

class Shop : public Component, public Singleton<Shop> {
 public:
  static constexpr int kPropTab = 2, kBlackMarketTab = 8, kGodShopTab = 9;

  void Register();
  // `paging` is as for Knapsack::OpenKnapsack. With `small`, only the sub-type `stype` is listed.
  void OpenShop(int bigtype, int paging, bool small = false, int stype = -1);
  // The current price of 玄灵丹.
  static int NewMethod();

  int vip = 0;  // as it was when the game was entered
  int page = 1;
  int _bigtype = 0;

 private:
  void SelectType(int tab, int chosenType);
  void ShowOffer(const ItemPtr& offer);
  void BuyItem(const ItemPtr& offer);
};

}  // namespace biluo

// The partner's shop and the cave page that opens it.
#include "engine/component.h"
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_shop.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

PlayerCopy& Partner() { return PartnerWindow::partner(); }
PartnerBag& Bag2() { return PartnerWindow::instance->bag(); }

class PartnerShop : public Component {
  void OnCreate() override {
    shopItems_ = ShopItems();
    for (const char* tab : {"Prop", "Gem"})
      node().button(Cat("TopFunction/", tab)).OnClick([this, tab] { OpenBag(tab); });
    node().button("ShowShopItem/BuyOne").OnClick([this] { Buy(1); });
    node().button("ShowShopItem/BuyTen").OnClick([this] { Buy(10); });
    node().button("DownPage").OnClick([this] { TurnPage(true); });
    node().button("UpPage").OnClick([this] { TurnPage(false); });
  }
  void OnEnable() override { OpenBag("Prop"); }

  void OpenBag(const std::string& tab) {
    curSelect_ = tab;
    for (const char* each : {"Prop", "Gem"}) node()[Cat("TopFunction/", each)].SetSelected(tab == each);
    const std::vector<Item2> listed = ShopList(shopItems_, tab, Partner().level);
    for (int cell = 0; cell < kPartnerPageCells; ++cell) {
      const int index = start_ + cell;
      const Node node = this->node()[Cat("PropGroup/Image_", cell)];
      node.SetActive(index < SizeOf(listed));
      if (!node.active()) continue;
      const Item2& item = listed[index];
      node.SetBorderColor(PartnerQualityTone(item.quality, item.nick));
      node.text("Nick").Set(GetQualityColor(item));
      node.button("Icon").OnClick([this, item] { ShowItem(item); });
    }
  }

  void ShowItem(const Item2& item) {
    curItem_ = item;
    const Node detail = node()["ShowShopItem"];
    detail.text("Title").Set(GetQualityColor(item));
    detail.text("Price").Set(Cat(PartnerNum0(item.LSprice), "K币"));
    detail.text("Content").Set(item.introduce);
    detail.Show();
  }

  void Buy(int count) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (const auto refusal = CheckShopBuy(Partner(), curItem_, count)) return void(ShowRefusal(*refusal));
    const std::string toast = ShopBuy(Bag2(), Partner(), curItem_, count);
    PartnerWindow::instance->UpdateTopUI();
    PartnerWindow::instance->ShowToast(toast);
    SavePartner(Bag2(), CurrentPlayer(), false);
  }

  // Pages count the whole shop, whatever the tab lists.
  void TurnPage(bool forward) {
    const std::optional<int> turned = forward ? NextPage(start_, SizeOf(shopItems_)) : PreviousPage(start_);
    if (turned) {
      start_ = *turned;
    } else {
      PartnerWindow::instance->ShowToast(forward ? "已经是最后一页了" : "已经是第一页了");
    }
    OpenBag(curSelect_);
  }

  std::vector<Item2> shopItems_;
  std::string curSelect_ = "Prop";
  int start_ = 0;
  Item2 curItem_;
};

class PartnerCave : public Component {
  void OnCreate() override {
    node().button("DongFuPanel/Shop").OnClick([this] { node()["LSShop"].Show(); });
  }
};

}  // namespace

REGISTER_COMPONENT(PartnerShop);
REGISTER_COMPONENT(PartnerCave);

}  // namespace biluo

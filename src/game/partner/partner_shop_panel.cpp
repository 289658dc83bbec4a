// The cave page with its shop, artifact and retreat, and the choice and advancement of the partner's profession.
#include <array>

#include "engine/component.h"
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_bag_panel.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_jobs.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_retreat.h"
#include "game/partner/partner_retreat_requests.h"
#include "game/partner/partner_shop.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

PlayerCopy& Partner() { return PartnerWindow::partner(); }
PartnerBag& Bag2() { return PartnerWindow::instance->bag(); }

// The gems have a tab of their own; the other six list the same items.
constexpr std::array kShopTabs = {"Collection", "Equipment", "Prop", "Gem", "Material", "Book", "Other"};
constexpr float kClosedLockSeconds = 5;

// The partner's shop, where K coins buy partner items.
class Shop2 : public Component {
  void OnCreate() override {
    shopItems_ = ShopItems();
    for (const char* tab : kShopTabs) node().button(Cat("TopFunction/", tab)).OnClick([this, tab] { OpenBag(tab); });
    node().button("ShowShopItem/BuyOne").OnClick([this] { Buy(1); });
    node().button("ShowShopItem/BuyTen").OnClick([this] { Buy(10); });
    node().button("DownPage").OnClick([this] { TurnPage(true); });
    node().button("UpPage").OnClick([this] { TurnPage(false); });
  }
  void OnEnable() override { OpenBag("Prop"); }

  void OpenBag(const std::string& tab) {
    curSelect_ = tab;
    for (const char* each : kShopTabs) node()[Cat("TopFunction/", each)].SetSelected(tab == each);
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

  // A book learnt already is refused on the main screen's tip and saves nothing; a purchase that the K coins do not
  // pay is refused on the window's own tip and still saves the bag, as a purchase does.
  void Buy(int count) {
    if (const auto refusal = CheckOnceOnlyBook(Partner(), curItem_)) return void(ShowMainTip(refusal->text));
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (const auto refusal = CheckShopPrice(curItem_, count)) return void(ShowRefusal(*refusal));
    if (const auto refusal = CheckShopCoins(Partner(), curItem_, count)) {
      ShowRefusal(*refusal);
      SavePartner(Bag2(), CurrentPlayer());
      return;
    }
    const std::string toast = ShopBuy(Bag2(), Partner(), curItem_, count);
    PartnerWindow::instance->UpdateTopUI();
    PartnerWindow::instance->ShowToast(toast);
    SavePartner(Bag2(), CurrentPlayer());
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

// The partner's cave page.
class Other2 : public Component {
  void OnCreate() override {
    node().button("DongFuPanel/Shop").OnClick([this] { node()["LSShop"].Show(); });
    node().button("DongFuPanel/JobChange").OnClick([] { JobChange(); });
    node().button("DongFuPanel/ArtifactLV").OnClick([] { ArtifactLV(); });
    node().button("DongFuPanel/Closed").OnClick([this] { Closed(); });
  }

  static void ArtifactLV() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    const std::vector<Equipment2>& worn = Partner().equipList;
    const bool held = SizeOf(worn) > kArtifactSlotIndex && !worn[kArtifactSlotIndex].area.empty();
    UpgradeArtifact(Bag2(), Partner());
    if (held) SavePartner(Bag2(), CurrentPlayer());  // also after a refusal, while the slot holds a piece
  }

  // Starts or ends a retreat. The button rests a while, so that one press asks the backend once.
  void Closed() {
    if (!LoginRole::instance) return;
    node().button("DongFuPanel/Closed").SetInteractable(false);
    // Only the latest press's rest lifts the lock.
    After(kClosedLockSeconds, [this, press = ++closedPresses_] {
      if (press == closedPresses_) CloseButton();
    });
    LoginRole::instance->Start(AskToRetreat(!InRetreat(Partner())));
  }
  void CloseButton() { node().button("DongFuPanel/Closed").SetInteractable(true); }

  static void JobChange() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (const auto refusal = CheckAdvanceGates(Partner())) return void(ShowRefusal(*refusal));
    // The plain cost, also for a 龙语者, who pays three times as many.
    ShowConfirm(Cat(Partner().jobs, " 职业进阶，需要消耗转职凭证*", AdvanceCost(Partner().level), "\n龙语者消耗三倍"),
                [] {
                  const ScopedMessageHost again{*PartnerWindow::instance};
                  if (const auto refusal = CheckAdvance(Bag2(), Partner())) return void(ShowRefusal(*refusal));
                  Advance(Bag2(), Partner());
                  // The partner save, not the main one alone: that would write the new tier with the spent vouchers.
                  SavePartner(Bag2(), CurrentPlayer());
                  ShowTip("恭喜你进阶成为 " + GetJobStr(Partner(), false));
                });
  }

  int closedPresses_ = 0;
};

class SelectSoul : public Component {
  void OnCreate() override {
    for (const auto& [button, job] : {std::pair{"AttackJob", "法师"}, {"DefenceJob", "战士"}, {"HPJob", "骑士"}}) {
      node().button(button).OnClick([this, job] { SelectJob(job); });
    }
  }

  void SelectJob(const std::string& job) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowConfirm(Cat("是否转职为 ", job, " \n转职成功后消耗", ChoiceCost(Partner()), "张转职凭证"), [this, job] {
      const ScopedMessageHost again{*PartnerWindow::instance};
      if (const auto refusal = CheckChooseJob(Bag2(), Partner())) return void(ShowRefusal(*refusal));
      ChooseJob(Bag2(), Partner(), job);
      // The partner save, not the main one alone: that would write the new profession with the spent vouchers.
      SavePartner(Bag2(), CurrentPlayer());
      ShowTip("恭喜你转职成为 " + job);
      node().Hide();
      // The choice was made from the bag, which still shows the vouchers.
      if (const Node bag = PartnerWindow::instance->node()["Bag"]; bag.active()) {
        bag.component<PartnerBagPanel>().Refresh();
      }
    });
  }
};

}  // namespace

REGISTER_COMPONENT(Shop2);
REGISTER_COMPONENT(Other2);
REGISTER_COMPONENT(SelectSoul);

}  // namespace biluo

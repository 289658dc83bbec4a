/*
 * Shows the partner's bag, one tab and one page of 42 cells at a time, and carries out what the
 * player does with the chosen piece or item. Tapping a cell copies its entry into curE_ or
 * curItem_, and the buttons of the detail views work from that copy, mostly passing on its id.
 * Actions that alter the bag end in Changed, which refreshes the top bar, redraws the tab and
 * saves; settings call Save themselves. Handlers that speak first make the partner window the
 * message host for their own duration.
 */
#include "game/partner/partner_bag_panel.h"

#include <array>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_enhance_panel.h"
#include "game/partner/partner_enhancement.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_gem_panel.h"
#include "game/partner/partner_gems.h"
#include "game/partner/partner_item_use.h"
#include "game/partner/partner_rename_panel.h"
#include "game/partner/partner_wearing.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr std::array kTabs = {"Collection", "Equipment", "Prop", "Gem", "Material", "Book", "Other"};
constexpr int kQualities = 5;

// Partner and bag are looked up at each call, so a handler that runs much later works on those of
// that moment. Both need a live PartnerWindow.
PlayerCopy& Partner() { return PartnerWindow::partner(); }
PartnerBag& Bag2() { return PartnerWindow::instance->bag(); }
void Save() { SavePartner(Bag2(), CurrentPlayer()); }

}  // namespace

void PartnerBagPanel::Init(const Node& window) {
  // Set first, because the detail views belong to the window, not to this panel's node, and all
  // handlers below reach them through it.
  window_ = window;
  const Node detail = window_["ShowEquipment"];
  detail.button("GameObject/Use").OnClick([this] {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    // A refusal leaves the detail view open and skips both the redraw and the save.
    if (!WearPiece(Bag2(), Partner(), curE_.id)) return;
    window_["ShowEquipment"].Hide();
    PartnerWindow::instance->Redraw();
    Changed();
  });
  detail.button("GameObject/Strong").OnClick([this] { OpenEnhancement(); });
  detail.button("GameObject/Gem").OnClick([this] {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (Partner().level < kLevelsPerHole) return void(ShowTip("15级开启宝石功能"));
    // GetEquipIndex counts from 1, so a piece without a slot opens nothing.
    if (GetEquipIndex(curE_) > 0) window_["GemPanel"].component<GemSet>().Open(curE_);
  });
  detail.button("GameObject/Sell").OnClick([this] {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    // The id is copied when the question is asked: curE_ may hold another piece by the time the
    // player confirms.
    ShowConfirm("确定出售此装备吗？", [this, id = curE_.id] {
      // The answer comes after the outer handler has returned and its host scope has ended, so the
      // host is set again.
      const ScopedMessageHost again{*PartnerWindow::instance};
      if (!SellPiece(Bag2(), Partner(), id)) return;
      window_["ShowEquipment"].Hide();
      Changed();
    });
  });

  window_.button("ShowItem/Collection").OnClick([this] { ToggleFavourite(); });
  window_.button("ShowItem/Use").OnClick([this] { UseItem(); });
  // The panel's own buttons are wired only once its node is made, while those of the window's
  // detail views above are wired at once.
  node().WhenMade([this] {
    for (const char* tab : kTabs) node().button(Cat("TopFunction/", tab)).OnClick([this, tab] { OpenBag(tab); });
    node().button("DownPage").OnClick([this] { TurnPage(true); });
    node().button("UpPage").OnClick([this] { TurnPage(false); });
    node().button("BagSize/Sort").OnClick([this] { ToggleSortPanel(); });
    const std::array<std::pair<const char*, int>, 4> sorts = {
        std::pair{"Defalut", kSortDefault}, {"Level", kSortLevel}, {"Quality", kSortQuality}, {"Type", kSortType}};
    for (const auto& [button, sort] : sorts) {
      node().button(Cat("SortPanel/", button)).OnClick([this, sort] { ChooseSort(sort); });
    }
    node().button("BagSize/SetBag").OnClick([this] { ToggleSettings(); });
    for (int quality = 1; quality <= kQualities; ++quality) {
      node().button(Cat("SetBagPanel/Clear", quality)).OnClick([this, quality] {
        const ScopedMessageHost speak{*PartnerWindow::instance};
        DismantleQuality(Bag2(), Partner(), quality);
        window_["ShowEquipment"].Hide();
        Changed();
      });
      // Buttons and toggles are named 1 to 5, but the stored choices count from 0, so "Auto1"
      // switches entry 0.
      node().toggle(Cat("SetBagPanel/Auto", quality)).OnChange([quality](bool on) {
        const ScopedMessageHost speak{*PartnerWindow::instance};
        const std::string said = SetClearEquipment(Partner(), quality - 1, on);
        // Saved whether or not there is anything to say.
        Save();
        if (!said.empty()) ShowRollTip(said);
      });
    }
    node().button("SetBagPanel/Clear999").OnClick([] {
      const ScopedMessageHost speak{*PartnerWindow::instance};
      ShowTip("暂未开放");
    });
    node().button("SetBagPanel/Clear100").OnClick([this] { ToggleContrast(); });
    // The label names what a click will do, not the present state; ToggleContrast must keep the
    // same wording.
    node().text("SetBagPanel/Clear100/Text").Set(Partner().log.contrast ? "点击关闭战力对比" : "点击开启战力对比");
  });
}

Node PartnerBagPanel::Cell(int index) const { return node()[Cat("PropGroup/Image_", index)]; }

void PartnerBagPanel::OpenBag(const std::string& tab) {
  curSelect_ = tab;
  for (const char* key : kTabs) node()[Cat("TopFunction/", key)].SetSelected(key == tab);
  const PartnerBag& bag = Bag2();
  // Counts the whole list the tab draws on, so the item tabs all show the same figure against
  // maxBag.
  const int held = tab == "Equipment" ? SizeOf(bag.equipmentlist) : SizeOf(bag.itemlist);
  node().text("BagSize/Text").Set(Cat("背包：", held, "/", Partner().maxBag));
  if (tab == "Equipment") return OpenEquipment();

  const std::vector<Item2> shown = ItemsOfTab(bag, tab, Partner().log.sort);
  for (int cell = 0; cell < kPartnerPageCells; ++cell) {
    // The cells are reused from page to page. With a start of 42 and 50 stacks shown, cells 0 to 7
    // hold stacks 42 to 49 and the rest are switched off.
    const int index = itemStart_ + cell;
    const Node node = Cell(cell);
    node.SetActive(index < SizeOf(shown));
    if (!node.active()) continue;
    const Item2& stack = shown[index];
    node.SetBorderColor(PartnerQualityTone(stack.quality, stack.nick));
    // Cells are shared with the equipment tab, whose comparison mark would otherwise remain on an
    // item.
    node["Icon_01"].Hide();
    const std::string picture = "UI/Prop/" + stack.id;
    node.image("Picture").SetPicture(HasPicture(picture) ? picture : "");
    // An item without a picture gets an empty one and a hidden node, so the cell's previous
    // picture does not stay visible.
    node["Picture"].SetActive(HasPicture(picture));
    node.text("Nick").Set(GetQualityColor(stack));
    node["Count"].Show();
    node.text("Count").Set(Cat(stack.count));
    // The handler captures a copy of the stack, as `shown` is gone when this method returns.
    node.button("Icon").OnClick([this, stack] { ShowItem(stack); });
  }
}

void PartnerBagPanel::OpenEquipment() {
  const PlayerCopy& partner = Partner();
  const std::vector<Equipment2> pieces = SortedEquipment(Bag2(), partner.log.sort);
  for (int cell = 0; cell < kPartnerPageCells; ++cell) {
    const int index = equipmentStart_ + cell;
    const Node node = Cell(cell);
    node.SetActive(index < SizeOf(pieces));
    if (!node.active()) continue;
    const Equipment2& piece = pieces[index];
    // From the 1-based slot to the 0-based index of equipList; a negative result means that the
    // piece has no slot.
    const int slot = GetEquipIndex(piece) - 1;
    if (slot < 0) {
      node.Hide();
      if (MessageHost* const main = MainMessageHost()) {
        const ScopedMessageHost speak{*main};  // the main game's own tip, not the partner's
        ShowTip("装备异常");
      }
      return;
    }
    if (partner.log.contrast) {
      // A slot beyond the end of equipList counts as power 0, so any piece with positive ce is
      // marked there. Equal power earns no mark.
      const float worn = slot < SizeOf(partner.equipList) ? partner.equipList[slot].ce : 0;
      node["Icon_01"].SetActive(piece.ce > worn);
    }
    node.SetBorderColor(PartnerQualityTone(piece.quality, piece.nick));
    node.image("Picture").SetPicture(EquipmentPicture(piece));
    node["Picture"].Show();
    node.text("Nick").Set(GetQualityColor(piece));
    node["Count"].Hide();
    // -1 stands for a piece that is in the bag and not on the body.
    node.button("Icon").OnClick([this, piece] { ShowPiece(piece, -1); });
  }
}

void PartnerBagPanel::ShowPiece(const Equipment2& piece, int bodyIndex) {
  // The handlers made in Init read curE_, so it has to be the piece on display before its buttons
  // can be pressed.
  curE_ = piece;
  const Node detail = window_["ShowEquipment"];
  detail.text("Content").Set(EquipmentDetail(piece, Partner(), bodyIndex));
  detail.text("Text").Set(SourceLine(piece));
  // A piece in the bag can be put on or sold, a worn one enhanced or set with gems; the two pairs
  // of buttons never show together.
  const bool worn = bodyIndex >= 0;
  detail["GameObject/Use"].SetActive(!worn);
  detail["GameObject/Sell"].SetActive(!worn);
  detail["GameObject/Strong"].SetActive(worn);
  detail["GameObject/Gem"].SetActive(worn);
  detail.Show();
}

void PartnerBagPanel::ShowItem(const Item2& stack) {
  curItem_ = stack;
  // The table's entry is preferred to the held stack for title, level, text and usability, so a
  // changed table shows on stacks gained earlier. The stack itself serves when the table lacks the
  // id.
  const std::optional<Item2> item = Tables().GetItem(stack.id);
  const Item2& shown = item ? *item : stack;
  const Node detail = window_["ShowItem"];
  detail.text("Title").Set(GetQualityColor(shown));
  const std::string level = Cat("使用等级：", shown.useLevel);
  detail.text("Title_01").Set(Partner().level < shown.useLevel ? Cat("<color=red>", level, "</color>") : level);
  detail.text("Content").Set(shown.introduce);
  detail["Use"].SetActive(shown.use == "1");
  detail.Show();
}

void PartnerBagPanel::OpenEnhancement() {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  const int slot = GetEquipIndex(curE_) - 1;
  if (Partner().level < kEnhanceLevel) return void(ShowTip("80级开启装备强化功能"));
  // Must come before the next lookup: at() throws on an index outside strongList, and -1 would be
  // one.
  if (slot < 0) return;
  if (Partner().strongList.at(slot) >= kTopEnhancement) {
    return PartnerWindow::instance->ShowToast("<color=red>强化等级已达上限</color>");
  }
  window_["EnhanceEquipment"].component<EnhanceEquipment>().Open(curE_);
}

void PartnerBagPanel::UseItem() {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  const bool onBagTab = PartnerWindow::instance->oldSelect() == "Bag";
  // The check comes first because the code below dereferences the found stack without a test and
  // relies on a refusal when the bag does not hold it.
  if (const auto refusal = CheckUseProp(Bag2(), Partner(), CurrentBasePlayer(), curItem_.id, onBagTab)) {
    return void(ShowRefusal(*refusal));
  }
  // A copy, since using the last one may remove the stack from the bag while its id is still
  // needed.
  const Item2 stack = *GetBagItem(Bag2(), curItem_.id);
  const std::optional<SpeedItem> speed = SpeedItemOf(stack.nick);
  if (speed) PartnerWindow::instance->StartSpeed(stack, speed->factor, speed->seconds);
  const UseOutcome outcome = UseProp(Bag2(), Partner(), CurrentBasePlayer(), stack.id);
  // This outcome and the next only open another panel and return, so nothing is redrawn or saved
  // here for them.
  if (outcome.opensRename) {
    window_["ShowItem"].Hide();
    window_["CreatRole"].component<PartnerRename>().Open(stack.id);
    return;
  }
  if (outcome.opensJobChoice || outcome.opensGemChange) {
    window_["ShowItem"].Hide();
    window_[outcome.opensJobChoice ? "SelectJob" : "OtherPanel/GemChange"].Show();
    return;
  }
  // The view stays open while some of the item are left, so that the player can use another, but a
  // speed item closes it at once.
  if (speed || !GetBagItem(Bag2(), stack.id)) window_["ShowItem"].Hide();
  PartnerWindow::instance->Redraw();
  Changed();
}

void PartnerBagPanel::ToggleFavourite() {
  // curItem_ is only a copy, so the flag must be changed on the live stack. There is none when the
  // item has been used up meanwhile.
  Item2* stack = GetBagItem(Bag2(), curItem_.id);
  if (!stack) return;
  stack->collcetion = !stack->collcetion;
  const ScopedMessageHost speak{*PartnerWindow::instance};
  const std::string name = GetQualityColor(*stack);
  ShowRollTip(stack->collcetion ? Cat("收藏", name, "成功") : Cat("已经取消对", name, "的收藏"));
  // Saves without redrawing, so the "Collection" tab follows at its next OpenBag.
  Save();
}

void PartnerBagPanel::TurnPage(bool forward) {
  const bool equipment = curSelect_ == "Equipment";
  // A reference, so the turned page is written back to the right field. The item tabs share one
  // start, and pieces have their own.
  int& start = equipment ? equipmentStart_ : itemStart_;
  const int size = equipment ? SizeOf(Bag2().equipmentlist) : SizeOf(Bag2().itemlist);
  const std::optional<int> turned = forward ? NextPage(start, size) : PreviousPage(start);
  const ScopedMessageHost speak{*PartnerWindow::instance};
  if (!turned) {
    ShowRollTip(forward ? "已经是最后一页了" : "已经是第一页了");
  } else {
    start = *turned;
  }
  // Runs at either end of the list too, where the start is unchanged and the same page is drawn
  // again.
  OpenBag(curSelect_);
}

void PartnerBagPanel::ToggleSortPanel() {
  const Node panel = node()["SortPanel"];
  panel.SetActive(!panel.active());
  const int sort = Partner().log.sort;
  const std::array<std::tuple<const char*, const char*, int>, 4> labels = {std::tuple{"Defalut", "默认", kSortDefault},
                                                                           {"Quality", "品质", kSortQuality},
                                                                           {"Level", "等级", kSortLevel},
                                                                           {"Type", "类型", kSortType}};
  // Relabelled at each toggle, so the panel marks the order in force whenever it appears.
  for (const auto& [button, label, value] : labels) {
    node().text(Cat("SortPanel/", button, "/Text")).Set(Cat(label, value == sort ? "(当前)" : ""));
  }
}

void PartnerBagPanel::ChooseSort(int sort) {
  node()["SortPanel"].Hide();
  // One setting orders both the items and the pieces, and it is saved with the partner.
  Partner().log.sort = sort;
  Save();
  OpenBag(curSelect_);
}

void PartnerBagPanel::ToggleSettings() {
  for (int quality = 1; quality <= kQualities; ++quality) {
    // Filled from the partner's record before the panel is shown, so the toggles match what is
    // stored; toggle 1 shows entry 0.
    node().toggle(Cat("SetBagPanel/Auto", quality)).Set(Partner().log.clearlist[quality - 1]);
  }
  const Node panel = node()["SetBagPanel"];
  panel.SetActive(!panel.active());
}

void PartnerBagPanel::ToggleContrast() {
  PlayerCopy& partner = Partner();
  partner.log.contrast = !partner.log.contrast;
  Save();
  node().text("SetBagPanel/Clear100/Text").Set(partner.log.contrast ? "点击关闭战力对比" : "点击开启战力对比");
  // Switching on needs a redraw, as the marks are worked out while the pieces are drawn. Switching
  // off must hide them here, because OpenEquipment leaves the marks untouched when the comparison
  // is off.
  if (partner.log.contrast) return OpenBag(curSelect_);
  for (int cell = 0; cell < kPartnerPageCells; ++cell) Cell(cell)["Icon_01"].Hide();
}

void PartnerBagPanel::Changed() {
  PartnerWindow::instance->UpdateTopUI();
  // Redraws from the live lists with the page start kept, so the player stays on the same page
  // after wearing, selling or using something.
  OpenBag(curSelect_);
  Save();
}

REGISTER_COMPONENT(PartnerBagPanel);

}  // namespace biluo

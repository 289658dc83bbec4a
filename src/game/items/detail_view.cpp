#include "game/items/detail_view.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/core/typed_count.h"
#include "game/items/detail_text.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/items/shop_rules.h"

namespace biluo {
namespace {

constexpr std::string_view kWorkshops[] = {"IntensifyEquipment", "InlayEquipment", "InscriptionEquipment"};
constexpr int kAskFirst = 1;

// Tries a face pill's avatar on in the top bar, for as long as the view is open.
class AvatarPreview : public Component {
 public:
  void Show(int avatar) {
    const std::string picture = Cat(CurrentPlayer().sex ? "icon/Boy/" : "icon/Girl/", avatar);
    if (!HasPicture(picture)) return;
    icon_ = Canvas().image("Top/Icon");
    icon_.SetPicture(picture);
  }

 private:
  void OnDisable() override {
    if (icon_ && HasCurrentPlayer()) Show(CurrentPlayer().iconpath);
    icon_ = {};
  }

  Image icon_;
};

void ShowLockState(bool locked) {
  DetailView()["Content/Lock/Yes"].SetActive(locked);
  DetailView()["Content/Lock/No"].SetActive(!locked);
}

void ToggleLock() {
  Knapsack& bag = Bag();
  if (bag.lockItem) bag.lockItem = bag.FindItem(bag.lockItem->nickName);
  bool* lock = bag.lockItem ? &bag.lockItem->lockItem : bag.lockEquipment ? &bag.lockEquipment->lockItem : nullptr;
  if (lock) *lock = !*lock;
  ShowLockState(lock && *lock);
}

void ShowFavouriteState(const Item& item) {
  const bool favourite = Has(CurrentPlayer().mo.hotNick, item.nickName);
  DetailView().text("Content/Star").Set(favourite ? "★" : "☆");
}

void PressStar(const Item& item) {
  std::vector<std::string>& favourites = CurrentPlayer().mo.hotNick;
  const std::string name = GetQualityColor(item);
  if (Bag()._bigtype == Knapsack::kFavouritesTab && Bag().node().shown()) {
    std::erase(favourites, item.nickName);
    ShowRollTip("已将" + name + "移除收藏列表");
  } else if (Has(favourites, item.nickName)) {
    ShowRollTip(name + "已经在收藏列表，无需操作");
  } else {
    favourites.push_back(item.nickName);
    ShowRollTip("已将" + name + "加入收藏列表");
  }
  ShowFavouriteState(item);
}

// Name and price stand here too, because the text of a void item leaves them out.
void ShowHeldCount(const Item& item, std::string_view price = "") {
  DetailView().text("Content/Held").Set(Cat(item.nickName, "　拥有 ", Bag().Count(item.nickName), price));
}

void PressUse(const ItemPtr& item) {
  if (!item->use) {
    ShowTip("该物品不能直接使用");
    return;
  }
  Bag().UseItem(true, item, 1);
  ShowHeldCount(*item);
}

void ShowItem(const ItemPtr& item, ItemState state) {
  const Node content = DetailView()["Content"];
  const bool offered = state == ItemState::YBShop;
  if (offered || item->nickName == kLadderPill) SetComputedPrice(*item);
  const Currency currency = offered ? CurrencyOfTab(Shop::instance->_bigtype) : Currency::Yuanbao;
  content.text("Image/Text").Set(DescribeItem(*item, currency));
  ShowHeldCount(*item, offered ? Cat("　单价 ", ToLong(item->yBprice), NameOf(currency)) : "");
  ShowLockState(item->lockItem);
  ShowFavouriteState(*item);
  if (Contains(item->nickName, "易容丹")) DetailView().component<AvatarPreview>().Show(item->smalltype);

  content.input("InputField").Set("1");
  content.button("Star").OnClick([item] { PressStar(*item); });
  content.button("Use").OnClick([item] { PressUse(item); });
}

void ShowPieceText(std::string_view column, Equipment& piece, ItemState state, PieceTextOptions options) {
  piece.GetCe(state);
  const ScrollView scroll = DetailView().scroll(column);
  scroll.text("Viewport/Content/Text").Set(DescribePiece(piece, options));
  scroll.ScrollToTop();
  scroll.Show();
  ShowLockState(piece.lockItem);
}

void Compare(int slot) {
  auto& worn = CurrentPlayer().equipmentlist;
  if (!HasIndex(worn, slot) || !worn[slot].use) return;
  Bag().ShowEquipment(true, worn[slot].Handle(), nullptr, ItemState::Knapsack, true);
}

void Sell(const EquipmentPtr& piece) {
  piece->Recovery(true, true);
  Bag().CloseDetail();
  SaveGame();
  Bag().OpenKnapsack(true, Knapsack::kEquipmentTab, Knapsack::kFirstPage);
}

void WirePieceButtons(const EquipmentPtr& piece) {
  const Node content = DetailView()["Content"];
  content.button("Use").OnClick([piece] { Bag().UseEquipment(piece, true, true); });
  content.button("Contrast").OnClick([piece] { Compare(piece->slot()); });
  content.button("Sell").OnClick([piece] { Sell(piece); });
  content.button("Make/Intensify").OnClick([piece] { piece->Intensify(); });
  content.button("Make/Inlay").OnClick([piece] { piece->Inlay(); });
  content.button("Make/Inscription").OnClick([piece] { piece->Inscription(); });
  for (const auto& [button, bless] : {std::pair{"Make/Organ", &Equipment::UpgradeE},
                                      {"Make/Awaken", &Equipment::Awaken},
                                      {"Make/Enchanting", &Equipment::Enchanting}}) {
    content.button(button).OnClick([piece, bless = bless] {
      bool possible = true;
      ((*piece).*bless)(kAskFirst, possible);
    });
  }
}

// Shows the buttons that apply; the layout closes the gaps.
void TransitionButtonLocation(const ItemPtr& item, ItemState state, bool preview) {
  const Node content = DetailView()["Content"];
  const bool inBag = state == ItemState::Knapsack, offered = state == ItemState::YBShop;
  const bool worn = state == ItemState::OnBody;
  const bool takesCount = offered || (inBag && item && item->use);

  content.text("Use").Set(offered ? "购买" : !inBag ? "" : item ? "使用" : "穿戴");
  content["Use"].SetActive(!preview && (takesCount || (inBag && !item)));
  content["InputField"].SetActive(takesCount);
  content["Lock"].SetActive(!preview);
  content["Make"].SetActive(!preview && worn);
  for (const char* name : {"Contrast", "Sell"}) content[name].SetActive(inBag && !item);
  for (const char* name : {"Image", "Star", "Held"}) content[name].SetActive(item != nullptr);
}

}  // namespace

REGISTER_COMPONENT(AvatarPreview);

Node DetailView() { return Canvas()["ShowObject"]; }

int DetailViewCount() { return TypedCount(DetailView().input("Content/InputField")); }

Node ShowWorkshop(const EquipmentPtr& piece, std::string_view panelName) {
  Bag().ShowEquipment(true, piece, nullptr, ItemState::OnBody);
  const Node panel = DetailView()[panelName];
  panel.Show();
  return panel;
}

void Knapsack::ShowEquipment(bool open, EquipmentPtr piece, ItemPtr item, ItemState state, bool onlyGetText,
                             bool view) {
  lockEquipment = piece;
  lockItem = item;
  if (item) item->SynChronization();

  const Node detail = DetailView();
  detail.SetActive(open && (piece || item));
  for (const std::string_view workshop : kWorkshops) detail[workshop].Hide();
  if (!detail.active()) return;

  const PieceTextOptions options{.withGems = !view && state != ItemState::Knapsack, .markWorn = onlyGetText};
  if (onlyGetText && piece) return ShowPieceText("Scroll ViewT1", *piece, state, options);

  detail["Scroll ViewT1"].Hide();
  detail["Scroll ViewT2"].Hide();
  detail.button("Content/Lock").OnClick(ToggleLock);
  TransitionButtonLocation(item, state, view);
  if (item) return ShowItem(item, state);

  ShowPieceText("Scroll ViewT2", *piece, state, options);
  WirePieceButtons(piece);
  if (state == ItemState::Knapsack) ShowRollTip("<color=#00ff00>在洞府可以设置批量出售装备</color>");
}

Item& Item::SynChronization() {
  const Item* current = Tables().library.Find(id);
  if (!current) return *this;
  introduce = current->introduce;
  use = current->use;
  nickName = current->nickName;
  quality = current->quality;
  sale = current->sale;
  yBprice = current->yBprice;
  typeIntroduce = current->typeIntroduce;
  bigtype = current->bigtype;
  madeType = current->madeType;
  return *this;
}

}  // namespace biluo

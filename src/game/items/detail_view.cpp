/*
 * Runs the detail view, the panel that shows one item or piece with the actions that fit it.
 * BagPage::ShowEquipment is the way in: it records the entry on the bag page, resets the panel,
 * chooses the buttons and then fills in either the item or the piece. Button handlers keep the
 * handle they were wired with, while the lock button reads the entry from the bag page when
 * pressed. A comparison fills a second column and leaves the first one and its buttons as they
 * are. Workshops open on top of the view, and every later call of ShowEquipment hides them again.
 */
#include "game/items/detail_view.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/core/typed_count.h"
#include "game/items/bag_page.h"
#include "game/items/blessing.h"
#include "game/items/detail_text.h"
#include "game/items/equipment_power.h"
#include "game/items/gem_inlay.h"
#include "game/items/inscription.h"
#include "game/items/intensify.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/items/shop_rules.h"
#include "game/items/wearing.h"

namespace biluo {
namespace {

constexpr std::string_view kWorkshops[] = {"IntensifyEquipment", "InlayEquipment", "InscriptionEquipment"};
// Passed as `sure`, so a blessing from this view asks before it spends anything.
constexpr int kAskFirst = 1;

// Tries a face pill's avatar on in the top bar, for as long as the view is open.
class AvatarPreview : public Component {
 public:
  void Show(int avatar) {
    const std::string picture = Cat(CurrentBasePlayer().sex ? "icon/Boy/" : "icon/Girl/", avatar);
    // An avatar without a picture for this sex leaves the top bar as it is, and OnDisable then has
    // nothing to undo.
    if (!HasPicture(picture)) return;
    icon_ = Canvas().image("Top/Icon");
    icon_.SetPicture(picture);
  }

 private:
  // Puts the player's own picture back, but only if a preview replaced it and there still is a
  // player to ask. Show sets icon_ again, so it is cleared last.
  void OnDisable() override {
    if (icon_ && HasCurrentPlayer()) Show(CurrentBasePlayer().iconpath);
    icon_ = {};
  }

  Image icon_;
};

void ShowLockState(bool locked) {
  DetailView()["Content/Lock/Yes"].SetActive(locked);
  DetailView()["Content/Lock/No"].SetActive(!locked);
}

// Looks the stack up again by name, since the bag may have changed while the view stood open. If
// it is gone and no piece is shown, nothing is toggled and the lock is drawn open. The bag is
// notified after the flag has flipped.
void ToggleLock() {
  BagPage& view = BagView();
  if (view.lockItem) view.lockItem = Bag().FindItem(view.lockItem->nickName);
  bool* lock = view.lockItem ? &view.lockItem->lockItem : view.lockEquipment ? &view.lockEquipment->lockItem : nullptr;
  if (lock) *lock = !*lock;
  if (view.lockItem) Bag().NoteChange(*view.lockItem);
  if (!view.lockItem && view.lockEquipment) Bag().NoteChange(*view.lockEquipment);
  ShowLockState(lock && *lock);
}

void ShowFavouriteState(const Item& item) {
  const bool favourite = Has(CurrentBasePlayer().mo.hotNick, item.nickName);
  DetailView().text("Content/Star").Set(favourite ? "★" : "☆");
}

// Removes the item only while the favourites tab is on screen; anywhere else the star adds it, and
// a second press just says so. The tab number outlives the page's being shown, hence the test of
// shown().
void PressStar(const Item& item) {
  std::vector<std::string>& favourites = CurrentBasePlayer().mo.hotNick;
  const std::string name = GetQualityColor(item);
  if (BagView()._bigtype == Knapsack::kFavouritesTab && BagView().node().shown()) {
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

// The held count is written again after the use, because the use may have changed it.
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
  // Must precede DescribeItem, which prints the price. The ladder pill has its price computed in
  // the bag as well, not just in the shop.
  if (offered || item->nickName == kLadderPill) SetComputedPrice(*item);
  const Currency currency = offered ? CurrencyOfTab(Shop::instance->_bigtype) : Currency::Yuanbao;
  content.text("Image/Text").Set(DescribeItem(*item, currency));
  ShowHeldCount(*item, offered ? Cat("　单价 ", ToLong(item->yBprice), NameOf(currency)) : "");
  ShowLockState(item->lockItem);
  ShowFavouriteState(*item);
  // For these pills smalltype is the number of the avatar to try on.
  if (Contains(item->nickName, "易容丹")) DetailView().component<AvatarPreview>().Show(item->smalltype);

  // Starts each item at one, so a count typed for the previous entry does not carry over.
  content.input("InputField").Set("1");
  content.button("Star").OnClick([item] { PressStar(*item); });
  content.button("Use").OnClick([item] { PressUse(item); });
}

// The power is updated before the text is built, because the text quotes it. The lock drawn is
// that of the piece passed in, so during a comparison it is the worn piece's, matching
// lockEquipment.
void ShowPieceText(std::string_view column, Equipment& piece, ItemState state, PieceTextOptions options) {
  UpdatePiecePower(piece, state);
  const ScrollView scroll = DetailView().scroll(column);
  scroll.text("Viewport/Content/Text").Set(DescribePiece(piece, options));
  scroll.ScrollToTop();
  scroll.Show();
  ShowLockState(piece.lockItem);
}

// Does nothing when the slot is out of range or empty. Otherwise it comes back through
// ShowEquipment with onlyGetText, which fills the other column and returns before the buttons are
// touched.
void Compare(int slot) {
  auto& worn = CurrentBasePlayer().equipmentlist;
  if (!HasIndex(worn, slot) || !worn[slot].use) return;
  BagView().ShowEquipment(true, worn[slot].Handle(), nullptr, ItemState::Knapsack, true);
}

// The view is closed after the sale so that it does not keep showing the sold piece. The save
// follows the sale, and the page is then reopened at its first page.
void Sell(const EquipmentPtr& piece) {
  SellPiece(*piece, true, true);
  BagView().CloseDetail();
  SaveGame();
  BagView().OpenKnapsack(true, Knapsack::kEquipmentTab, GridPage::kFirst);
}

// Wires every button of a piece, shown or not; TransitionButtonLocation decides which ones can be
// seen.
void WirePieceButtons(const EquipmentPtr& piece) {
  const Node content = DetailView()["Content"];
  content.button("Use").OnClick([piece] { Bag().UseEquipment(piece, true, true); });
  content.button("Contrast").OnClick([piece] { Compare(piece->slot()); });
  content.button("Sell").OnClick([piece] { Sell(piece); });
  content.button("Make/Intensify").OnClick([piece] { OpenIntensify(*piece); });
  content.button("Make/Inlay").OnClick([piece] { OpenInlay(*piece); });
  content.button("Make/Inscription").OnClick([piece] { OpenInscription(*piece); });
  for (const auto& [button, bless] : {std::pair{"Make/Organ", &UpgradeBlessing},
                                      {"Make/Awaken", &AwakenBlessing},
                                      {"Make/Enchanting", &EnchantBlessing}}) {
    content.button(button).OnClick([piece, bless = bless] {
      // Required by the signature; the answer is not used here, since the blessing code tells the
      // player itself.
      bool possible = true;
      bless(*piece, kAskFirst, possible);
    });
  }
}

// Shows the buttons that apply; the layout closes the gaps.
void TransitionButtonLocation(const ItemPtr& item, ItemState state, bool preview) {
  const Node content = DetailView()["Content"];
  const bool inBag = state == ItemState::Knapsack, offered = state == ItemState::YBShop;
  const bool worn = state == ItemState::OnBody;
  // A count makes sense for a purchase and for a usable item of the bag, but not for a piece or an
  // item that cannot be used.
  const bool takesCount = offered || (inBag && item && item->use);

  // An item in the bag reads 使用, a piece there 穿戴, and an offer 购买; a worn piece has no label, as
  // its button is hidden.
  content.text("Use").Set(offered ? "购买" : !inBag ? "" : item ? "使用" : "穿戴");
  content["Use"].SetActive(!preview && (takesCount || (inBag && !item)));
  content["InputField"].SetActive(takesCount);
  content["Lock"].SetActive(!preview);
  content["Make"].SetActive(!preview && worn);
  for (const char* name : {"Contrast", "Sell"}) content[name].SetActive(inBag && !item);
  for (const char* name : {"Image", "Star", "Held"}) content[name].SetActive(item != nullptr);
}

// Refreshes the table's values of a stack from its template.
void RefreshFromTemplate(Item& item) {
  const Item* current = Tables().library.Find(item.id);
  if (!current) return;
  item.introduce = current->introduce;
  item.use = current->use;
  item.nickName = current->nickName;
  item.quality = current->quality;
  item.sale = current->sale;
  item.yBprice = current->yBprice;
  item.typeIntroduce = current->typeIntroduce;
  item.bigtype = current->bigtype;
  item.madeType = current->madeType;
}

}  // namespace

REGISTER_COMPONENT(AvatarPreview);

Node DetailView() { return Canvas()["ShowObject"]; }

// Reads the field that ShowItem resets to one.
int DetailViewCount() { return TypedCount(DetailView().input("Content/InputField")); }

// ShowEquipment hides all workshops, so the panel can be shown only after that call.
Node ShowWorkshop(const EquipmentPtr& piece, std::string_view panelName) {
  BagView().ShowEquipment(true, piece, nullptr, ItemState::OnBody);
  const Node panel = DetailView()[panelName];
  panel.Show();
  return panel;
}

void BagPage::ShowEquipment(bool open, EquipmentPtr piece, ItemPtr item, ItemState state, bool onlyGetText, bool view) {
  // Set before anything else and also on closing, where CloseDetail passes null and so clears
  // both.
  lockEquipment = piece;
  lockItem = item;
  if (item) {
    // A stack of the bag shown takes the table's values, and then the ladder pill's price.
    RefreshFromTemplate(*item);
    Bag().NoteChange(*item);
  }

  const Node detail = DetailView();
  detail.SetActive(open && (piece || item));
  // Done before the early return, so a workshop does not reappear when the view is next opened.
  for (const std::string_view workshop : kWorkshops) detail[workshop].Hide();
  if (!detail.active()) return;

  // Gems are listed for neither a preview nor a piece in the bag, as they belong to the worn slot.
  // A text fetched for comparison is about the worn piece and is marked so.
  const PieceTextOptions options{.withGems = !view && state != ItemState::Knapsack, .markWorn = onlyGetText};
  if (onlyGetText && piece) return ShowPieceText("Scroll ViewT1", *piece, state, options);

  // Both columns are hidden first, or an earlier comparison would stay beside the new entry.
  detail["Scroll ViewT1"].Hide();
  detail["Scroll ViewT2"].Hide();
  detail.button("Content/Lock").OnClick(ToggleLock);
  TransitionButtonLocation(item, state, view);
  if (item) return ShowItem(item, state);

  // `piece` cannot be null here: the view is active only with a piece or an item, and the item
  // case has returned.
  ShowPieceText("Scroll ViewT2", *piece, state, options);
  WirePieceButtons(piece);
  if (state == ItemState::Knapsack) ShowRollTip("<color=#00ff00>在洞府可以设置批量出售装备</color>");
}

}  // namespace biluo

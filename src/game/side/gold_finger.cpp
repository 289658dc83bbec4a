// The developer panel "GoldFinger": grants, resets, a stat editor and three keys. It answers only in a game started
// with --developer; otherwise it stays hidden and reads no key. Its partner tools wait until the partner's window has
// been set up.
#include <array>

#include "engine/component.h"
#include "engine/containers.h"
#include "engine/errors.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/records/player_copy.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "game/partner/active_partner.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr int kDeveloperReason = 121;
constexpr float kYuanbaoGrant = 25000000;
// The yuanbao exchange of button 17.
constexpr float kExchangeFloor = 350000000, kExchangePrice = 250000000;
constexpr int kExchangeRounds = 100, kExchangeCoins = 25000;
constexpr char kExchangeCoin[] = "6001339";
// Button 18 trades technique levels for level scrolls.
constexpr float kTechniqueLevels = 1000;
constexpr int kTechniqueScrolls = 1000;
constexpr char kTechniqueScroll[] = "6001622";
// Button 8 brings oversized stacks back into range.
constexpr float kOversized = 3000000000.0f, kCappedLow = 2000000000.0f;
// Looked up in the bag by name, unlike the coins and scrolls, which are made by id.
constexpr const char* kCappedStacks[] = {"小魔石", "棉布3级"};
constexpr const char* kPowerGems[] = {"力量宝石[神]", "力量宝石[皇]", "力量宝石[帝]"};
// The quick buttons of G: child, stack id, and how much a press takes.
struct QuickButton {
  int child;
  const char* id;
  bool allButOne;
};
// These children get their handlers in QuickView, not in Wire, because their labels and actions
// depend on the stacks then in the bag.
constexpr QuickButton kQuickButtons[] = {{0, "6001394", true}, {1, "6001402", false}, {3, "6001403", false}};
constexpr int64_t kQuickStep = 1000;
// Children without an action.
constexpr int kHiddenButtons[] = {5, 9, 10, 16, 19};
constexpr int kPartnerLevels = 20, kPartnerItems = 10, kManyPieces = 100;

Node Panel() { return Canvas()["GoldFinger"]; }
// Buttons are found by position, so the numbers in Wire, kHiddenButtons and kQuickButtons all
// depend on the order of the children under "GameObject".
Button Child(int index) { return Panel()["GameObject"].child(index).button(); }

void SaveWithUpload() { SaveGame(SaveReason::kCloudCopy); }

// The partner's bag, once its window has been set up; until then a partner tool only says so.
PartnerBag* PartnerBagOrTell() {
  // Callers use the window and the partner without another check once they have the bag, so both
  // must exist here.
  if (PartnerWindow::instance && ActivePartner()) return &PartnerWindow::instance->bag();
  ShowRollTip("伙伴尚未开启");
  return nullptr;
}

// One piece, or a hundred, of the partner's level rounded down to ten.
void AddEquipment(bool more) {
  PartnerBag* bag = PartnerBagOrTell();
  if (!bag) return;
  PlayerCopy& partner = PartnerWindow::partner();
  // A partner at level 47 gives 47 - 7 = 40; one below level 10 gives 0.
  const int level = partner.level - partner.level % 10;
  for (int made = 0; made < (more ? kManyPieces : 1); ++made) {
    Equipment2 piece;
    piece.level = level;
    // Only a piece that was made successfully joins the bag, so a run of a hundred may add fewer.
    if (CreatEquipment(piece, partner, level, "GM", LoginRole::instance->nowtime)) bag->equipmentlist.push_back(piece);
  }
  PartnerWindow::instance->AddChat("制作完毕", true);
}

void AddProp() {
  PartnerBag* bag = PartnerBagOrTell();
  if (!bag) return;
  for (const Item2& entry : Tables().itemlist) AddItem(*bag, PartnerWindow::partner(), entry, kPartnerItems);
}

void HideIfThere(const Node& canvas, std::string_view path) {
  if (const Node node = canvas.TryFind(path)) node.Hide();
}

// A pointer to a member lets Open read and Apply write the same stat through one table; it fits
// only the float fields of Player.
struct StatRow {
  const char* label;
  float Player::*value;
};

}  // namespace

// Wires the buttons once the panel has been made, and from then on is driven by three keys: F
// takes power gems, G shows or hides the panel with its quick buttons, and the space key opens the
// stat editor. The handlers fetch the current player at each press instead of keeping one.
class GoldFinger : public Component {
 private:
  void OnStart() override {
    Panel().Hide();
    Panel().WhenMade([this] {
      Panel().slider("Slider").OnChange([](float alpha) { Panel().SetOpacity(alpha); });
      for (const int child : kHiddenButtons) Child(child).Hide();
      Wire();
    });
  }

  void OnUpdate() override {
    // Stands before every key, and QuickView and Open, which show the panel, are called from
    // nowhere else in this class.
    if (!GameConfig::isDeveloper()) return;
    if (KeyPressed('F')) RemovePowerGems();
    if (KeyPressed('G')) QuickView();
    if (KeyPressed(' ')) Open();
  }
  Due NextDue() const override { return {}; }  // it reads keys alone

  void Wire() {
    Child(2).OnClick([] {
      // The partner is written into the player's record first, so that the save below comes after
      // it. Without a partner the game is saved all the same.
      if (PartnerBag* bag = PartnerBagOrTell()) SavePartner(*bag, CurrentPlayer());
      SaveWithUpload();
    });
    Child(4).OnClick([] {
      CurrentPlayer().AddYB(kYuanbaoGrant, kDeveloperReason);
      Log("log");
    });
    Child(6).OnClick([] {
      if (PartnerBagOrTell()) PartnerWindow::partner().level += kPartnerLevels;
    });
    Child(7).OnClick([] { AddEquipment(false); });
    Child(8).OnClick([] {
      for (const char* name : kCappedStacks) {
        const ItemPtr stack = Bag().FindItem(name);
        // A count of 5 billion is replaced by a random one between 2 and 3 billion, while exactly
        // 3 billion stays as it is.
        if (stack && stack->count > kOversized) stack->count = RandomFloat(kCappedLow, kOversized);
      }
      SaveWithUpload();
    });
    Child(11).OnClick([] { CurrentPlayer().log.gemstoneScore = 0; });
    Child(12).OnClick([] {
      Heart& first = CurrentPlayer().heart1;
      // The skills are marked before AddProp looks for a partner, so this part takes effect even
      // when the items cannot be given.
      for (Skill* skill : {&first.skill1, &first.skill2, &first.skill3, &first.skill4}) skill->use = true;
      AddProp();
    });
    Child(13).OnClick([] {
      // Likewise done before the partner check: the rewards are cleared whether or not any
      // equipment follows.
      CurrentPlayer().reward.clear();
      AddEquipment(true);
    });
    Child(14).OnClick([] {
      Player& player = CurrentPlayer();
      ResetCopy(player);
      ResetBoss(player);
      ResetSecret(player);
    });
    Child(15).OnClick([] { AddAnyProp(Panel().input("InputField").value()); });
    Child(17).OnClick([] {
      Player& player = CurrentPlayer();
      // The balance is read again each round. From 600 million the first round leaves 350 million,
      // which still meets the floor, and the second leaves 100 million, which ends the loop with
      // 50000 coins given.
      for (int round = 0; round < kExchangeRounds && player.YB >= kExchangeFloor; ++round) {
        player.AddYB(-kExchangePrice, kDeveloperReason);
        Bag().AddItem(NewItemById(kExchangeCoin), true, kExchangeCoins, 1);
      }
    });
    Child(18).OnClick([] {
      CurrentPlayer().heart8.currentLevel -= kTechniqueLevels;
      Bag().AddItem(NewItemById(kTechniqueScroll), true, kTechniqueScrolls, 1);
    });
  }

  static void AddAnyProp(const std::string& typed) {
    // Line breaks that come along with a pasted id would keep it from matching.
    const ItemPtr item = NewItemById(Replace(typed, "\r\n", ""));
    if (!item) return ShowRollTip("指定物品不存在");
    Bag().AddItem(item, true, 1, -1);
    ShowRollTip("得到" + item->nickName);
  }

  static void RemovePowerGems() {
    for (const char* gem : kPowerGems) Bag().Remove(gem, 1);
    SaveWithUpload();
  }

  // Clears away what may cover the panel, refreshes the quick buttons and then toggles the panel.
  // As the toggle comes last, all the rest also happens on the press that hides it.
  void QuickView() {
    const Node canvas = Canvas();
    if (GangJoin::instance && GangJoin::instance->gang) {
      // Therefore goes up by one on every press of G while the player has a gang, not only when
      // the panel appears.
      ++CurrentPlayer().log.battleGang;
      if (const Node boss = canvas.TryFind("Role/Gang/Boss/Button")) boss.button().SetInteractable(true);
    }
    HideIfThere(canvas, "LimitLV");
    Panel().MoveToEnd();
    HideIfThere(canvas, "Dialog");  // the modal tip
    HideIfThere(canvas, "Occlusion");
    if (ScreenRequests* screen = ActiveScreen()) screen->PanelState(false);
    HideIfThere(canvas, "Notice");
    for (const QuickButton& quick : kQuickButtons) {
      const ItemPtr stack = Bag().FindItemById(quick.id);
      const Button button = Child(quick.child);
      ShowStack(button, stack);
      // Each press of G looks the stacks up anew, so the handlers holding the earlier stacks must
      // go.
      button.RemoveAllListeners();
      button.OnClick([button, stack, quick] {
        if (!stack) return;
        // A stack of 5000 gives 4999 and keeps one under allButOne; the other buttons ask for 1000
        // a press, whatever the count.
        Bag().AddItem(stack, false, quick.allButOne ? ToLong(stack->count) - 1 : kQuickStep);
        ShowStack(button, stack);
      });
    }
    Panel().SetActive(!Panel().active());
    // Hides the stat editor, which Open may have left showing, so that G brings up the buttons
    // alone.
    Panel()["Image2"].Hide();
  }

  static void ShowStack(const Button& button, const ItemPtr& stack) {
    // A missing or used-up stack leaves the label blank, so this can be called again right after a
    // press has taken the last pieces.
    button.text().Set(stack && stack->count > 0 ? Cat(ToLong(stack->count), stack->nickName) : "");
  }

  // The stat editor; each opening pauses or resumes the game.
  void Open() {
    // Any scale but 1 becomes 1, so a game running at 2 drops to normal speed on the first press
    // and pauses on the next.
    SetTimeScale(TimeScale() == 1 ? 0 : 1);
    Panel().Show();
    const Node editor = Panel()["Image2"];
    editor.Show();
    Player& player = CurrentPlayer();
    for (int row = 0; row < SizeOf(kStatRows); ++row) {
      // The editor's nodes count from 1, the table from 0.
      const Node line = editor[Cat("TestInput (", row + 1, ")")];
      line.text("Text").Set(kStatRows[row].label);
      line.input("InputField").Set(Cat(ToLong(player.*kStatRows[row].value)));
    }
    // Every opening adds a handler, so the former one is removed to have one press apply the
    // values once.
    editor.button("Button").RemoveAllListeners();
    editor.button("Button").OnClick([editor] { Apply(editor); });
  }

  // Rows that hold no number keep their value.
  static void Apply(const Node& editor) {
    Player& player = CurrentPlayer();
    for (int row = 0; row < SizeOf(kStatRows); ++row) {
      const auto typed = ParseFloat(editor[Cat("TestInput (", row + 1, ")")].input("InputField").value());
      // The test is for a parsed number, not for its value, so a typed 0 is stored.
      if (typed) player.*kStatRows[row].value = *typed;
    }
    Panel().Hide();
  }

  // The order here is the order of the rows on screen. An eighth entry would need a node
  // "TestInput (8)" in the editor, as both loops run over the whole table.
  static constexpr std::array<StatRow, 7> kStatRows = {{{"攻击", &Player::attack},
                                                        {"防御", &Player::defence},
                                                        {"HP", &Player::hp},
                                                        {"MaxHP", &Player::maxHp},
                                                        {"精力", &Player::energy},
                                                        {"等级", &Player::level},
                                                        {"经验", &Player::exp}}};
};

REGISTER_COMPONENT(GoldFinger);

}  // namespace biluo

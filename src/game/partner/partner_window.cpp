// The window's set-up, its messages and its tabs.
#include "game/partner/partner_window.h"

#include <algorithm>
#include <ctime>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_steps.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "game/partner/active_partner.h"
#include "game/partner/partner_bag_panel.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_rename.h"

namespace biluo {
namespace {

constexpr float kMinuteSeconds = 60;
constexpr int kUploadEveryMinutes = 60;
constexpr int kRepairedItemLogs = 6;  // the marker of MMOrpg.nbv
constexpr float kToastSeconds = 2;
constexpr int kMostToasts = 15;
constexpr int kMostDialogs = 10;
// These are the names of the page nodes too. Six characters hold five letters and the terminator,
// so a longer name needs a larger bound.
constexpr char kTabs[][6] = {"Fight", "Role", "Bag", "Gang", "Pet", "Other"};
// The stage lists lie over the tabs' area, beside the bottom bar: a tab switch closes them, or the chosen tab would
// open beneath one.
constexpr char kLists[][20] = {"NormalPanel", "SelectNormalMonster", "SelectCopyMonster", "SelectBOSSMonster",
                               "HellpPanel"};

// The device's own clock, not the server's.
std::string AddNowTime() {
  // Each part is padded to two digits, so 9:05:03 gives "[09:05:03]".
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Cat("[", PadLeft(Cat(local.tm_hour), 2, '0'), ":", PadLeft(Cat(local.tm_min), 2, '0'), ":",
             PadLeft(Cat(local.tm_sec), 2, '0'), "]");
}

}  // namespace

PlayerCopy& PartnerWindow::partner() { return CurrentPlayer().pc; }

// Null until the window exists, because its set-up is what creates a missing partner.
const PlayerCopy* ActivePartner() { return PartnerWindow::instance ? &PartnerWindow::partner() : nullptr; }
bool PartnerWindowRuns() { return PartnerWindow::instance && PartnerWindow::instance->opened(); }
void OpenPartnerWindow() {
  if (const Node window = Canvas().TryFind("Partner")) {
    // Show comes before Open, since the first showing sets the window up and Open works on the
    // result.
    window.Show();
    window.component<PartnerWindow>().Open();
  }
}

void PartnerWindow::OnCreate() { SetUp(); }

void PartnerWindow::SetUp() {
  screen_.emplace(*this);
  node()["Bag"].component<PartnerBagPanel>().Init(node());
  if (LoginRole::instance) node().text("TopUI/Version").Set(LoginRole::instance->tie);

  Player& player = CurrentPlayer();
  // An empty nick means that the player has no partner yet. The bag is emptied along with the
  // record, and without a LoginRole the new partner gets role id 1000 and a default time.
  if (player.pc.nick.empty()) {
    bag_.equipmentlist.clear();
    bag_.itemlist.clear();
    player.pc = PlayerCopy();
    const DateTime now = LoginRole::instance ? LoginRole::instance->nowtime : DateTime();
    InitPartner(player.pc, player.nickName, LoginRole::instance ? LoginRole::instance->pdd.roleId : 1000,
                LoginRole::GetNowTimeFormat(now));
    // A new partner is saved before LoadPartnerBag below reads the bag back from the same player.
    SavePartner(bag_, player);
  }
  LoadPartnerBag(bag_, player);
  node()["Fighting"].component<PartnerFight>().Init(node());
  WireMainScreen();
  Init();
}

void PartnerWindow::Init() {
  // Health is refilled before the first drawing, so the window starts with a full bar whatever was
  // saved.
  PlayerCopy& record = partner();
  record.hp = record.maxHp;
  UpdateALLUI();
  UpdateEquip();
  ApplyShowMode();
  Every(kMinuteSeconds, [this] { UpdateToTime(); });
  SelectionDownFunction("Fight");
  RepairItemLogs();
}

// Early saves counted a consumption without its gain; the gain is at least what was consumed.
void PartnerWindow::RepairItemLogs() {
  Player& player = CurrentPlayer();
  // The marker lets the repair run once per record; later set-ups stop here.
  if (player.mo.nbv == kRepairedItemLogs) return;
  player.mo.nbv = kRepairedItemLogs;
  PlayerCopy& record = partner();
  for (const LogPropReduce& consumed : record.logreduce) {
    // Consumptions are stored as negative counts: with -30 consumed and 10 gained, the gain
    // becomes 30, while a gain of 45 stays. An item with no gain entry is passed over.
    LogPropAdd* gained = FindIf(record.logadd, [&](const LogPropAdd& entry) { return entry.nick == consumed.nick; });
    if (gained && gained->count < -consumed.count) gained->count = -consumed.count;
  }
}

void PartnerWindow::UpdateToTime() {
  PlayerCopy& record = partner();
  // Counted before the save, so the new minute is stored with it. Going from 59 to 60 asks for a
  // cloud copy, 61 for a plain progress save.
  record.log.alltime += 1;
  SavePartner(bag_, CurrentPlayer(),
              record.log.alltime % kUploadEveryMinutes == 0 ? SaveReason::kCloudCopy : SaveReason::kProgress);
}

void PartnerWindow::Open() {
  PlayerCopy& record = partner();
  // A partner that was renamed keeps its own name.
  record.nick = PartnerName(record, CurrentPlayer().nickName);
  node().Show();
  onScreen_ = true;
  opened_ = true;
  // Opening a window that is already open keeps its present registration as message host.
  if (!speaking_) speaking_.emplace(*this);
  UpdateTopUI();
  node()["Fight"].Show();
  for (const char* tab : {"Role", "Bag", "Gang", "Pet", "Other"}) node()[tab].Hide();
}

// The window closes; its fights go on, and its timer counts on.
void PartnerWindow::MoveAside() {
  // Otherwise a toast still up would keep its shown state under the hidden window.
  for (const Node& toast : toasts_) toast.Hide();
  onScreen_ = false;
  speaking_.reset();
  node().Hide();
}

void PartnerWindow::SelectionDownFunction(const std::string& tab) {
  UpdateALLUI();
  // Everything is hidden first and one page shown afterwards, so the previous tab need not be
  // known.
  for (const char* page : kTabs) node()[page].Hide();
  for (const char* list : kLists) node()[list].Hide();
  // A name that is not in kTabs falls back to the fight tab, and oldSelect_ then records "Fight",
  // not the name that was asked for.
  const std::string shown = Has(std::vector<std::string>(std::begin(kTabs), std::end(kTabs)), tab) ? tab : "Fight";
  node()[shown].Show();
  oldSelect_ = shown;
  HideRoleSubPanels();
  if (shown == "Fight") {
    AddChat(Cat("<color=red>", RandomWelcome(), "</color>"), true);
  } else if (shown == "Bag") {
    OpenBagSelect();
    node()["Bag/SetBagPanel"].Hide();
    node()["Bag/SortPanel"].Hide();
  } else if (shown == "Other") {
    node()["Other/LSShop"].Hide();
  }
}

void PartnerWindow::ApplyShowMode() { node()["Role/RolePanle/RawImage"].SetActive(partner().log.showmode); }

void PartnerWindow::OpenBagSelect() {
  const bool favourites = std::ranges::any_of(bag_.itemlist, [](const Item2& stack) { return stack.collcetion; });
  node()["Bag"].component<PartnerBagPanel>().OpenBag(favourites ? "Collection" : "Equipment");
}

void PartnerWindow::Redraw() {
  UpdateALLUI();
  UpdateEquip();
}

TipDialog PartnerWindow::ShowTip(const std::string& content, bool white) {
  if (content.empty() || noshowtip) return {};
  const std::string message = ForPlayers(content);
  // The tip is witnessed as a tip and goes through Chat, not AddChat, which would record a second
  // step for the same message. Both come before the onScreen_ check, so a tip given while the
  // window is aside still reaches the chat.
  WitnessStep(GameStep::Kind::kPartnerTip, message);
  Chat(message, true);
  if (!onScreen_) return {};
  // The dialog's own button only hides it; the node is destroyed here, at the next tip. This runs
  // before the limit is tested, so that closed dialogs don't count towards it.
  std::erase_if(dialogs_, [](const Node& dialog) {
    if (dialog.active()) return false;
    dialog.Destroy();
    return true;
  });
  // With ten still open the oldest gives way, and the new one makes ten again.
  if (SizeOf(dialogs_) >= kMostDialogs) {
    dialogs_.front().Destroy();
    dialogs_.erase(dialogs_.begin());
  }
  // Tips stack; only the lowest dims the screen, so that the page behind a few of them can still be made out.
  const bool overAnother = std::ranges::any_of(dialogs_, &Node::shown);
  // Added only after overAnother is worked out, so the new dialog cannot count itself.
  const Node dialog = dialogs_.emplace_back(Instantiate("Prefab/Dialog", node()));
  if (overAnother) dialog.SetStyle("dialog-over");
  dialog.text("Image/Text").Set(message);
  if (white) dialog.text("Image/Text").SetColor(kWhite);
  dialog.button().OnClick([dialog] { dialog.Hide(); });
  dialog["Button"].Hide();
  dialog.Show();
  return TipDialog(dialog, this);
}

Node PartnerWindow::LastTip() const {
  // Searched from the newest back, skipping closed dialogs, which stay in the list until the next
  // ShowTip.
  for (auto dialog = dialogs_.rbegin(); dialog != dialogs_.rend(); ++dialog) {
    if (dialog->shown()) return *dialog;
  }
  return {};
}

void PartnerWindow::ShowToast(const std::string& content) {
  if (content.empty() || noshowtip) return;
  WitnessStep(GameStep::Kind::kToast, content);
  Chat(content, true);
  if (!onScreen_) return;
  Node toast;
  // Up to 15 nodes are created; after that the front one, the oldest, is filled anew and goes to
  // the back, which keeps the pool in order of use.
  if (SizeOf(toasts_) < kMostToasts) {
    toast = Instantiate("Prefab/Toast", node()["ToastTip"]);
  } else {
    toast = toasts_.front();
    toasts_.erase(toasts_.begin());
  }
  toasts_.push_back(toast);
  toast.text("Text").Set(content);
  toast.MoveToEnd();
  toast.Show();
  Start(ToastFor(toast));
}

void PartnerWindow::StartSpeed(const Item2& item, float factor, float seconds) {
  // The speed, speedIn and save are changed together here and put back together in RevertSpeed; a
  // further switch added here needs its counterpart there.
  SetTimeScale(factor);
  bag_.speedIn = true;
  bag_.save = false;
  node()["Bag"].Hide();
  ShowToast(Cat(GetQualityColor(item), "正在释放中"));
  Start(RevertSpeed(seconds));
}

// Game seconds, which the raised speed shortens.
Sequence PartnerWindow::RevertSpeed(float seconds) {
  // At factor 3, a length of 60 passes in about 20 real seconds.
  co_await Seconds(seconds);
  SetTimeScale(1);
  bag_.speedIn = false;
  // Set before SavePartner, as this flag holds the bag's saving back while the speed lasts.
  bag_.save = true;
  SavePartner(bag_, CurrentPlayer());
  ShowToast("释放完毕");
}

// The node is taken by value: the sequence outlives the call that starts it, so a reference to the
// caller's local would dangle.
Sequence PartnerWindow::ToastFor(Node toast) {
  co_await Seconds(kToastSeconds);
  toast.Hide();
}

void PartnerWindow::AddChat(const std::string& line, bool stamped) {
  WitnessStep(GameStep::Kind::kChat, line);
  Chat(line, stamped);
}

void PartnerWindow::Chat(const std::string& line, bool stamped) {
  node()["Fight/Chat"].component<PartnerChat>().AddChat(stamped ? AddNowTime() + line : line);
}

void PartnerChat::AddChat(const std::string& line) {
  Node entry;
  // The 101st line reuses the first node. Moving it to the end of both lines_ and its parent keeps
  // the list and the screen in the same order.
  if (SizeOf(lines_) < kMostLines) {
    entry = Instantiate("Prefab/ChatItem", node()["Viewport/Content"]);
  } else {
    entry = lines_.front();
    lines_.erase(lines_.begin());
  }
  lines_.push_back(entry);
  entry.text().Set(line);
  entry.MoveToEnd();
  entry.Show();
  node().scroll("Viewport").ScrollToEnd();
}

REGISTER_COMPONENT(PartnerWindow);
REGISTER_COMPONENT(PartnerChat);

}  // namespace biluo

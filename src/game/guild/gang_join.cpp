/*
 * Runs the guild window: it shows one tab at a time, decides whether the player is in a guild, and
 * fills the summary and the member list. Nearly everything is drawn from the shared document
 * "gang", which is empty until a read succeeds, so methods test it first. IsJoin is the entry: it
 * draws the panel when document and player agree, and otherwise starts a read or a join. Sequences
 * run on LoginRole and can outlast the window, so after each wait they check that it is still
 * there.
 */
#include "game/guild/gang_join.h"

#include <algorithm>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_sync.h"
#include "game/guild/member_requests.h"
#include "game/online/login_role.h"
#include "game/online/sdk_mng.h"
#include "game/progression/combat_stats.h"
#include "game/side/fix_tab.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

// Names of child nodes of the window. SelectNode walks this list, so a tab missing here would
// never be hidden or chosen.
constexpr std::string_view kTabs[] = {"Sign",     "Content", "Member",  "GangRank", "Build",
                                      "Practice", "Set",     "Endless", "Boss",     "Shop"};
constexpr int kMostRows = 100;
constexpr int kOldIdLength = 10;  // ids of players who never ran the current version
constexpr int kLateMinutes = 10;  // atd is drawn below this
constexpr char kRowTemplate[] = "_ItemPrefab/GangGroupItem";
constexpr char kDefaultIcon[] = "icon/Gang/1";
constexpr int kFirstFemaleAvatar = 200;  // avatars from it on are under icon/Girl/

std::string IconPicture(const std::string& icon) {
  // The name comes from a shared document: only a plain name reaches the picture path.
  const bool plain = !icon.empty() && std::ranges::all_of(icon, [](char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
  });
  const std::string picture = Cat("icon/Gang/", icon);
  // A well-formed name without a picture falls back to the default as well.
  return plain && HasPicture(picture) ? picture : kDefaultIcon;
}

std::string SinceText(TimeSpan since) {
  // 3540 seconds give 59 minutes and 7300 give 2 hours. There is no larger unit, so two days read
  // as 48 hours.
  if (since < TimeSpan::Hours(1)) return Cat(since.seconds / 60 % 60, "分钟前");
  return Cat(since.seconds / 3600, "小时前");
}

// Nothing for a member who has not attacked the boss since it was opened, whose date is from before any game.
std::string AttackedAgo(const GangGroup& member) {
  if (!AttackedSinceOpening(member)) return "";
  const auto attacked = DateTime::Parse(member.aAttack);
  if (!attacked) return "";
  return SinceText(LoginRole::instance->nowtime - *attacked);
}

std::string MembersSummary(const Gang& gang) {
  std::string text;
  // Masters A, B and C give "帮主：A", then on a new line "副帮主：B、C". The first entry is the head, and
  // the separator follows each deputy but the last.
  for (size_t index = 0; index < gang.Master.size(); ++index) {
    const std::string name = SplitMaster(gang.Master[index]).name;
    if (index == 0) text += Cat("帮主：", name);
    if (index == 1) text += Cat("\n副帮主：", name);
    if (index > 1) text += name;
    if (index >= 1 && index + 1 < gang.Master.size()) text += "、";
  }
  return text;
}

}  // namespace

REGISTER_COMPONENT(GangJoin);

// Does not test for a missing window: callers make sure of the instance first, above all after a
// wait.
GangJoin& GuildWindow() { return *GangJoin::instance; }

void StartGuildSequence(Sequence sequence) {
  // A main screen opened for a look, with nobody logged in, has nothing to ask.
  if (LoginRole::instance) LoginRole::instance->Start(std::move(sequence));
}

void GangJoin::OnCreate() {
  // Drawn once, so the window keeps the same value for every donation's check after midnight.
  atd = RandomInt(0, kLateMinutes);
  const Node list = node()["Content/GangList"];
  list.button("Member").OnClick([this] { Member(); });
  list.button("Builds").OnClick([this] { Builds(); });
  list.button("Practice").OnClick([this] { Practice(); });
  list.button("Set").OnClick([this] { Set(); });
  list.button("Join").OnClick([this] { Join(); });
  list.button("Shop").OnClick([this] { Shop(); });
  list.button("AddGroup").OnClick([this] { AddGroup(); });
  list.button("GangHelp").OnClick([this] { Help(); });
  list.button("Boss").OnClick([this] { Boss(); });
  node().input("Shop/InputField").OnChange([this](const std::string& typed) { TypedShopCount(typed); });
  node().button("Sign/Sign/Sure").OnClick([this] { UpdatePanel(); });
  node().button("Sign/Creat").OnClick([this] { SelectNode("Content"); });
  node()["Sign/Sign"].Hide();
  WireBoss();
  for (const char* tab : {"Member", "Practice", "Set", "Shop", "Boss"}) {
    node().button(Cat(tab, "/Return")).OnClick([this] {
      SelectNode("Content");
      UpdatePanel();
    });
  }
}

void GangJoin::SelectNode(const std::string& asked) {
  // A name that is not a tab leads to the sign page, so some page is always shown.
  const std::string tab = Has(kTabs, asked) ? asked : "Sign";
  for (const std::string_view name : kTabs) node()[name].SetActive(name == tab);
  if (tab == "Content") {
    node()["Content/Icon"].Show();
    node()["Content/Text"].Show();
    node()["Content/GangList"].Show();
    if (gang) {
      // A guild that has opened no boss has no date of its arrival to tell.
      const std::string arrival = OpenedABoss(*gang) ? Cat("修仙帮长老将在 ", gang->next, " 抵达战场") : "";
      // A boss with health left is invading now. Otherwise the next date is told, or nothing if no
      // boss was ever opened.
      node().text("Content/GangList/Text").Set(gang->mIndex > 0 ? "修仙帮长老正在入侵本帮" : arrival);
    }
  } else if (tab == "Member") {
    // The guild's header, its emblem and name, stays shown under the list, which covers the page; its summary and
    // buttons go.
    node()["Member/View"].Hide();
    // The loop above has just hidden this page, so it is shown again under the list.
    node()["Content"].Show();
    node()["Content/Icon"].Show();
    node()["Content/Text"].Hide();
    node()["Content/GangList"].Hide();
  } else if (tab == "GangRank") {
    node()["GangRank/View"].Hide();
  } else if (tab == "Boss") {
    SetUpBoss();
  }
}

void GangJoin::IsJoin() {
  SelectNode("Content");
  BasePlayer& player = CurrentBasePlayer();
  if (player.level < kGuildLevel) {
    node().text("Content/Text").Set("130级才可加入门派");
    // A player below the level keeps no guild id, whatever the document says.
    player.gang.clear();
    return;
  }
  // Tells a filled document from an empty one: only a guild with masters can be joined below.
  const bool masters = gang && !gang->Master.empty();
  if (!gang) {
    // Nothing else loads the guild after a launch, and its bonuses wait for it.
    if (!reading) StartReRead();
  } else if (Length(player.gang) != kGuildIdLength) {
    if (!masters) {
      StartReRead();
    } else if (node().shown()) {
      // Joining happens only while the window is on view; a hidden window must not enrol the
      // player.
      StartGuildSequence(AddGangGroup());
    }
  } else if (gang->gangNickname.empty()) {
    StartReRead();
  } else {
    UpdatePanel();
  }
  node()["Sign"].Hide();
  node()["Content"].Show();
  node()["Content/GangList"].Show();
}

void GangJoin::StartReRead() { StartGuildSequence(IsJoinIE()); }

Sequence GangJoin::IsJoinIE() {
  co_await GetGangIEnumerator();
  // The read may have failed or the window may have been replaced meanwhile. NewMethod4
  // dereferences the document without a test of its own and relies on this one.
  if (GangJoin::instance == this && gang && !gang->Master.empty()) NewMethod4();
}

void GangJoin::NewMethod4() {
  BasePlayer& player = CurrentBasePlayer();
  // The member list decides, not the id kept in the player's record.
  if (HasMember(*gang, player.id)) {
    node()["Content/GangList/Join"].Hide();
    UpdatePanel();
    // The stats depend on the guild's bonuses, so they are worked out again now that the document
    // is here, and before the top bar is redrawn.
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
    return;
  }
  // Drops an id that the list does not bear out, so that IsJoin no longer takes the player for a
  // member.
  player.gang.clear();
  ShowRollTip("你还没有加入帮会");
  node()["Content/GangList/Join"].Show();
}

void GangJoin::Join() { StartGuildSequence(AddGangGroup()); }

Sequence GangJoin::AddGangGroup() {
  co_await GetGangIEnumerator();
  if (GangJoin::instance != this || !gang) co_return;
  BasePlayer& player = CurrentBasePlayer();
  if (HasMember(*gang, player.id)) {
    // Already listed, so only the player's own record is brought into line and nothing is written
    // to the guild.
    player.gang = gang->gangId;
    player.gangnickname = gang->gangNickname;
    ShowTip("你已经在帮会里了");
    co_return;
  }
  co_await JoinGuild();
}

void GangJoin::NumPepole() {
  if (!gang) return;
  jg = HasMember(*gang, Cat(LoginRole::instance->pdd.roleId));
  // Done before the panel is drawn, which reads from the same document.
  RefreshDerivedValues(*gang);
  UpdatePanel();
}

void GangJoin::UpdatePanel() {
  if (!gang || gang->Master.empty()) return;
  node()
      .text("Content/Text")
      .Set(Cat(MembersSummary(*gang), "\n等级：", gang->gangBuild.Level, "\n人数：", gang->gangNumberList.size(),
               "\n资金：", ConvertNum2(gang->gangGoldCurrent), "\n公告：", Literal(gang->gangNotice)));
  node().text("Content/Icon/Text").Set(Literal(gang->gangNickname));
  node().image("Content/Icon/Emblem").SetPicture(IconPicture(gang->gangIcon));
}

// The namespace is needed because this method hides the function that takes the document.
bool GangJoin::IsMaster() const { return gang && biluo::IsMaster(*gang, CurrentBasePlayer().id); }

bool GangJoin::IsElite() const {
  const GangGroup* entry = gang ? FindMember(*gang, CurrentBasePlayer().id) : nullptr;
  // Without a document or an entry in it the answer is no.
  return entry && entry->idt > 0;
}

void GangJoin::Member() {
  if (!gang || gang->Master.empty()) return;
  SelectNode("Member");
  ShowMembers();
}

void GangJoin::ShowMembers() {
  // Pointers into the document's own list, good only while it is not replaced. Nothing here waits,
  // and the click handlers below keep a copy of the id instead.
  std::vector<const GangGroup*> order;
  for (const GangGroup& member : gang->gangNumberList) order.push_back(&member);
  // Latest attack first, compared as text. Members with equal dates keep the order of the
  // document.
  std::ranges::stable_sort(order, std::ranges::greater(), &GangGroup::aAttack);
  const std::string& own = CurrentBasePlayer().id;
  const auto mine = std::ranges::find(order, own, &GangGroup::id);
  // Moves the player's own entry to the top and leaves the rest in order: A, B, own, C becomes
  // own, A, B, C. Coming before the cut to kMostRows, it keeps the own row visible in a list of
  // any length.
  if (mine != order.end()) std::rotate(order.begin(), mine, mine + 1);

  const Node content = node()["Member/Viewport/Content"];
  const int rows = std::min(SizeOf(order), kMostRows);
  // Rows are added as the guild grows, and those that it no longer fills are hidden.
  while (SizeOf(content.children()) < rows) {
    // The new row is already counted when the name is built, so the first one is GangGroupItem0.
    Instantiate(kRowTemplate, content).SetName(Cat("GangGroupItem", SizeOf(content.children()) - 1));
  }
  const std::vector<Node> made = content.children();
  for (int index = 0; index < SizeOf(made); ++index) {
    const Node row = made[index];
    // With 30 rows made earlier and 25 members now, the last 5 are hidden and kept for later.
    row.SetActive(index < rows);
    if (index >= rows) continue;
    const GangGroup& member = *order[index];
    row.text("identity").Set(PostLabel(*gang, posts, member.id));
    row.text("nickname").Set(Literal(member.nickname));
    row.text("level").Set(Cat(member.level));
    row.text("art").Set(Literal(member.art));
    // This column shows the time since the last attack on the boss, not a contribution.
    row.text("contribution").Set(AttackedAgo(member));
    row.text("kill").Set(Cat(index + 1));
    row["Own"].SetActive(member.id == own);
    const Button button = row.button();
    // Rows are used again for other members, so the old handler must go, or one tap would also ask
    // for the member shown before.
    button.RemoveAllListeners();
    button.OnClick([this, id = member.id] {
      if (id == CurrentBasePlayer().id) return void(ShowTip("不能查看自己的信息"));
      ShowRollTip("正在查询玩家信息。。。");
      StartGuildSequence(MemberInfo(id));
    });
  }
  node().scroll("Member/Viewport").ScrollToTop();
}

// The id is taken by value because the sequence outlives the tap that started it.
Sequence GangJoin::MemberInfo(std::string memberId) {
  if (Length(memberId) == kOldIdLength) {
    ShowTip("此玩家还没有更新新版本，无法获取信息");
    co_return;
  }
  const std::shared_ptr<Player> viewed = co_await ReadMemberSave(memberId);
  if (!viewed || GangJoin::instance != this) co_return;
  const Player& member = *viewed;
  // Decided once, so the gold, the copy to the clipboard and its notice go together.
  const bool master = IsMaster();
  std::string description = Cat("Lv.", ToInt(member.level), " ", Literal(member.nickName),
                                "\n门派:", Literal(member.artstr), "\n战力:", ConvertNum2(member.ce2));
  if (master) description += Cat("\n金币:", ConvertNum2(member.gold));
  // The first sign-in stands for the registration date, and a member without any gets a blank.
  description += Cat("\n注册时间:", member.log.signlist.empty() ? "" : member.log.signlist.front());
  if (master) SdkMng::Instance->RequestWriteClipboard(Cat(member.nickName, "_", member.id));

  const Node view = node()["Member/View"];
  // Avatar 199 is looked for as icon/Boy/199 and avatar 200 as icon/Girl/200.
  const std::string avatar = Cat(member.iconpath >= kFirstFemaleAvatar ? "icon/Girl/" : "icon/Boy/", member.iconpath);
  view.image("head/Picture").SetPicture(HasPicture(avatar) ? avatar : "ps/icon");
  view.text("head/Text").Set(Literal(member.nickName));
  view.text("introduce").Set(description);
  view["Copied"].SetActive(master);
  // A master's door to dismissing the member, which nothing opens yet.
  view["Please"].SetActive(master);
  const Button gems = view.button("ViewGem");
  gems.RemoveAllListeners();
  // The handler holds the shared pointer, which keeps the member's record alive until the button
  // is wired again.
  gems.OnClick([view, viewed] {
    view.Hide();
    Canvas()["Other/Fix"].component<FixTab>().ViewGemAndHeart(*viewed, false);
  });
  view.Show();
}

void GangJoin::Help() { Canvas()["GangHelp"].Show(); }

void GangJoin::AddGroup() {
  const auto& notice = LoginRole::instance->notice;
  // A missing or unreadable notice is treated as an empty one.
  const NoticeText text(notice ? EncryptionCode::TryDecompressString(notice->playerData1).value_or("") : "");
  const auto link = text.Get(NoticeText::Section::GroupLink);
  // The tip is for a link that cannot be opened. With no link in the notice the button does
  // nothing.
  if (link && !OpenWebAddress(Trim(*link))) ShowTip("没有可以打开的网址");
}

}  // namespace biluo

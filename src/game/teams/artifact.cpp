#include "game/teams/artifact.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

constexpr char kNoServer[] = "服务器未连接";
constexpr char kSpent[] = "本周奖励次数和助攻次数均已消耗完毕，无法创建副本";
constexpr char kNothingToCollect[] = "没有可领取的奖励，挑战副本成功后可在此领取奖励，每周三次，每周日签到重置";
constexpr char kTooLate[] = "副本创建已经超出24小时，已自动退出";
constexpr size_t kRankedFights = 100;

const ReplayPace kTeamPace = {
    .lineSeconds = 0.07f,
    .closingSeconds = 0.05f,
    .closing = {"----", "----", "每次副本可以攻打1次"},
};

std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }
DateTime Now() { return LoginRole::instance->nowtime; }

// Whole hours, days included, from the room's creation; none for a room never created.
std::optional<int64_t> WholeHours(const BOSSItem& room) {
  const auto age = RoomAgeHours(room, Now());
  if (!age) return std::nullopt;
  return static_cast<int64_t>(*age);
}

constexpr char kRoomGone[] = "副本已经不存在，无法加入";
constexpr char kFoughtOnce[] = "每次副本只能出手一次";
constexpr char kTeamBossMaintenance[] = "活动正在维护中，请关注群内公告";

bool Joinable(const BOSSItem& room) { return room.mIndex > 0 && room.mIndex <= 1; }

bool Fought(const BOSSItem& room, const std::string& roleId) {
  return std::ranges::any_of(room.lsp, [&roleId](const PlayerHit& hit) { return hit.id == roleId; });
}

// The document as its reader takes it: one without a room list was never set up, and is not read as an empty one.
struct ListedRooms {
  RECORD(ListedRooms);
  FIELD(std::shared_ptr<std::vector<BOSSItem>>, boss);  // none when the key is missing
};

// The gates of the reader and of the writer, in their order: the character's age silently, the level with a tip, and
// a loaded guild document silently.
bool PassesGates(bool writer) {
  if (!OldEnough(SharedAccountOf(AccountType::TeamBoss), writer)) return false;
  if (CurrentBasePlayer().level < kTeamBossLevel) return RefuseWithTip("250级以上才可以参加此活动");
  return GuildWindow().gang.has_value();
}

}  // namespace

REGISTER_COMPONENT(Artifact);

void Artifact::OnCreate() {
  view_ = FightView(node()["BossLog"], FightView::Numbers::Usual);
  node().button("Creat").OnClick([this] {
    const LogSetting& log = CurrentBasePlayer().log;
    if (log.bossCopy2 != kNoMembership) return void(ShowTipALL("已经在其他的队伍中，无法创建"));
    if (log.bcHelp <= 0) return void(ShowTipALL(kSpent));
    node()["Dialog"].Show();
  });
  std::vector<std::string> labels;
  for (const TeamBossDifficulty& difficulty : kTeamBossDifficulties) labels.emplace_back(difficulty.label);
  const Dropdown select = node().dropdown("Dialog/Select");
  select.SetOptions(std::move(labels));
  select.OnChange([this](int difficulty) { ChangeCopyLV(difficulty); });
  node().button("GetReward").OnClick([this] { Start(GetReward()); });
  node().button("My").OnClick([this] { Start(ViewMy()); });
}

void Artifact::Init() {
  const LogSetting& log = CurrentBasePlayer().log;
  node().text("TextCount").Set(Cat("奖励次数：", log.bcCount, "\n参与次数：", log.bcHelp));
  Start(WaitInit());
}

void Artifact::ChangeCopyLV(int difficulty) {
  if (difficulty < 0 || difficulty >= static_cast<int>(kTeamBossDifficulties.size())) return;
  const TeamBossDifficulty& chosen = kTeamBossDifficulties[difficulty];
  ShowConfirm(
      Cat("是否创建<color=red>", chosen.teamSize, "</color>人副本", chosen.label, "\n创建之后至少需要达到<color=#0f0f>",
          chosen.teamSize / 2, "</color>人才能领取奖励，少于此人数即便通关副本也不能领取"),
      [this, difficulty] {
        if (CurrentBasePlayer().ce < kTeamBossCreatePower) {
          return void(ShowTip("修为尚且，达到一兆战力可以创建队伍"));
        }
        ShowTip("正在创建副本。。。请稍候");
        Start(StartFight(NewRoom(difficulty, Now()), 1));
      });
}

Task<std::optional<TeamBoss>> Artifact::Read() {
  if (!PassesGates(false)) co_return std::nullopt;
  const auto read = co_await ReadDocument<ListedRooms>(AccountType::TeamBoss);
  if (!read || !read->boss) co_return std::nullopt;
  auto document = Checked(AccountType::TeamBoss, false, std::optional<TeamBoss>(TeamBoss{.boss = *read->boss}));
  // What a writer is about to send holds this fight; a read meanwhile only shows.
  if (document && !writing_) tboss = *document;
  co_return document;
}

Task<bool> Artifact::Write(DocumentChange<TeamBoss> change, const std::string& captainId) {
  if (!PassesGates(true)) co_return false;
  change.apply = [apply = std::move(change.apply)](TeamBoss& server) {
    apply(server);
    DropGoneRooms(server, Now());
  };
  writing_ = true;
  const auto outcome = co_await WriteDocument(AccountType::TeamBoss, Checked(AccountType::TeamBoss, std::move(change)));
  writing_ = false;
  if (!outcome) co_return false;
  tboss = outcome.sent;
  LogSetting& log = CurrentBasePlayer().log;
  --log.bcHelp;
  // Only a recorded fight makes the player a member, who then collects from that room alone.
  log.bossCopy2 = captainId;
  SaveGame(SaveReason::kCloudCopy);
  co_return true;
}

Sequence Artifact::WaitInit() {
  const auto document = co_await Read();
  if (!document) {
    ShowTip(kNoServer);
    co_return;
  }
  for (int slot = 0; slot < kTeamBossRooms; ++slot) {
    const Node item = node()[Cat("Viewport/Content/GemItem0 (", slot, ")")];
    // A test build lists only the rooms of test characters, whose area is 0.
    const bool shown = slot < static_cast<int>(document->boss.size()) &&
                       (!GameConfig::isTestBuild() || document->boss[slot].captain.area == 0);
    item.SetActive(shown);
    if (!shown) continue;
    const BOSSItem& room = document->boss[slot];
    item.text("Text (1)").Set(RoomSlotText(room, Now()));
    const Button join = item.button("Button");
    join.RemoveAllListeners();
    if (room.mIndex <= 1) {
      join.text("Text").Set("加入");
      join.OnClick([this, room] { OfferJoin(room); });
    }
  }
}

void Artifact::OfferJoin(const BOSSItem& room) {
  if (!Joinable(room)) return void(ShowTip("副本已经通关，无法加入2"));
  ShowConfirm(
      Cat("是否要加入 <color=red>", Literal(room.captain.masterNick), " </color>的队伍\n难度为", DifficultyLabel(room),
          "\n加入队伍后会自动参与攻打副本，并且无法退出当前队伍，直到副本创建后的24小时或者副本通关领取奖励"),
      [this, room] {
        if (!Joinable(room)) return void(ShowTip("副本已经通关，无法加入1"));
        if (WholeHours(room).value_or(kRoomGoneHours) >= kRoomGoneHours) {
          return void(ShowTip("副本创建已经超出24小时，无法参与"));
        }
        Start(StartFight(room, 0));
      },
      true);
}

Sequence Artifact::ViewMy() {
  const auto document = co_await Read();
  if (!document) {
    ShowTip(kNoServer);
    co_return;
  }
  LogSetting& log = CurrentBasePlayer().log;
  const BOSSItem* room = RoomOf(*document, log.bossCopy2);
  if (!room) {
    log.bossCopy2 = kNoMembership;
    ShowTip("你还没有加入队伍");
    co_return;
  }
  ShowTip(RoomProgressText(*room)).OnReturn([this, room = *room] { ShowRanking(room); }).SetReturnLabel("查看排行");
}

void Artifact::ShowRanking(const BOSSItem& room) {
  std::vector<PlayerHit> fights = room.lsp;
  std::ranges::stable_sort(fights, std::greater{}, &PlayerHit::hit);
  std::string text;
  for (size_t place = 0; place < std::min(fights.size(), kRankedFights); ++place) {
    text += Cat("\n第", place + 1, "名：", Literal(fights[place].nick), "     ", ConvertNum2(fights[place].hit));
  }
  node().text("BossRankHelp/Scroll View/Viewport/Content/Text").Set(text);
  node()["BossRankHelp"].Show();
}

Sequence Artifact::GetReward() {
  const auto document = co_await Read();
  if (!document) {
    ShowTip(kNoServer);
    co_return;
  }
  BasePlayer& player = CurrentBasePlayer();
  LogSetting& log = player.log;
  if (log.bossCopy2 == kNoMembership) {
    ShowTipALL(kNothingToCollect);
    co_return;
  }
  const BOSSItem* found = RoomOf(*document, log.bossCopy2);
  // A room leaves the document only past its 24 hours (DropGoneRooms): its member leaves as from a room that ran out
  // of time, rather than stay a member of a room that is nowhere, unable to create or join another.
  if (!found) {
    log.bossCopy2 = kNoMembership;
    ShowTip(kTooLate);
    co_return;
  }
  const BOSSItem room = *found;
  if (WholeHours(room).value_or(0) > kRoomHours) {
    log.bossCopy2 = kNoMembership;
    ShowTip(kTooLate);
    co_return;
  }
  if (!GameConfig::isTestBuild() && static_cast<int>(room.lsp.size()) < room.minPeople) {
    log.bossCopy2 = kNoMembership;
    ShowTip("副本参与人数过少，无法获得奖励，可以重新开启副本，奖励次数不会消耗");
    co_return;
  }
  if (room.cTime == "1") {
    ShowTip("你还没有加入队伍");
    co_return;
  }
  if (room.mIndex > 0) {
    ShowTip(RoomProgressText(room));
    co_return;
  }

  // Cleared: the membership ends here with the reward, which the count of the week only counts down.
  const Trade reward = RoomReward(room);
  // A bag that cannot take the reward keeps the membership, so that nothing is lost.
  if (const auto refusal = Bag().Check(reward)) co_return void(ShowRefusal(*refusal));
  log.bossCopy2 = kNoMembership;
  Bag().Apply(reward);
  if (log.bcCount < 1) {
    ShowTipALL(kSpent);
  } else {
    --log.bcCount;
  }
  std::vector<std::string> granted;
  for (const Goods& goods : reward.get) granted.push_back(Cat(ColoredName(goods.name), "*", ToLong(goods.amount)));
  ShowTipALL(Cat("在队长 <color=red>", Literal(room.captain.masterNick), "</color> 的带领下，成功战胜了\n <color=blue>",
                 DifficultyLabel(room), "</color> \n获得\n", Join(granted, " \n")));
  SaveGame(SaveReason::kCloudCopy);
}

Sequence Artifact::StartFight(BOSSItem chosen, int state) {
  BasePlayer& player = CurrentBasePlayer();
  if (player.log.bossCopy2 != kNoMembership) {
    ShowTipALL("已经在队伍中或者参与过");
    co_return;
  }
  tboss.reset();
  const auto document = co_await Read();
  if (!document) co_return;
  TeamBoss copy = *document;
  BOSSItem* room = state == 1 ? &PlaceRoom(copy, chosen) : RoomOf(copy, chosen.captain.id);
  // A room that is gone from the document is not fought: nothing could record the fight.
  if (!room) {
    ShowTip(kRoomGone);
    co_return;
  }
  // The list may be older than the room: one cleared meanwhile is closed to newcomers as the list would have it.
  if (state == 0 && !Joinable(*room)) {
    ShowTip("副本已经通关，无法加入1");
    co_return;
  }
  const std::string roleId = OwnRoleId();
  if (Fought(*room, roleId)) {
    ShowTip(kFoughtOnce);
    co_return;
  }
  bool refused = false;
  if (netError) {
    ShowRollTip("请重进游戏尝试");
    refused = true;
  }
  if (player.level < kTeamBossFightLevel) {
    ShowRollTip("261级才可参与");
    refused = true;
  }
  if (refused || player.GetSignt() < kTeamBossSignIns) {
    netError = true;
    co_return;
  }
  AppendLine(view_, "-----");
  netError = true;
  if (room->error) {
    ShowTip(kTeamBossMaintenance);
    co_return;
  }

  node()["BossLog"].Show();
  TeamBossFight fight = FightRoom(player, *room);
  const PlayerHit line{.id = roleId, .di = player.id, .hit = fight.mHit, .nick = player.nickName};
  room->lsp.push_back(line);
  const std::string captainId = room->captain.id;
  // The fight is booked again on the fresh copy: a new room in place of the captain's earlier one, or the joined room
  // as others have fought it meanwhile.
  DocumentChange<TeamBoss> change{
      .check = [state, captainId, roleId](const TeamBoss& server) -> std::optional<Refusal> {
        if (state == 1) return std::nullopt;
        const BOSSItem* fresh = RoomOf(server, captainId);
        if (!fresh) return Refusal{.text = kRoomGone};
        if (!Joinable(*fresh)) return Refusal{.text = "副本已经通关，无法加入1"};
        if (Fought(*fresh, roleId)) return Refusal{.text = kFoughtOnce};
        if (fresh->error) return Refusal{.text = kTeamBossMaintenance};
        return std::nullopt;
      },
      .apply =
          [state, chosen, captainId, line, killer = room->kill, killed = fight.killed](TeamBoss& server) {
            BOSSItem& fresh = state == 1 ? PlaceRoom(server, chosen) : *RoomOf(server, captainId);
            BookRoomFight(fresh, line.hit, killed ? killer : "");
            fresh.lsp.push_back(line);
          }};
  ShowBossFight(view_, node()["BossLog"], player,
                Cat(Literal(room->title), "\n伤害计算方式：\n攻击*（暴伤*0.001）*最终伤害"), fight.boss,
                fight.bossHpAtStart, fight.boss.nickName);

  const bool written = co_await Write(std::move(change), captainId);
  MusicPlayer::instance->Play("Battle");
  SaveGame();
  // A fight that the room does not hold is not played out as if it counted; the tip has said why.
  if (written) Start(ReplayFight(view_, std::move(fight.log), kTeamPace));
  Init();
  if (state == 1) {
    // A room exists only once its captain's fight is written: a write that failed creates nothing, and says so in
    // its own tip rather than under a success.
    if (written) {
      ShowTip("创建副本成功");
      node()["Dialog"].Hide();
    }
    Start(WaitInit());
  }
}

}  // namespace biluo

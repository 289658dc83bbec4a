/*
 * Runs the weekly faction contest's panel: sign-up, stake, battle, worship and claim. OpenNow
 * starts WorshipKingIE, which reads the shared document into zhatian and then acts by its state
 * number, so worship, claim, list and log work on a fresh copy. On the match day an opening that
 * finds entrants but no result starts UpdateSanGuoIE, which writes the battle and reopens the
 * panel to show it. Only the sign-up and the battle write the document; worship, claim and stake
 * change the player's record and save the game. A stake goes from ALLIN, which sets gangstate, to
 * YaZhu, which uses it.
 */
#include "game/teams/disordered.h"

#include <array>

#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

// The name is both the node under "BG (1)" and the key ALLIN searches by; the colour is an opening
// tag that ALLIN closes.
struct StakeSlot {
  const char* name;
  const char* colour;
};
constexpr std::array<StakeSlot, 3> kSlots = {
    {{"First", "<color=#FF0000>"}, {"Second", "<color=#006EBA>"}, {"Third", "<color=#B21D88>"}}};
// The position ties an amount to its button: index 0 is "DonatePanel/Ray (1)" with 1000, index 6
// is "DonatePanel/Ray (7)" with 17000.
constexpr std::array<int, 7> kStakes = {1000, 2000, 5000, 8000, 10000, 13000, 17000};

std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }
DateTime Now() { return LoginRole::instance->nowtime; }
std::string StakeButton(size_t stake) { return Cat("DonatePanel/Ray (", stake + 1, ")"); }

bool MayRead() { return CurrentPlayer().level >= kMeleeLevel; }
// The sign-in count must exceed the constant; reaching it is not enough. This gates the sign-up
// and the battle upload, while reading needs the level alone.
bool MayWrite() { return MayRead() && CurrentPlayer().log.signCount > kMeleeSignIns; }

}  // namespace

REGISTER_COMPONENT(Disordered);

void Disordered::OnCreate() {
  node().button("BG (1)/SignUp").OnClick([this] {
    node().text("BG (1)/SignUp/Text").Set("报名");
    ShowConfirm(
        "帮派大乱斗每周一至周五开始报名，周六比赛，周日领取奖励。报名后随机加入炸天帮、唐门和云岚宗进行争夺第一帮派",
        [this] { Start(SignUpDisorderedIE()); }, true);
  });
  node().button("BG (1)/WorshipKing").OnClick([this] { Start(WorshipKingIE(2)); });
  node().button("BG (1)/GetReward").OnClick([this] { Start(WorshipKingIE(3)); });
  node().button("Rank").OnClick([this] { Start(WorshipKingIE(5)); });
  node().button("PK").OnClick([this] { Start(WorshipKingIE(6)); });
  for (const StakeSlot& slot : kSlots) {
    node().button(Cat("BG (1)/", slot.name)).OnClick([this, name = std::string(slot.name)] { ALLIN(name); });
  }
  for (size_t stake = 0; stake < kStakes.size(); ++stake) {
    node().button(StakeButton(stake)).OnClick([this, amount = kStakes[stake]] { YaZhu(amount); });
  }
}

void Disordered::OpenNow() {
  node().Show();
  Start(WorshipKingIE(1));
  // Needs only the player's own record, so it does not wait for the read.
  Refresh();
}

void Disordered::Refresh() {
  const XianJieAtt& event = CurrentPlayer().xo;
  for (size_t stake = 0; stake < kStakes.size(); ++stake) {
    // One stake locks all seven buttons, as they share the single sanguoYa field.
    node().button(StakeButton(stake)).SetInteractable(event.sanguoYa == 0);
  }
  node().text("BG (1)/SignUp/Text").Set(event.sanguo ? "已报名" : "报名");
}

Sequence Disordered::WorshipKingIE(int state) {
  node().text("Rank/Text").Set(IsMatchDay(Now()) ? "<size=26>排行榜</size>" : "<size=23>参赛名单</size>");
  if (!MayRead()) co_return;
  auto document = Checked(AccountType::GuildMelee, false, co_await ReadDocument<ZhaTianBang>(AccountType::GuildMelee));
  if (!document) co_return;
  zhatian = std::move(*document);
  if (zhatian.error) {
    ShowTipALL("系统正在维护中，请关注群内公告或者游戏公告11");
    co_return;
  }
  Player& player = CurrentPlayer();
  const std::string roleId = OwnRoleId();
  // Worked out again after the read, since the clock may have moved on while it was awaited.
  const bool matchDay = IsMatchDay(Now());
  switch (state) {
    case 1: {
      // The stored number counts from zero: 0 is shown as 1.
      node().text("Title").Set(Cat("第", zhatian.num + 1, "届帮派大乱斗"));
      if (!zhatian.FirstStr.empty()) {
        // The newest name is the last in each list. ALLIN reads these labels back as the stake's
        // faction name, so changing their text changes what is staked on.
        node().text("BG (1)/First/Image/Text").Set(Literal(zhatian.FirstStr.back()));
        node().text("BG (1)/Second/Image/Text").Set(zhatian.SecondStr.empty() ? "" : Literal(zhatian.SecondStr.back()));
        node().text("BG (1)/Third/Image/Text").Set(zhatian.ThirdStr.empty() ? "" : Literal(zhatian.ThirdStr.back()));
      }
      // The entrants line appears only once all three factions have members; otherwise the text
      // stays as it was.
      if (!zhatian.zha.numberlist.empty() && !zhatian.yun.numberlist.empty() && !zhatian.tang.numberlist.empty()) {
        node().text("NumberCount").Set(EntrantsText(zhatian));
      }
      if (!matchDay) break;
      // A result is already there, so it is shown and no second battle starts.
      if (zhatian.alreadyReset && zhatian.num >= 0) {
        node().text("NumberCount").Set(ResultText(zhatian));
        break;
      }
      // Nobody signed up: there is no battle to hold. One held empty would count a battle without a winner, and the
      // worship and the claim, which name the winner by the battle's count, would find none.
      if (!HasEntrants(zhatian)) break;
      // Not awaited: this state ends here, and the reopening after a successful write reads again
      // and can take the result branch above.
      LoginRole::instance->Start(UpdateSanGuoIE());
      break;
    }
    case 2:
      if (const auto refusal = CheckWorship(zhatian, player, Now())) {
        ShowRefusal(*refusal);
        break;
      }
      ShowTipALL(Worship(zhatian, player));
      SaveGame(SaveReason::kCloudCopy);
      break;
    case 3: {
      if (const auto refusal = CheckClaim(zhatian, player, Now(), roleId)) {
        ShowRefusal(*refusal);
        break;
      }
      player.xo.sgReward.push_back(RewardKey(zhatian));
      const SanGuoPerson* entry = RankedEntry(zhatian, roleId);
      // The rank and the entry are dereferenced untested, so CheckClaim has to turn away a player
      // who is not listed before this point.
      const std::string summary = SettleClaim(zhatian, player, *RankOf(zhatian, roleId), entry->score);
      SaveGame(SaveReason::kCloudCopy);
      ShowTipALL(summary);
      break;
    }
    case 5:
      node().text("RankScroll View/Viewport/Content/Text").Set(ListText(zhatian, matchDay, roleId));
      node()["RankScroll View"].Show();
      break;
    case 6:
      node().text("PKPAnel/Scroll View/Viewport/Content/Text").Set(BattleLogText(zhatian, player.nickName));
      node()["PKPAnel"].Show();
      break;
    default:
      break;
  }
}

Sequence Disordered::SignUpDisorderedIE() {
  if (!MayWrite()) co_return;
  const std::string roleId = OwnRoleId();
  const DocumentChange<ZhaTianBang> change{
      .check = [roleId](const ZhaTianBang& server) { return CheckSignUp(server, Now(), roleId); },
      .apply = [](ZhaTianBang& document) { SignUp(document); }};
  const auto outcome = co_await WriteDocument(AccountType::GuildMelee, Checked(AccountType::GuildMelee, change));
  XianJieAtt& event = CurrentPlayer().xo;
  std::optional<int> faction;
  if (outcome) {
    faction = FactionOf(outcome.sent, roleId);
  } else if (outcome.end == WriteEnd::Refused && outcome.server) {
    // A refusal may mean that he is listed already, so the server copy is searched too. This
    // restores the faction in the local record when an earlier sign-up reached the document but
    // not the record.
    faction = FactionOf(*outcome.server, roleId);
  }
  if (!faction) co_return;
  // Listed already: the player learns his faction, which only the claim clears.
  event.sanguo = true;
  // Factions count from 1 and the array from 0: faction 3 is kFactions[2].
  event.sanguoGang = std::string(kFactions[*faction - 1]);
  // A refused sign-up ends here, with the record corrected but no save and no success message.
  if (!outcome) co_return;
  SaveGame(SaveReason::kCloudCopy);
  ShowTipALL(Cat("报名成功\n你已成为 ", event.sanguoGang, " 的一员"));
  OpenNow();
}

Sequence Disordered::UpdateSanGuoIE() {
  if (!MayWrite()) co_return;
  // The battle is fought on the fresh copy, so that every faction's sign-ups up to the write take part.
  const DocumentChange<ZhaTianBang> upload{.check = [](const ZhaTianBang& server) -> std::optional<Refusal> {
                                             // The day is checked again inside the write, as
                                             // midnight may have passed since the panel was read.
                                             if (!IsMatchDay(Now()))
                                               return Refusal{.text = "数据异常106，请联系群主", .rolls = true};
                                             // When several games open the panel at once, the
                                             // first write holds the battle and the others stop
                                             // here without a message.
                                             if (server.alreadyReset)
                                               return Refusal{};  // written by another game already
                                             if (server.error)
                                               return Refusal{.text = "系统正在维护中，请关注群内公告或者游戏公告12",
                                                              .rolls = true};
                                             return std::nullopt;
                                           },
                                           .apply =
                                               [](ZhaTianBang& server) {
                                                 ComputeBattle(server);
                                                 CloseWeek(server);
                                               }};
  const auto outcome = co_await WriteDocument(AccountType::GuildMelee, Checked(AccountType::GuildMelee, upload));
  if (!outcome) co_return;
  // The panel is looked up afresh: the screen may have been rebuilt meanwhile.
  const Node panel = Canvas().TryFind("Fight/CityPanel/Disordered");
  if (Disordered* shown = panel ? panel.TryComponent<Disordered>() : nullptr) shown->OpenNow();
}

void Disordered::ALLIN(const std::string& slot) {
  const XianJieAtt& event = CurrentPlayer().xo;
  if (!event.sanguo) return void(ShowTip("需要先报名比赛才能进行押注"));
  if (event.sanguoYa != 0) ShowTipALL(Cat("你已经押注", event.sgYA, "完毕，无法变更和撤销"));
  // The slot comes from the buttons built over kSlots, so the search finds an entry and the result
  // needs no end test.
  const auto chosen = std::ranges::find_if(kSlots, [&slot](const StakeSlot& each) { return slot == each.name; });
  // "Second" gives the blue tag, the name now on that label and the closing tag; the same string
  // goes into the button texts, the dialog and the stored stake.
  gangstate = Cat(chosen->colour, node().text(Cat("BG (1)/", slot, "/Image/Text")).value(), "</color>");
  for (size_t stake = 0; stake < kStakes.size(); ++stake) {
    node().text(Cat(StakeButton(stake), "/Text")).Set(Cat("押注", gangstate, kStakes[stake], "灵石"));
  }
  node()["DonatePanel"].Show();
}

// The dialog promises double the amount, so 5000 shows 10000.
void Disordered::YaZhu(int amount) {
  ShowConfirm(
      Cat("是否押注", gangstate, amount, " 灵石\n当", gangstate, "获得帮派霸主后，你可获得", amount * 2,
          "灵石，失败则不会返还，会员和爵位加成可叠加。\n押注之后不能变更不能撤销"),
      [this, amount] {
        Player& player = CurrentPlayer();
        // Both checks run after the confirmation, because the time and the purse may have changed
        // while the dialog was open; nothing is placed unless both pass.
        if (const auto refusal = CheckStake(zhatian, player, Now(), OwnRoleId(), amount)) {
          return void(ShowRefusal(*refusal));
        }
        const Trade stake{.pay = {{Currency::SpiritStones, static_cast<double>(amount)}}};
        if (const auto refusal = Bag().Check(stake)) return void(ShowRefusal(*refusal));
        PlaceStake(player, amount, gangstate);
        Refresh();
        SaveGame(SaveReason::kCloudCopy);
        ShowTipALL(Cat("灵石-", amount, "\n押注成功，竞猜结果和物品将会在领取奖励时自动结算"));
      },
      true);
}

}  // namespace biluo

/*
 * Plays the team boss from both sides: through whole games against a real backend, and by direct
 * calls to the rules of a room. In the TeamServer tests the players take turns, and the only thing
 * they share is the room document that Stored reads back between turns, so each turn depends on
 * what the earlier ones wrote. ReplaceDocument puts in its place what other players would have
 * done meanwhile. The TeamBossRules tests work on rooms held in memory, with scripted dice where a
 * fight's exact numbers matter.
 */
#include "game/teams/team_boss.h"

#include "engine/random.h"
#include "engine/rich_text.h"
#include "game/items/knapsack.h"
#include "game/teams/artifact.h"
#include "game/teams/teams_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

constexpr char kPanel[] = "Fight/CityPanel/Boss/";

// Each call parses a fresh copy, so a change to the result reaches the players only when it goes
// back through ReplaceDocument.
TeamBoss Stored(const TeamServer& server) {
  return FromJson<TeamBoss>(server.Operate().ShowDocument("47203958X260813", 1));
}

void Press(HeadlessGame& game, const std::string& path) {
  game.Press(path);
  game.Wait(1);
}

// Each blow of the player takes about `blow` hit points; the boss never fells him in 30 rounds.
void Arm(float blow) {
  // CurrentPlayer belongs to the game that is running, so within a TeamServer test this must be
  // called inside the turn, and again in each new turn that fights.
  Player& player = CurrentPlayer();
  player.attack = blow;
  player.critTime = 1000;
  player.finalHit = 1;
  player.maxHp = 1e20f;
  player.ce = 2e12f;
}

// The difficulty is the index into kTeamBossDifficulties. The last press only confirms the
// question; the fight's replay runs on after this returns, so callers that read its log or go on
// to other windows wait longer.
void Create(HeadlessGame& game, int difficulty) {
  OpenCityDoor(game, "Boss");
  Press(game, Cat(kPanel, "Creat"));
  game.Choose(Cat(kPanel, "Dialog/Select"), static_cast<float>(difficulty));
  Press(game, "@tip/Return");
}

// The slot is the place in the list as the panel shows it, counted from 0, and not the id of a
// room.
void Join(HeadlessGame& game, int slot) {
  OpenCityDoor(game, "Boss");
  Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (", slot, ")/Button"));
  Press(game, "@tip/Return");
  game.Wait(10);  // the replay
}

TEST(TeamBoss, ACaptainOpensARoomOthersJoinFromTheListAndAClearedRoomPaysEachFighter) {
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    Arm(1e13f);
    Create(game, 0);
    EXPECT_EQ(game.Tip(), "创建副本成功");
    EXPECT_TRUE(game.Find(Cat(kPanel, "BossLog")).shown());
    game.Wait(10);
    EXPECT_THAT(game.TextAt(Cat(kPanel, "BossLog/FightLog/Viewport/Content")), HasSubstr("每次副本可以攻打1次"));
    // The window names the boss as the room does, and counts in the game's usual numbers.
    EXPECT_EQ(game.TextAt(Cat(kPanel, "BossLog/Battle/Enemy/Name")), kTeamBossDifficulties[0].label);
    // The boss has 1e16 hit points, written 1.00京. Only the end of the text is checked, as the
    // figure before the slash falls while the replay runs.
    EXPECT_THAT(game.TextAt(Cat(kPanel, "BossLog/Battle/Enemy/Text")), testing::EndsWith("/1.00京"));
    EXPECT_THAT(game.TextAt(Cat(kPanel, "BossLog/Battle/Player/Name")), testing::StartsWith("Lv.420 青鸾["));
    EXPECT_EQ(game.TextAt(Cat(kPanel, "BossLog/MapProgress/Text")), "1/1");
    EXPECT_EQ(CurrentPlayer().log.bcHelp, 4);
  });
  TeamBoss stored = Stored(server);
  ASSERT_EQ(stored.boss.size(), 1u);
  const BOSSItem& room = stored.boss[0];
  EXPECT_EQ(room.title, "青鸾的队伍");
  EXPECT_EQ(room.maxPeople, 6);
  EXPECT_EQ(room.minPeople, 3);
  ASSERT_EQ(room.lsp.size(), 1u);
  // Thirty blows of about 1e13 take some 3e14 from a boss of 1e16, so about 0.97 of it is left.
  // mIndex is this share and not a count of hit points.
  EXPECT_LT(room.mIndex, 1);
  EXPECT_GT(room.mIndex, 0.9f);

  // Too low to fight: refused, and no member of the room, so there is nothing to collect.
  server.Turn("白泽", [](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    // Turn has just set level 420, so the level is lowered here, below the 261 that the refusal
    // names. The next turn sets 420 again, which lets the same player join then.
    CurrentPlayer().level = 258;
    Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (0)/Button"));
    Press(game, "@tip/Return");
    EXPECT_THAT(game.BattleLog(), HasSubstr("261级才可参与"));
    // bossCopy2 is "1" while the player belongs to no room; joining or opening one replaces it.
    EXPECT_EQ(CurrentPlayer().log.bossCopy2, "1");
  });
  server.Turn("白泽", [](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    // One fighter of six: the refused attempt has left no entry in the room.
    EXPECT_THAT(game.TextAt(Cat(kPanel, "Viewport/Content/GemItem0 (0)/Text (1)")), HasSubstr("1/6")) << "on show";
    Join(game, 0);
    EXPECT_NE(CurrentPlayer().log.bossCopy2, "1");
  });
  // The room is cleared while the list shows it open: the fresh copy refuses the newcomer.
  server.Turn("朱雀", [&server](HeadlessGame& game) {
    Arm(1e13f);
    // The door must open before the document changes, as the panel then holds a list in which the
    // room is still open.
    OpenCityDoor(game, "Boss");
    TeamBoss cleared = Stored(server);
    // Copied before the share is set to 0, and put back at the end of the turn so that the next
    // fighter finds the room as it was.
    const TeamBoss open = cleared;
    cleared.boss.at(0).mIndex = 0;
    server.Operate().ReplaceDocument("47203958X260813", 1, ToJson(cleared));
    Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (0)/Button"));
    Press(game, "@tip/Return");
    EXPECT_EQ(game.Tip(), "副本已经通关，无法加入1");
    EXPECT_EQ(CurrentPlayer().log.bossCopy2, "1");
    // Gone meanwhile: no fight, which nothing could record.
    game.Dismiss();
    server.Operate().ReplaceDocument("47203958X260813", 1, ToJson(TeamBoss{}));
    Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (0)/Button"));
    Press(game, "@tip/Return");
    EXPECT_EQ(game.Tip(), "副本已经不存在，无法加入");
    EXPECT_FALSE(game.Find(Cat(kPanel, "BossLog")).shown());
    EXPECT_EQ(CurrentPlayer().log.bossCopy2, "1");
    server.Operate().ReplaceDocument("47203958X260813", 1, ToJson(open));
  });
  server.Turn("玄武", [](HeadlessGame& game) {
    // One such blow is twice the boss's whole health, so this fight clears the room whatever the
    // two before it left.
    Arm(2e16f);
    Join(game, 0);
    EXPECT_THAT(game.TextAt(Cat(kPanel, "BossLog/FightLog/Viewport/Content")), HasSubstr("你赢了这场战斗"));
  });
  stored = Stored(server);
  // The share may fall below zero, because the last blow is not cut down to the health that was
  // left. A cleared room is therefore one at or under 0, not exactly at 0.
  EXPECT_LE(stored.boss.at(0).mIndex, 0);
  // The captain and the two who joined; neither of the refusals in between added a fighter.
  EXPECT_EQ(stored.boss.at(0).lsp.size(), 3u);
  EXPECT_THAT(stored.boss.at(0).kill, HasSubstr("+"));

  for (const char* name : {"青鸾", "白泽", "玄武"}) {
    server.Turn(name, [name](HeadlessGame& game) {
      OpenCityDoor(game, "Boss");
      // With the week's count used up the reward is paid all the same, after the player hears of the count.
      const bool spent = std::string(name) == "玄武";
      if (spent) CurrentPlayer().log.bcCount = 0;
      // The goods counted here are checked by how much they rise. The other two are checked by
      // their full count, which holds only while these players own none of them beforehand.
      const int64_t packs = game.Count("神壕礼包"), food = game.Count("青椒肉丝");
      // Started once the door is open, so the steps of opening it are not in the record.
      StepRecorder steps(game);
      Press(game, Cat(kPanel, "GetReward"));
      const auto told = steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave});
      const std::string spentTip = "本周奖励次数和助攻次数均已消耗完毕，无法创建副本";
      if (spent) {
        EXPECT_THAT(told, testing::ElementsAre(Tip(spentTip), RollTip(spentTip), Tip(HasSubstr("成功战胜了")),
                                               RollTip(HasSubstr("成功战胜了")), Save(true)));
      } else {
        EXPECT_THAT(told,
                    testing::ElementsAre(Tip(HasSubstr("成功战胜了")), RollTip(HasSubstr("成功战胜了")), Save(true)));
      }
      EXPECT_EQ(game.Count("神器の碎片"), 10);
      EXPECT_EQ(game.Count("vip积分卡"), 300);
      EXPECT_EQ(game.Count("青椒肉丝"), food + 20);
      EXPECT_EQ(game.Count("神壕礼包"), packs + 1);
      // A reward uses up one of the three a week that the next tip speaks of, leaving 2, and a
      // count already at 0 stays there instead of going negative.
      EXPECT_EQ(CurrentPlayer().log.bcCount, spent ? 0 : 2);
      game.Dismiss();
      // A second claim on the same cleared room pays nothing, so the pieces stay at 10.
      Press(game, Cat(kPanel, "GetReward"));
      EXPECT_EQ(game.Tip(), "没有可领取的奖励，挑战副本成功后可在此领取奖励，每周三次，每周日签到重置");
      EXPECT_EQ(game.Count("神器の碎片"), 10);
    });
  }
}

// A new room is asked for, announced, read, fought and written, which saves with an upload; then the game saves, the
// list is read again, the success is told and the list is read once more. A write that fails tells its own error and
// no success.
TEST(TeamBoss, CreatingARoomAsksFightsWritesSavesAndRefreshesInTurn) {
  using testing::ElementsAre;
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    Press(game, Cat(kPanel, "Creat"));
    // The steps of Create are written out here because the recorder has to start between opening
    // the dialog and choosing: the requests that load the panel would otherwise stand in front of
    // the expected ones.
    StepRecorder steps(game);
    game.Choose(Cat(kPanel, "Dialog/Select"), 0);
    Press(game, "@tip/Return");
    game.Wait(10);
    // ElementsAre allows no step more, fewer or out of place. The upload comes at the very end,
    // behind both readings of the list.
    EXPECT_THAT(steps.all(), ElementsAre(Tip(HasSubstr("是否创建6人副本")), Tip("正在创建副本。。。请稍候"),
                                         Request("getRole"), Request("login"), Request("update"), Save(true), Save(),
                                         Request("getRole"), Tip("创建副本成功"), Request("getRole"), Upload()));
  });
  server.Turn("白泽", [](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    Press(game, Cat(kPanel, "Creat"));
    StepRecorder steps(game);
    // An empty answer lets the request go on to the server. Only the update gets a failed reply,
    // so reading and login succeed and the new room gets as far as its write.
    steps.answer = [](const HttpRequest& request) -> std::optional<HttpReply> {
      if (!Contains(request.url, "/update")) return std::nullopt;
      return HttpReply{.error = kHttpCannotConnect};
    };
    game.Choose(Cat(kPanel, "Dialog/Select"), 0);
    Press(game, "@tip/Return");
    game.Wait(10);
    const auto tips = steps.Since(0, {GameStep::Kind::kTip});
    EXPECT_THAT(tips, testing::Not(testing::Contains(Tip("创建副本成功"))));
    EXPECT_THAT(tips.back(), Tip(HasSubstr("游戏正在维护中"))) << "the write's own error";
    game.Dismiss();
  });
  const TeamBoss stored = Stored(server);
  EXPECT_EQ(stored.boss.size(), 1U) << "the second room was never written";
}

// Another member's fight lands between a newcomer's login and write: both fights stay in the room, and the share
// left counts both.
TEST(TeamBoss, AFightIsBookedInTheRoomAsOthersFoughtItMeanwhile) {
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    Arm(1e13f);
    Create(game, 0);
    game.Wait(10);
  });
  const TeamBoss created = Stored(server);
  ASSERT_EQ(created.boss.size(), 1u);
  const float afterCaptain = created.boss[0].mIndex;
  // A tenth of the boss's 1e16, far more than the captain's fight took, so a share that left this
  // fight out would miss by a wide margin.
  constexpr float kOtherHit = 1e15f;
  server.Turn("白泽", [&server](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    // Runs as the newcomer's write is on its way: it changes the document first and then lets the
    // request go on. The test on the body picks out the write of the room document from any other
    // update.
    game.intercept = [&server, landed = false](const HttpRequest& request) mutable -> std::optional<HttpReply> {
      if (landed || !request.url.ends_with("/update") || !Contains(request.body, "47203958X260813")) {
        return std::nullopt;
      }
      // Lets the other fight land once only, even if the newcomer's write is sent again; a second
      // landing would add a fourth fighter.
      landed = true;
      TeamBoss other = Stored(server);
      // The fight is booked before its fighter is listed, the same order in which the expected
      // room is built up below.
      BookRoomFight(other.boss.at(0), kOtherHit, "");
      other.boss.at(0).lsp.push_back({.id = "999999", .hit = kOtherHit, .nick = "朱雀"});
      server.Operate().ReplaceDocument("47203958X260813", 1, ToJson(other));
      return std::nullopt;
    };
    Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (0)/Button"));
    Press(game, "@tip/Return");
    game.Wait(10);
    EXPECT_NE(CurrentPlayer().log.bossCopy2, "1") << "a member of the room";
  });
  // Copied and not bound as a reference: the document that Stored returns is gone at the end of
  // this statement.
  const BOSSItem room = Stored(server).boss.at(0);
  ASSERT_EQ(room.lsp.size(), 3u);
  EXPECT_EQ(room.lsp[1].nick, "朱雀") << "the other fight stays";
  EXPECT_EQ(room.lsp[2].nick, "白泽");
  // Replays both bookings on the captain's room, in the order they landed. The newcomer's hit is
  // taken from the stored room, as that player's dice decided it.
  BOSSItem expected = created.boss[0];
  BookRoomFight(expected, kOtherHit, "");
  expected.lsp.push_back({.hit = kOtherHit});
  BookRoomFight(expected, room.lsp[2].hit, "");
  EXPECT_FLOAT_EQ(room.mIndex, expected.mIndex);
  EXPECT_LT(room.mIndex, afterCaptain);
}

TEST(TeamBoss, TheRankingListsTheFightersAndOldRoomsLeaveTheListAtTheNextWrite) {
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    Arm(1e13f);
    Create(game, 9);
    game.Wait(10);
    game.Dismiss();
    Press(game, Cat(kPanel, "BossLog/Return"));
    Press(game, Cat(kPanel, "My"));
    EXPECT_THAT(game.Tip(), HasSubstr("当前所属队伍\n<color=red>青鸾的队伍</color>"));
    Press(game, "@tip/Return");
    EXPECT_THAT(game.TextAt(Cat(kPanel, "BossRankHelp/Scroll View/Viewport/Content/Text")), HasSubstr("\n第1名：青鸾"));
  });
  server.SetClock(DateTime(2026, 3, 5, 11));  // 25 hours on
  server.Turn("白泽", [](HeadlessGame& game) {
    Arm(1e13f);
    OpenCityDoor(game, "Boss");
    // The room is past its 24 hours, yet still listed, since nobody has written the document
    // since; the write in Create below removes it.
    EXPECT_THAT(game.TextAt(Cat(kPanel, "Viewport/Content/GemItem0 (0)/Text (1)")), HasSubstr("任务失败"));
    Press(game, Cat(kPanel, "Viewport/Content/GemItem0 (0)/Button"));
    Press(game, "@tip/Return");
    EXPECT_EQ(game.Tip(), "副本创建已经超出24小时，无法参与");
    game.Dismiss();
    Create(game, 0);
    game.Wait(10);
  });
  const TeamBoss stored = Stored(server);
  ASSERT_EQ(stored.boss.size(), 1u) << "the old room is gone";
  EXPECT_EQ(stored.boss[0].title, "白泽的队伍");
  // The captain of the room that is gone leaves it, as from a room past its 24 hours, and may open another.
  server.Turn("青鸾", [](HeadlessGame& game) {
    OpenCityDoor(game, "Boss");
    Press(game, Cat(kPanel, "GetReward"));
    EXPECT_EQ(game.Tip(), "副本创建已经超出24小时，已自动退出");
    EXPECT_EQ(CurrentPlayer().log.bossCopy2, "1");
    game.Dismiss();
    Press(game, Cat(kPanel, "Creat"));
    EXPECT_TRUE(game.Find(Cat(kPanel, "Dialog")).shown());
  });
}

// A document that holds no room list has not been set up: the panel says the server is not there.
TEST(TeamBoss, ADocumentWithoutARoomListIsNoDocument) {
  TeamServer server;
  server.Operate().ReplaceDocument("47203958X260813", 1, "{}");
  server.Turn("青鸾", [](HeadlessGame& game) {
    // Makes the player a member of some room, so that both buttons have a membership to look up.
    CurrentPlayer().log.bossCopy2 = "10000";
    OpenCityDoor(game, "Boss");
    for (const char* button : {"My", "GetReward"}) {
      game.Dismiss();
      Press(game, Cat(kPanel, button));
      EXPECT_EQ(game.Tip(), "服务器未连接") << button;
    }
    // The membership stays. Without a list nothing shows that the room is gone, whereas a list
    // that lacks the room frees its captain, as in the test above.
    EXPECT_EQ(CurrentPlayer().log.bossCopy2, "10000");
  });
}

class TeamBossRules : public GameTest {};

TEST_F(TeamBossRules, EarlierFightsCountAgainAndAFightEndsByKillDeathOrTheRoundLimit) {
  Arm(6e15f);
  BOSSItem room = NewRoom(0, DateTime(2026, 3, 4, 10));
  room.mIndex = 0.5f;
  room.lsp = {{.hit = 2e15f}};
  {
    // With this one value the blow comes out at exactly the armed 6e15, on which the figures below
    // rest. The braces end this script before the next one begins.
    const ScriptedDice dice({1.0});
    const TeamBossFight fight = FightRoom(player(), room);
    EXPECT_TRUE(fight.killed);
    // An opening line, the one blow and the victory: a boss that falls does not strike back.
    ASSERT_EQ(fight.log.lines().size(), 3u);
    EXPECT_THAT(fight.log.lines().back().text, HasSubstr("你赢了这场战斗\n\n本次累计输出: "));
    // The replay starts the boss at the room's share and moves its bar by this fight's blow alone.
    EXPECT_FLOAT_EQ(fight.bossHpAtStart, 5e15f);
    const FightLog::Line& blow = fight.log.lines()[1];
    EXPECT_TRUE(blow.attack);
    EXPECT_EQ(blow.target, Side::Enemy);
    EXPECT_FLOAT_EQ(blow.hp, 5e15f - 6e15f);
    // The replay ends at 5e15 - 6e15, but the room also takes off the 2e15 of the fighter already
    // listed, though the share of 0.5 was given with that fighter in it. The result is -0.3, not
    // -0.1.
    EXPECT_NEAR(room.mIndex, (5e15 - 6e15 - 2e15) / 1e16, 1e-6);
    EXPECT_EQ(room.kill, Cat(player().id, "+", NumberText(player().ce)));
  }
  Arm(1e10f);
  room = NewRoom(9, DateTime(2026, 3, 4, 10));
  ScriptedDice dice({1.0, 0.0001});
  // Sixty blows draw far more values than the script holds, so its last one serves for all the
  // rest.
  dice.RepeatLast();
  const TeamBossFight fight = FightRoom(player(), room);
  EXPECT_FALSE(fight.killed);
  const std::vector<FightLog::Line>& lines = fight.log.lines();
  // One opening line, 30 blows from each side, and two closing lines, of which the first is the
  // boss's challenge at index 61.
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_THAT(lines[61].text, HasSubstr("说:来啊！再与我战30回合！"));
  EXPECT_EQ(std::ranges::count_if(lines, &FightLog::Line::attack), 60);
  EXPECT_EQ(lines[2].target, Side::Player) << "the boss answers each blow";
  EXPECT_EQ(fight.boss.level, 10000);
}

TEST_F(TeamBossRules, ARoomTellsItsTimeAndShareAndTheRewardFollowsTheDifficulty) {
  const DateTime created(2026, 3, 4, 10);
  BOSSItem room = NewRoom(9, created);
  EXPECT_EQ(room.maxPeople, 300);
  EXPECT_EQ(room.minPeople, 150);
  room.mIndex = 0.5f;
  // After 23 hours and 30 minutes half an hour of the 24 is left. The room counts 0 of 300, as
  // NewRoom alone lists no fighter, not even the captain.
  EXPECT_THAT(RoomSlotText(room, created + TimeSpan::Minutes(23 * 60 + 30)),
              HasSubstr("50.00%</color>\n<size=25>剩余0.50小时  0/300"));
  EXPECT_THAT(RoomSlotText(room, created + TimeSpan::Minutes(24 * 60 + 30)), HasSubstr("任务失败"));
  const Trade reward = RoomReward(room);
  ASSERT_EQ(reward.get.size(), 4u);
  EXPECT_EQ(reward.get[0].name, "神器の碎片");
  // Difficulty 0 pays 10 of these pieces, as the first test shows, and difficulty 9 pays 50.
  EXPECT_EQ(reward.get[0].amount, 50);
  EXPECT_EQ(reward.get[3].amount, 3);

  // The captain's title shows as typed; the difficulty is named by the game's table, or as the document spells it
  // when the table has no such difficulty.
  room.title = "<size=300>巨</size>的队伍";
  room.nickname = "<b>简单</b>";
  // PlainText takes the markup away, so a tag that is still there after it is one the player sees
  // as letters.
  EXPECT_THAT(PlainText(RoomSlotText(room, created)), HasSubstr("<size=300>巨</size>的队伍 50.00%"));
  EXPECT_THAT(RoomProgressText(room), HasSubstr(Cat("\n", kTeamBossDifficulties[9].label, "\n")));
  EXPECT_THAT(PlainText(RoomProgressText(room)), HasSubstr("<size=300>巨</size>的队伍\n"));
  BOSSItem unknown = room;
  unknown.id = 99;
  EXPECT_THAT(PlainText(RoomProgressText(unknown)), HasSubstr("\n<b>简单</b>\n"));

  TeamBoss document{.boss = {room}};
  BOSSItem again = NewRoom(0, created);
  // Both rooms were made by the same player, so the new one takes the place of the old instead of
  // standing beside it.
  PlaceRoom(document, again);
  EXPECT_EQ(document.boss.size(), 1u) << "one room for each captain";
  EXPECT_EQ(document.boss[0].id, 0);
  // A room closes at 24 hours but leaves the list only at 25: one minute before that it is still
  // there.
  DropGoneRooms(document, created + TimeSpan::Minutes(24 * 60 + 59));
  EXPECT_EQ(document.boss.size(), 1u);
  DropGoneRooms(document, created + TimeSpan::Hours(25));
  EXPECT_TRUE(document.boss.empty());
}

}  // namespace
}  // namespace biluo

// Sixteen games in three areas share one biluo-server through a week of its clock: they join the guilds of their
// area groups, donate, fight the guild boss, the dusk boss, the city boss and each other's team-boss rooms, and sign
// up and stake for the free-for-all. One engine runs at a time, so the games take turns, each turn a run of that
// player's game. After every turn each shared document is read through the server as a game reads it, parsed, and held
// to every write that was acknowledged before it; a game cut off in the middle of a write and a server killed in the
// middle of the week lose nothing more.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/socket_http.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/bosses/city_boss.h"
#include "game/bosses/deify_list.h"
#include "game/bosses/world_boss.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/online/login_role.h"
#include "game/teams/free_for_all.h"
#include "game/teams/team_boss.h"
#include "game/teams/team_dungeon.h"
#include "game/world/broadcast.h"
#include "game/world/shared_document.h"
#include "protocol/encryption_code.h"
#include "shared_features.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

const DateTime kMonday(2026, 3, 2, 10);
// The areas that the players start in, the guild area group of each, and how many start there, times the scale.
constexpr struct { int area, group, players; } kAreas[] = {{1, 1, 6}, {2, 1, 4}, {23, 23, 6}};
constexpr char kBossPanel[] = "Role/Gang/Boss/";
constexpr char kTeamBoss[] = "Fight/CityPanel/Boss/";
constexpr char kMelee[] = "Fight/CityPanel/Disordered/";
constexpr double kDonation = 300000;
constexpr int kRoomPlayers = 6;  // the most that a team-boss room of the lowest difficulty takes  // the contribution
                                 // of the largest gift of gold

// What a player of the week is, and what the server has acknowledged for it.
struct Member {
  std::string name;
  int area = 0;
  int place = 0;  // among the players of the area, in the order in which they arrive
  std::filesystem::path folder;
  std::string id;  // the character's, which the documents list
  int roleId = 0;
  double contribution = 0;
  bool foughtDusk = false, foughtCity = false, signedUp = false;
};

int GroupOf(int area) {
  return std::ranges::find(kAreas, area, [](const auto& row) { return row.area; })->group;
}

// The server, the players, and what each document must hold.
class World {
 public:
  explicit World(int scale) : files_(folder_.path() / "server") {
    Start();
    settings_ = files_.ClientSettings();
    for (const auto& [area, group, players] : kAreas) {
      for (int place = 0; place < players * scale; ++place) {
        const size_t index = members_.size();
        members_.push_back(
            {.name = Cat("星客", index), .area = area, .place = place, .folder = folder_.path() / Cat("game", index)});
      }
    }
  }

  void Start() {
    server_.emplace(folder_.path() / "server", clock_);
    url_ = server_->url();
  }
  // kill -9, and the same data folder again.
  void Restart() {
    server_.reset();
    Start();
  }
  void SetClock(DateTime time) {
    clock_ = time;
    server_->SetClock(time);
  }
  Operator Operate() const { return files_.Operate(); }
  int players() const { return static_cast<int>(members_.size()); }
  Member& member(int index) { return members_[index]; }
  // The captain of the team-boss room that the player joins.
  const Member& CaptainOf(const Member& player) const {
    return *std::ranges::find_if(members_, [&player](const Member& captain) {
      return captain.area == player.area && captain.place == player.place - player.place % kRoomPlayers;
    });
  }

  // One run of that player's game: a character strong and old enough for every shared document, signed in today.
  void Turn(int index, const std::function<void(HeadlessGame&)>& play) {
    Member& member = members_[index];
    const bool known = !member.id.empty();
    // A new player starts in the newest area, so the areas open as their players arrive.
    while (!known && highestOpen_ < member.area) highestOpen_ = Operate().OpenArea();
    // A treasury large enough for every member's gift.
    if (guildsReady_.insert(GroupOf(member.area)).second) {
      Operate().EditDocument("GangAccount2", GroupOf(member.area), R"({"gangBuild":{"Gold":12}})");
    }
    HeadlessGame game(
        {.dataFolder = member.folder, .server = url_, .seed = uint64_t(index) + 1, .settings = settings_});
    // Each registers from an address of its own, as registrations are throttled by address.
    game.intercept = [index](const HttpRequest& request) -> std::optional<HttpReply> {
      if (!request.url.ends_with("/role")) return std::nullopt;
      HttpRequest fromDevice = request;
      fromDevice.headers["X-Real-IP"] = Cat("10.0.0.", index + 1);
      return SendOverSocket(fromDevice);
    };
    known ? game.Start() : game.NewGame(member.name);
    game.Dismiss();
    Player& player = CurrentPlayer();
    player.level = 420;
    player.gold = 1e15f;
    player.log.signCount = 30;
    player.log.maxItemBagCount = 200;
    if (!known) {
      member.id = player.id;
      member.roleId = LoginRole::instance->pdd.roleId;
      EXPECT_EQ(player.server, member.area) << member.name;
      player.log.signlist.clear();
      for (int day = 1; day <= 20; ++day) {
        player.log.signlist.push_back(Cat("2026-02-", day < 10 ? "0" : "", day, " 08:00"));
      }
    }
    const std::string today = clock_.Format(kDayPattern);
    if (player.log.signlist.back() != today) {
      // What the day's sign-in does for these features.
      player.log.signlist.push_back(today);
      player.log.donate = false;
      player.activity.overloadreward = true;
    }
    play(game);
    if (game.running()) {
      SaveGame();
      game.Stop();
    }
    CheckDocuments(Cat(member.name, " on ", today));
  }

  // Every document, read through the server as a game logs in to it, parsed by the game's own records.
  template <class Document>
  Document Fetch(AccountType type, int area) const {
    const SharedAccount& account = SharedAccountOf(type);
    const PlayerData identity{.account = std::string(account.key),
                              .password = settings_.at(FixedAccount{type, account.key}.PasswordSetting()),
                              .areaId = area};
    const HttpReply reply = SendOverSocket({"POST", url_ + "login", ToJson(identity)});
    const auto login = TryFromJson<PGData>(reply.text);
    if (!login || login->code != 200) throw std::runtime_error(Cat(account.key, " refused its login: ", reply.text));
    const auto json = EncryptionCode::TryDecompressString(login->roleInfo.playerData1, kMaxDocumentBytes);
    if (!json) throw std::runtime_error(Cat(account.key, " ", area, " does not unpack"));
    auto document = TryFromJson<Document>(*json);
    if (!document) throw std::runtime_error(Cat(account.key, " ", area, " does not parse: ", json->substr(0, 200)));
    return std::move(*document);
  }
  Gang Guild(int group) const { return Fetch<Gang>(AccountType::Guild, group); }
  WorldBoss Dusk() const { return Fetch<WorldBoss>(AccountType::WorldBoss, 0); }
  CityWolrdBoss City() const { return Fetch<CityWolrdBoss>(AccountType::CityBoss, 1); }
  TeamBoss Rooms() const { return Fetch<TeamBoss>(AccountType::TeamBoss, 1); }
  ZhaTianBang Melee() const { return Fetch<ZhaTianBang>(AccountType::GuildMelee, 7); }

  // The documents as JSON, each area group's guild included.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> texts = {ToJson(Dusk()),
                                      ToJson(City()),
                                      ToJson(Rooms()),
                                      ToJson(Melee()),
                                      ToJson(Fetch<SuoNaType>(AccountType::Broadcast, 7)),
                                      ToJson(Fetch<DeifyBase>(AccountType::DeifyRank, 7)),
                                      ToJson(Fetch<TeamALL>(AccountType::TeamDungeon, 3))};
    for (const auto& [area, group, players] : kAreas) {
      if (area <= highestOpen_) texts.push_back(ToJson(Guild(group)));
    }
    return texts;
  }

  // Every document loads, and holds every write that the server acknowledged.
  void CheckDocuments(const std::string& step) const {
    SCOPED_TRACE(step);
    Snapshot();  // each document unpacks and parses, or this throws
    const WorldBoss dusk = Dusk();
    const CityWolrdBoss city = City();
    const ZhaTianBang melee = Melee();
    for (const Member& member : members_) {
      if (member.id.empty()) continue;
      const Gang guild = Guild(GroupOf(member.area));
      const GangGroup* listed = FindMember(guild, member.id);
      ASSERT_TRUE(listed) << member.name << " left the guild";
      EXPECT_EQ(listed->contribution, member.contribution) << member.name;
      if (member.foughtDusk) {
        EXPECT_TRUE(std::ranges::find(dusk.gangNumberList, member.id, &GangGroup::id) != dusk.gangNumberList.end())
            << member.name;
      }
      if (member.foughtCity) {
        EXPECT_TRUE(std::ranges::find(city.numberlist, member.roleId, &CityGroup::id) != city.numberlist.end())
            << member.name;
      }
      if (member.signedUp && !melee.alreadyReset) {
        int found = 0;
        for (const auto* faction : {&melee.zha, &melee.yun, &melee.tang}) {
          found += static_cast<int>(std::ranges::count(faction->numberlist, member.id, &SanGuoPerson::id));
        }
        EXPECT_EQ(found, 1) << member.name;
      }
    }
  }

 private:
  TemporaryFolder folder_;
  DateTime clock_ = kMonday;
  Backend files_;  // the operator's view of the server's store
  std::optional<ServerProcess> server_;
  std::string url_;
  std::map<std::string, std::string> settings_;
  std::vector<Member> members_;
  int highestOpen_ = 1;
  std::set<int> guildsReady_;
};

// The first player of an area group masters its guild.
bool IsMaster(const Member& member) { return member.place == 0 && member.area == GroupOf(member.area); }

// Sends the first half of the request and closes the connection, as a game killed in the middle of a write does.
HttpReply CutOff(const HttpRequest& request) {
  const std::string rest = request.url.substr(request.url.find("//") + 2);
  const int port = std::stoi(rest.substr(rest.find(':') + 1));
  const std::string path = rest.substr(rest.find('/'));
  const std::string bytes = Cat("POST ", path, " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ", request.body.size(),
                                "\r\n\r\n", request.body.substr(0, request.body.size() / 2));
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  close(connection);
  return {.error = kHttpCannotConnect};
}

bool WritesTo(const HttpRequest& request, std::string_view account) {
  return request.url.ends_with("update") && Contains(request.body, Cat("\"", account, "\""));
}

void PlayAWeek(int scale) {
  World world(scale);
  const int players = world.players();
  // Monday: each joins the guild of its area group and gives to it, fights the city boss and signs up for the
  // free-for-all. The first player of each area group is named its guild's master once it has a role.
  Operator commands = world.Operate();
  for (int index = 0; index < players; ++index) {
    Member& member = world.member(index);
    world.Turn(index, [&](HeadlessGame& game) {
      EnterAndJoin(game);
      Donate(game);
      EXPECT_EQ(game.Tip(), "捐献成功，失去金币 30.0兆") << member.name;
      member.contribution += kDonation;

      OpenCityBoss(game);
      CurrentPlayer().ce = CurrentPlayer().ce2 = 1e19f * static_cast<float>(1 + index % 5);
      CurrentPlayer().maxHp = 1e12f;
      PressAndWait(game, Cat(kCityBoss, "/Fight"), 4);
      EXPECT_TRUE(LogShows(game, "黑市")) << member.name;
      member.foughtCity = true;
      PressAndWait(game, "NewLog/Return");

      OpenCityDoor(game, "Disordered");
      CurrentPlayer().ce2 = 1e12f * static_cast<float>(index + 1);
      PressAndWait(game, Cat(kMelee, "BG (1)/SignUp"));
      game.Press("@tip/Return");
      game.Wait(1);
      EXPECT_THAT(game.Tip(), HasSubstr("报名成功")) << member.name;
      member.signedUp = true;
    });
    if (IsMaster(member)) commands.PublishNotice(member.area, Cat(R"({"guildMasters":")", member.roleId, R"("})"));
  }
  // The masters open their guilds' bosses.
  for (int index = 0; index < players; ++index) {
    if (!IsMaster(world.member(index))) continue;
    world.Turn(index, [&](HeadlessGame& game) {
      OpenGuild(game);
      ASSERT_TRUE(GuildWindow().IsMaster()) << world.member(index).name;
      PressAndWait(game, Cat(kList, "Set"));
      game.Dismiss();
      game.Type("Role/Gang/Set/BossLV/InputField", "5000");  // too strong to fall this week
      game.Wait(1);
      game.Press("@tip/Return");
      game.Wait(2);
      EXPECT_EQ(game.Tip(), "开启成功");
    });
  }
  for (const auto& [area, group, players] : kAreas) EXPECT_EQ(world.Guild(GroupOf(area)).mIndex, 1) << area;

  // Tuesday: the dusk boss opens; everyone fights it and the guild boss, and the first of every six players of an area
  // opens a team-boss room that the other five join.
  world.SetClock(kMonday + TimeSpan::Days(1));
  for (int index = 0; index < players; ++index) {
    Member& member = world.member(index);
    world.Turn(index, [&](HeadlessGame& game) {
      OpenGuild(game);
      PressAndWait(game, Cat(kList, "Boss"));
      PressAndWait(game, Cat(kBossPanel, "Button"));
      EXPECT_TRUE(game.WaitUntil([&game] { return game.Find(Cat(kBossPanel, "Boss/Return")).shown(); }))
          << member.name << ": " << game.Tip();
      game.Wait(20);

      OpenDusk(game);
      CurrentPlayer().attack = 1e9f * static_cast<float>(index + 1);
      CurrentPlayer().ce = 2e6f;
      CurrentPlayer().maxHp = 1e12f;
      PressAndWait(game, Cat(kDusk, "/JoinFight"), 2);
      EXPECT_TRUE(LogShows(game, "第一次随便打")) << member.name;
      member.foughtDusk = true;
      PressAndWait(game, "NewLog/Return");

      OpenCityDoor(game, "Boss");
      Player& player = CurrentPlayer();
      player.attack = 1e12f;
      player.critTime = 1000;
      player.finalHit = 1;
      player.maxHp = 1e20f;
      player.ce = 2e12f;
      const Member& captain = world.CaptainOf(member);
      if (&captain == &member) {
        PressAndWait(game, Cat(kTeamBoss, "Creat"));
        game.Choose(Cat(kTeamBoss, "Dialog/Select"), 0);
        game.Press("@tip/Return");
        game.Wait(10);
        EXPECT_EQ(game.Tip(), "创建副本成功") << member.name;
        return;
      }
      const TeamBoss rooms = world.Rooms();
      const auto room = std::ranges::find(rooms.boss, Cat(captain.name, "的队伍"), &BOSSItem::title);
      ASSERT_NE(room, rooms.boss.end());
      PressAndWait(game, Cat(kTeamBoss, "Viewport/Content/GemItem0 (", room - rooms.boss.begin(), ")/Button"));
      game.Press("@tip/Return");
      game.Wait(10);
    });
    EXPECT_GT(FindMember(world.Guild(GroupOf(member.area)), member.id)->cycleCount, 0) << member.name;
  }
  // Every room holds its captain and each player who joined it.
  std::map<std::string, size_t> roomPlayers;
  for (int index = 0; index < players; ++index) ++roomPlayers[Cat(world.CaptainOf(world.member(index)).name, "的队伍")];
  const TeamBoss rooms = world.Rooms();
  ASSERT_EQ(rooms.boss.size(), roomPlayers.size());
  for (const BOSSItem& room : rooms.boss) EXPECT_EQ(room.lsp.size(), roomPlayers[room.title]) << room.title;

  // The server is killed in the middle of the week and started again: every document is as it was.
  const std::vector<std::string> before = world.Snapshot();
  world.Restart();
  EXPECT_EQ(world.Snapshot(), before);

  // Wednesday: the dusk boss's claim day. A game is cut off while it sends a gift to its guild, and another loses
  // the answer to a fight that reached the server; each kill leaves the game's save as it was before the turn.
  world.SetClock(kMonday + TimeSpan::Days(2));
  world.Turn(3, [&](HeadlessGame& game) {
    game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
      if (WritesTo(request, "GangAccount2")) return CutOff(request);
      return std::nullopt;
    };
    OpenGuild(game);
    Donate(game);
    EXPECT_NE(game.Tip(), "捐献成功，失去金币 30.0兆");
    game.intercept = nullptr;
    game.Stop();  // killed: no save
  });
  const auto cityHits = [&world] {
    const CityWolrdBoss boss = world.City();
    const auto entry = std::ranges::find(boss.numberlist, world.member(4).roleId, &CityGroup::id);
    return entry == boss.numberlist.end() ? int64_t{0} : entry->hit;
  };
  const int64_t hitsBefore = cityHits();
  world.Turn(4, [&](HeadlessGame& game) {
    game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
      if (!WritesTo(request, "84062731X1City2")) return std::nullopt;
      EXPECT_THAT(SendOverSocket(request).text, HasSubstr("\"200\""));
      return HttpReply{.error = kHttpCannotConnect};
    };
    OpenCityBoss(game);
    CurrentPlayer().ce = CurrentPlayer().ce2 = 7e19f;
    CurrentPlayer().maxHp = 1e12f;
    PressAndWait(game, Cat(kCityBoss, "/Fight"), 4);
    game.intercept = nullptr;
    game.Stop();
  });
  EXPECT_GT(cityHits(), hitsBefore) << "the fight that the server acknowledged is in";
  // Everyone stakes on the free-for-all, and sees the same dusk and city rankings as the document gives.
  for (int index = 0; index < players; ++index) {
    Member& member = world.member(index);
    world.Turn(index, [&](HeadlessGame& game) {
      CurrentPlayer().lingshi = 20000;
      OpenCityDoor(game, "Disordered");
      PressAndWait(game, Cat(kMelee, "BG (1)/First"));
      PressAndWait(game, Cat(kMelee, "DonatePanel/Ray (7)"));
      game.Press("@tip/Return");
      game.Wait(1);
      EXPECT_EQ(CurrentPlayer().xo.sanguoYa, 17000) << member.name;
      PressAndWait(game, Cat(kMelee, "DonatePanel/Return"));

      OpenCityBoss(game);
      PressAndWait(game, Cat(kCityBoss, "/Rank"), 2);
      const CityWolrdBoss city = world.City();
      EXPECT_EQ(game.TextAt(Cat(kCityBoss, "/Ranking/Scroll View/Viewport/Content/Text")),
                CityRanking(city, member.roleId, CityRankingLines(city), false))
          << member.name;

      OpenDusk(game);
      PressAndWait(game, Cat(kDusk, "/Rank"), 2);
      const WorldBoss dusk = world.Dusk();
      GangGroup viewer;
      for (const GangGroup& fighter : dusk.gangNumberList) {
        if (fighter.id == member.id) viewer = fighter;
      }
      const DuskRanking ranking = RankDusk(dusk, viewer, RankingLines(dusk), member.area);
      EXPECT_GT(ranking.rank, 0) << member.name;
      EXPECT_EQ(game.TextAt(Cat(kDusk, "/Ranking/Scroll View/Viewport/Content/Text")),
                Cat(ranking.text, "</color>\n<color=blue>当前输出排行第 ", ranking.rank, " 名</color>"))
          << member.name;
    });
  }

  // Saturday: the first game to look computes the battle, and each sees the one result and its own part of it.
  world.SetClock(kMonday + TimeSpan::Days(5));
  std::optional<ZhaTianBang> battle;
  for (int index = 0; index < players; ++index) {
    const Member& member = world.member(index);
    world.Turn(index, [&](HeadlessGame& game) {
      OpenCityDoor(game, "Disordered");
      game.Wait(2);
      if (!battle) battle = world.Melee();
      ASSERT_EQ(battle->FirstStr.size(), 1u);
      EXPECT_THAT(game.TextAt(Cat(kMelee, "NumberCount")), HasSubstr("成为了帮派霸主"));
      PressAndWait(game, Cat(kMelee, "PK"));
      EXPECT_EQ(game.TextAt(Cat(kMelee, "PKPAnel/Scroll View/Viewport/Content/Text")),
                BattleLogText(*battle, member.name));
      EXPECT_EQ(ToJson(world.Melee()), ToJson(*battle)) << "computed once";
    });
  }
  // Sunday: each claims its place, and the guild still lists every gift that was acknowledged.
  world.SetClock(kMonday + TimeSpan::Days(6));
  for (int index = 0; index < players; ++index) {
    world.Turn(index, [&](HeadlessGame& game) {
      OpenCityDoor(game, "Disordered");
      PressAndWait(game, Cat(kMelee, "BG (1)/GetReward"));
      EXPECT_THAT(game.Tip(), HasSubstr("本次帮派大乱斗，你所在的帮派排名第")) << world.member(index).name;
    });
  }
}

TEST(ManyPlayers, SixteenGamesShareOneServerForAWeekAndLoseNoAcknowledgedWrite) { PlayAWeek(1); }

// A game process killed with SIGKILL during its gift to the guild, twenty times, a day apart and each a quarter of a
// millisecond later than the last: the guild holds the whole gift or none of it, and every other entry as it was.
TEST(ManyPlayers, AGameKilledWhileItGivesLeavesTheGuildWhole) {
  World world(1);
  constexpr int kKills = 20;
  world.Turn(1, [](HeadlessGame& game) { EnterAndJoin(game); });
  int landed = 0;
  for (int round = 0; round < kKills; ++round) {
    world.SetClock(kMonday + TimeSpan::Days(round + 1));
    Member& giver = world.member(0);
    const bool joined = !giver.id.empty();
    world.Turn(0, [&](HeadlessGame& game) {
      joined ? OpenGuild(game) : EnterAndJoin(game);
      const Gang before = world.Guild(1);
      GuildWindow().atd = 0;
      PressAndWait(game, Cat(kList, "Builds"));
      PressAndWait(game, "Role/Gang/Build/Buildings/Gold");
      PressAndWait(game, "Role/Gang/Build/Donate");
      PressAndWait(game, "Role/Gang/Build/DonatePanel/3");
      ASSERT_THAT(game.Tip(), HasSubstr("30.0兆"));
      const pid_t child = fork();
      if (child == 0) {
        try {
          game.Press("@tip/Return");
          game.Wait(3);
        } catch (...) {
          _exit(1);
        }
        _exit(0);
      }
      usleep(static_cast<useconds_t>(round * 250));  // from before its first request to after its write
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      usleep(100'000);  // a write that arrived whole is committed though its sender is gone
      const Gang after = world.Guild(1);
      ASSERT_EQ(after.gangNumberList.size(), before.gangNumberList.size());
      for (size_t entry = 0; entry < after.gangNumberList.size(); ++entry) {
        const GangGroup &old = before.gangNumberList[entry], &now = after.gangNumberList[entry];
        const double gift = now.id == giver.id ? now.contribution - old.contribution : 0;
        EXPECT_TRUE(gift == 0 || gift == kDonation) << now.id << " after kill " << round;
        EXPECT_EQ(ToJson(now), gift == 0 ? ToJson(old) : ToJson(now)) << now.id;
        landed += gift != 0;
        if (gift != 0) {
          EXPECT_FLOAT_EQ(static_cast<float>(after.gangGoldCurrent - before.gangGoldCurrent), 3e13f);
        }
      }
      giver.contribution = FindMember(after, giver.id)->contribution;
      game.Stop();  // the parent's copy of the game never gave
    });
  }
  RecordProperty("gifts_that_landed", landed);
}

// The same week with 64 games, which takes about a minute: run it with --gtest_also_run_disabled_tests.
TEST(ManyPlayers, DISABLED_SixtyFourGamesShareOneServerForAWeek) { PlayAWeek(4); }

}  // namespace
}  // namespace biluo

// Any holder of the shared passwords may write any text as a shared document, and a server or a proxy may answer
// anything. Neither the server nor a game that reads it falls over: the server keeps answering, the game reports no
// error and offers each feature's way out, and a good document makes everything work again.
#include <cstdlib>
#include <random>

#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/socket_http.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/bosses/city_boss.h"
#include "game/bosses/deify_list.h"
#include "game/bosses/world_boss.h"
#include "game/core/current_player.h"
#include "game/core/records/gang.h"
#include "game/core/records/player.h"
#include "game/guild/guild_document.h"
#include "game/teams/free_for_all.h"
#include "game/teams/team_boss.h"
#include "game/teams/team_dungeon.h"
#include "game/world/broadcast.h"
#include "game/world/document_checks.h"
#include "game/world/shared_accounts.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "shared_features.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

const DateTime kTuesday(2026, 3, 3, 10);  // a day of the dusk boss

// Values of the right types that no game writes: negative counts and levels, shares far outside 0 to 1, dates that
// are not dates, empty ids, lists of members without names.
const std::map<AccountType, std::string> kAbsurd = {
    {AccountType::Guild,
     R"({"gangNumberList":[{"id":"","level":-5,"contribution":-9,"idt":99,"nc":-1,"aAttack":"x","joinTime":""},)"
     R"({"id":"100001","cycleCount":-60,"cycleHit":-1e38}],"Master":["","_","a_b_"],"gangGoldCurrent":-1e300,)"
     R"("gangBuild":{"Level":-3,"Gold":100000,"Attack":-1},"ncd":"not a date","mIndex":-1e38,"copyLV":-1,)"
     R"("next":"","numberOfWIN":["","_","x_y"],"old":"H4sI","gangJoinLimit":-1,"gangMaxNumber":-1})"},
    {AccountType::WorldBoss,
     R"({"gangNumberList":[{"id":"","cycleCount":-1,"cycleHit":1e39,"allCount":-5}],"copyLV":-7,"mIndex":1e39,)"
     R"("numberOfWIN":["","0_","_x"],"resetcd":-1,"limitAttack":-60,"maxhp":-70,"sw":false,"reset":-9,)"
     R"("timer":["","2026/13/40","x"],"lw":"--"})"},
    {AccountType::CityBoss,
     R"({"numberlist":[{"id":-1,"lv":-255,"aAttack":"-x-","hit":-9223372036854775807},{"id":0,"hit":9223372036854775807}],)"
     R"("lv":-3,"cHp":-1e38,"winNum":["",""],"maxHp":-5000,"error":false,"timer":[-1,2147483647]})"},
    {AccountType::TeamBoss,
     R"({"boss":[{"mIndex":-1e38,"id":99,"maxPeople":-1,"minPeople":-1,"lsp":[{"id":"","hit":-1}],)"
     R"("captain":{"id":"","area":-1},"cTime":"yesterday"},{"id":-5,"cTime":"","mIndex":1e39}]})"},
    {AccountType::GuildMelee,
     R"({"zha":{"numberlist":[{"id":"","ce":-1e38,"score":-1},{"id":"","ce":1e38}],"sortType":"none"},)"
     R"("yun":{"numberlist":[]},"first":[{"id":"x","score":-9}],"num":-100,"FirstStr":["",""],"round":-1,)"
     R"("alreadyReset":true,"pk":"<color=red>"})"},
    {AccountType::TeamDungeon,
     R"({"copyIndex":-1,"teamList":[{"id":"","numberList":[],"level":-1},{"id":"t","numberList":[{"id":"","lv":-9}],)"
     R"("leader":"","teamCE":-1e38}]})"},
    {AccountType::DeifyRank, R"({"numberlist":[{"id":-1,"lv":-1e38,"ce":1e38,"server":-1},{"nick":""}]})"},
    {AccountType::Broadcast, R"({"error":false,"numberlist":["","--","a-b-c-d-e"],"radioID":-1})"},
};

// A damaged document: the packed text that it becomes, from the text as seeded.
struct Damage {
  const char* what;
  std::function<std::string(AccountType, const std::string& seeded)> packed;
};

const Damage kDamages[] = {
    {"not packed", [](AccountType, const std::string&) { return std::string("H4sI not packed"); }},
    {"empty", [](AccountType, const std::string&) { return std::string(); }},
    {"cut short",
     [](AccountType, const std::string& seeded) {
       const std::string packed = EncryptionCode::CompressString(seeded);
       return packed.substr(0, packed.size() / 2);
     }},
    {"not JSON", [](AccountType, const std::string&) { return EncryptionCode::CompressString(R"({"boss":[{)"); }},
    {"another shape", [](AccountType, const std::string&) { return EncryptionCode::CompressString("[1,2,3]"); }},
    {"members of other types",
     [](AccountType, const std::string&) {
       return EncryptionCode::CompressString(
           R"({"gangNumberList":7,"boss":"x","numberlist":{"a":1},"zha":[],"teamList":9,"FirstStr":"s","timer":5})");
     }},
    {"absurd values",
     [](AccountType type, const std::string&) { return EncryptionCode::CompressString(kAbsurd.at(type)); }},
    {"mangled",
     [](AccountType, const std::string& seeded) {
       std::string text = seeded;
       for (int bytes = 0; bytes < 3 && !text.empty(); ++bytes)
         text[RandomIndex(ToInt(text.size()))] = "{}[]\":,-9"[RandomIndex(9)];
       return EncryptionCode::CompressString(text);
     }},
};

constexpr char kCity[] = "Fight/CityPanel/";

// What a player presses behind each door of the city that reads a shared document, each dialog closed again:
// "@choose" picks the first choice of a dialog.
const std::vector<std::pair<std::string, std::vector<std::string_view>>> kDoorPresses = {
    {"Boss",
     {"My", "@tip/Return", "BossRankHelp/Return", "GetReward", "Viewport/Content/GemItem0 (0)/Button", "@tip/Return",
      "BossLog/Return", "Creat", "@choose", "@tip/Return", "Dialog/Return", "BossLog/Return"}},
    {"Disordered",
     {"BG (1)/SignUp", "@tip/Return", "BG (1)/First", "DonatePanel/Ray (7)", "@tip/Return", "DonatePanel/Return",
      "BG (1)/GetReward", "BG (1)/WorshipKing", "Rank", "RankScroll View/Return", "PK", "PKPAnel/Return"}},
    {"Degenerate",
     {"GameObject/ExChange", "@tip/Return", "GameObject/Up", "GameObject/Down", "TeamALL/Viewport/Content/Button (1",
      "@tip/Return"}},
};

// The area of each document that the player's game reads.
int AreaOf(const SharedAccount& account) { return account.areaRule == AreaRule::GuildGroup ? 1 : account.fixedArea; }

class DamagedDocuments : public testing::Test {
 protected:
  // Writes the packed text as the account's document, as a peer that holds its password may; the server answers.
  void WriteDocument(const SharedAccount& account, const std::string& packed) const {
    const PlayerData identity{.account = std::string(account.key),
                              .password = settings.at(FixedAccount{account.type, account.key}.PasswordSetting()),
                              .areaId = AreaOf(account)};
    const auto login = TryFromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
    ASSERT_TRUE(login) << account.key;
    const UpRole update{ToJson(PGSave{.playerData1 = packed}), std::string(account.key), login->token};
    const std::string reply = SendOverSocket({"POST", server.url() + "update", ToJson(update)}).text;
    EXPECT_TRUE(TryFromJson<PCode>(reply)) << account.key << ": " << reply;
  }

  // One run of the player's game through every feature that reads a shared document, pressing what each offers.
  // Whether the guild's document was read.
  bool PlayEverything(const std::string& step,
                      std::function<std::optional<HttpReply>(const HttpRequest&)> intercept = nullptr) {
    SCOPED_TRACE(step);
    HeadlessGame game({.dataFolder = player.path(), .server = server.url(), .settings = settings});
    started ? game.Start() : game.NewGame("残卷");
    started = true;
    game.Dismiss();
    Player& character = CurrentPlayer();
    character.level = 420;
    character.gold = 1e15f;
    character.log.signCount = 30;
    character.log.signlist = {"2026-02-01 08:00", "2026-02-02", "2026-02-03", kTuesday.Format(kDayPattern)};
    character.log.donate = false;
    game.intercept = std::move(intercept);
    const auto pressIfOffered = [&game](const std::string& path) {
      if (!path.starts_with("@tip")) game.Dismiss();
      const std::vector<std::string> offered = game.Controls();
      if (std::ranges::find(offered, path) == offered.end()) return;
      game.Press(path);
      game.Wait(2);
    };
    OpenGuild(game);
    pressIfOffered(Cat(kList, "Join"));
    const bool guildRead = GuildWindow().gang.has_value();
    pressIfOffered(Cat(kList, "Member"));
    pressIfOffered("Role/Gang/Member/Return");
    pressIfOffered(Cat(kList, "Boss"));
    pressIfOffered("Role/Gang/Boss/Button");
    game.Wait(20);
    OpenDusk(game);
    pressIfOffered(Cat(kDusk, "/JoinFight"));
    game.Wait(10);
    pressIfOffered("NewLog/Return");
    pressIfOffered(Cat(kDusk, "/Rank"));
    pressIfOffered(Cat(kDusk, "/GetReward"));
    OpenCityBoss(game);
    CurrentPlayer().ce = CurrentPlayer().ce2 = 1e19f;
    pressIfOffered(Cat(kCityBoss, "/Fight"));
    game.Wait(10);
    pressIfOffered("NewLog/Return");
    pressIfOffered(Cat(kCityBoss, "/Rank"));
    for (const auto& [door, presses] : kDoorPresses) {
      OpenCityDoor(game, door);
      CurrentPlayer().ce = 2e12f;
      CurrentPlayer().lingshi = 20000;
      for (const std::string_view press : presses) {
        if (press == "@choose") {
          game.Dismiss();
          if (game.Find(Cat(kCity, door, "/Dialog")).shown()) game.Choose(Cat(kCity, door, "/Dialog/Select"), 0);
          continue;
        }
        pressIfOffered(press.starts_with("@") ? std::string(press) : Cat(kCity, door, "/", press));
        game.Wait(10);
      }
    }
    game.Dismiss();
    game.CheckErrors();
    game.intercept = nullptr;
    game.Stop();
    EXPECT_THAT(SendOverSocket({"GET", server.url() + "time"}).text, HasSubstr("time")) << "the server answers";
    return guildRead;
  }

  TemporaryFolder world, player;
  ServerProcess server{world.path(), kTuesday};
  const Backend files{world.path()};
  const std::map<std::string, std::string> settings = files.ClientSettings();
  bool started = false;
};

TEST_F(DamagedDocuments, NeitherTheServerNorAGameFallsOverAndAGoodDocumentMendsIt) {
  std::map<AccountType, std::string> seeded;
  for (const SharedAccount& account : kSharedAccounts) {
    seeded[account.type] = files.Operate().ShowDocument(std::string(account.key), AreaOf(account));
  }
  EXPECT_TRUE(PlayEverything("as seeded"));
  for (const Damage& damage : kDamages) {
    for (const SharedAccount& account : kSharedAccounts) {
      WriteDocument(account, damage.packed(account.type, seeded[account.type]));
    }
    PlayEverything(damage.what);
  }
  for (const SharedAccount& account : kSharedAccounts) {
    WriteDocument(account, EncryptionCode::CompressString(seeded[account.type]));
  }
  EXPECT_TRUE(PlayEverything("mended"));

  // Good documents, but every answer about a shared account arrives damaged in turn: cut, noisy, empty or a page.
  int answers = 0;
  PlayEverything("damaged replies", [&answers](const HttpRequest& request) -> std::optional<HttpReply> {
    const bool shared = std::ranges::any_of(
        kSharedAccounts, [&request](const SharedAccount& account) { return Contains(request.body, account.key); });
    if (!shared) return std::nullopt;
    std::string text = SendOverSocket(request).text;
    switch (answers++ % 4) {
      case 0:
        return HttpReply{.text = text.substr(0, text.size() / 2)};
      case 1:
        for (size_t at = 7; at < text.size(); at += 97) text[at] = "{}[]\":,-9"[at % 9];
        return HttpReply{.text = text};
      case 2:
        return HttpReply{.text = ""};
      default:
        return HttpReply{.text = "<html><body>502 Bad Gateway</body></html>"};
    }
  });
  EXPECT_GT(answers, 20);
}

// Each document's bounds, at their edges; the lobby's depend on the id list and are tried with a game.
TEST(DocumentBounds, ACountOrLevelThatNoGameWritesMakesADocumentDamaged) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  const auto guild = [](auto change) {
    Gang gang{.gangNumberList = {GangGroup{.id = "100001"}}};
    change(gang);
    return Sound(gang);
  };
  EXPECT_TRUE(guild([](Gang&) {}));
  EXPECT_TRUE(guild([](Gang& gang) { gang.copyLV = kHighestDocumentLevel; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.copyLV = -1; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangBuild.Level = kMost; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangBuild.BattleCry = kLeast; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangNumberList[0].kill = kMost; }));

  EXPECT_TRUE(Sound(WorldBoss{.gangNumberList = {GangGroup{.cycleCount = 60}}, .copyLV = 10}));
  EXPECT_FALSE(Sound(WorldBoss{.copyLV = kMost}));
  EXPECT_FALSE(Sound(WorldBoss{.copyLV = 10, .maxhp = kMost})) << "each closed cycle adds to it";
  EXPECT_FALSE(Sound(WorldBoss{.gangNumberList = {GangGroup{.cycleCount = -1}}, .copyLV = 10}));

  EXPECT_TRUE(Sound(CityWolrdBoss{.numberlist = {CityGroup{.hit = 1'000'000'000'000}}, .lv = 0}));
  EXPECT_FALSE(Sound(CityWolrdBoss{.numberlist = {CityGroup{.hit = std::numeric_limits<int64_t>::max()}}}));
  EXPECT_FALSE(Sound(CityWolrdBoss{.lv = -3}));

  EXPECT_TRUE(Sound(TeamBoss{.boss = {BOSSItem{.id = 9}}}));
  EXPECT_FALSE(Sound(TeamBoss{.boss = {BOSSItem{.id = 0}, BOSSItem{.id = 10}}}));
  EXPECT_FALSE(Sound(TeamBoss{.boss = {BOSSItem{.id = kMost}}}));

  ZhaTianBang melee;
  melee.num = -1;
  EXPECT_TRUE(Sound(melee));
  melee.num = -2;
  EXPECT_FALSE(Sound(melee));
  melee.num = kMost;
  EXPECT_FALSE(Sound(melee));
  melee.num = 3;
  melee.tang.numberlist = {SanGuoPerson{.score = kMost}};
  EXPECT_FALSE(Sound(melee)) << "the next battle adds to the score";
}

// Documents of the right shape with values drawn from the edges of what each type holds: a count, an index or a level
// that no game writes must not stop a player, and reading it must not break the next one.
class DocumentFuzz {
 public:
  explicit DocumentFuzz(uint64_t seed) : dice_(seed) {}

  // The account's document, every list holding members and every value perhaps replaced.
  std::string Fuzzed(const SharedAccount& account, const std::string& seeded) {
    // Mostly sound documents reach deep into a feature; mostly absurd ones try every check at its door.
    static constexpr std::array kRates = {0.02, 0.1, 0.3};
    rate_ = Pick(kRates);
    json::Value document = json::Parse(Whole(account.type, seeded));
    Shake(document);
    // The maintenance switch of every game would only end this one.
    if (account.type == AccountType::Broadcast) {
      for (json::Value& member : document.children) {
        if (member.key == "error") member.text = "false";
      }
    }
    json::Writer writer;
    writer.Write(document);
    return writer.Take();
  }

 private:
  // The seeded document with the lists of the absurd one, its members written out whole.
  static std::string Whole(AccountType type, const std::string& seeded) {
    json::Value document = json::Parse(seeded);
    for (const json::Value& member : json::Parse(kAbsurd.at(type)).children) {
      if (member.type != json::Value::Type::Array) continue;
      std::erase_if(document.children, [&member](const json::Value& own) { return own.key == member.key; });
      document.children.push_back(member);
    }
    json::Writer writer;
    writer.Write(document);
    const std::string text = writer.Take();
    if (!HoldsSharedDocument(type)) throw std::logic_error("no document of that type");
    return VisitDocumentType(
        type, [&text]<class Document>(std::type_identity<Document>) { return ToJson(FromJson<Document>(text)); });
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(dice_); }
  template <class List>
  const typename List::value_type& Pick(const List& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(dice_)];
  }

  void Shake(json::Value& value) {
    static constexpr std::array<std::string_view, 22> kNumbers = {
        "-2147483648", "-2147483647", "-1000", "-3",   "-2",    "-1",  "0",   "0",
        "1",           "1",           "2",     "3",    "9",     "10",  "100", "255",
        "2147483646",  "2147483647",  "0.5",   "1e15", "-1e38", "1e38"};
    static const std::array<std::string, 3> kNonFinite = {"NaN", "Infinity", "-Infinity"};
    static const std::array<std::string, 14> kTexts = {"",
                                                       "_",
                                                       "-",
                                                       "0",
                                                       "100001",
                                                       "<size=200>大</size>",
                                                       "2026-03-03 10:00:00",
                                                       "2026/3/3 10:00:00",
                                                       "x_y_z",
                                                       "1-2-3-4-5",
                                                       std::string(300, 'w'),
                                                       "炸天帮",
                                                       "2019-05-23",
                                                       "</color><b>"};
    switch (value.type) {
      case json::Value::Type::Number:
        if (Chance(rate_)) value.text = std::string(Pick(kNumbers));
        // How a float that is no number is written, and read back.
        if (Chance(rate_ / 4)) {
          value.type = json::Value::Type::String;
          value.text = Pick(kNonFinite);
        }
        break;
      case json::Value::Type::String:
        if (Chance(rate_)) value.text = Pick(kTexts);
        break;
      case json::Value::Type::Bool:
        if (Chance(rate_ / 2)) value.text = value.text == "true" ? "false" : "true";
        break;
      case json::Value::Type::Array:
        if (!value.children.empty() && Chance(0.3)) value.children.push_back(Pick(value.children));
        if (!value.children.empty() && Chance(rate_)) value.children.erase(value.children.begin());
        [[fallthrough]];
      default:
        for (json::Value& child : value.children) Shake(child);
    }
  }

  std::mt19937_64 dice_;
  double rate_ = 0;  // the chance that a value is replaced
};

// BILUO_DOCUMENT_SEEDS runs more seeds than the suite's few.
TEST_F(DamagedDocuments, DocumentsOfTheRightShapeWithAnyValuesStopNoFeature) {
  constexpr int kSuiteSeeds = 8;
  const char* asked = std::getenv("BILUO_DOCUMENT_SEEDS");
  const int seeds = asked ? std::max(1, std::atoi(asked)) : kSuiteSeeds;
  std::map<AccountType, std::string> seeded;
  for (const SharedAccount& account : kSharedAccounts) {
    seeded[account.type] = files.Operate().ShowDocument(std::string(account.key), AreaOf(account));
  }
  PlayEverything("as seeded");
  for (int seed = 1; seed <= seeds; ++seed) {
    DocumentFuzz fuzz(seed);
    for (const SharedAccount& account : kSharedAccounts) {
      WriteDocument(account, EncryptionCode::CompressString(fuzz.Fuzzed(account, seeded[account.type])));
    }
    PlayEverything(Cat("seed ", seed));
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace biluo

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
#include "protocol/document_allowances.h"
#include "protocol/encryption_code.h"
#include "shared_features.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

// Runs a real server process and a headless game against shared documents that are broken on
// purpose, and checks the rules that judge them. The fixture gives each test its own server, an
// operator's view of the same store, and one player folder that lasts from run to run. The first
// test sends each damage through the server's update request, stores what still unpacks to an
// object through the operator, and plays; then it mends the documents and damages the replies
// instead. The bounds test calls the checks directly, with no server. The last test writes
// generated entries that the rules should mostly accept, and plays after each round.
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
  // Names the step in failure messages; the test also compares it with "mangled", so renaming that
  // entry changes what is expected of it.
  const char* what;
  std::function<std::string(AccountType, const std::string& seeded)> packed;
};

// The first three spoil the packing itself; the others pack properly and spoil the text inside, so
// they get further before they are noticed.
const Damage kDamages[] = {
    {"not packed", [](AccountType, const std::string&) { return std::string("H4sI not packed"); }},
    {"empty", [](AccountType, const std::string&) { return std::string(); }},
    {"cut short",
     [](AccountType, const std::string& seeded) {
       // Half of a real packed document: 400 packed characters become their first 200, so the
       // start looks right and the end is absent.
       const std::string packed = EncryptionCode::CompressString(seeded);
       return packed.substr(0, packed.size() / 2);
     }},
    {"not JSON", [](AccountType, const std::string&) { return EncryptionCode::CompressString(R"({"boss":[{)"); }},
    {"another shape", [](AccountType, const std::string&) { return EncryptionCode::CompressString("[1,2,3]"); }},
    {"members of other types",
     [](AccountType, const std::string&) {
       // Still a JSON object, so it passes IsObject and the operator stores it: the games must
       // cope with a number, a text or an object where they look for a list.
       return EncryptionCode::CompressString(
           R"({"gangNumberList":7,"boss":"x","numberlist":{"a":1},"zha":[],"teamList":9,"FirstStr":"s","timer":5})");
     }},
    {"absurd values",
     [](AccountType type, const std::string&) { return EncryptionCode::CompressString(kAbsurd.at(type)); }},
    {"mangled",
     [](AccountType, const std::string& seeded) {
       // Up to three bytes are overwritten in place, so the length stays the same. A position can
       // be drawn twice, and a byte can be replaced by itself or inside a longer character, so the
       // result may be broken or still sound.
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

// Decides which damages can go through the operator: `[1,2,3]` parses but is an array and gives
// false. Only json::Error counts as a "no"; another exception would fail the test.
bool IsObject(const std::string& text) {
  try {
    return json::Parse(text).type == json::Value::Type::Object;
  } catch (const json::Error&) {
    return false;
  }
}

// The area of each document that the player's game reads.
int AreaOf(const SharedAccount& account) { return account.areaRule == AreaRule::GuildGroup ? 1 : account.fixedArea; }

// Members are built in the order declared and destroyed in reverse: the folder must exist before
// the server starts in it and outlive it, and the settings come from the backend. Each test gets a
// fresh fixture, so documents and writer numbers do not pass from one test to the next.
class DamagedDocuments : public testing::Test {
 protected:
  // Writes the packed text as the account's document over the version that a login brings, as a peer that holds its
  // password and a token of his own may: the server's answer.
  PCode WriteDocument(const SharedAccount& account, const std::string& packed) const {
    // The password comes from the client settings, the same map that the headless game is given; a
    // missing setting throws from `at`.
    const PlayerData identity{.account = std::string(account.key),
                              .password = settings.at(FixedAccount{account.type, account.key}.PasswordSetting()),
                              .areaId = AreaOf(account)};
    const auto login = TryFromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
    EXPECT_TRUE(login) << account.key;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and an empty reply goes back, whose code is not "200".
    if (!login) return {};
    // Two identities travel together: the token and version belong to the account just logged in
    // to, while `writer` says which player writes. NewWriter must therefore have run first, or
    // that token is still the default one.
    const UpRole update{.update = ToJson(PGSave{.playerData1 = packed}),
                        .account = std::string(account.key),
                        .token = login->token,
                        .version = login->version,
                        .writer = writer.token};
    const std::string reply = SendOverSocket({"POST", server.url() + "update", ToJson(update)}).text;
    // A refusal must also be a well-formed reply: text that does not parse as a PCode is a failure
    // in itself, whatever the damage was.
    const auto code = TryFromJson<PCode>(reply);
    EXPECT_TRUE(code) << account.key << ": " << reply;
    return code.value_or(PCode{});
  }

  // A player of the area who writes by hand, with a login of his own: a new one at each call.
  PGData NewWriter() {
    const PlayerData identity{.account = Cat("writer", ++writers), .password = "secret", .areaId = 1};
    // Each registers from an address of its own, as registrations are throttled by address.
    SendOverSocket({"POST", server.url() + "role", ToJson(identity), {{"X-Real-IP", Cat("10.0.1.", writers)}}});
    // Kept in the fixture as well as returned, since WriteDocument signs with the latest writer.
    writer = FromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
    return writer;
  }

  // One run of the player's game through every feature that reads a shared document, pressing what each offers.
  // Whether the guild's document was read.
  bool PlayEverything(const std::string& step,
                      std::function<std::optional<HttpReply>(const HttpRequest&)> intercept = nullptr) {
    SCOPED_TRACE(step);
    HeadlessGame game({.dataFolder = player.path(), .server = server.url(), .settings = settings});
    // The player's folder outlives each game, so only the first run creates the character and
    // later runs start from what that folder holds.
    started ? game.Start() : game.NewGame("残卷");
    started = true;
    game.Dismiss();
    Player& character = CurrentPlayer();
    // Set again in every run, so that what an earlier run spent or gave does not close a feature
    // to this one. The last sign-in is the server's own day.
    character.level = 420;
    character.gold = 1e15f;
    character.log.signCount = 30;
    character.log.signlist = {"2026-02-01 08:00", "2026-02-02", "2026-02-03", kTuesday.Format(kDayPattern)};
    character.log.donate = false;
    // Installed only after the game has started and its first dialogs are closed, so the start
    // itself gets undamaged answers.
    game.intercept = std::move(intercept);
    // A control that is not offered is skipped without failing, because a damaged document may
    // rightly leave a button out. The path must match a listed control exactly.
    const auto pressIfOffered = [&game](const std::string& path) {
      // Dismissing first would close the very tip that an "@tip" path is meant to press, so those
      // paths go straight to the lookup.
      if (!path.starts_with("@tip")) game.Dismiss();
      const std::vector<std::string> offered = game.Controls();
      if (std::ranges::find(offered, path) == offered.end()) return;
      game.Press(path);
      game.Wait(2);
    };
    OpenGuild(game);
    pressIfOffered(Cat(kList, "Join"));
    // Taken right after joining, while the guild window is open; the later steps go on to other
    // panels, and this value is what the function returns.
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
      // Replaces the far larger value set for the city boss. Both this and the stones below are
      // set anew for each door, so one door's spending does not starve the next.
      CurrentPlayer().ce = 2e12f;
      CurrentPlayer().lingshi = 20000;
      for (const std::string_view press : presses) {
        // Not a control path but an instruction: it takes entry 0 of the door's dialog, and does
        // nothing if the dialog did not open.
        if (press == "@choose") {
          game.Dismiss();
          if (game.Find(Cat(kCity, door, "/Dialog")).shown()) game.Choose(Cat(kCity, door, "/Dialog/Select"), 0);
          continue;
        }
        // Tips lie outside the door's panel and keep their path; the others get the prefix, so
        // "My" behind "Boss" becomes "Fight/CityPanel/Boss/My".
        pressIfOffered(press.starts_with("@") ? std::string(press) : Cat(kCity, door, "/", press));
        game.Wait(10);
      }
    }
    game.Dismiss();
    game.CheckErrors();
    // Removed before the game stops, so that whatever stopping sends is not damaged and the
    // callback is not used after this run.
    game.intercept = nullptr;
    game.Stop();
    // Asked over a plain socket, not through the game, so the interception cannot hide a server
    // that has gone down during the run.
    EXPECT_THAT(SendOverSocket({"GET", server.url() + "time"}).text, HasSubstr("time")) << "the server answers";
    return guildRead;
  }

  TemporaryFolder world, player;
  ServerProcess server{world.path(), kTuesday};
  // Opens the folder that the running server uses, so the tests can read and replace stored
  // documents without passing the server's update rules.
  const Backend files{world.path()};
  const std::map<std::string, std::string> settings = files.ClientSettings();
  bool started = false;
  int writers = 0;
  PGData writer;
};

TEST_F(DamagedDocuments, NeitherTheServerNorAGameFallsOverAndAGoodDocumentMendsIt) {
  // Copied before any game has played: both the source of the damages and the text that mends the
  // documents later.
  std::map<AccountType, std::string> seeded;
  for (const SharedAccount& account : kSharedAccounts) {
    seeded[account.type] = files.Operate().ShowDocument(std::string(account.key), AreaOf(account));
  }
  // The control run: if the guild cannot be read from sound documents, the results after damage
  // mean nothing.
  EXPECT_TRUE(PlayEverything("as seeded"));
  NewWriter();
  // A player's damaged document is refused, whoever writes it; one that the operator sets is read by every game.
  for (const Damage& damage : kDamages) {
    for (const SharedAccount& account : kSharedAccounts) {
      const std::string packed = damage.packed(account.type, seeded[account.type]);
      const PCode reply = WriteDocument(account, packed);
      // Random bytes may leave a document that the rules accept, so only the mangled case may be
      // answered with "200".
      if (std::string_view(damage.what) != "mangled") {
        EXPECT_NE(reply.code, "200") << damage.what << " " << account.key;
      }
      // The operator takes plain text, not packed text. Damage that does not unpack to an object
      // ends here, having tested the server's refusal only, and the games then read the document
      // as it stood before.
      const auto text = EncryptionCode::TryDecompressString(packed);
      if (text && IsObject(*text)) {
        files.Operate().ReplaceDocument(std::string(account.key), AreaOf(account), *text);
      }
    }
    // Played once per damage, with all the documents replaced so far in place together. The result
    // is ignored, as the guild's document may be unreadable here.
    PlayEverything(damage.what);
  }
  for (const SharedAccount& account : kSharedAccounts) {
    files.Operate().ReplaceDocument(std::string(account.key), AreaOf(account), seeded[account.type]);
  }
  // The same player folder as in the damaged runs, so this also shows that the save took no
  // lasting harm from them.
  EXPECT_TRUE(PlayEverything("mended"));

  // Good documents, but every answer about a shared account arrives damaged in turn: cut, noisy, empty or a page.
  int answers = 0;
  PlayEverything("damaged replies", [&answers](const HttpRequest& request) -> std::optional<HttpReply> {
    // The request is recognised by an account's key anywhere in its body; one without a key
    // returns nullopt and is left to the game's normal path.
    const bool shared = std::ranges::any_of(
        kSharedAccounts, [&request](const SharedAccount& account) { return Contains(request.body, account.key); });
    if (!shared) return std::nullopt;
    // The request really reaches the server before its answer is spoiled, so a write may be stored
    // although the game never learns of it.
    std::string text = SendOverSocket(request).text;
    // The count runs across all features, so damage 0, 1, 2, 3 comes in turn and the fifth answer
    // is cut again.
    switch (answers++ % 4) {
      case 0:
        return HttpReply{.text = text.substr(0, text.size() / 2)};
      case 1:
        // Positions are fixed, not random: byte 7 becomes "-", byte 104 becomes ":", byte 201
        // becomes "]". A reply of seven bytes or fewer is left unchanged.
        for (size_t at = 7; at < text.size(); at += 97) text[at] = "{}[]\":,-9"[at % 9];
        return HttpReply{.text = text};
      case 2:
        return HttpReply{.text = ""};
      default:
        return HttpReply{.text = "<html><body>502 Bad Gateway</body></html>"};
    }
  });
  // Guards against a test that passes because nothing was intercepted: 21 answers are five full
  // rounds of the four damages and one more.
  EXPECT_GT(answers, 20);
}

// Each document's bounds, at their edges; the lobby's depend on the id list and are tried with a game.
TEST(DocumentBounds, ACountOrLevelThatNoGameWritesMakesADocumentDamaged) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  // Starts each case from the same one-member guild and changes it in one place, so a refusal can
  // be blamed on that change.
  const auto guild = [](auto change) {
    Gang gang{.gangNumberList = {GangGroup{.id = "100001"}}};
    change(gang);
    return Sound(gang);
  };
  // The unchanged guild must pass, or the refusals below would prove nothing.
  EXPECT_TRUE(guild([](Gang&) {}));
  // The upper bound is inclusive: the highest level itself is still sound.
  EXPECT_TRUE(guild([](Gang& gang) { gang.copyLV = kHighestDocumentLevel; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.copyLV = -1; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangBuild.Level = kMost; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangBuild.BattleCry = kLeast; }));
  EXPECT_FALSE(guild([](Gang& gang) { gang.gangNumberList[0].kill = kMost; }));

  EXPECT_TRUE(Sound(WorldBoss{.gangNumberList = {GangGroup{.cycleCount = 60}}, .copyLV = 10}));
  EXPECT_FALSE(Sound(WorldBoss{.copyLV = kMost}));
  // At the top of the int range, the next addition would overflow, so the bound has to lie well
  // below it.
  EXPECT_FALSE(Sound(WorldBoss{.copyLV = 10, .maxhp = kMost})) << "each closed cycle adds to it";
  EXPECT_FALSE(Sound(WorldBoss{.gangNumberList = {GangGroup{.cycleCount = -1}}, .copyLV = 10}));

  // Damage is held in 64 bits: a million million, far past the int range, is an ordinary value,
  // while the type's maximum is refused.
  EXPECT_TRUE(Sound(CityWolrdBoss{.numberlist = {CityGroup{.hit = 1'000'000'000'000}}, .lv = 0}));
  EXPECT_FALSE(Sound(CityWolrdBoss{.numberlist = {CityGroup{.hit = std::numeric_limits<int64_t>::max()}}}));
  EXPECT_FALSE(Sound(CityWolrdBoss{.lv = -3}));

  // Id 9 is accepted and a list that contains 10 is not, which fixes the edge between them.
  EXPECT_TRUE(Sound(TeamBoss{.boss = {BOSSItem{.id = 9}}}));
  EXPECT_FALSE(Sound(TeamBoss{.boss = {BOSSItem{.id = 0}, BOSSItem{.id = 10}}}));
  EXPECT_FALSE(Sound(TeamBoss{.boss = {BOSSItem{.id = kMost}}}));

  ZhaTianBang melee;
  // Here -1 is a legal value, unlike in the other documents' counts; the edge lies between -1 and
  // -2.
  melee.num = -1;
  EXPECT_TRUE(Sound(melee));
  melee.num = -2;
  EXPECT_FALSE(Sound(melee));
  melee.num = kMost;
  EXPECT_FALSE(Sound(melee));
  // Brings the number back into range first, so that the score alone can cause the refusal that
  // follows.
  melee.num = 3;
  melee.tang.numberlist = {SanGuoPerson{.score = kMost}};
  EXPECT_FALSE(Sound(melee)) << "the next battle adds to the score";
}

// Entries of a writer's own in every list that takes one, with values drawn from the edges of what the rules let
// through, and now and then one past them: what the rules let in must stop no feature of any game that reads it.
class OwnEntryFuzz {
 public:
  // The seed fixes the sequence of draws, so a failing seed can be run again, provided the
  // documents and the order of the calls are the same. `own` must be the role id of the writer
  // whose token sends the result.
  OwnEntryFuzz(uint64_t seed, std::string own) : dice_(seed), own_(std::move(own)) {}

  // The account's document, as the writer would send it over `current`.
  std::string Written(AccountType type, const std::string& current) {
    // Turns the run-time account type into the record's compile-time type, to fetch the rules that
    // belong to it.
    const std::span<const FieldRule> fields = VisitDocumentType(
        type, []<class Document>(std::type_identity<Document>) { return Allowance<Document>::Fields(); });
    // Passed through the game's record first, because AddOwn visits only members that are present
    // in the text; a list left out of a sparse document would otherwise get no entry.
    json::Value document = json::Parse(Whole(type, current));
    AddOwn(fields, document);
    // A team takes the next id of the list.
    if (type == AccountType::TeamDungeon) {
      // The counter is raised by one along with the new entry, for example from 4 to 5, since an
      // entry without it would not look like a team that a game had added.
      for (json::Value& member : document.children) {
        if (member.key == "copyIndex") member.text = Cat(ToInt(member.AsLong()) + 1);
      }
    }
    json::Writer writer;
    writer.Write(document);
    return writer.Take();
  }

  bool wrote() const { return wrote_; }

 private:
  // Rolled for each value, so it adds up: a number is spoiled about 2 times in 100 by its two
  // rolls, and 20 such numbers all stay in bounds in about 67 documents of 100. A larger chance
  // would endanger the final demand that over half are accepted.
  static constexpr double kPastTheBounds = 0.01;

  static std::string Whole(AccountType type, const std::string& text) {
    return VisitDocumentType(
        type, [&text]<class Document>(std::type_identity<Document>) { return ToJson(FromJson<Document>(text)); });
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(dice_); }
  template <class List>
  const typename List::value_type& Pick(const List& list) {
    // Both ends of the distribution are included, hence the minus one; an empty list would wrap
    // around to a huge index, so callers must pass at least one item.
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(dice_)];
  }

  // Walks the document and its rules side by side, matching by name. Members without a rule stay
  // as they are, and nested records are searched for lists of their own.
  void AddOwn(std::span<const FieldRule> fields, json::Value& record) {
    for (json::Value& value : record.children) {
      const auto rule = std::ranges::find(fields, value.key, &FieldRule::name);
      if (rule == fields.end()) continue;
      if (rule->kind == Kind::Record) AddOwn(rule->fields, value);
      // Only lists that an owner may add to at any time qualify; an entry elsewhere would be
      // refused and would test nothing in the games. It goes to the end, so existing entries keep
      // their order.
      if (rule->kind == Kind::Entries && rule->when == kAnyTime && (rule->list->adds & kOwner)) {
        value.children.push_back(Entry(*rule->list));
        wrote_ = true;
      }
    }
  }

  // Fills every field with drawn values first and sets the identity afterwards, since the draws
  // would otherwise overwrite it.
  json::Value Entry(const ListRule& list) {
    json::Value entry{.type = json::Value::Type::Object};
    for (const FieldRule& field : list.fields) {
      json::Value value = ValueOf(field);
      value.key = std::string(field.name);
      entry.children.push_back(std::move(value));
    }
    // A list without a separate owner field is owned through its key. Where the two differ, the
    // owner gets the role id and the key a derived text, such as "own-100007" for role 100007.
    const std::string_view owner = list.owner.empty() ? list.key : list.owner;
    SetAt(entry, owner, own_);
    if (owner != list.key) SetAt(entry, list.key, Cat("own-", own_));
    return entry;
  }

  // Follows a dotted path, so "captain.id" goes into the member "captain" and then to its "id". A
  // missing step ends it silently. Only the text is replaced; the JSON type stays as drawn.
  static void SetAt(json::Value& record, std::string_view path, const std::string& text) {
    json::Value* value = &record;
    for (const std::string& name : Split(path, ".")) {
      const auto found = std::ranges::find(value->children, name, &json::Value::key);
      if (found == value->children.end()) return;
      value = &*found;
    }
    value->text = text;
  }

  json::Value ValueOf(const FieldRule& field) {
    // Texts that are awkward to split, parse or show: empty, bare separators, too many parts, and
    // markup opened or closed out of place.
    static const std::array<std::string, 10> kTexts = {
        "", "_", "-", "0", "<size=200>大</size>", "2026-03-03 10:00", "x_y_z", "1-2-3-4-5", "炸天帮", "</color><b>"};
    json::Value value;
    switch (field.kind) {
      case Kind::Number: {
        value.type = json::Value::Type::Number;
        // For a range of 0 to 9 these are 0, 9, 0, 1 and 4. Zero and one are clamped, so for 5 to
        // 9 both become 5 and still lie within the rules.
        const std::array<double, 5> edges = {field.low, field.high, std::clamp(0.0, field.low, field.high),
                                             std::clamp(1.0, field.low, field.high),
                                             std::floor((field.low + field.high) / 2)};
        double number = Pick(edges);
        // Past the upper bound for any bound of zero or more: 9 gives 91, and 0 gives 1.
        if (Chance(kPastTheBounds)) number = field.high * 10 + 1;
        json::Writer writer;
        writer.Write(number);
        value.text = writer.Take();
        // JSON has no literal for infinity, so it goes as a string in the place of a number.
        if (Chance(kPastTheBounds)) value = {.type = json::Value::Type::String, .text = "Infinity"};
        return value;
      }
      case Kind::Flag:
        value.type = json::Value::Type::Bool;
        value.text = Chance(0.5) ? "true" : "false";
        return value;
      case Kind::Text:
        value.type = json::Value::Type::String;
        // One character more than the rule's length, the smallest excess that a length check must
        // notice.
        value.text = Chance(kPastTheBounds) ? std::string(field.length + 1, 'w') : Pick(kTexts);
        return value;
      case Kind::Record:
        value.type = json::Value::Type::Object;
        for (const FieldRule& child : field.fields) {
          json::Value member = ValueOf(child);
          // ValueOf leaves the key empty, so whoever places the value in an object has to name it,
          // here as in Entry.
          member.key = std::string(child.name);
          value.children.push_back(std::move(member));
        }
        return value;
      case Kind::Entries:
        value.type = json::Value::Type::Array;
        // A list within an entry of his own holds him alone, as a team does its leader.
        if (field.list->adds & kOwner) value.children.push_back(Entry(*field.list));
        return value;
      default:
        value.type = json::Value::Type::Array;
        return value;
    }
  }

  std::mt19937_64 dice_;
  std::string own_;
  bool wrote_ = false;
};

// BILUO_DOCUMENT_SEEDS runs more seeds than the suite's few.
TEST_F(DamagedDocuments, WhatTheRulesLetInStopsNoFeature) {
  constexpr int kSuiteSeeds = 8;
  const char* asked = std::getenv("BILUO_DOCUMENT_SEEDS");
  // Unset gives 8 seeds and "50" gives 50; "0" or a word, which atoi reads as 0, still runs one.
  const int seeds = asked ? std::max(1, std::atoi(asked)) : kSuiteSeeds;
  PlayEverything("as seeded");
  int writes = 0, accepted = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    // A new writer for each seed, whose role id owns the entries and whose token signs them in
    // WriteDocument; the two must belong together. Entries of earlier seeds stay, so the documents
    // grow more crowded.
    const std::string own = Cat(NewWriter().roleInfo.roleId);
    OwnEntryFuzz fuzz(seed, own);
    for (const SharedAccount& account : kSharedAccounts) {
      const std::string key(account.key);
      const PlayerData identity{.account = key,
                                .password = settings.at(FixedAccount{account.type, account.key}.PasswordSetting()),
                                .areaId = AreaOf(account)};
      const auto login = FromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
      // The entry is added to the document as it stands now, not as seeded. WriteDocument logs in
      // once more for its token and version, and no game runs in between.
      const std::string current = EncryptionCode::DecompressString(login.roleInfo.playerData1);
      const std::string written = fuzz.Written(account.type, current);
      const PCode reply = WriteDocument(account, EncryptionCode::CompressString(written));
      ++writes;
      if (reply.code != "200") {
        // A refusal under the rules is expected now and then, but only with this code; another one
        // would mean that the write failed for a different reason.
        EXPECT_EQ(reply.code, "422") << key << ": " << reply.message;
        continue;
      }
      ++accepted;
      // Compared as exact text: an accepted write must reach the store without being reordered,
      // trimmed or reformatted.
      EXPECT_EQ(files.Operate().ShowDocument(key, AreaOf(account)), written) << key << " is stored as written";
    }
    EXPECT_TRUE(PlayEverything(Cat("seed ", seed)));
    // Later seeds build on the same documents and would most likely repeat the failure, so the
    // first failing seed ends the run.
    if (HasFailure()) break;
  }
  RecordProperty("writes", writes);
  RecordProperty("accepted", accepted);
  // If the rules refused most entries, the games would hardly have met them. Exactly half is too
  // few: of 64 writes, 33 must be accepted.
  EXPECT_GT(accepted * 2, writes) << accepted << " of " << writes << " accepted";
}

}  // namespace
}  // namespace biluo

/*
 * Checks how the game reads and writes the JSON documents that several shared accounts keep on its
 * backend. Most tests run on a fixture that seeds the accounts, ages the character past the gates,
 * then calls Read or Write and compares the result, the tip, the battle log and the stored text.
 * Replies can be swapped on the way through one intercept hook, so a test decides which request
 * fails while the rest still reach the backend. The last tests start a game of their own for each
 * edition, to check how area numbers and addresses are mapped.
 */
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/backend_request.h"
#include "game/world/broadcast.h"
#include "game/world/world_test.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// A document of the test's own, in the accounts that no feature uses yet.
struct Tally {
  RECORD(Tally);
  FIELD(float, hp, 1);
  // A list, so that an appended name shows whether a change was lost, made twice or made on an old
  // copy.
  FIELD(std::vector<std::string>, hits);
};

// A change that writes `copy` whatever the server holds: what a gate or a failure does not depend on the change.
template <class Document>
DocumentChange<Document> Replace(Document copy) {
  // The closure owns the copy and assigns it without moving out of it, because a write that is
  // overtaken runs apply again and needs the same content the second time.
  return {.apply = [copy = std::move(copy)](Document& document) { document = copy; }};
}

constexpr char kSeed[] = R"({"hp":100,"hits":[]})";

// Reads the clock of the running game, so the game must be set up before this is called.
std::string Created(TimeSpan ago) { return (LoginRole::instance->nowtime - ago).Format(kMinutePattern); }

// Matches the end of the address, so the base in front of it does not matter.
bool IsDocumentRequest(const HttpRequest& request) {
  return request.url.ends_with("/getRole") || request.url.ends_with("/login") || request.url.ends_with("/update");
}

class SharedDocument : public GameTest {
 protected:
  // The base class goes first, as the backend and the player used below come from it. Broadcast
  // and DeifyRank keep the documents the backend itself starts with; the others get kSeed in the
  // area that DocumentArea gives for area 1. The age of 200 hours lies beyond the longest gate
  // tested here, 168, so a test meets a gate only when it sets a lower age.
  void SetUp() override {
    GameTest::SetUp();
    Operator commands = game.backend().Operate();
    for (const SharedAccount& account : kSharedAccounts) {
      if (account.type == AccountType::Broadcast || account.type == AccountType::DeifyRank) continue;
      commands.ReplaceDocument(std::string(account.key), DocumentArea(account, 1), kSeed);
    }
    SetAge(TimeSpan::Hours(200));
  }

  // The gates work out the age from the first entry of signlist, so that entry is overwritten. The
  // list must already have one, as at(0) throws on an empty list.
  static void SetAge(TimeSpan age) { player().log.signlist.at(0) = Created(age); }

  // Takes the area as the backend stores it, without passing it through DocumentArea: 7 for
  // Broadcast, 0 for WorldBoss and 1 for CityBoss in the tests below.
  std::string Stored(AccountType type, int area) {
    return game.backend().Operate().ShowDocument(std::string(SharedAccountOf(type).key), area);
  }

  // Answers the requests of the cycle, and counts them.
  void Answer(std::function<std::optional<HttpReply>(const HttpRequest&)> reply) {
    // A reply of nullopt lets the request go on to the backend, so a test can count or disturb
    // requests without answering them. Each call replaces the hook before it but leaves the count
    // as it was. What the reply captures by reference must outlive the requests.
    game.intercept = [this, reply](const HttpRequest& request) -> std::optional<HttpReply> {
      if (!IsDocumentRequest(request)) return std::nullopt;
      ++requests;
      return reply(request);
    };
  }

  int requests = 0;
};

TEST_F(SharedDocument, EachAccountIsReadByItsOwnWayInItsArea) {
  const auto broadcast = Read<SuoNaType>(game, AccountType::Broadcast);
  ASSERT_TRUE(broadcast) << "seeded with the backend";
  EXPECT_EQ(broadcast->suffix, "已上线");

  for (const SharedAccount& account : kSharedAccounts) {
    if (account.type == AccountType::Broadcast || account.type == AccountType::DeifyRank) continue;
    // Each account gets its own type number as hp, so a read that reached the wrong account or
    // area would return another number. The edit changes just the fields it names.
    game.backend().Operate().EditDocument(std::string(account.key), DocumentArea(account, 1),
                                          Cat(R"({"hp":)", static_cast<int>(account.type), "}"));
    std::vector<std::string> paths;
    Answer([&paths](const HttpRequest& request) {
      paths.push_back(request.url.substr(request.url.rfind('/')));
      return std::nullopt;
    });
    const auto tally = Read<Tally>(game, account.type);
    ASSERT_TRUE(tally) << account.key << ": " << game.Tip();
    EXPECT_EQ(tally->hp, static_cast<int>(account.type));
    // ElementsAre also fixes the count: one read makes exactly one document request.
    EXPECT_THAT(paths, testing::ElementsAre(account.readBy == ReadBy::GetRole ? "/getRole" : "/login"));
  }
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(SharedDocument, AYoungCharacterAsksForNothingAndHearsNothing) {
  Answer([](const HttpRequest&) { return std::nullopt; });
  const struct {
    AccountType type;
    int hours;
    bool writerGated;
  } gates[] = {{AccountType::Guild, 168, false},
               {AccountType::WorldBoss, 168, false},
               {AccountType::CityBoss, 120, true},
               {AccountType::TeamBoss, 120, true}};
  // Tries each gate from both sides. With a limit of 168, an age of 167 hours gives no document
  // and 168 does, so the limit itself is already enough.
  for (const auto& gate : gates) {
    requests = 0;
    SetAge(TimeSpan::Hours(gate.hours - 1));
    EXPECT_FALSE(Read<Tally>(game, gate.type));
    // Must come before the write below, since the write to an account whose writer has no gate
    // does send requests.
    EXPECT_EQ(requests, 0) << static_cast<int>(gate.type);
    const auto outcome = Write(game, gate.type, Replace(Tally{}));
    // Guild and WorldBoss gate the reader alone; CityBoss and TeamBoss stop the writer too.
    EXPECT_EQ(outcome.end == WriteEnd::Gated, gate.writerGated);

    SetAge(TimeSpan::Hours(gate.hours));
    EXPECT_TRUE(Read<Tally>(game, gate.type));
  }
  SetAge(TimeSpan::Hours(0));
  EXPECT_TRUE(Read<SuoNaType>(game, AccountType::Broadcast)) << "no gate";
  // An entry that cannot be read as a date keeps the gate shut, and does so without a tip.
  player().log.signlist.at(0) = "not a date";
  EXPECT_FALSE(Read<Tally>(game, AccountType::WorldBoss));
  EXPECT_EQ(game.Tip(), "");
}

TEST(SharedPasswords, AGameWithoutThemTriesNoLoginAndShowsNothing) {
  HeadlessGame game({.settings = {{"password.SuoNa", ""}}});
  game.NewGame();
  int logins = 0;
  game.intercept = [&logins](const HttpRequest& request) -> std::optional<HttpReply> {
    if (request.url.ends_with("/login")) ++logins;
    return std::nullopt;
  };
  // The read and the write both give up before a login is sent. DeifyRank still answers below, so
  // the loss stays with the one account.
  EXPECT_FALSE(Read<SuoNaType>(game, AccountType::Broadcast));
  EXPECT_EQ(Write(game, AccountType::Broadcast, Replace(SuoNaType{})).end, WriteEnd::Failed);
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(game.Tip(), "");
  EXPECT_TRUE(Read<SuoNaType>(game, AccountType::DeifyRank)) << "the others are there";
  game.Stop();
}

TEST_F(SharedDocument, AFailedReadSaysWhereItFailedAndGivesNothing) {
  const std::string missing = ToJson(PlayerData{.message = "无此角色"});
  // The tip depends on the account and on how far the reply got. A body of 30 characters counts as
  // an account error, while 31 gives no tip, and Guild stays silent even at 30. A reply without
  // usable data gives its message, a dash and the error text with the account's number, as in
  // "m-账号数据错误7"; with no message the tip starts at the dash. The payload "[1]" unpacks but is no
  // object, and the last one is a byte over kMaxDocumentBytes.
  const struct {
    AccountType type;
    HttpReply reply;
    std::string tip;
  } cases[] = {
      {AccountType::WorldBoss, {.error = kHttpTimedOut}, kHttpTimedOut},
      {AccountType::WorldBoss, {Repeat("x", 30)}, "账号异常7"},
      {AccountType::Guild, {Repeat("x", 30)}, ""},
      {AccountType::TeamDungeon, {Repeat("x", 30)}, "账号异常7112"},
      {AccountType::WorldBoss, {Repeat("x", 31)}, ""},
      {AccountType::WorldBoss, {missing}, "无此角色-账号数据错误7"},
      {AccountType::Guild, {missing}, "无此角色-账号数据错误6"},
      {AccountType::TeamBoss, {missing}, "无此角色-账号数据错误1117"},
      {AccountType::TeamDungeon, {ToJson(PGData{.message = "账号或密码错误"})}, "账号或密码错误-账号数据错误711"},
      {AccountType::WorldBoss,
       {ToJson(PlayerData{.playerData1 = "H4sIAAAA damaged", .message = "m"})},
       "m-账号数据错误7"},
      {AccountType::WorldBoss,
       {ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString("[1]")})},
       "-账号数据错误7"},
      {AccountType::Guild,
       {ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString("[1]")})},
       "帮派数据错误，请重新登陆"},
      {AccountType::WorldBoss,
       {ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString(std::string(kMaxDocumentBytes + 1, ' '))})},
       "-账号数据错误7"},
  };
  for (const auto& failure : cases) {
    Answer([&failure](const HttpRequest&) { return failure.reply; });
    EXPECT_FALSE(Read<Tally>(game, failure.type)) << failure.tip;
    EXPECT_EQ(game.Tip(), failure.tip);
    // Clears the tip, or a case that expects none would still see the one before it.
    game.Dismiss();
  }
}

TEST_F(SharedDocument, AWriteChangesTheFreshServerCopyUnlessItsCheckSaysNo) {
  // The check sees the server's copy before apply runs. With error set it refuses, and the text is
  // expected in both the tip and the battle log.
  const DocumentChange<SuoNaType> announce{.check = [](const SuoNaType& server) -> std::optional<Refusal> {
                                             if (server.error) return Refusal{.text = "维护中", .rolls = true};
                                             return std::nullopt;
                                           },
                                           .apply = [](SuoNaType& document) { document.radioID = "100001"; }};
  game.backend().Operate().EditDocument("SuoNa", 7, R"({"error":true})");
  auto outcome = Write(game, AccountType::Broadcast, announce);
  EXPECT_EQ(outcome.end, WriteEnd::Refused);
  // A refused write still hands back the server copy that the check looked at.
  EXPECT_TRUE(outcome.server && outcome.server->error);
  EXPECT_EQ(game.Tip(), "维护中");
  EXPECT_THAT(game.BattleLog(), HasSubstr("维护中"));
  EXPECT_THAT(Stored(AccountType::Broadcast, 7), HasSubstr(R"("radioID":"")"));

  game.Dismiss();
  game.backend().Operate().EditDocument("SuoNa", 7,
                                        R"({"error":false,"prefix":"operator's","numberlist":["冠名-青鸾-100001"]})");
  outcome = Write(game, AccountType::Broadcast, announce);
  ASSERT_TRUE(outcome);
  // The apply step sets radioID alone, so the operator's prefix can be here only if the change
  // started from the fresh copy.
  EXPECT_EQ(outcome.sent.prefix, "operator's") << "the change is made to what the server holds";
  EXPECT_EQ(Stored(AccountType::Broadcast, 7), ToJson(outcome.sent));
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(SharedDocument, ACopySentWholeReplacesAndEvenATinyDocumentIsSent) {
  const Tally first{.hp = 1, .hits = {"青鸾"}};
  const Tally second{.hp = 2};
  // Proves the packed document really is small, under 100 characters, so the write below would
  // fail if small ones were held back.
  ASSERT_LT(EncryptionCode::CompressString(ToJson(second)).size(), 100u);
  ASSERT_TRUE(Write(game, AccountType::CityBoss, Replace(first)));
  ASSERT_TRUE(Write(game, AccountType::CityBoss, Replace(second)));
  // The second copy has no hits, so equality also shows that nothing of the first was merged in.
  EXPECT_EQ(Stored(AccountType::CityBoss, 1), ToJson(second));
}

TEST_F(SharedDocument, AChangeThatAnotherWriteOvertookIsMadeAgainOnTheNewerCopy) {
  // Two changes at once: both are kept.
  const std::string names[] = {"青鸾", "白泽"};
  std::optional<WriteOutcome<Tally>> results[2];
  // Both writes are started before anything waits, so they overlap. Each result stays empty until
  // its write ends, which is what the wait below looks for.
  for (int writer = 0; writer < 2; ++writer) {
    // The index is captured by value because the loop variable is gone by the time apply runs.
    const DocumentChange<Tally> hit{.apply = [&names, writer](Tally& tally) { tally.hits.push_back(names[writer]); }};
    LoginRole::instance->Start(detail::WriteInto(AccountType::DeifyRank, hit, &results[writer]));
  }
  ASSERT_TRUE(game.WaitUntil([&results] { return results[0] && results[1]; }));
  EXPECT_TRUE(*results[0] && *results[1]);
  auto after = Read<Tally>(game, AccountType::DeifyRank);
  ASSERT_TRUE(after);
  // Either write may land first, so the order is left open.
  EXPECT_THAT(after->hits, testing::UnorderedElementsAre("青鸾", "白泽"));

  // Another write lands between this game's login and its update: the check runs again on the newer copy.
  int updates = 0, checks = 0;
  Answer([&](const HttpRequest& request) -> std::optional<HttpReply> {
    // Counts updates alone. Just before the first one is passed on, the stored document gets hp 7,
    // so the copy being sent is out of date and the backend turns it down. The second try logs in
    // again, checks the newer copy and goes through, which makes two updates and two checks.
    if (request.url.ends_with("/update") && ++updates == 1) {
      game.backend().Operate().EditDocument("DeifyRank", 7, R"({"hp":7})");
    }
    return std::nullopt;
  });
  const DocumentChange<Tally> hit{.check = [&checks](const Tally&) -> std::optional<Refusal> {
                                    ++checks;
                                    return std::nullopt;
                                  },
                                  .apply = [](Tally& tally) { tally.hits.push_back("麒麟"); }};
  ASSERT_TRUE(Write(game, AccountType::DeifyRank, hit));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(checks, 2);
  after = Read<Tally>(game, AccountType::DeifyRank);
  EXPECT_EQ(after->hp, 7) << "the other write stays";
  // One 麒麟, not two: the append made on the rejected copy was dropped with it.
  EXPECT_THAT(after->hits, testing::ElementsAre("青鸾", "白泽", "麒麟")) << game.Tip();
  EXPECT_EQ(game.Tip(), "");

  // Overtaken every time: the player hears of it once, after the last try.
  updates = 0;
  Answer([&](const HttpRequest& request) -> std::optional<HttpReply> {
    if (!request.url.ends_with("/update")) return std::nullopt;
    ++updates;
    // Answered here, so no update reaches the backend and each try meets the same stale code until
    // kMostWriteTries is used up.
    return HttpReply{ToJson(PCode{.code = kStaleCopyText, .message = "数据已被他人更新，请重试"})};
  });
  EXPECT_EQ(Write(game, AccountType::DeifyRank, hit).end, WriteEnd::Failed);
  EXPECT_EQ(updates, kMostWriteTries);
  EXPECT_THAT(game.BattleLog(), HasSubstr("CCC\n数据已被他人更新，请重试"));
}

TEST_F(SharedDocument, AFailedWriteSaysWhereItFailedAndLeavesTheDocument) {
  const std::string before = Stored(AccountType::WorldBoss, 0);
  // Lets the login through and refuses the update alone, so the failure falls in the second step
  // of the write.
  const auto refuseUpdate = [](const HttpRequest& request) -> std::optional<HttpReply> {
    if (!request.url.ends_with("/update")) return std::nullopt;
    return HttpReply{ToJson(PCode{.code = "401", .message = "token已失效"})};
  };
  const struct {
    AccountType type;
    std::function<std::optional<HttpReply>(const HttpRequest&)> reply;
    std::string tip;
  } cases[] = {
      {AccountType::WorldBoss, [](const HttpRequest&) { return HttpReply{Repeat("x", 30)}; }, "账号异常9"},
      {AccountType::Guild, [](const HttpRequest&) { return HttpReply{Repeat("x", 30)}; }, "账号异常8"},
      {AccountType::Guild, [](const HttpRequest&) { return HttpReply{ToJson(PGData{.message = "m"})}; },
       "m-账号数据错误8"},
      {AccountType::WorldBoss,
       [](const HttpRequest& request) -> std::optional<HttpReply> {
         if (!request.url.ends_with("/update")) return std::nullopt;
         return HttpReply{.error = kHttpTimedOut};
       },
       kHttpTimedOut},
      {AccountType::WorldBoss, refuseUpdate, ""},
  };
  // The numbers differ from those of a failed read: WorldBoss gives 9 here and 7 there, Guild 8
  // and 6. A refused update shows no tip and is found in the battle log instead.
  for (const auto& failure : cases) {
    Answer(failure.reply);
    EXPECT_EQ(Write(game, failure.type, Replace(Tally{.hp = 5})).end, WriteEnd::Failed) << failure.tip;
    EXPECT_EQ(game.Tip(), failure.tip);
    game.Dismiss();
  }
  EXPECT_THAT(game.BattleLog(), HasSubstr(Cat(LoginRole::instance->nowtime.ToString(), "BBB\ntoken已失效")));
  EXPECT_EQ(Stored(AccountType::WorldBoss, 0), before);
}

TEST(SharedAreas, MergeAndGroupAsEachEditionDoes) {
  // The same area can fall differently by edition: area 4 belongs to group 1 on both android and
  // ios, but its rank areas are "3,4" on android and "4" on ios. Group and rank areas are separate
  // too, as android's area 22 is in group 1 yet ranks alone.
  const struct {
    const char* edition;
    int area;
    int group;
    const char* rankAreas;
  } cases[] = {
      {"android", 4, 1, "3,4"}, {"ios", 4, 1, "4"},       {"android", 25, 23, "25"}, {"desktop", 28, 27, "28"},
      {"android", 2, 1, "1,2"}, {"ios", 7, 7, "7"},       {"android", 29, 29, "29"}, {"ios", 29, 29, "29"},
      {"desktop", 0, 0, "0"},   {"android", 22, 1, "22"},
  };
  for (const auto& area : cases) {
    HeadlessGame game({.settings = {{"edition", area.edition}}});
    game.Launch();
    EXPECT_EQ(DocumentArea(SharedAccountOf(AccountType::Guild), area.area), area.group) << area.edition << area.area;
    // TeamDungeon keeps one document for all the areas tried here, in area 3.
    EXPECT_EQ(DocumentArea(SharedAccountOf(AccountType::TeamDungeon), area.area), 3);
    std::string text = Cat(area.area);
    MergeArea(text, true);
    EXPECT_EQ(text, area.rankAreas);
    // MergeArea rewrites the text in place, so the plain number is put back before the second
    // call.
    text = Cat(area.area);
    MergeArea(text, false);
    EXPECT_EQ(text, Cat(MergeArea(area.area)));
    game.Stop();
  }
}

TEST(SharedAreas, OnIosOnlyTheCrossPlatformAccountsAreReachedAtTheOtherBase) {
  // Two packed bases joined by "^": the first serves the cross-platform accounts, the second is
  // the ios one.
  const std::string bases = EncryptionCode::CompressString("http://all.example/") + "^" +
                            EncryptionCode::CompressString("http://ios.example/");
  for (const char* edition : {"ios", "android"}) {
    HeadlessGame game({.settings = {{"edition", edition}}, .texts = {{"T12", bases}}});
    game.Launch();
    // Compared as a std::string, since two char pointers would compare by address.
    const bool ios = edition == std::string("ios");
    for (const SharedAccount& account : kSharedAccounts) {
      // Only the base is swapped; the "/login" after it is kept.
      EXPECT_EQ(SharedAddress(account, "http://ios.example/login"),
                ios && account.crossPlatform ? "http://all.example/login" : "http://ios.example/login")
          << account.key;
    }
    // An address that does not start with the ios base comes back unchanged in both editions.
    EXPECT_EQ(SharedAddress(SharedAccountOf(AccountType::Broadcast), "http://127.0.0.1:8470/update"),
              "http://127.0.0.1:8470/update");
    game.Stop();
  }
}

}  // namespace
}  // namespace biluo

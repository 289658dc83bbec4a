#include "backend/backend_fixture.h"

#include <array>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "backend/database.h"
#include "backend/notice_draft.h"
#include "backend/seeds.h"
#include "protocol/notice_text.h"
#include "protocol/version.h"

namespace biluo {
namespace {

using testing::HasSubstr;
using Field = NoticeText::Field;
using Piece = NoticeText::Piece;
using Section = NoticeText::Section;

class Notices : public BackendTest {
 protected:
  // As a game that has not logged in reads it.
  PGSave Document(int area) {
    const auto role = Call<PlayerData>("getRole", PGRole{.account = kNoticeAccount, .areaId = Cat(area), .token = ""});
    return FromJson<PGSave>(EncryptionCode::DecompressString(role.playerData1));
  }
  NoticeText Text(int area) { return NoticeText(EncryptionCode::DecompressString(Document(area).playerData1)); }
};

TEST_P(Notices, TheSeededOnesAreComplete) {
  for (const int area : {kTestArea, kFirstArea}) {
    EXPECT_EQ(Document(area).playerData2, kAppVersion);
    const NoticeText text = Text(area);
    EXPECT_EQ(text.HighestArea(), 1);
    EXPECT_TRUE(DateTime::Parse(text.Get(Field::GuildFightTime).value()));
    EXPECT_TRUE(text.Get(Field::FourthBlock) && text.Get(Piece::AreaNotes));
    EXPECT_EQ(text.Get(Section::ActivitySwitch), "");
    for (const int reader : {1, 23, 28}) EXPECT_EQ(Split(text.HallOfFame(reader).value(), "+").size(), 20u);
  }
}

TEST_P(Notices, PublishingChangesWhatIsGivenAndSurvivesARestart) {
  EXPECT_EQ(backend->Operate().OpenArea(), 2);
  backend->Operate().PublishNotice(1, R"({"blocks":["新"],"updateLink":"https://a.example/","areaNotes":["一","二"]})");
  backend->Operate().PublishNotice(1, R"({"groupLink":"https://b.example/"})");
  Reopen();

  const NoticeText text = Text(1);
  EXPECT_EQ(text.Get(Field::FirstBlock), "新");
  EXPECT_EQ(text.Get(Field::SecondBlock), "");
  EXPECT_EQ(text.HighestArea(), 2);
  EXPECT_EQ(text.Get(Piece::UpdateLink), "https://a.example/");
  EXPECT_EQ(text.Get(Section::GroupLink), "https://b.example/");
  EXPECT_EQ(text.Get(Piece::AreaNotes), "+一+二");
  EXPECT_NE(Text(2).Get(Field::FirstBlock), "新");
}

// Festival mode comes last, so that games which know only the earlier sections still find them where they were.
TEST_P(Notices, FestivalModeIsOffUntilPublishedAndMovesNothingThatOlderGamesRead) {
  EXPECT_FALSE(Text(1).Festival());
  backend->Operate().PublishNotice(1, R"({"newYear":true,"guildMasters":"100001","activitySwitch":"7"})");
  const NoticeText text = Text(1);
  EXPECT_TRUE(text.Festival());
  EXPECT_EQ(text.Get(Section::GuildMasters), "100001");
  EXPECT_EQ(text.Get(Section::ActivitySwitch), "7");
  EXPECT_EQ(Split(text.HallOfFame(1).value(), "+").size(), 20u);
  EXPECT_EQ(text.HighestArea(), 1);
  // As a server that knew no festival wrote it: the halls follow the switches at once.
  EXPECT_FALSE(
      NoticeText("正文^1^2020-1-1-0-0-0^^^￥￥￥100001￥7￥(名人堂(https://a.example/((名人堂(名人堂(+一").Festival());
}

// A server changes the notice while the operator publishes another member of it, on one PostgreSQL database (SQLite's
// writers take turns): both changes stay.
TEST_P(Notices, AChangeThatAServerMakesMeanwhileIsKeptByAPublishing) {
  if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "one writer at a time";
  const std::unique_ptr<Store> server = OpenStore();
  std::thread publishing;
  std::latch read(1);
  server->InTransaction([&] {
    auto notice = ReadNoticeToChange(*server, 1);
    publishing = std::thread([&] {
      read.wait();
      backend->Operate().PublishNotice(1, R"({"groupNumber":"42"})");
    });
    read.count_down();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time to publish, were it not held
    notice->guildMasters = "100001";
    WriteNotice(*server, 1, *notice);
  });
  publishing.join();
  const auto notice = ReadNotice(*server, 1);
  EXPECT_EQ(notice->guildMasters, "100001");
  EXPECT_EQ(notice->groupNumber, "42");
}

TEST_P(Notices, OneThatTheGameWouldMisreadIsRefused) {
  const std::string before = backend->Operate().ShowNotice(1);
  for (const char* json : {R"x({"blocks":["a(b)"]})x", R"({"groupNumber":"^"})", R"({"blocks":["￥5"]})", "[", "[1]",
                           R"({"latestVersion":"new"})", R"({"hallOfFame":["a-b-c"]})", R"({"block":["typo"]})"}) {
    EXPECT_ANY_THROW(backend->Operate().PublishNotice(1, json)) << json;
  }
  EXPECT_ANY_THROW(backend->Operate().PublishNotice(2, "{}"));
  EXPECT_EQ(backend->Operate().ShowNotice(1), before);
}

TEST_P(Notices, TheSeededVersionFollowsTheAppButAnOperatorsStays) {
  backend->Operate().PublishNotice(0, R"({"latestVersion":"3.9.9.9"})");
  backend->Operate().PublishNotice(1, R"({"latestVersion":"3.7.0.0"})");
  OpenStore()->SetSeededVersion("3.7.0.0");
  Reopen();
  EXPECT_EQ(Document(0).playerData2, "3.9.9.9");
  EXPECT_EQ(Document(1).playerData2, kAppVersion);
}

using OperatorOnSharedDocuments = BackendTest;

TEST_P(OperatorOnSharedDocuments, ASwitchIsSetWithoutTouchingTheRestAndOnlyOnASharedAccount) {
  Operator commands = backend->Operate();
  EXPECT_THAT(commands.ShowDocument("SuoNa", 7), HasSubstr(R"("error":false)")) << "seeded";
  const std::string edited = commands.EditDocument("SuoNa", 7, R"({"error":true,"Eexit":true})");
  EXPECT_EQ(edited, commands.ShowDocument("SuoNa", 7));
  EXPECT_THAT(edited, HasSubstr(R"("suffix":"已上线","error":true,)"));
  EXPECT_THAT(edited, testing::EndsWith(R"("radioID":"","Eexit":true})"));
  EXPECT_THROW(commands.EditDocument("SuoNa", 7, "[true]"), std::invalid_argument);
  EXPECT_THROW(commands.EditDocument("NoticeAccount", 1, R"({"a":1})"), std::invalid_argument);
  EXPECT_THROW(commands.EditDocument("TEAMCOPY", 99, R"({"a":1})"), std::invalid_argument);
}

TEST_P(OperatorOnSharedDocuments, EveryAreaGroupOfEitherEditionHasAGuildOfItsOwnFromTheStart) {
  Operator commands = backend->Operate();
  EXPECT_THAT(commands.ShowDocument("GangAccount2", 1),
              HasSubstr(R"("gangNickname":"青云帮","gangIcon":"1","gangId":"GANG000001")"));
  EXPECT_THAT(commands.ShowDocument("GangAccount2", 0), HasSubstr(R"("gangId":"GANG000000")"));
  EXPECT_EQ(commands.OpenArea(), 2);
  EXPECT_THROW(commands.ShowDocument("GangAccount2", 2), std::invalid_argument) << "area 2 is of group 1";
}

TEST_P(OperatorOnSharedDocuments, EverySharedAccountHasItsDocumentOnANewWorld) {
  Operator commands = backend->Operate();
  const std::pair<const char*, int> documents[] = {{"GangAccount2", 1},    {"OVERLOAD2", 0}, {"84062731X1City2", 1},
                                                   {"47203958X260813", 1}, {"DeifyRank", 7}, {"SuoNa", 7},
                                                   {"TEAMCOPY", 3},        {"SanGUO", 7}};
  for (const auto& [account, area] : documents) {
    EXPECT_NO_THROW(EXPECT_THAT(commands.ShowDocument(account, area), testing::StartsWith("{"))) << account;
  }
}

TEST_P(OperatorOnSharedDocuments, InAGameOfItsOwnTheFirstRoleOfAnAreaHeadsItsGuild) {
  const auto masters = [this] { return FromJson<NoticeDraft>(backend->Operate().ShowNotice(1)).guildMasters; };
  Register("ann");
  EXPECT_EQ(masters(), "") << "a shared server leaves it to its operator";
  Reopen({.throwaway = true, .firstRoleLeads = true});
  Register("bob");
  EXPECT_EQ(masters(), "100002");
  Register("cid");
  EXPECT_EQ(masters(), "100002");
}

TEST(SharedPasswords, AnOperatorsChoiceIsKeptAndTheOthersAreDrawn) {
  const TemporaryFolder folder;
  WriteFile(folder.path() / kOperatorSettingsFile, R"({"password.SuoNa":"chosen"})");
  Backend backend(folder.path(), {.throwaway = true});
  const auto clients = backend.ClientSettings();
  EXPECT_EQ(clients.at("password.SuoNa"), "chosen");
  EXPECT_EQ(clients.at("password.TEAMCOPY").size(), 32u);
  const PlayerData identity{.account = "SuoNa", .password = "chosen", .areaId = 7};
  const auto login = FromJson<PGData>(backend.Handle("login", ToJson(identity)));
  EXPECT_EQ(login.code, 200);
  EXPECT_THAT(EncryptionCode::DecompressString(login.roleInfo.playerData1), HasSubstr(R"("error":false)"));
}

TEST_P(OperatorOnSharedDocuments, ChangedPasswordsShutTheOldOnesOutAndReachThePlayersFile) {
  const std::string before = backend->ClientSettings().at("password.SuoNa");
  backend->Operate().ChangeSharedPasswords(folder.path());
  const std::string after = backend->ClientSettings().at("password.SuoNa");
  EXPECT_NE(after, before);
  EXPECT_NE(Login("SuoNa", before, 7).code, 200);
  EXPECT_EQ(Login("SuoNa", after, 7).code, 200);
  Reopen();
  EXPECT_EQ(Login("SuoNa", after, 7).code, 200) << "a restart keeps them";
}

// Saves keep coming while the copy is made; the copy holds every save that was acknowledged before it began, and is
// one moment of the database, which a restore puts back whole.
using Backups = BackendTest;

TEST_P(Backups, ACopyMadeWhileSavesComeHoldsEveryAcknowledgedOneAndRestoresWhole) {
  if (GetParam() == Engine::Postgres) {
    // Which PostgreSQL's own tools do, while it serves.
    EXPECT_THAT([&] { backend->Operate().BackUp(folder.path() / "copy.db"); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr("pg_dump")));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "copy.db"));
    return;
  }
  constexpr int kWriters = 4;
  std::vector<std::string> tokens;
  for (int writer = 0; writer < kWriters; ++writer) tokens.push_back(Join(Cat("w", writer)).token);
  std::array<std::atomic<int>, kWriters> acknowledged{};
  // Each is stopped and joined as the list is cleared, also when the test ends early.
  std::vector<std::jthread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer](const std::stop_token& stop) {
      for (int count = 1; !stop.stop_requested(); ++count) {
        const PGSave save{.playerData1 = EncryptionCode::CompressString(Cat(count))};
        if (Update(Cat("w", writer), tokens[writer], save).code == kSuccessText) acknowledged[writer] = count;
      }
    });
  }
  const auto savedCount = [this](Backend& from, int writer) {
    const PGRole own{
        .account = Cat("w", writer),
        .areaId = "1",
        .token = FromJson<PGData>(from.Handle("login", ToJson(PlayerData{.account = Cat("w", writer),
                                                                         .password = Cat("secret-w", writer),
                                                                         .areaId = 1})))
                     .token};
    // A writer with no save acknowledged before the copy, as on a busy machine, may have none in it.
    const std::string saved = FromJson<PlayerData>(from.Handle("getRole", ToJson(own))).playerData1;
    return saved.empty() ? 0 : ParseInt(EncryptionCode::DecompressString(saved)).value_or(0);
  };
  // Saves that stop being acknowledged fail the test rather than hold it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto wait = [&](int writer, int count) {
    while (acknowledged[writer] < count) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "writer " << writer << " short of " << count;
      std::this_thread::yield();
    }
  };
  wait(0, 20);
  if (HasFatalFailure()) return;
  std::array<int, kWriters> before{};
  for (int writer = 0; writer < kWriters; ++writer) before[writer] = acknowledged[writer];
  const std::filesystem::path copy = folder.path() / "copy.db";
  backend->Operate().BackUp(copy);
  // The copy may hold the save that each writer had on its way as it ended; two more acknowledged, the second was sent
  // after it. Every writer waits for them, however its thread was held up.
  for (int writer = 0; writer < kWriters; ++writer) {
    wait(writer, acknowledged[writer] + 2);
    if (HasFatalFailure()) return;
  }
  writers.clear();
  EXPECT_THROW(backend->Operate().BackUp(copy), std::invalid_argument) << "a copy is never overwritten";

  const TemporaryFolder elsewhere;
  Backend restored(elsewhere.path(), Options());
  restored.Operate().Restore(copy);
  for (int writer = 0; writer < kWriters; ++writer) {
    EXPECT_GE(savedCount(restored, writer), before[writer]) << writer;
    EXPECT_LT(savedCount(restored, writer), acknowledged[writer]) << writer;
  }
  const int inTheCopy = savedCount(restored, 0);
  backend->Operate().Restore(copy);
  EXPECT_EQ(savedCount(*backend, 0), inTheCopy) << "put back in the running world";
  WriteFile(elsewhere.path() / "junk.db", "not a database");
  EXPECT_ANY_THROW(backend->Operate().Restore(elsewhere.path() / "junk.db"));
  EXPECT_EQ(savedCount(*backend, 0), inTheCopy);
}

// An operator's copy reads one moment and writes nothing in the database, so a server whose commits hold it for
// writing, as a busy one's nearly always do, does not keep the copy from being made.
TEST_P(Backups, ACopyIsMadeWhileAWriteHoldsTheDatabase) {
  if (GetParam() == Engine::Postgres) return;  // copied by PostgreSQL's own tools, as above
  Database writer(Backend::DatabaseFile(folder.path()), Durability::Process);
  const auto began = std::chrono::steady_clock::now();
  writer.InTransaction([&] {
    writer.Run("DELETE FROM roles WHERE id < 0");
    backend->Operate().BackUp(folder.path() / "copy.db");
  });
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "copy.db"));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1)) << "it waited for the write";
}

TEST(HallOfFame, ComesFromThePieceOfTheArea) {
  const NoticeText text("main(early(link((middle(late");
  for (const auto& [area, hall] :
       {std::pair{0, "late"}, {1, "early"}, {22, "early"}, {23, "middle"}, {27, "middle"}, {28, "late"}}) {
    EXPECT_EQ(text.HallOfFame(area), hall) << area;
  }
}

ON_EVERY_ENGINE(Notices);
ON_EVERY_ENGINE(OperatorOnSharedDocuments);
ON_EVERY_ENGINE(Backups);

}  // namespace
}  // namespace biluo

// A member who holds the shared passwords attacks his guild, real games give to it after him, and the operator's
// command of the real server takes back his writes alone, on either engine.
#include <httplib.h>

#include "backend/backend_fixture.h"
#include "backend/seeds.h"
#include "protocol/documents.h"
#include "support/drive_crowd.h"
#include "support/guild_scripts.h"
#include "support/server_command.h"
#include "support/server_process.h"

namespace biluo {
namespace {

using testing::HasSubstr;

constexpr char kGuild[] = "GangAccount2";
constexpr char kForm[] = "application/x-www-form-urlencoded";
constexpr int kGiftPoints = 300000;  // of the smallest gift
// The server's clock starts here and the test moves it by hand, so each group of writes has a
// known time.
const DateTime kArrival{2026, 3, 3, 0};
const DateTime kActing{2026, 3, 4, 10};

class UndoWriter : public testing::TestWithParam<Engine> {
 protected:
  // The order matters: the server needs the database's url, and the crowd needs the client
  // settings that are read from the server's folder.
  UndoWriter() {
    if (GetParam() == Engine::Postgres) database_.emplace();
    server_.emplace(serverFolder(), kArrival, database_ ? database_->url() : "");
    Run({"replace-document", kGuild, "1", "-"},
        R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":1e16,"gangBuild":{"Level":200,"Gold":20}})");
    crowd_.emplace(world_.path() / "games", *server_,
                   ParseKeyValues(ReadFile(serverFolder() / kClientSettingsFile).value()));
    // The url ends in a slash and the paths posted here begin with one, so its last character is
    // dropped.
    http_.emplace(server_->url().substr(0, server_->url().size() - 1));
  }

  std::filesystem::path serverFolder() const { return world_.path() / "server"; }

  // A failed command marks the test as failed but does not stop it; the caller still gets what was
  // printed.
  std::string Run(const std::vector<std::string>& words, const std::string& input = "") {
    const CommandRun done = RunServerCommand(serverFolder(), database_ ? database_->url() : "", words, input);
    EXPECT_EQ(done.status, 0) << Join(words, " ") << ": " << done.printed;
    return done.printed;
  }
  Gang Stored() { return FromJson<Gang>(Run({"show-document", kGuild, "1"})); }

  // A request without an answer, or with one that does not parse, yields a default Reply instead
  // of an exception, so callers have to look at its code.
  template <class Reply>
  Reply Post(const char* path, const auto& request) {
    const auto result = http_->Post(path, {{"X-Real-IP", "198.51.100.66"}}, ToJson(request), kForm);
    return result ? TryFromJson<Reply>(result->body).value_or(Reply{}) : Reply{};
  }
  // A write of the guild as the attacker's change leaves it, with his own token, over the version that he read.
  PCode Attack(const std::function<void(Gang&)>& change) {
    const std::string password =
        ParseKeyValues(ReadFile(serverFolder() / kClientSettingsFile).value()).at(Cat("password.", kGuild));
    const auto login = Post<PGData>("/login", PlayerData{.account = kGuild, .password = password, .areaId = 1});
    // The login's playerData1 holds the guild as compressed JSON. It is unpacked for the change
    // and packed the same way for the update.
    auto guild = FromJson<Gang>(EncryptionCode::DecompressString(login.roleInfo.playerData1));
    change(guild);
    const PGSave save{.playerData1 = EncryptionCode::CompressString(ToJson(guild))};
    // Token and version come from the guild's login, but writer is the attacker's own token, which
    // ties the write to his role. That is what lets undo-writer pick his writes out by role id.
    return Post<PCode>("/update", UpRole{.update = ToJson(save),
                                         .account = kGuild,
                                         .token = login.token,
                                         .version = login.version,
                                         .writer = attacker_.token});
  }

  // Members are destroyed in reverse order, so the client, the crowd and the server are gone
  // before the database and this folder.
  const TemporaryFolder world_;
  std::optional<TestDatabase> database_;
  std::optional<ServerProcess> server_;
  std::optional<DriveCrowd> crowd_;
  std::optional<httplib::Client> http_;
  // Empty until the test logs him in; Attack needs the token from that login.
  PGData attacker_;
};

TEST_P(UndoWriter, TheAttackersWritesAreTakenBackAndTheGiftsAfterThemKept) {
  std::vector<std::string> ids;
  for (const DriveRun& run : crowd_->Arrive(2, kJoinScript, kArrival)) {
    ASSERT_EQ(run.status, 0) << run.logged;
    // The last printed line is the role's id as a JSON string, so the quotes are removed: "17"
    // becomes 17.
    ids.push_back(Replace(Split(Trim(run.printed), "\n").back(), "\"", ""));
  }
  const PlayerData eve{.account = "eve", .password = "eve-password", .areaId = 1};
  ASSERT_EQ(Post<PCode>("/role", eve).code, kSuccessText);
  attacker_ = Post<PGData>("/login", eve);
  const std::string eveId = Cat(attacker_.roleInfo.roleId);
  server_->SetClock(kActing);
  // Two members joined before him, so he becomes the third, at index 2. This write is stamped a
  // minute before the moment from which the undo counts.
  ASSERT_EQ(Attack([&](Gang& guild) { guild.gangNumberList.push_back({.nickname = "夜", .id = eveId}); }).code,
            kSuccessText);

  // From here on: twice he renames himself to the longest name, and books a boss round at the most it brings.
  const DateTime since = kActing + TimeSpan::Minutes(1);
  server_->SetClock(since);
  // Each pass is one write that adds 100, so his contribution goes from 0 to 200, and the two
  // letters make the names differ.
  for (const char letter : {'x', 'y'}) {
    ASSERT_EQ(Attack([&](Gang& guild) {
                GangGroup& own = guild.gangNumberList.back();
                own.nickname = std::string(256, letter);
                ++own.allCount, ++own.cycleCount, ++own.dayCount;
                own.contribution += 100;
                own.allCon += 100;
              }).code,
              kSuccessText);
  }
  // The gifts come a minute after his writes and so lie on top of them: taking his back means
  // applying these again.
  server_->SetClock(since + TimeSpan::Minutes(1));
  for (const DriveRun& run : crowd_->PlayAll(2, GiftScript(), 0)) {
    ASSERT_EQ(run.status, 0) << run.logged;
    EXPECT_TRUE(run.Says(kCrowdGiven)) << run.printed;
  }
  const Gang attacked = Stored();
  ASSERT_EQ(attacked.gangNumberList.size(), 3u);
  ASSERT_EQ(attacked.gangNumberList[2].contribution, 200);

  // As document-history lists times, in UTC; the test clock is China's.
  const std::string sinceUtc = (since - TimeSpan::Hours(8)).Format("yyyy-MM-dd HH:mm:ss");
  const std::string said = Run({"undo-writer", kGuild, "1", eveId, sinceUtc});
  // Both writes were made with the clock set to exactly this moment, so the count of 2 shows that
  // the bound includes it.
  EXPECT_THAT(said, HasSubstr(Cat("took back 2 of role ", eveId)));
  EXPECT_THAT(said, HasSubstr("applied 2 of the others' again"));
  EXPECT_THAT(said, Not(HasSubstr("left out")));

  const Gang undone = Stored();
  // His two writes left the gold alone, so the treasury must come out as it was before the undo.
  EXPECT_DOUBLE_EQ(undone.gangGoldCurrent, attacked.gangGoldCurrent) << "both gifts are in the treasury";
  ASSERT_EQ(undone.gangNumberList.size(), 3u);
  for (const std::string& id : ids) {
    const auto member = std::ranges::find(undone.gangNumberList, id, &GangGroup::id);
    ASSERT_NE(member, undone.gangNumberList.end()) << id;
    // Each gave one gift, so exactly 300000 is expected: a lost gift would leave 0, and one
    // applied twice 600000.
    EXPECT_EQ(member->contribution, kGiftPoints) << "the gift of " << id;
  }
  EXPECT_EQ(undone.gangNumberList[2].id, eveId);
  EXPECT_EQ(undone.gangNumberList[2].nickname, "夜") << "his join came before the moment, and stays";
  EXPECT_EQ(undone.gangNumberList[2].contribution, 0);

  Run({"undo-writer", kGuild, "1", eveId, sinceUtc});
  // Comparing the whole document as JSON also catches changes in fields that the checks above do
  // not name.
  EXPECT_EQ(ToJson(Stored()), ToJson(undone)) << "taking them back again changes nothing";
}

ON_EVERY_ENGINE(UndoWriter);

}  // namespace
}  // namespace biluo

// A member who holds the shared passwords and his own token writes his guild's document by hand, as no game would:
// the games of the others go on giving to their guild.
#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/socket_http.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/gang.h"
#include "game/core/records/player.h"
#include "game/guild/guild_document.h"
#include "protocol/accounts.h"
#include "protocol/document_allowances.h"
#include "protocol/encryption_code.h"
#include "shared_features.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

constexpr char kGuildAccount[] = "GangAccount2";
constexpr int kGuildArea = 1;
const DateTime kMonday(2026, 3, 2, 10);
constexpr char kGiven[] = "捐献成功，失去金币 30.0兆";
constexpr double kGift = 3e13f;  // the gold of that gift, as the game counts it

class HostileMember : public testing::Test {
 protected:
  HostileMember() {
    // A treasury large enough for every gift.
    files.Operate().EditDocument(kGuildAccount, kGuildArea, R"({"gangBuild":{"Gold":12}})");
  }

  // A game of a character strong enough to give, which joins the guild and gives the day's gift: its tip.
  std::string JoinAndGive(const TemporaryFolder& folder, const std::string& name) {
    HeadlessGame game({.dataFolder = folder.path(), .server = server.url(), .settings = settings});
    game.NewGame(name);
    Player& player = CurrentPlayer();
    player.level = 420;
    player.gold = 1e15f;
    player.log.signCount = 30;
    player.log.signlist = {"2026-02-01 08:00", "2026-02-02", kMonday.Format(kDayPattern)};
    player.log.donate = false;
    EnterAndJoin(game);
    Donate(game);
    const std::string tip = game.Tip();
    SaveGame();
    game.Stop();
    return tip;
  }

  // The member's own login, by hand.
  PGData Own(const std::string& account) {
    const PlayerData identity{.account = account, .password = "secret", .areaId = kGuildArea};
    SendOverSocket({"POST", server.url() + "role", ToJson(identity)});
    return FromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
  }

  // The guild's text as its account's login brings it, changed, and written by the holder of `own`.
  PCode WriteText(const PGData& own, const std::function<void(std::string&)>& change) {
    const PlayerData identity{
        .account = kGuildAccount,
        .password = settings.at(FixedAccount{AccountType::Guild, kGuildAccount}.PasswordSetting()),
        .areaId = kGuildArea};
    const auto login = FromJson<PGData>(SendOverSocket({"POST", server.url() + "login", ToJson(identity)}).text);
    std::string text = EncryptionCode::DecompressString(login.roleInfo.playerData1);
    change(text);
    const UpRole update{.update = ToJson(PGSave{.playerData1 = EncryptionCode::CompressString(text)}),
                        .account = kGuildAccount,
                        .token = login.token,
                        .version = login.version,
                        .writer = own.token};
    return FromJson<PCode>(SendOverSocket({"POST", server.url() + "update", ToJson(update)}).text);
  }
  PCode Write(const PGData& own, const std::function<void(Gang&)>& change) {
    return WriteText(own, [&change](std::string& text) {
      Gang gang = FromJson<Gang>(text);
      change(gang);
      text = ToJson(gang);
    });
  }

  Gang Stored() { return Getgangdata(files.Operate().ShowDocument(kGuildAccount, kGuildArea)).value(); }

  TemporaryFolder world, first, second;
  ServerProcess server{world.path(), kMonday};
  const Backend files{world.path()};
  const std::map<std::string, std::string> settings = files.ClientSettings();
};

TEST_F(HostileMember, CopiesOfHisOwnEntryStopNoOtherGamesGift) {
  const PGData eve = Own("eve");
  ASSERT_EQ(Write(eve, [&](Gang& gang) { gang.gangNumberList.push_back({.id = Cat(eve.roleInfo.roleId)}); }).code,
            "200");
  // Sparse copies, under the cap as sent, past it as every game writes them back with all their fields.
  const PCode bloated = WriteText(eve, [&](std::string& text) {
    const std::string copy = Cat(R"({"id":")", eve.roleInfo.roleId, R"(","nickname":")", std::string(800, 'w'), "\"},");
    std::string copies;
    for (int each = 0; each < 4'900; ++each) copies += copy;
    const std::string list = "\"gangNumberList\":[";
    text.insert(text.find(list) + list.size(), copies);
  });
  EXPECT_EQ(bloated.code, "422");
  EXPECT_EQ(bloated.message, kRefusedTooLong);
  EXPECT_EQ(Stored().gangNumberList.size(), 1u);

  EXPECT_EQ(JoinAndGive(first, "青鸾"), kGiven);
  EXPECT_EQ(JoinAndGive(second, "白泽"), kGiven);
  const Gang gang = Stored();
  ASSERT_EQ(gang.gangNumberList.size(), 3u);
  EXPECT_EQ(gang.gangNumberList[1].contribution, 300'000);
  EXPECT_EQ(gang.gangNumberList[2].contribution, 300'000);
  EXPECT_DOUBLE_EQ(gang.gangGoldCurrent, 2 * kGift);
}

// With no member named by the notice, the first member whose lifetime contribution reached a million leads.
TEST_F(HostileMember, TakesNoGuildOverWhereTheNoticeNamesNoMaster) {
  EXPECT_EQ(JoinAndGive(first, "青鸾"), kGiven);
  const PGData eve = Own("eve");
  const std::string eveId = Cat(eve.roleInfo.roleId);
  ASSERT_EQ(Write(eve, [&](Gang& gang) { gang.gangNumberList.push_back({.id = eveId}); }).code, "200");
  const PCode takeover = Write(eve, [&](Gang& gang) {
    gang.gangNumberList.back().allCon = kFallbackMasterContribution;
    std::rotate(gang.gangNumberList.begin(), gang.gangNumberList.end() - 1, gang.gangNumberList.end());
  });
  EXPECT_EQ(takeover.code, "422");
  EXPECT_EQ(Write(eve,
                  [&](Gang& gang) {
                    std::erase_if(gang.gangNumberList, [&](const GangGroup& m) { return m.id != eveId; });
                    gang.gangGoldCurrent = 0;
                  })
                .code,
            "422");
  const Gang gang = Stored();
  ASSERT_EQ(gang.gangNumberList.size(), 2u);
  EXPECT_NE(gang.gangNumberList[0].id, eveId);
  EXPECT_DOUBLE_EQ(gang.gangGoldCurrent, kGift);
  // The next day's gift of the member he tried to push aside goes in.
  server.SetClock(kMonday + TimeSpan::Days(1));
  HeadlessGame game({.dataFolder = first.path(), .server = server.url(), .settings = settings});
  game.Start();
  game.Dismiss();
  CurrentPlayer().log.signlist.push_back((kMonday + TimeSpan::Days(1)).Format(kDayPattern));
  CurrentPlayer().log.donate = false;
  OpenGuild(game);
  Donate(game);
  EXPECT_EQ(game.Tip(), kGiven);
  game.Stop();
  EXPECT_DOUBLE_EQ(Stored().gangGoldCurrent, 2 * kGift);
}

}  // namespace
}  // namespace biluo

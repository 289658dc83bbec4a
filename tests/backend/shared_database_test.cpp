/*
 * Runs two Backend objects over one data folder and checks that what either learns binds the
 * other. A request goes into Handle as JSON with an endpoint and a peer, and the reply is parsed
 * into the type that the caller names. Login tokens, the counts of guesses and registrations, and
 * document versions are the state the two share. The first tests take turns between the servers;
 * the last releases two requests from a latch, so that the database has to settle a race.
 */
#include <gmock/gmock.h>

#include <functional>
#include <latch>
#include <thread>

#include "backend/service.h"
#include "backend_fixture.h"

namespace biluo {
namespace {

using testing::HasSubstr;

// Two servers on one database, as several biluo-server processes behind one address are: whatever one has let in,
// counted or written, the other knows.
class TwoServers : public BackendTest {
 protected:
  // The base class is built first, so the folder is there when the second server opens it.
  TwoServers() { second.emplace(folder.path(), Options()); }

  // Reply cannot be deduced from the arguments, so callers name it, as in On<PCode>(...).
  template <class Reply>
  static Reply On(Backend& server, const char* endpoint, const auto& request, const std::string& peer = "10.0.0.1") {
    return FromJson<Reply>(server.Handle(endpoint, ToJson(request), peer));
  }
  Backend& first() { return *backend; }

  // Destroyed before the base's members, so this server is gone before the folder that it has
  // open.
  std::optional<Backend> second;
};

TEST_P(TwoServers, ATokenOfOneIsTakenByTheOtherUntilALoginOnEitherEndsIt) {
  const PGData onFirst = Join("ann");
  const auto save = [](const std::string& token, const char* text) {
    return UpRole{ToJson(PGSave{.playerData1 = text}), "ann", token};
  };
  // This server did not issue the token, so a 200 means that it knows of a login made on the
  // other.
  EXPECT_EQ(On<PCode>(*second, "update", save(onFirst.token, "from the second")).code, "200");
  const auto onSecond =
      On<PGData>(*second, "login", PlayerData{.account = "ann", .password = "secret-ann", .areaId = 1});
  ASSERT_EQ(onSecond.code, 200);
  EXPECT_EQ(
      On<PlayerData>(first(), "getRole", PGRole{.account = "ann", .areaId = "1", .token = onSecond.token}).playerData1,
      "from the second");
  EXPECT_THAT(On<PCode>(first(), "update", save(onFirst.token, "stale")).message, HasSubstr("token"));
  EXPECT_EQ(On<PCode>(first(), "update", save(onSecond.token, "from the first")).code, "200");

  // A shared account's token is signed, not stored: the other signs with the same key.
  const std::string password = first().ClientSettings().at("password.SuoNa");
  first().Operate().ReplaceDocument("SuoNa", 1, "{}");
  const auto shared = On<PGData>(first(), "login", PlayerData{.account = "SuoNa", .password = password, .areaId = 1});
  const PGSave document{.playerData1 = EncryptionCode::CompressString(R"({"n":1})")};
  // The account's token and version belong to the copy that was read, while writer carries a
  // player's own token, here one that the second server issued.
  EXPECT_EQ(On<PCode>(*second, "update",
                      UpRole{.update = ToJson(document),
                             .account = "SuoNa",
                             .token = shared.token,
                             .version = shared.version,
                             .writer = onSecond.token})
                .code,
            "200");
}

TEST_P(TwoServers, GuessesAndRegistrationsCountedByOneBrakeTheOther) {
  Join("ann");
  const auto login = [](Backend& server, const char* password) {
    return On<PGData>(server, "login", PlayerData{.account = "ann", .password = password, .areaId = 1}, "7.7.7.7").code;
  };
  // Guess 0 goes to the second, guess 1 to the first and so on, so neither server alone sees the
  // full number.
  for (int guess = 0; guess < Throttle::kGuesses; ++guess) {
    EXPECT_EQ(login(guess % 2 ? first() : *second, "guess"), 401) << guess;
  }
  EXPECT_EQ(login(first(), "secret-ann"), 429);
  EXPECT_EQ(login(*second, "secret-ann"), 429);
  // Moving the fixture's clock by one period ends the brake without any real waiting.
  now += Throttle::kPeriodSeconds;
  EXPECT_EQ(login(*second, "secret-ann"), 200);

  const auto registration = [](Backend& server, int index) {
    return On<PCode>(server, "role", PlayerData{.account = Cat("r", index), .password = "p", .areaId = 1}, "8.8.8.8")
        .code;
  };
  for (int index = 0; index < kRegistrationsPerAddress; ++index) {
    EXPECT_EQ(registration(index % 2 ? first() : *second, index), "200") << index;
  }
  // The names r0, r1 and onward are all new, so this refusal comes from the address's count and
  // not from a taken name.
  EXPECT_EQ(registration(first(), kRegistrationsPerAddress), "429");
  EXPECT_EQ(registration(*second, kRegistrationsPerAddress), "429");
}

// The replies of two requests sent at the same moment.
std::vector<std::string> AtOnce(const std::function<std::string()>& one, const std::function<std::string()>& other) {
  std::vector<std::string> replies(2);
  // Counts the helper thread and the caller: neither sends its request until both have arrived.
  std::latch start(2);
  {
    // The jthread joins at the end of the inner block, so both replies are complete before they
    // are returned. Each thread writes its own element, which needs no lock.
    const std::jthread first([&] {
      start.arrive_and_wait();
      replies[0] = one();
    });
    start.arrive_and_wait();
    replies[1] = other();
  }
  return replies;
}

// Both write at once over the version that both read; the database lets one through.
TEST_P(TwoServers, OfTwoWritesOverOneVersionOrTwoRegistrationsOfOneNameExactlyOneWins) {
  const std::string password = first().ClientSettings().at("password.SuoNa");
  const PlayerData identity{.account = "SuoNa", .password = password, .areaId = 1};
  first().Operate().ReplaceDocument("SuoNa", 1, "{}");
  const PGData ann = Join("ann"), bob = Join("bob");
  // Round and author go into the text, so the two writes of a round differ: round 3 by a role 7
  // gives {"round":3,"by":7}.
  const auto writeOver = [](Backend& server, const PGData& read, const PGData& author, int round) {
    const PGSave save{.playerData1 = EncryptionCode::CompressString(
                          Cat(R"({"round":)", round, R"(,"by":)", author.roleInfo.roleId, "}"))};
    return On<PCode>(server, "update",
                     UpRole{.update = ToJson(save),
                            .account = "SuoNa",
                            .token = read.token,
                            .version = read.version,
                            .writer = author.token})
        .code;
  };
  constexpr int kRounds = 20;
  const int before = On<PGData>(first(), "login", identity).version;
  for (int round = 0; round < kRounds; ++round) {
    const PGData onFirst = On<PGData>(first(), "login", identity);
    const PGData onSecond = On<PGData>(*second, "login", identity);
    // The race means something only if both hold the same version; otherwise one write would be
    // stale before it started.
    ASSERT_EQ(onFirst.version, onSecond.version);
    EXPECT_THAT(AtOnce([&] { return writeOver(first(), onFirst, ann, round); },
                       [&] { return writeOver(*second, onSecond, bob, round); }),
                testing::UnorderedElementsAre("200", kStaleCopyText))
        << round;
  }
  const auto history = first().Operate().DocumentHistory("SuoNa", 1);
  ASSERT_FALSE(history.empty());
  // Twenty rounds with one accepted write each take the version from before to before + 20; a
  // round in which both writes passed would take it further.
  EXPECT_EQ(history.front().version, before + kRounds) << "one version for each round";

  // The address doubles as the password, and each request has its own, so the two compete for
  // nothing but the name.
  const auto registration = [](Backend& server, const char* address) {
    return On<PCode>(server, "role", PlayerData{.account = "cid", .password = address, .areaId = 1}, address).code;
  };
  EXPECT_THAT(
      AtOnce([&] { return registration(first(), "9.9.9.1"); }, [&] { return registration(*second, "9.9.9.2"); }),
      testing::UnorderedElementsAre("200", "409"));
}

ON_EVERY_ENGINE(TwoServers);

}  // namespace
}  // namespace biluo

// The brakes on guessing passwords never keep an owner out.
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "backend/backend_fixture.h"
#include "backend/service.h"

namespace biluo {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr char kForm[] = "application/x-www-form-urlencoded";

// A login over HTTP, from the address that a proxy on this machine names.
PGData LoginFrom(int port, const std::string& address, const PlayerData& identity) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(15s);
  const auto result = client.Post("/login", {{"X-Real-IP", address}}, ToJson(identity), kForm);
  return result ? TryFromJson<PGData>(result->body).value_or(PGData{.code = 0}) : PGData{.code = 0};
}

// 40,000 wrong guesses in 30 s at one account, each from an IPv6 /64 of its own, with the hashing of a real world.
// Its owner's device logs in from an address it has never used, with the right password, and is let in within
// seconds; a login without the device's credential from a new address is what the brakes slow.
TEST(LoginBrakes, AnOwnersDeviceGetsInWhileGuessesFromFreshAddressesFloodItsAccount) {
  const TemporaryFolder folder;
  Backend backend(folder.path());
  const int port = backend.Listen("127.0.0.1", 0);
  const PlayerData owner{.account = "owner", .password = "right-password", .areaId = 1};
  {
    httplib::Client client("127.0.0.1", port);
    ASSERT_TRUE(client.Post("/role", {{"X-Real-IP", "203.0.113.5"}}, ToJson(owner), kForm));
  }
  const PGData first = LoginFrom(port, "203.0.113.5", owner);
  ASSERT_EQ(first.code, kSuccess) << first.message;
  ASSERT_FALSE(first.device.empty());

  constexpr int kGuessers = 16, kGuesses = 40'000;
  constexpr auto kFlood = 30s;
  std::atomic<int> sent = 0, hashed = 0;
  const auto start = SteadyClock::now();
  std::vector<std::thread> guessers;
  for (int guesser = 0; guesser < kGuessers; ++guesser) {
    guessers.emplace_back([&, guesser] {
      for (int guess = guesser; guess < kGuesses; guess += kGuessers) {
        std::this_thread::sleep_until(start + kFlood * guess / kGuesses);
        const PlayerData wrong{.account = "owner", .password = Cat("guess", guess), .areaId = 1};
        const PGData reply = LoginFrom(port, fmt::format("2001:db8:{:x}:{:x}::1", guess >> 16, guess & 0xFFFF), wrong);
        ++sent;
        if (reply.message == kWrongPassword) ++hashed;
      }
    });
  }
  std::this_thread::sleep_until(start + 10s);
  const PlayerData fromAfar{.account = "owner", .password = "right-password", .areaId = 1, .device = first.device};
  const auto asked = SteadyClock::now();
  const PGData own = LoginFrom(port, "198.51.100.7", fromAfar);
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - asked).count();
  const PGData stranger = LoginFrom(port, "198.51.100.8", owner);
  const int sentBy = sent;
  for (std::thread& thread : guessers) thread.join();

  EXPECT_EQ(own.code, kSuccess) << own.message;
  EXPECT_LT(seconds, 5);
  EXPECT_NE(stranger.code, kSuccess) << "without the device's credential the new address is slowed";
  EXPECT_GT(sentBy, kGuesses / 4) << "the guesses came meanwhile";
  EXPECT_LT(hashed, 200) << "few reach the hash";
  RecordProperty("owner seconds", fmt::format("{:.3f}", seconds));
  RecordProperty("guesses sent", static_cast<int>(sent));
  RecordProperty("guesses hashed", static_cast<int>(hashed));
  RecordProperty("flood seconds",
                 fmt::format("{:.1f}", std::chrono::duration<double>(SteadyClock::now() - start).count()));
}

using LoginBrakesOnAnAddress = BackendTest;

// A guesser behind an address that others share guesses at four accounts until the address is held. The first login
// there of another player, who has no device credential yet, is let through in its turn, one in a few seconds; the
// guesser's own guesses still wait.
TEST_P(LoginBrakesOnAnAddress, AGuesserBehindASharedAddressSlowsOthersFirstLoginsThereWithoutRefusingThem) {
  constexpr char kShared[] = "192.0.2.7";
  for (const char* name : {"ann", "bob", "cat", "dan", "eve", "fay"}) Join(name);
  const auto loginFrom = [&](const std::string& name, const std::string& password) {
    return Call<PGData>("login", PlayerData{.account = name, .password = password, .areaId = 1}, kShared);
  };
  int refused = 0;
  for (const char* name : {"ann", "dan", "eve", "fay"}) {
    for (int guess = 0; guess < 8; ++guess) refused += loginFrom(name, Cat("guess", guess)).code == 429;
  }
  ASSERT_GT(refused, 4 * 3) << "past the five of each account, the address is held";
  now += kSlowLaneSeconds;  // the turn that the guesser's first guess at an account took

  EXPECT_EQ(loginFrom("bob", "secret-bob").code, kSuccess) << "his first login there";
  EXPECT_EQ(loginFrom("cat", "secret-cat").code, 429) << "the next turn is a moment away";
  now += kSlowLaneSeconds;
  EXPECT_EQ(loginFrom("cat", "secret-cat").code, kSuccess);
  EXPECT_EQ(loginFrom("ann", "secret-ann").code, 429) << "the guessed account waits out the hold at this address";
  EXPECT_EQ(Login("ann", "secret-ann").code, kSuccess) << "and is let in from its own";
  now += kSlowLaneSeconds;
  EXPECT_EQ(loginFrom("bob", "secret-bob").code, kSuccess) << "known there now, without a turn";
  EXPECT_EQ(loginFrom("bob", "secret-bob").code, kSuccess);
}

ON_EVERY_ENGINE(LoginBrakesOnAnAddress);

}  // namespace
}  // namespace biluo

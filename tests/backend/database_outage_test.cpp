#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "backend_fixture.h"

namespace biluo {
namespace {

// PostgreSQL crashes under a server and comes back: meanwhile a save fails with the game's own error and nothing is
// acknowledged, and after it the same server serves again, with every write that it acknowledged before.
TEST(DatabaseOutage, ASaveFailsWhileTheDatabaseIsDownAndTheServerServesOnceItIsBack) {
  PostgresCluster cluster;
  const TemporaryFolder folder;
  Backend backend(folder.path(),
                  {.throwaway = true, .openStore = PostgresStore::Opener(cluster.Url(), Durability::PowerLoss)});
  const auto call = [&backend](const char* endpoint, const auto& request) {
    return backend.Handle(endpoint, ToJson(request), "10.0.0.1");
  };
  const PlayerData ann{.account = "ann", .password = "secret", .areaId = 1};
  ASSERT_EQ(FromJson<PCode>(call("role", ann)).code, kSuccessText);
  const std::string token = FromJson<PGData>(call("login", ann)).token;
  const auto save = [&](const char* text) {
    return FromJson<PCode>(call("update", UpRole{ToJson(PGSave{.playerData1 = text}), "ann", token}));
  };
  ASSERT_EQ(save("before").code, kSuccessText);

  cluster.Kill();
  // Its backends end as they notice, within moments.
  PCode during;
  for (int attempt = 0; attempt < 100 && (during = save("during")).code == kSuccessText; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(during.code, "500");
  EXPECT_EQ(during.message, "服务器存储异常，请稍后再试");

  cluster.Start();
  // A server that found the database unreachable refuses at once for a moment, rather than have every request that
  // queues behind wait out a connection's time-out; then it tries again.
  std::this_thread::sleep_for(PostgresStore::kConnectPause);
  EXPECT_EQ(save("after").code, kSuccessText) << "the first request after the outage is served";
  const PGRole own{.account = "ann", .areaId = "1", .token = token};
  EXPECT_EQ(FromJson<PlayerData>(call("getRole", own)).playerData1, "after");
  EXPECT_EQ(PostgresStore(cluster.Url(), Durability::Process).ReadSave(100001).playerData1, "after");

  // Its connections have lost theirs while nothing was asked; they are made again before they are used.
  cluster.Kill();
  cluster.Start();
  EXPECT_EQ(save("again").code, kSuccessText);
  EXPECT_EQ(FromJson<PlayerData>(call("getRole", own)).playerData1, "again");
}

}  // namespace
}  // namespace biluo

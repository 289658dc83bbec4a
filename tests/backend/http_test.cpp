#include <httplib.h>
#include <poll.h>

#include <atomic>
#include <ranges>
#include <thread>

#include "backend/backend_fixture.h"
#include "engine/random.h"
#include "support/server_process.h"

namespace biluo {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kForm[] = "application/x-www-form-urlencoded";
const PlayerData kAnn{.account = "ann", .password = "secret", .areaId = 1};

template <class Reply>
Reply Post(httplib::Client& client, const char* path, const auto& request) {
  const auto result = client.Post(path, ToJson(request), kForm);
  return result ? TryFromJson<Reply>(result->body).value_or(Reply{}) : Reply{};
}

class RawClient {
 public:
  // From another loopback address, `from` is a host of its own in the server's eyes.
  explicit RawClient(int port, uint32_t from = INADDR_LOOPBACK) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (from != INADDR_LOOPBACK) {
      const sockaddr_in source{AF_INET, 0, {htonl(from)}};
      EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0);
    }
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~RawClient() { close(socket_); }

  void Send(std::string_view bytes) const { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  bool AnsweredWithin(int milliseconds) const {
    pollfd wanted{socket_, POLLIN};
    return poll(&wanted, 1, milliseconds) > 0;
  }
  std::string Reply() const {
    std::string reply;
    for (char letter = 0; recv(socket_, &letter, 1, 0) == 1;) reply += letter;
    return reply;
  }

 private:
  int socket_;
};

std::string Request(const char* path, const char* headers, const std::string& body) {
  return Cat("POST ", path, " HTTP/1.1\r\n", headers, "Content-Length: ", body.size(), "\r\n\r\n", body);
}

TEST(HttpFront, TakesALargeSaveAndRefusesWhatIsOversizedOrMalformed) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true});
  const int port = backend.Listen("127.0.0.1", 0);
  httplib::Client client("127.0.0.1", port);
  Post<PCode>(client, "/role", kAnn);
  const std::string token = Post<PGData>(client, "/login", kAnn).token;
  const auto upload = [&](size_t bytes) {
    return ToJson(UpRole{ToJson(PGSave{std::string(bytes, 'A')}), "ann", token});
  };
  EXPECT_THAT(client.Post("/update", upload(4'000'000), kForm)->body, HasSubstr("\"200\""));

  const std::string bomb = EncryptionCode::Compress(upload(8 << 20));
  const std::string packedLogin = EncryptionCode::Compress(ToJson(kAnn));
  std::string badSum = packedLogin;
  badSum[badSum.size() - 5] ^= 1;  // the last eight bytes are the check sum and the length
  const std::pair<std::string, const char*> cases[] = {
      {Request("/update", "", upload(4 << 20)), "413"},
      {Request("/update", "", upload(6 << 20)), "413"},
      {Request("/update", "Content-Encoding: gzip\r\n", bomb), "413"},
      {Request("/other", "", "{}"), "404"},
      {Request("/login", "Content-Encoding: gzip\r\n", packedLogin.substr(0, packedLogin.size() - 4)), "400"},
      {Request("/login", "Content-Encoding: gzip\r\n", badSum), "400"},
      {Request("/login", "Content-Encoding: br\r\n", packedLogin), "415"},
      {Request("/login", "Content-Length: 12\r\n", ToJson(kAnn)), "400"},
      {"POST /login HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400"},
      {"POST /login HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", "400"},
      {"POST /login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411"},
      {"nonsense\r\n\r\n", "400"}};
  for (const auto& [request, status] : cases) {
    const RawClient raw(port);
    raw.Send(request);
    EXPECT_THAT(raw.Reply(), StartsWith(Cat("HTTP/1.1 ", status))) << request.substr(0, 60);
  }
  EXPECT_EQ(Post<PGData>(client, "/login", kAnn).message, "成功");
  const RawClient packed(port);
  packed.Send(Request("/login", "Content-Encoding: gzip\r\n", packedLogin));
  EXPECT_THAT(packed.Reply(), HasSubstr("成功"));

  const RawClient claimsAGigabyte(port);
  claimsAGigabyte.Send("POST /update HTTP/1.1\r\nContent-Length: 1000000000\r\n\r\n{");
  EXPECT_TRUE(claimsAGigabyte.AnsweredWithin(1000));
  EXPECT_THAT(claimsAGigabyte.Reply(), StartsWith("HTTP/1.1 413"));
  const PGRole own{.account = "ann", .token = Post<PGData>(client, "/login", kAnn).token};
  EXPECT_EQ(Post<PlayerData>(client, "/getRole", own).playerData1.size(), 4'000'000u);
  EXPECT_ANY_THROW(Backend(folder.path()).Listen("127.0.0.1", port)) << "the port is taken";
}

TEST(HttpFront, ARequestThatDripsIsCutOffWhileOthersAreServed) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true, .headerTimeLimit = 300ms, .bodyTimeLimit = 300ms});
  const int port = backend.Listen("127.0.0.1", 0);
  for (const char* start :
       {"POST /login HTTP/1.1\r\nX-Slow: ", "POST /login HTTP/1.1\r\nContent-Length: 9999\r\n\r\n"}) {
    const RawClient slow(port);
    slow.Send(start);
    EXPECT_EQ(FromJson<GTime>(httplib::Client("127.0.0.1", port).Get("/time")->body).code, 200);
    int drops = 0;
    for (; drops < 500 && !slow.AnsweredWithin(20); ++drops) slow.Send("x");
    EXPECT_LT(drops, 500);
    EXPECT_THAT(slow.Reply(), StartsWith("HTTP/1.1 408"));
  }
}

TEST(HttpFront, TheClockAnswersAtOnceWhileManyConnectionsStall) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true});
  const int port = backend.Listen("127.0.0.1", 0);
  std::vector<std::unique_ptr<RawClient>> stalled;
  for (int index = 0; index < 128; ++index) {
    stalled.push_back(std::make_unique<RawClient>(port));
    stalled.back()->Send(index % 2 ? "POST /update HTTP/1.1\r\nContent-Length: 4000\r\n\r\n{" : "GET /ti");
  }
  for (int ask = 0; ask < 5; ++ask) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FromJson<GTime>(httplib::Client("127.0.0.1", port).Get("/time")->body).code, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
  EXPECT_FALSE(stalled.front()->AnsweredWithin(0));
}

TEST(HttpFront, OneHostCannotHoldEveryConnection) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true});
  const int port = backend.Listen("127.0.0.1", 0);
  constexpr uint32_t kGreedy = 0x7F000002, kOther = 0x7F000003;  // 127.0.0.2 and 127.0.0.3
  std::vector<std::unique_ptr<RawClient>> held;
  for (int index = 0; index < 300; ++index) {
    held.push_back(std::make_unique<RawClient>(port, kGreedy));
    held.back()->Send("GET /ti");
  }
  const int cut = static_cast<int>(std::ranges::count_if(
      held, [](const auto& client) { return client->AnsweredWithin(200) && client->Reply().empty(); }));
  EXPECT_GE(cut, 300 - 128) << "closed at once past its share";
  const RawClient other(port, kOther);
  other.Send("GET /time HTTP/1.1\r\n\r\n");
  EXPECT_THAT(other.Reply(), StartsWith("HTTP/1.1 200"));
}

// Forty hosts each hold as many connections as they are let, and open a new one as soon as one is closed: more than the
// server takes at once. The connections are shared out among them, and a request of any other host is answered.
TEST(HttpFront, HostsThatHoldConnectionsLeaveRoomForEveryOther) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true});
  const int port = backend.Listen("127.0.0.1", 0);
  constexpr int kHolders = 40, kEach = 128, kRequests = 200;
  const auto open = [port](int slot) {
    auto client = std::make_unique<RawClient>(port, 0x7F000002 + slot / kEach);  // 127.0.0.2 on
    client->Send("GET /ti");
    return client;
  };
  std::vector<std::unique_ptr<RawClient>> held;
  for (int slot = 0; slot < kHolders * kEach; ++slot) held.push_back(open(slot));
  std::atomic<bool> done = false;
  std::thread holding([&] {
    while (!done) {
      for (int slot = 0; slot < kHolders * kEach && !done; ++slot) {
        if (held[slot]->AnsweredWithin(0)) held[slot] = open(slot);  // closed, or refused with 408
      }
    }
  });
  int answered = 0;
  for (int request = 0; request < kRequests; ++request) {
    const RawClient other(port, 0x7F000100 + request);  // 127.0.1.0 on
    other.Send("GET /time HTTP/1.1\r\n\r\n");
    if (other.AnsweredWithin(2000) && other.Reply().starts_with("HTTP/1.1 200")) ++answered;
  }
  done = true;
  holding.join();
  EXPECT_GE(answered, kRequests * 95 / 100);
  RecordProperty("answered", answered);
}

// Every browser marks a request from a web page, and no game sends those marks. A form from an older browser is
// known by its type or by asking for a page.
TEST(HttpFront, NoWebPageCanWriteToTheBackend) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true});
  const TemporaryFolder serverFolder;
  const ServerProcess server(serverFolder.path());
  for (const int port :
       {backend.Listen("127.0.0.1", 0), ParseInt(Replace(Split(server.url(), ":").back(), "/", "")).value()}) {
    for (const char* headers :
         {"Origin: http://evil.example\r\n", "Origin: null\r\n", "Sec-Fetch-Site: cross-site\r\n",
          "sec-fetch-mode: no-cors\r\n", "Content-Type: text/plain\r\n",
          "Content-Type: multipart/form-data; boundary=x\r\n",
          "Content-Type: application/x-www-form-urlencoded\r\nAccept: text/html,application/xhtml+xml\r\n"}) {
      const RawClient raw(port);
      raw.Send(Request("/role", headers, ToJson(kAnn)));
      EXPECT_THAT(raw.Reply(), StartsWith("HTTP/1.1 403")) << headers;
    }
    httplib::Client game("127.0.0.1", port);
    EXPECT_EQ(Post<PGData>(game, "/login", kAnn).message, kUnknownAccount) << "no role was made";
  }
}

// The test clock answers "time" and stands still until its file changes; a file that is being rewritten by hand
// keeps the last time.
TEST(Server, TheTestClockFollowsItsFile) {
  const TemporaryFolder folder;
  const DateTime start(2026, 3, 4, 10);
  const ServerProcess server(folder.path(), start);
  httplib::Client client(server.url().substr(0, server.url().size() - 1));
  const auto serverTime = [&client] {
    const auto result = client.Get("/time");
    return result ? TryFromJson<GTime>(result->body).value_or(GTime{}).time : 0;
  };
  const int64_t startSeconds = (start - TimeSpan::Hours(8)).EpochSeconds();
  EXPECT_EQ(serverTime(), startSeconds);
  server.SetClock(start + TimeSpan::Hours(25));
  EXPECT_EQ(serverTime(), startSeconds + 25 * 3600);
  WriteFile(folder.path() / "test-clock", "");
  EXPECT_EQ(serverTime(), startSeconds + 25 * 3600);
}

// The real server on either engine, killed with acknowledged writes in flight.
class KilledServer : public testing::TestWithParam<Engine> {
 protected:
  void Start(std::optional<ServerProcess>& server) { server.emplace(folder.path(), std::nullopt, DatabaseUrl()); }
  // What the server is handed with --database: its SQLite file when empty.
  std::string DatabaseUrl() {
    if (GetParam() == Engine::Sqlite) return {};
    if (!database) database.emplace();
    return database->url();
  }
  Operator Operate() {
    BackendOptions options{.throwaway = true};
    if (GetParam() == Engine::Postgres) options.openStore = PostgresStore::Opener(DatabaseUrl(), Durability::Process);
    return Backend(folder.path(), std::move(options)).Operate();
  }

  const TemporaryFolder folder;
  std::optional<TestDatabase> database;
};

TEST_P(KilledServer, EveryAcknowledgedWriteSurvivesKill9) {
  const std::string padding(200'000, ' ');
  std::atomic<int> acknowledged = 0;
  for (int round = 0; round < 5; ++round) {
    std::optional<ServerProcess> server;
    Start(server);
    httplib::Client client(server->url().substr(0, server->url().size() - 1));
    // A login carries the save only while a restore is left.
    if (Post<PCode>(client, "/role", kAnn).code == "200") Operate().RaiseRestoreQuota(100001, 1);
    const PGData login = Post<PGData>(client, "/login", kAnn);
    ASSERT_EQ(login.roleInfo.roleId, 100001);
    EXPECT_GE(ParseInt(login.roleInfo.playerData1).value_or(0), acknowledged);
    EXPECT_TRUE(login.roleInfo.playerData1 == login.roleInfo.playerData3) << "half a save";

    const int before = acknowledged;
    std::atomic<bool> writing = true;
    const std::jthread writer([&] {
      while (writing) {
        const std::string text = Cat(acknowledged + 1, padding);
        writing =
            Post<PCode>(client, "/update", UpRole{ToJson(PGSave{text, "", text}), "ann", login.token}).code == "200";
        if (writing) ++acknowledged;
      }
    });
    while (writing && acknowledged < before + 3) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(round * 3ms);
    EXPECT_TRUE(writing);
    server.reset();
  }
}

// Saves from many games at once are committed together. Each that was acknowledged is there after a kill, and the
// refused writes among them take none of the others with them.
TEST_P(KilledServer, EveryAcknowledgedWriteOfManyAtOnceSurvivesKill9) {
  constexpr int kGames = 16;
  const std::string padding(20'000, ' ');
  std::optional<ServerProcess> server;
  Start(server);
  const auto baseOf = [](const ServerProcess& process) { return process.url().substr(0, process.url().size() - 1); };
  std::vector<std::string> tokens(kGames);
  for (int game = 0; game < kGames; ++game) {
    httplib::Client client(baseOf(*server));
    const PlayerData role{.account = Cat("game", game), .password = "secret", .areaId = 1};
    client.Post("/role", {{"X-Real-IP", Cat("10.1.0.", game)}}, ToJson(role), kForm);
    tokens[game] = Post<PGData>(client, "/login", role).token;
    ASSERT_FALSE(tokens[game].empty());
  }

  std::vector<std::atomic<int>> acknowledged(kGames), onItsWay(kGames);
  for (int round = 0; round < 4; ++round) {
    const std::string base = baseOf(*server);
    std::atomic<int> refused = 0;
    std::atomic<bool> serving = true;
    {
      std::vector<std::jthread> games;
      for (int game = 0; game < kGames; ++game) {
        games.emplace_back([&, game] {
          httplib::Client client(base);
          for (int save = acknowledged[game] + 2;; ++save) {
            const std::string text = Cat(save, padding);
            const UpRole update{ToJson(PGSave{text, "", text}), Cat("game", game), tokens[game]};
            onItsWay[game] = save;
            if (Post<PCode>(client, "/update", update).code != "200") break;
            acknowledged[game] = save;
          }
        });
      }
      games.emplace_back([&] {
        httplib::Client client(base);
        while (serving) {
          const UpRole stranger{ToJson(PGSave{"1"}), "game0", "not a token"};
          refused += Post<PCode>(client, "/update", stranger).code == "401";
        }
      });
      const auto fewest = [&] {
        return std::ranges::min(acknowledged | std::views::transform([](const auto& count) { return count.load(); }));
      };
      const int before = fewest();
      // The stranger too must have been answered once before the kill, however slowly a loaded machine serves it.
      while (fewest() < before + 3 || refused == 0) std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(RandomInt(0, 5)));
      server.reset();
      serving = false;
    }
    EXPECT_GT(refused, 0);

    Start(server);
    httplib::Client client(baseOf(*server));
    for (int game = 0; game < kGames; ++game) {
      const PGRole own{.account = Cat("game", game), .areaId = "1", .token = tokens[game]};
      const std::string saved = Post<PlayerData>(client, "/getRole", own).playerData1;
      const int count = ParseInt(Split(saved, " ").front()).value_or(0);
      // The save that was on its way may have arrived too: the one after the last acknowledged, or the round's first
      // where a game that was ahead had none acknowledged in this round before the kill.
      ASSERT_THAT(count, testing::AnyOf(acknowledged[game].load(), onItsWay[game].load())) << game;
      acknowledged[game] = count;
    }
  }
}

ON_EVERY_ENGINE(KilledServer);

}  // namespace
}  // namespace biluo

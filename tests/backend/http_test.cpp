#include <httplib.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "backend/backend_fixture.h"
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
  explicit RawClient(int port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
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

  const auto post = [](const char* path, const char* headers, const std::string& body) {
    return Cat("POST ", path, " HTTP/1.1\r\n", headers, "Content-Length: ", body.size(), "\r\n\r\n", body);
  };
  const std::string bomb = EncryptionCode::Compress(upload(8 << 20));
  const std::pair<std::string, const char*> cases[] = {
      {post("/update", "", upload(4 << 20)), "413"},
      {post("/update", "", upload(6 << 20)), "413"},
      {post("/update", "Content-Encoding: gzip\r\n", bomb), "413"},
      {post("/other", "Content-Encoding: gzip\r\n", bomb), "404"},
      {post("/update", "Content-Type: multipart/form-data; boundary=x\r\n", "--x--"), "400"},
      {"nonsense\r\n\r\n", "400"}};
  for (const auto& [request, status] : cases) {
    const RawClient raw(port);
    raw.Send(request);
    EXPECT_THAT(raw.Reply(), StartsWith(Cat("HTTP/1.1 ", status))) << request.substr(0, 60);
  }
  EXPECT_EQ(Post<PGData>(client, "/login", kAnn).roleInfo.playerData1.size(), 4'000'000u);
  EXPECT_ANY_THROW(Backend(folder.path()).Listen("127.0.0.1", port)) << "the port is taken";
}

TEST(HttpFront, ARequestThatDripsIsCutOffWhileOthersAreServed) {
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true, .requestTimeLimit = 300ms});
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

TEST(Server, EveryAcknowledgedWriteSurvivesKill9) {
  const TemporaryFolder folder;
  const std::string padding(200'000, ' ');
  std::atomic<int> acknowledged = 0;
  for (int round = 0; round < 5; ++round) {
    std::optional<ServerProcess> server(std::in_place, folder.path());
    httplib::Client client(server->url().substr(0, server->url().size() - 1));
    Post<PCode>(client, "/role", kAnn);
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

}  // namespace
}  // namespace biluo

/*
 * Checks that a handler given to QtHttp for a local address runs on another thread while its
 * replies arrive on the main one. Requests go in through Send, and their callbacks run only as the
 * test processes Qt events. The tests cover the order of replies, a handler that throws, an
 * address outside the local prefix, and destruction with a request under way.
 */
#include "window/qt_http.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::Pair;

class LocalHttp : public testing::Test {
 protected:
  // Until `done` holds, or a few seconds have passed.
  static void RunEvents(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

  // Declared before the application, which keeps a reference to it and so needs it to be built
  // first and destroyed last.
  int argc_ = 0;
  QCoreApplication application_{argc_, nullptr};
};

TEST_F(LocalHttp, TheBackendAnswersOffTheMainThreadInTheOrderAskedAndTheRepliesComeBackOnIt) {
  const std::thread::id main = std::this_thread::get_id();
  // Atomic because the serving thread writes it and the main thread reads it.
  std::atomic<bool> servedOnMain = false;
  QtHttp http;
  http.ServeLocally("http://127.0.0.1/", [&](const HttpRequest& request) -> HttpReply {
    servedOnMain = servedOnMain || std::this_thread::get_id() == main;
    if (request.url.ends_with("fail")) throw std::runtime_error("the disk is full");
    // The first takes longest, and must still come back first.
    if (request.body == "1") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return {.text = request.method + " " + request.url + " " + request.body};
  });
  int handed = 0;
  http.OnReply([&] { ++handed; });

  std::vector<std::pair<std::string, std::string>> replies;
  bool repliedOnMain = true;
  const auto keep = [&](HttpReply reply) {
    repliedOnMain = repliedOnMain && std::this_thread::get_id() == main;
    replies.emplace_back(reply.text, reply.error);
  };
  http.Send({"POST", "http://127.0.0.1/login", "1"}, keep);
  http.Send({"GET", "http://127.0.0.1/time", "2"}, keep);
  http.Send({"POST", "http://127.0.0.1/fail", "3"}, keep);
  // Another address goes out over the network, which refuses a scheme it does not know.
  http.Send({"GET", "file:///127.0.0.1/time"}, keep);
  RunEvents([&] { return replies.size() == 4; });

  // The refused request was sent last but is answered first, as the first local reply is held up
  // for 50 ms. The thrown message does not reach the caller, who gets an empty text and a plain
  // 500.
  EXPECT_THAT(replies,
              ElementsAre(Pair("", "Cannot connect to destination host"), Pair("POST http://127.0.0.1/login 1", ""),
                          Pair("GET http://127.0.0.1/time 2", ""), Pair("", "500 Internal Server Error")));
  EXPECT_FALSE(servedOnMain);
  EXPECT_TRUE(repliedOnMain);
  // Four replies arrive, but the one from the network does not count here.
  EXPECT_EQ(handed, 3) << "each local reply is followed by the call that takes it up at once";
}

TEST_F(LocalHttp, AtTheEndARequestBeingServedIsFinishedAndItsReplyDropped) {
  // Both flags outlive the inner scope, since the handler may still write to them while QtHttp is
  // being destroyed.
  std::atomic<bool> served = false;
  bool replied = false;
  {
    QtHttp http;
    http.ServeLocally("http://127.0.0.1/", [&](const HttpRequest&) -> HttpReply {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      served = true;
      return {.text = "{}"};
    });
    http.Send({"POST", "http://127.0.0.1/update", "{}"}, [&](HttpReply) { replied = true; });
  }
  EXPECT_TRUE(served) << "the backend may not end while a request is in its hands";
  // Gives a reply left in the event queue its chance to run, without which the next check would
  // prove little.
  QCoreApplication::processEvents();
  EXPECT_FALSE(replied);
}

}  // namespace
}  // namespace biluo

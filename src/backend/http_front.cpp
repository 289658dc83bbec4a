#include "backend/http_front.h"

#include <httplib.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <map>
#include <optional>
#include <unordered_map>

#include "backend/backend.h"
#include "backend/service.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr size_t kMaxHeaderBytes = 64 << 10;
// Each connection costs a descriptor and the bytes of its request. Past this many, a new one takes the place of the
// idlest connection of the host that holds the most, unless its own host holds as many: so hosts that hold connections
// open share them out, and a host that holds few is always let in.
constexpr size_t kMaxConnections = 2048;
// So that one host cannot take them all. A proxy on this machine speaks for everyone, and is not held to it.
constexpr int kMaxConnectionsPerAddress = 128;
constexpr milliseconds kReplyTimeLimit = 12s;
// After its reply a client may still be sending; closing on unread input would reset the connection and lose the reply.
constexpr milliseconds kLingerTime = 1s;
constexpr char kJsonType[] = "application/json; charset=utf-8";

constexpr std::pair<int, const char*> kReasons[] = {
    {400, "Bad Request"},          {403, "Forbidden"},
    {408, "Request Timeout"},      {411, "Length Required"},
    {413, "Payload Too Large"},    {415, "Unsupported Media Type"},
    {417, "Expectation Failed"},   {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"}};

std::string StatusOnly(int status) {
  const auto* found = std::ranges::find(kReasons, status, &std::pair<int, const char*>::first);
  return Cat("HTTP/1.1 ", status, ' ', found == std::end(kReasons) ? "Error" : found->second,
             "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return lower;
}

// A request's first line and headers, as the loop has read them.
struct Head {
  std::string lines;  // the request line and the headers that the library is given, each ending in CRLF
  size_t bodyBytes = 0;
  bool gzipped = false;
  bool expectsContinue = false;
};

// Nothing when the text is not a length, or has more digits than any length could.
std::optional<size_t> ParseLength(std::string_view text) {
  constexpr size_t kMaxDigits = 18;
  size_t length = 0;
  if (text.empty() || text.size() > kMaxDigits ||
      !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), length);
  return length;
}

// The status that refuses a request with this first line and these headers, or 0.
//
// The game never sends `Origin` nor `Sec-Fetch-*`, and every browser sends one of them with a request from a web
// page, so a page that the player visits cannot write to the backend on loopback. For browsers too old to send
// either, a form is refused by its type or by asking for a page in reply, as every submitted form does.
int ReadHead(std::string_view text, Head& head) {
  const std::vector<std::string> lines = Split(text, "\r\n");
  head.lines = Cat(lines.front(), "\r\n");
  bool lengthSeen = false;
  for (size_t index = 1; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const size_t colon = line.find(':');
    if (colon == line.npos) return 400;
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string value = Lower(Trim(line.substr(colon + 1)));
    if (name == "origin" || name.starts_with("sec-fetch-")) return 403;
    if (name == "accept" && Contains(value, "text/html")) return 403;
    if (name == "content-type" && (value.starts_with("text/plain") || value.starts_with("multipart/"))) return 403;
    if (name == "transfer-encoding") return 411;
    if (name == "content-length") {
      const auto length = ParseLength(value);
      if (lengthSeen || !length) return 400;
      if (*length > kMaxBodyBytes) return 413;
      lengthSeen = true;
      head.bodyBytes = *length;
    } else if (name == "content-encoding") {
      if (value != "gzip" && value != "identity") return 415;
      head.gzipped = value == "gzip";
    } else if (name == "expect") {
      if (value != "100-continue") return 417;
      head.expectsContinue = true;
    } else {
      head.lines += Cat(line, "\r\n");
    }
  }
  return 0;
}

void Describe(socket_t socket, decltype(&getpeername) query, std::string& ip, int& port) {
  sockaddr_storage storage{};
  auto* address = reinterpret_cast<sockaddr*>(&storage);
  socklen_t length = sizeof storage;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (query(socket, address, &length) != 0) return;
  if (getnameinfo(address, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)) return;
  ip = host;
  port = ParseInt(service).value_or(0);
}

// A request that has arrived whole, given to the library as a stream; the reply is gathered for the loop to send.
class ArrivedRequest : public httplib::Stream {
 public:
  // The body is read where it lies, after the head.
  ArrivedRequest(std::string head, std::string_view body, socket_t socket, std::string& reply)
      : head_(std::move(head)), body_(body), socket_(socket), reply_(reply) {}

  bool is_readable() const override { return read_ < head_.size() + body_.size(); }
  bool is_writable() const override { return true; }
  socket_t socket() const override { return socket_; }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(socket_, getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(socket_, getsockname, ip, port); }

  ssize_t read(char* bytes, size_t size) override {
    const size_t count = read_ < head_.size() ? head_.copy(bytes, size, read_)
                                              : body_.copy(bytes, size, std::min(read_ - head_.size(), body_.size()));
    read_ += count;
    return Saturate<ssize_t>(count);
  }
  ssize_t write(const char* bytes, size_t size) override {
    reply_.append(bytes, size);
    return Saturate<ssize_t>(size);
  }

 private:
  std::string head_;
  std::string_view body_;
  size_t read_ = 0;
  socket_t socket_;
  std::string& reply_;
};

// One thread reads and writes every socket, so that a client that is slow to send or to read holds no worker: only
// a descriptor and its bytes, and only until its time is up. The kernel tells it which sockets are ready, so a wake
// costs what is ready and not what is connected.
class SocketLoop {
 public:
  using Serve = std::function<void(socket_t, Head, std::string body)>;
  // Told of each request that its head refuses, with the socket that sent it.
  using Refused = std::function<void(int status, socket_t)>;

  SocketLoop(ArrivalLimits limits, Serve serve, Refused refused)
      : limits_(limits),
        serve_(std::move(serve)),
        refused_(std::move(refused)),
        wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        ready_(epoll_create1(EPOLL_CLOEXEC)) {
    if (wake_ < 0 || ready_ < 0) throw std::runtime_error("the socket loop cannot start");
    epoll_event wanted{.events = EPOLLIN, .data = {.fd = wake_}};
    epoll_ctl(ready_, EPOLL_CTL_ADD, wake_, &wanted);
    thread_ = std::thread([this] { Run(); });
  }

  ~SocketLoop() {
    stopping_ = true;
    Wake();
    thread_.join();
    for (const auto& entry : peers_) close(entry.first);
    for (const socket_t socket : taken_) close(socket);
    close(ready_);
    close(wake_);
  }

  // These two are called from other threads.
  void Take(socket_t socket) {
    {
      const std::lock_guard lock(mutex_);
      taken_.push_back(socket);
    }
    Wake();
  }
  void Answer(socket_t socket, std::string reply) {
    {
      const std::lock_guard lock(mutex_);
      answered_.emplace_back(socket, std::move(reply));
    }
    Wake();
  }

 private:
  using TimePoint = SteadyClock::time_point;
  enum class Stage { Head, Body, Working, Sending, Lingering };
  struct Peer {
    Stage stage = Stage::Head;
    TimePoint deadline;
    std::string bytes;  // what has arrived, or the reply while it goes out
    size_t sent = 0;
    Head head;
    uint32_t watched = 0;      // the events that the loop waits for on it; none while a worker holds it
    std::string addressGroup;  // as counted against its host's connections
    TimePoint active;          // when bytes last came or went
  };
  static constexpr int kReadyAtOnce = 256;

  // Answers that arrive while the loop is awake share one wake.
  void Wake() {
    if (wakePending_.exchange(true)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
  }

  void Run() {
    pthread_setname_np(pthread_self(), "sockets");
    std::array<epoll_event, kReadyAtOnce> ready;
    while (!stopping_) {
      const auto wait = std::chrono::ceil<milliseconds>(nextExpiry_ - SteadyClock::now()).count();
      const int count =
          epoll_wait(ready_, ready.data(), kReadyAtOnce, static_cast<int>(std::clamp<int64_t>(wait, 0, 1000)));
      TimePoint now = SteadyClock::now();
      for (int index = 0; index < count; ++index) {
        const int socket = ready[index].data.fd;
        if (socket == wake_) continue;
        const auto peer = peers_.find(socket);
        if (peer != peers_.end()) Advance(socket, peer->second, now);
      }
      // After the sockets, so that a wake that came meanwhile is not lost: the flag is down before what it told of
      // is taken.
      wakePending_ = false;
      uint64_t wakes = 0;
      [[maybe_unused]] const ssize_t read = ::read(wake_, &wakes, sizeof wakes);
      TakeNew(now);
      now = SteadyClock::now();
      if (now >= nextExpiry_) ExpireDue(now);
    }
  }

  void TakeNew(TimePoint now) {
    std::vector<socket_t> taken;
    std::vector<std::pair<socket_t, std::string>> answered;
    {
      const std::lock_guard lock(mutex_);
      taken.swap(taken_);
      answered.swap(answered_);
    }
    for (const socket_t socket : taken) {
      std::string address = AddressGroupOf(socket);
      if ((!address.empty() && ++connectionsFrom_[address] > kMaxConnectionsPerAddress) ||
          (peers_.size() >= kMaxConnections && !MakeRoomFor(address))) {
        if (!address.empty()) Forget(address);
        close(socket);
        continue;
      }
      Peer& peer = peers_[socket] = Peer{};
      peer.addressGroup = std::move(address);
      peer.active = now;
      SetDeadline(peer, now + limits_.headers);
      Watch(socket, peer, EPOLLIN);
    }
    for (auto& [socket, reply] : answered) Reply(socket, peers_.at(socket), std::move(reply), now);
  }

  void Watch(socket_t socket, Peer& peer, uint32_t events) {
    if (peer.watched == events) return;
    epoll_event wanted{.events = events, .data = {.fd = socket}};
    epoll_ctl(ready_, peer.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &wanted);
    peer.watched = events;
  }

  void Unwatch(socket_t socket, Peer& peer) {
    if (peer.watched) epoll_ctl(ready_, EPOLL_CTL_DEL, socket, nullptr);
    peer.watched = 0;
  }

  void SetDeadline(Peer& peer, TimePoint deadline) {
    peer.deadline = deadline;
    nextExpiry_ = std::min(nextExpiry_, deadline);
  }

  // Also for a client that keeps sending: the time is for the whole of each part.
  void ExpireDue(TimePoint now) {
    std::vector<socket_t> due;
    nextExpiry_ = now + 1s;
    for (const auto& [socket, peer] : peers_) {
      if (peer.stage == Stage::Working) continue;  // a worker holds it, and its reply is given its own time
      if (now >= peer.deadline) {
        due.push_back(socket);
      } else {
        nextExpiry_ = std::min(nextExpiry_, peer.deadline);
      }
    }
    for (const socket_t socket : due) Expire(socket, peers_.at(socket), now);
  }

  // Most replies go out whole at once, without waiting to be told that the socket has room. False when the
  // connection has ended.
  bool Reply(socket_t socket, Peer& peer, std::string reply, TimePoint now) {
    peer.stage = Stage::Sending;
    peer.bytes = std::move(reply);
    peer.sent = 0;
    SetDeadline(peer, now + kReplyTimeLimit);
    return Send(socket, peer, now);
  }

  bool Send(socket_t socket, Peer& peer, TimePoint now) {
    const ssize_t count =
        send(socket, peer.bytes.data() + peer.sent, peer.bytes.size() - peer.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && errno != EAGAIN && errno != EINTR) return End(socket);
    peer.sent += std::max<ssize_t>(count, 0);
    if (peer.sent < peer.bytes.size()) {
      Watch(socket, peer, EPOLLOUT);
      return true;
    }
    shutdown(socket, SHUT_WR);
    peer.stage = Stage::Lingering;
    peer.bytes = {};
    SetDeadline(peer, now + kLingerTime);
    Watch(socket, peer, EPOLLIN);
    return true;
  }

  // Ends the connection that has waited longest for its next bytes, of the host that holds the most, where that host
  // holds more than the newcomer's, counted with the newcomer. A connection that a worker holds stays. False when
  // there is none to end.
  bool MakeRoomFor(const std::string& address) {
    const int newcomers = address.empty() ? 1 : connectionsFrom_[address];
    const std::string* busiest = nullptr;
    int most = newcomers;
    for (const auto& [group, count] : connectionsFrom_) {
      if (count > most) {
        busiest = &group;
        most = count;
      }
    }
    if (!busiest) return false;
    const std::string busiestGroup = *busiest;
    std::optional<socket_t> idlest;
    TimePoint since = TimePoint::max();
    for (const auto& [socket, peer] : peers_) {
      if (peer.addressGroup != busiestGroup || peer.stage == Stage::Working || peer.active >= since) continue;
      idlest = socket;
      since = peer.active;
    }
    if (!idlest) return false;
    End(*idlest);
    return true;
  }

  // False when the connection has ended. Reads what has arrived, so that a body of a few times the buffer takes one
  // wake.
  bool Advance(socket_t socket, Peer& peer, TimePoint now) {
    peer.active = now;
    if (peer.stage == Stage::Sending) return Send(socket, peer, now);
    for (;;) {
      const ssize_t count = recv(socket, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return End(socket);
      if (count < 0) return true;
      const bool drained = static_cast<size_t>(count) < buffer_.size();
      if (peer.stage == Stage::Lingering) {
        if (drained) return true;
        continue;
      }
      peer.bytes.append(buffer_.data(), count);
      if (peer.stage == Stage::Head && !ReadHeadOf(socket, peer, now, static_cast<size_t>(count))) return false;
      if (peer.stage == Stage::Body && peer.bytes.size() >= peer.head.bodyBytes) {
        peer.bytes.resize(peer.head.bodyBytes);  // a second request on the connection is not served
        peer.stage = Stage::Working;
        Unwatch(socket, peer);  // until its reply, nothing that the client does can change it
        serve_(socket, std::move(peer.head), std::exchange(peer.bytes, {}));
        return true;
      }
      if (drained || peer.stage == Stage::Sending) return true;
    }
  }

  // False when the connection has ended.
  bool ReadHeadOf(socket_t socket, Peer& peer, TimePoint now, size_t received) {
    constexpr std::string_view kEnd = "\r\n\r\n";
    // What a request's body may claim to be, held before it has come.
    constexpr size_t kMostHeldAhead = 1 << 20;
    const size_t end = peer.bytes.find(kEnd, peer.bytes.size() - std::min(peer.bytes.size(), received + 3));
    if (end == std::string::npos && peer.bytes.size() <= kMaxHeaderBytes) return true;
    if (end == std::string::npos || end > kMaxHeaderBytes) return Reply(socket, peer, StatusOnly(431), now);
    if (const int refusal = ReadHead(std::string_view(peer.bytes).substr(0, end), peer.head)) {
      refused_(refusal, socket);
      return Reply(socket, peer, StatusOnly(refusal), now);
    }
    peer.bytes.erase(0, end + kEnd.size());
    peer.bytes.reserve(std::min(peer.head.bodyBytes, kMostHeldAhead));
    peer.stage = Stage::Body;
    SetDeadline(peer, now + limits_.body);
    if (peer.head.expectsContinue && peer.bytes.size() < peer.head.bodyBytes) {
      constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return true;
  }

  void Expire(socket_t socket, Peer& peer, TimePoint now) {
    switch (peer.stage) {
      case Stage::Head:
      case Stage::Body:
        Reply(socket, peer, StatusOnly(408), now);
        return;
      case Stage::Sending:
      case Stage::Lingering:
        End(socket);
        return;
      case Stage::Working:
        return;
    }
  }

  bool End(socket_t socket) {
    Peer& peer = peers_.at(socket);
    Unwatch(socket, peer);
    if (!peer.addressGroup.empty()) Forget(peer.addressGroup);
    close(socket);
    peers_.erase(socket);
    return false;
  }

  // Empty for a proxy on this machine, which is not counted.
  static std::string AddressGroupOf(socket_t socket) {
    std::string ip;
    int port = 0;
    Describe(socket, getpeername, ip, port);
    if (ip == "127.0.0.1" || ip == "::1" || ip == "::ffff:127.0.0.1") return {};
    return AddressGroup(ip);
  }

  void Forget(const std::string& address) {
    const auto counted = connectionsFrom_.find(address);
    if (counted != connectionsFrom_.end() && --counted->second <= 0) connectionsFrom_.erase(counted);
  }

  ArrivalLimits limits_;
  Serve serve_;
  Refused refused_;
  int wake_;   // an eventfd that ends the loop's wait
  int ready_;  // the epoll instance that watches the wake and every socket that is not with a worker
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> wakePending_ = false;
  // Only the loop's thread touches these.
  std::unordered_map<socket_t, Peer> peers_;
  TimePoint nextExpiry_ = SteadyClock::now();
  std::array<char, 64 << 10> buffer_;
  std::mutex mutex_;
  std::vector<socket_t> taken_;
  std::vector<std::pair<socket_t, std::string>> answered_;
  std::map<std::string, int> connectionsFrom_;  // by address group; the loop's alone
  std::thread thread_;
};

// The listener hands each connection to the loop at once.
class AtOnce : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

// What a handler takes of a request for the service, which answers it in its own time.
struct ServiceCall {
  std::string endpoint;
  std::string body;
  std::string peer;
};

// The call that the request being served on this thread makes, from its handler to the worker that serves it.
thread_local std::optional<ServiceCall> calledService;

std::string JsonReply(std::string_view json) {
  return Cat("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: ", kJsonType, "\r\nContent-Length: ", json.size(),
             "\r\n\r\n", json);
}

// Only a proxy on this machine is believed about whom it speaks for.
std::string PeerOf(const httplib::Request& request) {
  const bool local = request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
  const std::string forwarded = request.get_header_value("X-Real-IP");
  const bool anAddress = std::ranges::all_of(
      forwarded, [](unsigned char letter) { return std::isxdigit(letter) || letter == '.' || letter == ':'; });
  return local && anAddress && !forwarded.empty() && forwarded.size() < INET6_ADDRSTRLEN ? forwarded
                                                                                         : request.remote_addr;
}

}  // namespace

class HttpFront::Server : public httplib::Server {
 public:
  Server(Service& service, ArrivalLimits limits, int workers)
      : service_(service),
        loop_(
            limits,
            [this](socket_t socket, Head head, std::string body) {
              {
                const std::lock_guard lock(mutex_);
                ++unanswered_;
              }
              workers_.enqueue([this, socket, head = std::move(head), body = std::move(body)]() mutable {
                Serve(head, std::move(body), socket);
              });
            },
            [this](int status, socket_t socket) { Refuse(status, socket); }),
        workers_(workers) {
    new_task_queue = [] { return new AtOnce; };
    set_tcp_nodelay(true);
    // The default would let a second server share the port without a word.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });

    Get("/time", [](const httplib::Request& request, httplib::Response&) {
      calledService = {"time", "", PeerOf(request)};
    });
    // Bodies are JSON that calls itself a form. Only a handler with a reader is spared the library's 8 kB cap on forms.
    for (const char* endpoint : kPostEndpoints) {
      Post(Cat('/', endpoint),
           [endpoint](const httplib::Request& request, httplib::Response&, const httplib::ContentReader& read) {
             std::string body;
             read([&body](const char* bytes, size_t size) { return body.append(bytes, size).size() <= kMaxBodyBytes; });
             calledService = {endpoint, std::move(body), PeerOf(request)};
           });
    }
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
      const auto isPath = [&request](const char* endpoint) { return request.path == Cat('/', endpoint); };
      const bool known = request.method == "POST" ? std::ranges::any_of(kPostEndpoints, isPath)
                                                  : request.method == "GET" && isPath("time");
      if (known) return HandlerResponse::Unhandled;
      response.status = 404;
      return HandlerResponse::Handled;
    });
  }

  // A write that a worker has handed over is answered by the thread that commits it, and its answer goes through the
  // loop, so the loop lasts until every request has been answered.
  ~Server() override {
    workers_.shutdown();
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return unanswered_ == 0; });
  }

  // Returns the port.
  int Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(Cat("cannot listen on ", host, ':', port));
    ::listen(svr_sock_, SOMAXCONN);  // the library's queue holds five connections
    return bound;
  }

 private:
  bool process_and_close_socket(socket_t socket) override {
    loop_.Take(socket);
    return true;
  }

  void Serve(const Head& head, std::string body, socket_t socket) {
    calledService.reset();
    std::string reply = Route(head, std::move(body), socket);
    if (!calledService) return Answer(socket, std::move(reply));
    const ServiceCall call = *std::exchange(calledService, std::nullopt);
    service_.Handle(
        call.endpoint, call.body, call.peer, [this, socket](std::string reply) { Answer(socket, std::move(reply)); },
        JsonReply);
  }

  // For the operator's journal.
  void Refuse(int status, socket_t socket) {
    RequestJournal* journal = service_.journal();
    if (!journal) return;
    std::string ip;
    int port = 0;
    Describe(socket, getpeername, ip, port);
    journal->RecordTransportRefusal(status, ip);
  }

  void Answer(socket_t socket, std::string reply) {
    loop_.Answer(socket, std::move(reply));
    const std::lock_guard lock(mutex_);
    if (--unanswered_ == 0) answered_.notify_all();
  }

  // The library's reply to a request that has arrived whole, unless its handler calls the service. Its body is
  // unpacked here, with its check sum, and no larger than a body may be.
  std::string Route(const Head& head, std::string body, socket_t socket) {
    try {
      if (head.gzipped) body = EncryptionCode::Decompress(body, kMaxBodyBytes);
    } catch (const TooLargeError&) {
      Refuse(413, socket);
      return StatusOnly(413);
    } catch (const CodecError&) {
      return StatusOnly(400);
    }
    std::string reply;
    try {
      ArrivedRequest request(Cat(head.lines, "Content-Length: ", body.size(), "\r\n\r\n"), body, socket, reply);
      bool closed = false;
      // Replies go out whole, and uncompressed: what is large in them is packed already.
      process_request(request, true, closed, [](httplib::Request& parsed) {
        parsed.headers.erase("Accept-Encoding");
        parsed.ranges.clear();
      });
    } catch (const std::exception&) {
      calledService.reset();
      return StatusOnly(500);
    }
    return reply.empty() ? StatusOnly(400) : reply;
  }

  Service& service_;
  std::mutex mutex_;
  std::condition_variable answered_;
  int unanswered_ = 0;  // requests handed to a worker and not yet answered
  SocketLoop loop_;
  httplib::ThreadPool workers_;
};

int Backend::Listen(const std::string& host, int port) {
  front_ = std::make_shared<HttpFront>(
      *service_, host, port, ArrivalLimits{options_.headerTimeLimit, options_.bodyTimeLimit}, options_.lean ? 2 : 32);
  return front_->port();
}

HttpFront::HttpFront(Service& service, const std::string& host, int port, ArrivalLimits limits, int workers)
    : server_(std::make_unique<Server>(service, limits, workers)),
      port_(server_->Bind(host, port)),
      listener_([this] { server_->listen_after_bind(); }) {
  // A server that is told to stop before it runs does not stop.
  while (!server_->is_running()) std::this_thread::yield();
}

HttpFront::~HttpFront() {
  server_->stop();
  listener_.join();
}

}  // namespace biluo

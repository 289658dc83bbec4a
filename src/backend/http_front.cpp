#include "backend/http_front.h"

#include <httplib.h>
#include <poll.h>

#include "backend/service.h"
#include "engine/strings.h"

namespace biluo {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kWorkers = 32;
constexpr size_t kMaxHeaderBytes = 64 << 10;
// How soon a waiting connection notices that the server is stopping.
constexpr int kPollMilliseconds = 50;
constexpr char kJsonType[] = "application/json; charset=utf-8";
constexpr const char* kPostEndpoints[] = {"role", "login", "adminLogin", "getRole", "update", "updateRank", "getRank"};

// A socket with a budget of time and bytes for the whole request. The library's own limits hold for each read
// alone, so a client that drips bytes could keep a worker for ever.
class Connection : public httplib::Stream {
 public:
  Connection(socket_t socket, milliseconds timeLimit, const std::atomic<socket_t>& listener)
      : socket_(socket), timeLimit_(timeLimit), deadline_(SteadyClock::now() + timeLimit), listener_(listener) {}
  ~Connection() override { close(socket_); }

  bool is_readable() const override { return !unread_.empty() || Await(POLLIN); }
  bool is_writable() const override { return true; }
  socket_t socket() const override { return socket_; }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }

  ssize_t read(char* bytes, size_t size) override {
    if (received_ > kMaxBodyBytes + kMaxHeaderBytes) overrun_ = "413 Payload Too Large";
    if (overrun_) return -1;
    if (unread_.empty() && !Receive()) return overrun_ ? -1 : 0;
    const size_t count = unread_.copy(bytes, size);
    unread_.remove_prefix(count);
    return Saturate<ssize_t>(count);
  }

  // After an overrun the library's guess at what went wrong is dropped; Finish tells the client.
  ssize_t write(const char* bytes, size_t size) override {
    return !overrun_ && Send({bytes, size}) ? Saturate<ssize_t>(size) : -1;
  }

  void Finish() {
    if (overrun_) Send(Cat("HTTP/1.1 ", overrun_, "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
    // Closing on unread input resets the connection, and the client would lose the reply.
    shutdown(socket_, SHUT_WR);
    deadline_ = SteadyClock::now() + std::chrono::seconds(1);
    while (Receive()) continue;
  }

 private:
  bool Await(short event) const {
    pollfd wanted{.fd = socket_, .events = event};
    while (SteadyClock::now() < deadline_) {
      if (poll(&wanted, 1, kPollMilliseconds) > 0) return true;
      if (listener_ == INVALID_SOCKET) break;
    }
    return false;
  }

  bool Receive() {
    if (!Await(POLLIN)) {
      overrun_ = "408 Request Timeout";
      return false;
    }
    const ssize_t count = recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
    if (count <= 0) return false;
    unread_ = {buffer_.data(), static_cast<size_t>(count)};
    received_ += unread_.size();
    return true;
  }

  bool Send(std::string_view bytes) {
    deadline_ = SteadyClock::now() + timeLimit_;
    while (!bytes.empty()) {
      const ssize_t count =
          Await(POLLOUT) ? send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
      if (count <= 0) return false;
      bytes.remove_prefix(count);
    }
    return true;
  }

  void Describe(decltype(&getpeername) query, std::string& ip, int& port) const {
    sockaddr_storage storage{};
    auto* address = reinterpret_cast<sockaddr*>(&storage);
    socklen_t length = sizeof storage;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (query(socket_, address, &length) != 0) return;
    if (getnameinfo(address, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV))
      return;
    ip = host;
    port = ParseInt(service).value_or(0);
  }

  socket_t socket_;
  milliseconds timeLimit_;
  SteadyClock::time_point deadline_;
  const std::atomic<socket_t>& listener_;
  std::array<char, 16 << 10> buffer_;
  std::string_view unread_;
  size_t received_ = 0;
  const char* overrun_ = nullptr;  // the status that says which budget ran out
};

// Only a proxy on this machine is believed about whom it speaks for.
std::string PeerOf(const httplib::Request& request) {
  const bool local = request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
  const std::string forwarded = request.get_header_value("X-Real-IP");
  return local && !forwarded.empty() && forwarded.size() < INET6_ADDRSTRLEN ? forwarded : request.remote_addr;
}

// Nothing when the body cannot be had; the response's status then says why.
std::optional<std::string> ReadBody(const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& read) {
  std::string body;
  const auto append = [&body](const char* bytes, size_t size) {
    return body.append(bytes, size).size() <= kMaxBodyBytes;
  };
  if (!request.is_multipart_form_data() && read(append)) return body;
  response.status = body.size() > kMaxBodyBytes ? 413 : 400;
  return std::nullopt;
}

}  // namespace

class HttpFront::Server : public httplib::Server {
 public:
  Server(Service& service, milliseconds timeLimit) : timeLimit_(timeLimit) {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    set_tcp_nodelay(true);
    // The default would let a second server share the port without a word.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });

    Get("/time", [&service](const httplib::Request& request, httplib::Response& response) {
      response.set_content(service.Handle("time", "", PeerOf(request)), kJsonType);
    });
    // Bodies are JSON that calls itself a form. Only a handler with a reader is spared the library's 8 kB cap on forms.
    for (const char* endpoint : kPostEndpoints) {
      Post(Cat('/', endpoint), [&service, endpoint](const httplib::Request& request, httplib::Response& response,
                                                    const httplib::ContentReader& read) {
        const auto body = ReadBody(request, response, read);
        if (body) response.set_content(service.Handle(endpoint, *body, PeerOf(request)), kJsonType);
      });
    }
    // The library would read any other request's body itself, and inflate it without a bound.
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
      const auto isPath = [&request](const char* endpoint) { return request.path == Cat('/', endpoint); };
      const bool known = request.method == "POST" ? std::ranges::any_of(kPostEndpoints, isPath)
                                                  : request.method == "GET" && isPath("time");
      if (known) return HandlerResponse::Unhandled;
      response.status = 404;
      return HandlerResponse::Handled;
    });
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
    Connection connection(socket, timeLimit_, svr_sock_);
    bool closed = false;
    // Replies go out whole, and uncompressed: what is large in them is packed already.
    const bool served = process_request(connection, true, closed, [](httplib::Request& request) {
      request.headers.erase("Accept-Encoding");
      request.ranges.clear();
    });
    connection.Finish();
    return served;
  }

  milliseconds timeLimit_;
};

HttpFront::HttpFront(Service& service, const std::string& host, int port, milliseconds requestTimeLimit)
    : server_(std::make_unique<Server>(service, requestTimeLimit)),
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

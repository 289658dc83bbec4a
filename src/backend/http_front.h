#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace biluo {

class Service;

// Serves the endpoints over HTTP for as long as it lives, one request to a connection.
class HttpFront {
 public:
  // Port 0 takes any. Throws when the address cannot be had.
  HttpFront(Service& service, const std::string& host, int port, std::chrono::milliseconds requestTimeLimit);
  ~HttpFront();

  int port() const { return port_; }

 private:
  class Server;

  std::unique_ptr<Server> server_;
  int port_;
  std::thread listener_;
};

}  // namespace biluo

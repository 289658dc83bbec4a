#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace biluo {

class Service;

// How long a client may take over each part of a request. A worker is only given a request that has arrived whole.
struct ArrivalLimits {
  std::chrono::milliseconds headers;  // from the connection
  std::chrono::milliseconds body;     // from the end of the headers
};

// Serves the endpoints over HTTP for as long as it lives, one request to a connection.
class HttpFront {
 public:
  // Port 0 takes any. Throws when the address cannot be had. `workers` serve requests at once.
  HttpFront(Service& service, const std::string& host, int port, ArrivalLimits limits, int workers = 32);
  ~HttpFront();

  int port() const { return port_; }

 private:
  class Server;

  std::unique_ptr<Server> server_;
  int port_;
  std::thread listener_;
};

}  // namespace biluo

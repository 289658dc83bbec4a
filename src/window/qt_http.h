#pragma once

#include <QNetworkAccessManager>
#include <QThreadPool>
#include <memory>

#include "engine/platform.h"

namespace biluo {

class QtHttp : public Http {
 public:
  void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;
  // Called after each reply has been handed over.
  void OnReply(std::function<void()> handed) { handed_ = std::move(handed); }
  // The requests whose address begins with `base` are answered by `serve`, on a thread of its own, instead of over
  // the network: the backend inside the game, which then needs neither sockets nor the network stack.
  void ServeLocally(std::string base, std::function<HttpReply(const HttpRequest&)> serve);

 private:
  void Hand(std::function<void(HttpReply)> done, HttpReply reply);

  std::function<void()> handed_;
  std::string localBase_;
  std::function<HttpReply(const HttpRequest&)> serve_;
  std::unique_ptr<QNetworkAccessManager> network_;  // made at the first request that goes out
  QObject receiver_;   // ends before the network, so that no reply is handed over during the shutdown
  QThreadPool local_;  // ends first, once what it serves has been answered
};

}  // namespace biluo

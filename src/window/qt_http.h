#pragma once

#include <QNetworkAccessManager>

#include "engine/platform.h"

namespace biluo {

class QtHttp : public Http {
 public:
  void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;
  // Called after each reply has been handed over.
  void OnReply(std::function<void()> handed) { handed_ = std::move(handed); }

 private:
  std::function<void()> handed_;
  QNetworkAccessManager network_;
  QObject receiver_;  // ends first, so that no reply is handed over during the shutdown
};

}  // namespace biluo

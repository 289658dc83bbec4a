#pragma once

#include <QNetworkAccessManager>

#include "engine/platform.h"

namespace biluo {

class QtHttp : public Http {
 public:
  void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

 private:
  QNetworkAccessManager network_;
  QObject receiver_;  // ends first, so that no reply is handed over during the shutdown
};

}  // namespace biluo

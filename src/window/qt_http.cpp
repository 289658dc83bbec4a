/*
 * A request under the local base is answered by the given function on a pool thread; others go
 * through Qt's network stack. Both ways end in Hand on the receiver's thread, which calls the
 * request's own callback first and the general one after it. An address with another scheme is
 * refused inside Send itself, before it returns and without Hand.
 */
#include "window/qt_http.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>

#include "engine/errors.h"
#include "engine/strings.h"

namespace biluo {
namespace {

bool IsLoopback(const QUrl& url) { return url.host() == "localhost" || QHostAddress(url.host()).isLoopback(); }

// A failure status keeps the body beside the error, such as "404 Not Found". Without any response
// the status reads as 0, and the network error decides.
HttpReply Outcome(QNetworkReply& reply) {
  constexpr int kFirstFailureStatus = 400;
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= kFirstFailureStatus) {
    const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return {reply.readAll().toStdString(), Cat(status, " ", phrase.toStdString())};
  }
  switch (reply.error()) {
    case QNetworkReply::NoError:
      return {.text = reply.readAll().toStdString()};
    case QNetworkReply::TimeoutError:
    // Qt reports a transfer that ran out of time as cancelled.
    case QNetworkReply::OperationCanceledError:
      return {.error = kHttpTimedOut};
    default:
      return {.error = kHttpCannotConnect};
  }
}

}  // namespace

// Call this before the first Send: the pool thread reads the function without a lock.
void QtHttp::ServeLocally(std::string base, std::function<HttpReply(const HttpRequest&)> serve) {
  localBase_ = std::move(base);
  serve_ = std::move(serve);
  // A write waits for the disk; one at a time keeps them in the order sent, as the game's requests are.
  local_.setMaxThreadCount(1);
}

void QtHttp::Hand(std::function<void(HttpReply)> done, HttpReply reply) {
  done(std::move(reply));
  if (handed_) handed_();
}

void QtHttp::Send(const HttpRequest& request, std::function<void(HttpReply)> done) {
  if (serve_ && request.url.starts_with(localBase_)) {
    // The request is copied, since the caller's may be gone when the thread gets to it.
    local_.start([this, request, done = std::move(done)]() mutable {
      HttpReply reply;
      // An exception that left the pool's thread would end the program, so it becomes a reply.
      try {
        reply = serve_(request);
      } catch (const std::exception& error) {
        Log(Cat("a request in process failed: ", error.what()));
        reply = {.error = "500 Internal Server Error"};
      }
      QMetaObject::invokeMethod(
          &receiver_,
          [this, done = std::move(done), reply = std::move(reply)]() mutable {
            Hand(std::move(done), std::move(reply));
          },
          Qt::QueuedConnection);
    });
    return;
  }
  const QUrl url(QString::fromStdString(request.url));
  // Qt would also read "file:" addresses.
  if (url.scheme() != "http" && url.scheme() != "https") return done({.error = kHttpCannotConnect});
  QNetworkRequest message(url);
  message.setTransferTimeout(kHttpTimeoutSeconds * 1000);
  if (request.method == "POST") {
    message.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  }
  for (const auto& [name, value] : request.headers) {
    message.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  // A proxy could not reach a server on this machine's own loopback address.
  network_->setProxy(IsLoopback(url) ? QNetworkProxy::NoProxy : QNetworkProxy::DefaultProxy);
  QNetworkReply* reply = request.method == "POST" ? network_->post(message, QByteArray::fromStdString(request.body))
                                                  : network_->get(message);
  QObject::connect(reply, &QNetworkReply::finished, &receiver_, [this, reply, done = std::move(done)]() mutable {
    // The reply is still emitting its signal, so it is deleted later, from the event loop, and can
    // be read until then.
    reply->deleteLater();
    Hand(std::move(done), Outcome(*reply));
  });
}

}  // namespace biluo

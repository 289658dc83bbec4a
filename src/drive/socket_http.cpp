#include "drive/socket_http.h"

#include <httplib.h>

#include "engine/strings.h"

namespace biluo {

HttpReply SendOverSocket(const HttpRequest& request) {
  const size_t pathStart = request.url.find('/', request.url.find("//") + 2);
  httplib::Client client(request.url.substr(0, pathStart));
  client.set_read_timeout(kHttpTimeoutSeconds);

  httplib::Request sent;
  sent.method = request.method;
  sent.path = request.url.substr(pathStart);
  sent.headers.insert(request.headers.begin(), request.headers.end());
  // As the game's own client sends it; the library's default, text/plain, is what the backend refuses from web pages.
  if (request.method == "POST" && !sent.has_header("Content-Type")) {
    sent.set_header("Content-Type", "application/x-www-form-urlencoded");
  }
  sent.body = request.body;
  const httplib::Result result = client.send(sent);
  if (!result) return {.error = result.error() == httplib::Error::Read ? kHttpTimedOut : kHttpCannotConnect};
  if (result->status != 200) return {.error = Cat(result->status, " ", result->reason)};
  return {.text = result->body};
}

}  // namespace biluo

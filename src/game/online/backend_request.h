// Talking to the backend. A request is a sequence that pauses, builds its body, sends it and judges the reply:
//
//   co_await RequestPause();
//   const PGRank wanted{.token = token, .rankType = "level"};
//   const auto reply = co_await Ask<QueryValue>(InitNet(getRankURL, wanted), "账号异常5");
//   if (!reply) co_return;  // the player has been told why
#pragma once

#include <optional>
#include <string>

#include "engine/platform.h"
#include "engine/sequence.h"
#include "protocol/accounts.h"
#include "protocol/records.h"

namespace biluo {

// The area whose notice, rank lists and guild an area shares. Nothing merges on iOS.
int MergeArea(int area);
// The same for an area as text. With `ranks`, "2" becomes "1,2" and "4" "3,4": a rank download asks for both.
void MergeArea(std::string& area, bool ranks);
// The areas to ask for in a rank download: "1,2" for area 2.
std::string AreasForRanks(int area);

// The short wait before a request. The token and the identity are read after it.
Sequence RequestPause();

HttpRequest GetRequest(std::string url);
HttpRequest PostRequest(std::string url, std::string json);
HttpRequest UpdateRequest(std::string url, std::string json, AccountType type, std::string token);

// Posts the record as it is.
HttpRequest InitNet(std::string url, const Record auto& record) { return PostRequest(std::move(url), ToJson(record)); }

// Posts the record as an update of that type's account.
HttpRequest UPInitNet(std::string url, const Record auto& record, AccountType type, std::string token) {
  return UpdateRequest(std::move(url), ToJson(record), type, std::move(token));
}

// The reply's text. Nothing, after a tip, when there was none.
Task<std::optional<std::string>> Send(HttpRequest request);

// Too short to be a role, a login or a rank list.
bool IsShortReply(const std::string& text);

inline constexpr char kUnreadableReplyTip[] = "服务器返回的数据异常，请稍后再试";

namespace detail {
void ShowReplyTip(const std::string& tip);
}

// Nothing, and not a word, when the text is not that record: the request ends there.
template <Record Reply>
std::optional<Reply> ParseReply(const std::string& text) {
  return TryFromJson<Reply>(text);
}

// Sends and parses. Unless `shortReplyTip` is empty, a short reply shows that and is not parsed. The clock is left
// alone.
template <Record Reply>
Task<std::optional<Reply>> Ask(HttpRequest request, std::string shortReplyTip) {
  const auto text = co_await Send(std::move(request));
  if (!text) co_return std::nullopt;
  if (shortReplyTip.empty() || !IsShortReply(*text)) co_return ParseReply<Reply>(*text);
  detail::ShowReplyTip(shortReplyTip);
  co_return std::nullopt;
}

// Sends and parses; a short reply ends it without a word.
template <Record Reply>
Task<std::optional<Reply>> AskQuietly(HttpRequest request) {
  const auto text = co_await Send(std::move(request));
  if (!text || IsShortReply(*text)) co_return std::nullopt;
  co_return ParseReply<Reply>(*text);
}

// Sends an update, and sets the clock if it is accepted. A refusal shows a roll tip with the three letters.
Task<bool> Write(HttpRequest request, const char* rollCode);

// The server's time, the three letters that name the request, and the backend's message.
std::string RefusalText(const char* rollCode, const PCode& reply);

bool HoldsDocument(const PlayerData& record);

}  // namespace biluo

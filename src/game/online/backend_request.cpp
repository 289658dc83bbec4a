/*
 * Builds the requests to the backend, sends them and judges the replies. The header's InitNet
 * posts a record directly, while UPInitNet goes through UpdateRequest, which wraps it with an
 * account and a token. Replies come back through Send, awaited by Write here and by the header's
 * Ask and AskQuietly. LoginRole::URI has to run before the stored addresses are used.
 */
#include "game/online/backend_request.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/online/login_role.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr float kPauseSeconds = 0.05f;
constexpr int kShortReplyLength = 30;

// A server in the settings takes precedence. Otherwise the stored text is split at "^" and one
// part is unpacked: the second on iOS, the first elsewhere.
std::string BaseAddress() {
  if (!CurrentSettings().server.empty()) return CurrentSettings().server;
  return EncryptionCode::DecompressString(Split(LoadText("T12"), "^").at(GameConfig::isIos() ? 1 : 0));
}

}  // namespace

// Puts the base in front of the stored paths in place, so it may run only once: a second call
// would add the base again.
void LoginRole::URI() {
  const std::string base = BaseAddress();
  for (std::string* url :
       {&getRoleURL, &getRankURL, &registerURL, &loginURL, &updateRankURL, &updateRoleURL, &timeURL, &roleidURL}) {
    url->insert(0, base);
  }
}

int MergeArea(int area) { return GameConfig::isIos() ? area : MergedArea(area); }

void MergeArea(std::string& area, bool ranks) {
  // Without `ranks`, "2" stays as it is and "4" becomes "3". A text already widened to "1,2"
  // matches neither and passes unchanged.
  if (GameConfig::isIos() || (area != "2" && area != "4")) return;
  if (ranks) {
    area.insert(0, area == "2" ? "1," : "3,");
  } else if (area == "4") {
    area = "3";
  }
}

std::string AreasForRanks(int area) {
  std::string text = Cat(area);
  MergeArea(text, true);
  return text;
}

Sequence RequestPause() {
  if (!GameConfig::isDeveloper()) co_await Seconds(kPauseSeconds);
}

HttpRequest GetRequest(std::string url) { return {.method = "GET", .url = std::move(url)}; }

HttpRequest PostRequest(std::string url, std::string json) {
  // The body is JSON all the same.
  return {"POST", std::move(url), std::move(json), {{"Content-Type", "application/x-www-form-urlencoded"}}};
}

HttpRequest UpdateRequest(std::string url, std::string json, AccountType type, std::string token) {
  UpRole update{.update = std::move(json), .token = std::move(token)};
  // The player's own types use the account that is logged in; the others take a fixed name listed
  // for their type.
  if (type == AccountType::Player || type == AccountType::PlayerRank) {
    update.account = LoginRole::instance->pdd.account;
  } else if (const auto* fixed = FindIf(kFixedAccounts, [type](const auto& account) { return account.type == type; })) {
    update.account = fixed->name;
  }
  return InitNet(std::move(url), update);
}

Task<std::optional<std::string>> Send(HttpRequest request) {
  HttpReply reply = co_await Fetch(std::move(request));
  if (reply.error.empty()) co_return std::move(reply.text);
  ShowTip(reply.error);
  co_return std::nullopt;
}

bool IsShortReply(const std::string& text) { return Length(text) <= kShortReplyLength; }

void detail::ShowReplyTip(const std::string& tip) { ShowTip(tip); }

// False covers three cases: no reply, which Send has reported; a reply that cannot be parsed,
// which ends silently; and a refusal, which shows the roll tip. The clock is set only from an
// accepted reply.
Task<bool> Write(HttpRequest request, const char* rollCode) {
  const auto text = co_await Send(std::move(request));
  const auto reply = text ? ParseReply<PCode>(*text) : std::nullopt;
  if (!reply) co_return false;
  if (reply->code != kSuccessText) {
    ShowRollTip(RefusalText(rollCode, *reply));
    co_return false;
  }
  LoginRole::instance->GetTime(reply->time);
  co_return true;
}

std::string RefusalText(const char* rollCode, const PCode& reply) {
  return Cat(LoginRole::instance->nowtime.ToString(), rollCode, '\n', reply.message);
}

bool HoldsDocument(const PlayerData& record) { return Contains(record.playerData1, kPackedMarkShort); }

}  // namespace biluo

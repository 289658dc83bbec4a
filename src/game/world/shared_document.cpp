/*
 * Makes the single requests behind the read-modify-write cycle: fetches the packed JSON, with the
 * player's token or by a login with the account's password, and posts a changed document over the
 * version that the login reported. The templates in the header own the loop and the parsing, and
 * hand the token and version of a fetch on to the post. The server clock is set from a reply only
 * once its document is unpacked or its write is accepted.
 */
#include "game/world/shared_document.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

const SiteNumbers& SitesOf(const SharedAccount& account, bool writer) {
  return writer ? account.writer : account.reader;
}

// The reply's text, or nothing after the tip of a transport error or of a short reply.
Task<std::optional<std::string>> SendForDocument(HttpRequest request, std::optional<int> shortReplySite) {
  auto text = co_await Send(std::move(request));
  if (!text) co_return std::nullopt;
  if (!IsShortReply(*text)) co_return text;
  if (shortReplySite) ShowTip(Cat("账号异常", *shortReplySite));
  co_return std::nullopt;
}

// The number tells which path failed: for TeamBoss a reader's tip ends in 1117 and a writer's in
// 9.
void ShowMissingDocument(const SharedAccount& account, bool writer, const std::string& message) {
  ShowTip(Cat(message, "-账号数据错误", SitesOf(account, writer).noDocument));
}

// The record's packed document unpacked, or nothing after the tip.
std::optional<std::string> Unpacked(const SharedAccount& account, bool writer, const PlayerData& record,
                                    const std::string& message) {
  if (!HoldsDocument(record)) {
    ShowMissingDocument(account, writer, message);
    return std::nullopt;
  }
  // The limit is 8 MiB (8 << 20); a text that would unpack to more is handled like one that does
  // not unpack at all.
  auto json = EncryptionCode::TryDecompressString(record.playerData1, kMaxDocumentBytes);
  if (!json) detail::ShowDamagedDocument(account.type, writer, message);
  return json;
}

// Only readers come here, hence the reader's site numbers. The result carries neither token nor
// version, so it gives a write nothing to build on.
Task<std::optional<detail::FetchedDocument>> ReadByGetRole(const SharedAccount& account) {
  LoginRole& login = *LoginRole::instance;
  const PGRole wanted{.account = std::string(account.key),
                      .areaId = Cat(DocumentArea(account, login.pdd.areaId)),
                      .token = login.token};
  HttpRequest request = InitNet(SharedAddress(account, login.getRoleURL), wanted);
  const auto text = co_await SendForDocument(std::move(request), account.reader.shortReply);
  const auto reply = text ? ParseReply<PlayerData>(*text) : std::nullopt;
  if (!reply) co_return std::nullopt;
  // This reply is itself the record; a login's reply holds it in roleInfo.
  auto json = Unpacked(account, false, *reply, reply->message);
  if (!json) co_return std::nullopt;
  login.GetTime(reply->time);
  co_return detail::FetchedDocument{.json = std::move(*json), .message = reply->message};
}

// A game that joined a shared server without its settings file: every login would be refused, with a tip each time,
// and would count as a guess against the account.
bool LacksPassword(const PlayerData& identity) {
  if (!identity.password.empty()) return false;
  static bool logged = false;
  // The flag is one for all accounts: the first one found without a password is logged, and later
  // calls stay quiet but still return true.
  if (!std::exchange(logged, true)) Log(Cat("the settings give no password of the shared account ", identity.account));
  return true;
}

Task<std::optional<detail::FetchedDocument>> ReadByLogin(const SharedAccount& account, bool writer) {
  LoginRole& login = *LoginRole::instance;
  const int playerArea = writer ? CurrentPlayer().server : login.pdd.areaId;
  const PlayerData identity{.account = std::string(account.key),
                            .password = SharedPassword(account),
                            .areaId = DocumentArea(account, playerArea)};
  // Ends without a tip. A writer then reports Failed, the value that WriteOutcome starts with.
  if (LacksPassword(identity)) co_return std::nullopt;
  HttpRequest request = InitNet(SharedAddress(account, login.loginURL), identity);
  const auto text = co_await SendForDocument(std::move(request), SitesOf(account, writer).shortReply);
  const auto reply = text ? ParseReply<PGData>(*text) : std::nullopt;
  if (!reply) co_return std::nullopt;
  auto json = Unpacked(account, writer, reply->roleInfo, reply->message);
  if (!json) co_return std::nullopt;
  login.GetTime(reply->time);
  co_return detail::FetchedDocument{
      .json = std::move(*json), .message = reply->message, .token = reply->token, .version = reply->version};
}

}  // namespace

Task<std::optional<detail::FetchedDocument>> detail::FetchDocument(AccountType type, bool writer) {
  const SharedAccount& account = SharedAccountOf(type);
  // The pause belongs to each fetch, so a write that was overtaken waits here again, on top of
  // WaitBeforeTry.
  if (account.pauses) co_await RequestPause();
  // A writer logs in even where readers use GetRole, because only ReadByLogin fills in the token
  // and version that PostDocument sends.
  if (!writer && account.readBy == ReadBy::GetRole) co_return co_await ReadByGetRole(account);
  co_return co_await ReadByLogin(account, writer);
}

void detail::ShowDamagedDocument(AccountType type, bool writer, const std::string& message) {
  const SharedAccount& account = SharedAccountOf(type);
  if (account.damagedText) return void(ShowTip(account.damagedText));
  ShowMissingDocument(account, writer, message);
}

Sequence detail::WaitBeforeTry(int tries) {
  // The upper bound doubles with each try: 0.05 s after the first, 0.2 s after the third, 1.6 s
  // after the sixth. The seventh would give 3.2 s and is held at 2 s.
  const float spread = std::min(std::ldexp(kRetrySpreadSeconds, tries - 1), kLongestRetrySpreadSeconds);
  co_await Seconds(RandomFloat(0, spread));
}

void detail::LogTries(AccountType type, int tries) {
  Log(Cat("the write of ", SharedAccountOf(type).key, " took ", tries, " tries"));
}

Task<detail::Posted> detail::PostDocument(AccountType type, std::string json, const FetchedDocument& over,
                                          bool lastTry) {
  const SharedAccount& account = SharedAccountOf(type);
  const PGSave save{.playerData1 = EncryptionCode::CompressString(json)};
  // A valid document of any length is sent: an empty lobby or a small guild packs to barely a hundred characters.
  if (!Contains(save.playerData1, kPackedMarkShort)) co_return Posted::Gated;
  LoginRole& login = *LoginRole::instance;
  // The account's token lets the write in; the player's own says who wrote it.
  const UpRole update{.update = ToJson(save),
                      .account = std::string(account.key),
                      .token = over.token,
                      .version = over.version,
                      .writer = login.token};
  HttpRequest request = InitNet(SharedAddress(account, login.updateRoleURL), update);
  // The reply carries a code and no document, so it does not go through SendForDocument and its
  // short-reply tip.
  const auto text = co_await Send(std::move(request));
  const auto reply = text ? ParseReply<PCode>(*text) : std::nullopt;
  // Without a readable reply the game cannot tell whether the backend took the write, so it counts
  // as failed and is not tried again.
  if (!reply) co_return Posted::Failed;
  // On the last try the stale answer falls through to the refusal below and gets its tip. With
  // kMostWriteTries at 16, tries 1 to 15 can end as Overtaken and the 16th cannot, which is what
  // ends the loop in WriteDocument.
  if (reply->code == kStaleCopyText && !lastTry) co_return Posted::Overtaken;
  if (reply->code != kSuccessText) {
    ShowRollTip(RefusalText(account.rollCode, *reply));
    co_return Posted::Failed;
  }
  login.GetTime(reply->time);
  co_return Posted::Written;
}

}  // namespace biluo

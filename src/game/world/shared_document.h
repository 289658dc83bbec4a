// The read-modify-write cycle of the shared documents, once for every feature. A document is a record (RECORD and
// FIELD) kept packed in the first save field of its account (world/shared_accounts.h); the account's row decides the
// area, the read, the gates, the site numbers and the roll code. A feature states only its own facts.
//
// Reading, on the feature's own component, which owns the sequence:
//
//   Sequence BossPanel::Refresh() {
//     auto boss = co_await ReadDocument<WorldBoss>(AccountType::WorldBoss);
//     if (!boss) co_return;  // too young (silently), or the player has been told why; nothing has changed
//     boss_ = std::move(*boss);
//   }
//
// Changing the fresh server copy: a check that only looks, then a change. Neither runs unless the login brought a
// document that parses.
//
//   const DocumentChange<SuoNaType> change{
//       .check = [](const SuoNaType& server) -> std::optional<Refusal> {
//         if (server.error) return Refusal{.text = "系统正在维护中", .rolls = true};
//         return std::nullopt;
//       },
//       .apply = [id](SuoNaType& server) { server.radioID = id; }};
//   const auto outcome = co_await WriteDocument(AccountType::Broadcast, change);
//   if (!outcome) co_return;  // outcome.end says why; outcome.server is the fresh copy when there was one
//   Use(outcome.sent);        // what the backend now holds, after "200"
//
// Every feature writes this way, and none sends the copy that it holds: what the player did on the copy that he read
// (a gift, a fight, a sign-up) is made again on the fresh copy, so that what others wrote in between stays. A fight
// is computed once, on the copy read, and its mark on the document (the fighter's entry, the share left, a kill) is
// booked again on the fresh copy; a check refuses what the fresh copy no longer allows (a boss killed meanwhile). A
// check that finds the change made already refuses silently (an empty text), and the caller takes `outcome.server`.
// A check that needs a tip of its own kind (a roll tip alone) refuses silently and leaves its refusal for the caller.
//
// Both sequences first check the age gate of the row (a reader always, a writer where the row says so), silently,
// then pause a moment where the row says so. A feature that acts between the gate and the request, as the guild
// reader clears its copy, asks OldEnough itself first; its own gates (levels, a missing copy) come before the call.
// Whatever fails ends the sequence with its tip and leaves the feature's state alone; a caller that blocked input
// lifts the block whatever the outcome. A write names the version of the copy that it changed, and the backend
// refuses it when another write came in between: the cycle then waits a random, doubling moment, reads again and runs
// the check and the change on the newer copy, up to kMostWriteTries times, before it tells the player anything. So a
// change made on the server copy is never lost. The check and the change may run several times: they change nothing but
// the copy that they are given, and whatever they capture is captured by value. Start the sequence on the component
// that owns the feature.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/record.h"
#include "engine/sequence.h"
#include "game/core/messages.h"
#include "game/core/refusal.h"
#include "game/world/shared_accounts.h"

namespace biluo {

template <class Document>
struct DocumentChange {
  // Looks at the fresh server copy and changes nothing; none lets the change go ahead.
  std::function<std::optional<Refusal>(const Document& server)> check = {};
  // Turns the server copy into the document to send. Required.
  std::function<void(Document& document)> apply;
};

enum class WriteEnd {
  Written,  // "200"
  Gated,    // the age gate, or a packed text that could not be sent: nothing shown, nothing asked
  Refused,  // the change's check said no, after showing its text
  Failed,   // a transport error, a bad reply or a refused update, after its tip
};

template <class Document>
struct WriteOutcome {
  WriteEnd end = WriteEnd::Failed;
  std::optional<Document> server;  // the fresh server copy, when the login brought one that parses
  Document sent{};                 // what was written

  explicit operator bool() const { return end == WriteEnd::Written; }
};

// The most that a shared document may unpack to; anything larger is damaged.
inline constexpr size_t kMaxDocumentBytes = 8 << 20;
// How often a change is made on a fresh copy when other writes keep coming first.
inline constexpr int kMostWriteTries = 16;
// Before the next try a writer waits a random share of this, doubled at every try up to the longest, so that writers
// who were overtaken together do not all come back at once, and many writers at once take turns.
inline constexpr float kRetrySpreadSeconds = 0.05f, kLongestRetrySpreadSeconds = 2;

namespace detail {

// After the pause, by the account's way of reading, or by login for a writer: the document's JSON as the reply
// brought it, with the clock set. Nothing after the tip.
struct FetchedDocument {
  std::string json;
  std::string message;  // the reply's, for a tip
  std::string token;    // a login's: it authorises one write
  int version = 0;      // a login's: the version that a write over this copy names
};
Task<std::optional<FetchedDocument>> FetchDocument(AccountType type, bool writer);
// The tip of a document that does not parse: the account's own, or "-账号数据错误" with the site number.
void ShowDamagedDocument(AccountType type, bool writer, const std::string& message);
enum class Posted {
  Written,
  Overtaken,  // another write replaced the version meanwhile; nothing was shown
  Failed,     // after its tip
  Gated,      // the packed text cannot be sent
};
// Packs and posts over the fetched copy's version. On the last try an overtaken write is refused with its tip.
Task<Posted> PostDocument(AccountType type, std::string json, const FetchedDocument& over, bool lastTry);
// Logs a write that other writes overtook, for whoever measures how contended a document is.
void LogTries(AccountType type, int tries);
// The wait after an overtaken try.
Sequence WaitBeforeTry(int tries);

}  // namespace detail

// Reads the document by the account's way, after its age gate.
template <Record Document>
Task<std::optional<Document>> ReadDocument(AccountType type) {
  if (!OldEnough(SharedAccountOf(type), false)) co_return std::nullopt;
  const auto fetched = co_await detail::FetchDocument(type, false);
  if (!fetched) co_return std::nullopt;
  auto document = TryFromJson<Document>(fetched->json);
  if (!document) detail::ShowDamagedDocument(type, false, fetched->message);
  co_return document;
}

// Logs in to the account, checks and applies the change to the fresh server copy, and writes the result over that
// copy's version; when another write came first, does it all again on the newer copy.
template <Record Document>
Task<WriteOutcome<Document>> WriteDocument(AccountType type, DocumentChange<Document> change) {
  WriteOutcome<Document> outcome;
  if (!OldEnough(SharedAccountOf(type), true)) {
    outcome.end = WriteEnd::Gated;
    co_return outcome;
  }
  for (int tries = 1;; ++tries) {
    const auto fetched = co_await detail::FetchDocument(type, true);
    if (!fetched) co_return outcome;
    outcome.server = TryFromJson<Document>(fetched->json);
    if (!outcome.server) {
      detail::ShowDamagedDocument(type, true, fetched->message);
      co_return outcome;
    }
    if (change.check) {
      if (const auto refusal = change.check(*outcome.server)) {
        ShowRefusal(*refusal);
        outcome.end = WriteEnd::Refused;
        co_return outcome;
      }
    }
    outcome.sent = *outcome.server;
    change.apply(outcome.sent);
    switch (co_await detail::PostDocument(type, ToJson(outcome.sent), *fetched, tries == kMostWriteTries)) {
      case detail::Posted::Written:
        if (tries > 1) detail::LogTries(type, tries);
        outcome.end = WriteEnd::Written;
        co_return outcome;
      case detail::Posted::Failed:
        outcome.end = WriteEnd::Failed;
        co_return outcome;
      case detail::Posted::Gated:
        outcome.end = WriteEnd::Gated;
        co_return outcome;
      case detail::Posted::Overtaken:
        co_await detail::WaitBeforeTry(tries);
        continue;
    }
  }
}

}  // namespace biluo

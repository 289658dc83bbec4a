// A shared document whose indexes, counts or levels are ones that no game writes is damaged, however well it parses:
// any holder of an account's password may write one. Its readers take it for a document that does not parse, and no
// change is written over it. The bounds of each document stand beside its feature, as `Sound(const Document&)`, and
// hold whichever way the document was read or is written.
//
//   auto lobby = Checked(AccountType::TeamDungeon, false, co_await ReadDocument<TeamALL>(AccountType::TeamDungeon));
//   co_await WriteDocument(AccountType::TeamDungeon, Checked(AccountType::TeamDungeon, change));
//   if (outcome.server && Sound(*outcome.server)) lobby = *outcome.server;
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "game/core/records/gang.h"
#include "game/world/shared_document.h"

namespace biluo {

// Above any level or count that a game writes into a document, and far enough below the largest int that the sums
// made of one cannot overflow.
inline constexpr int kHighestDocumentLevel = 1'000'000;

// Above any sum of damage in a document's units, and far enough below the largest int64 that a fight's blows, each
// within an int, cannot overflow it.
inline constexpr int64_t kHighestDocumentSum = std::numeric_limits<int64_t>::max() / 2;

// Whether a value lies in [low, high]; a NaN lies nowhere.
template <class Number>
constexpr bool Between(Number value, Number low, Number high) {
  return value >= low && value <= high;
}

// Whether the counts that a fight adds to, in a guild member's or a dusk fighter's entry, are ones it reaches.
bool Sound(const GangGroup& member);

// Shows the account's tip of a damaged document, as its reader or its writer shows it.
void ShowDamaged(AccountType type, bool writer);

// The document, or none after the damaged document's tip when it is not sound.
template <class Document>
std::optional<Document> Checked(AccountType type, bool writer, std::optional<Document> document) {
  if (document && !Sound(*document)) {
    ShowDamaged(type, writer);
    document.reset();
  }
  return document;
}

// The change, refused after the damaged document's tip when the server copy is not sound.
template <class Document>
DocumentChange<Document> Checked(AccountType type, DocumentChange<Document> change) {
  change.check = [type, check = std::move(change.check)](const Document& server) -> std::optional<Refusal> {
    if (!Sound(server)) {
      ShowDamaged(type, true);
      return Refusal{};
    }
    return check ? check(server) : std::nullopt;
  };
  return change;
}

}  // namespace biluo

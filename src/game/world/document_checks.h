// A shared document whose indexes, counts or levels are ones that no game writes is damaged, however well it parses:
// any holder of an account's password may write one. Its readers take it for a document that does not parse, and no
// change is written over it. The bounds of each document are `Sound(const Document&)`, in protocol/documents.h (the
// backend judges writes by them too) or beside its feature, and hold whichever way the document was read or is written.
//
//   auto lobby = Checked(AccountType::TeamDungeon, false, co_await ReadDocument<TeamALL>(AccountType::TeamDungeon));
//   co_await WriteDocument(AccountType::TeamDungeon, Checked(AccountType::TeamDungeon, change));
//   if (outcome.server && Sound(*outcome.server)) lobby = *outcome.server;
#pragma once

#include <optional>

#include "game/world/shared_document.h"
#include "protocol/documents.h"

namespace biluo {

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

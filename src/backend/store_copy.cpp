#include "backend/store_copy.h"

#include <stdexcept>

#include "engine/strings.h"

namespace biluo {

std::string CopiedWorld::Summary() const {
  return Cat("copied ", roles, " roles with their saves, ", ranks, " ranks, ", documents, " documents with ", versions,
             " versions, and ", secrets, " secrets");
}

namespace {

// Anything of a world: a role, a rank, a document or a secret.
bool HoldsAWorld(Store& store) {
  struct Found {};
  try {
    store.ForEachRole([](const Role&, const PGSave&) { throw Found{}; });
    store.ForEachRank([](int, const PCRank&) { throw Found{}; });
  } catch (const Found&) {
    return true;
  }
  return !store.Documents().empty() || !store.SecretOwners().empty();
}

}  // namespace

CopiedWorld CopyWorld(Store& from, Store& to) {
  CopiedWorld copied;
  from.InSnapshot([&] {
    to.InWholeTransaction([&] {
      if (HoldsAWorld(to)) {
        throw std::invalid_argument("the database to copy to already holds a world; give it an empty one");
      }
      from.ForEachRole([&](const Role& role, const PGSave& save) {
        to.CopyRole(role, save);
        ++copied.roles;
      });
      from.ForEachRank([&](int roleId, const PCRank& values) {
        to.WriteRank(roleId, values);
        ++copied.ranks;
      });
      for (const DocumentKey& key : from.Documents()) {
        std::vector<DocumentVersionEntry> history = from.DocumentHistory(key.account, key.area);
        const auto current = from.ReadVersionedDocument(key.account, key.area);
        bool currentCopied = false;
        // The oldest first, so that the newest ends as the document. A version of which only its change is kept
        // stays behind.
        for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
          const auto text = from.DocumentAt(key.account, key.area, entry->version);
          if (!text) continue;
          to.CopyDocumentVersion(key.account, key.area, entry->version, *text,
                                 {.roleId = entry->author,
                                  .time = entry->written,
                                  .change = from.DocumentChange(key.account, key.area, entry->version).value_or("")});
          currentCopied = currentCopied || (current && entry->version == current->version);
          ++copied.versions;
        }
        // A document is among its kept versions, but for one written before versions were kept, or one whose
        // writer's budget kept only its change.
        if (current && !currentCopied) {
          to.CopyDocumentVersion(key.account, key.area, current->version, current->document, {});
          ++copied.versions;
        }
        ++copied.documents;
      }
      for (const std::string& owner : from.SecretOwners()) {
        to.SetSecretHash(owner, from.SecretHash(owner).value());
        ++copied.secrets;
      }
      if (const auto seeded = from.SeededVersion()) to.SetSeededVersion(*seeded);
    });
  });
  return copied;
}

}  // namespace biluo

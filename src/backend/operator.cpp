/*
 * Carries out an operator's commands on the store. A shared document is checked by account,
 * unpacked, changed as JSON or by recorded changes, and written compressed through
 * WriteByOperator, which marks the operator as author and records what changed from the version
 * replaced. TextAt and ChangeAt use such records to rebuild older versions, and RestoreDocument
 * and UndoWriter build on them. Notices go through NoticeOfOpenArea and WriteNotice instead. Each
 * command that writes a notice or a shared document reads and writes inside one transaction, so an
 * exception on the way abandons the whole command.
 */
#include "backend/operator.h"

#include <ctime>

#include "backend/document_changes.h"
#include "backend/document_rules.h"
#include "backend/notice_draft.h"
#include "backend/seeds.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// A notice that cannot be read is started afresh.
NoticeDraft NoticeOfOpenArea(Store& store, int area) {
  // Locked before the read, so that the notice returned is still the current one when the caller
  // writes it back. A missing document means that the area is not open; only one that exists but
  // cannot be read falls back to the welcome notice.
  store.LockDocument(kNoticeAccount, area);
  if (!store.ReadDocument(kNoticeAccount, area)) throw std::invalid_argument(Cat("area ", area, " is not open"));
  return ReadNotice(store, area).value_or(WelcomeNotice());
}

DocumentAuthor ByOperator() { return {.roleId = kOperatorAuthor, .time = ToInt(std::time(nullptr))}; }

// The unpacked size is bounded by kMaxDocumentBytes. TextAt and ChangeAt pass an empty result on
// as a text that is not kept.
std::optional<std::string> Unpacked(const std::string& packed) {
  return EncryptionCode::TryDecompressString(packed, kMaxDocumentBytes);
}

// The text of a version as it was written: the document itself, the version's own kept text, or the nearest earlier
// one kept whole with the changes since applied. Nothing when a link is missing.
std::optional<std::string> TextAt(Store& store, std::string_view account, int area, int version) {
  const auto current = store.ReadVersionedDocument(account, area);
  if (current && current->version == version) return Unpacked(current->document.playerData1);
  std::vector<std::string> changes;  // the newest first
  // Walks down to the nearest version kept whole. Asked for version 7 with 5 kept whole, it
  // gathers the changes of 7 and 6, then applies 6 and 7, in that order, to the text of 5. The
  // walk ends above 0, so version 0 finds nothing here.
  for (int at = version; at > 0; --at) {
    if (const auto whole = store.DocumentAt(account, area, at)) {
      auto text = Unpacked(whole->playerData1);
      if (!text) return std::nullopt;
      for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        *text = ApplyChange(*text, *change, MovedNumbers::Set);
      }
      return text;
    }
    const auto change = store.DocumentChange(account, area, at);
    if (!change || change->empty()) return std::nullopt;
    auto unpacked = Unpacked(*change);
    if (!unpacked) return std::nullopt;
    changes.push_back(std::move(*unpacked));
  }
  return std::nullopt;
}

// What a version changed of the one before it, unpacked.
std::optional<std::string> ChangeAt(Store& store, std::string_view account, int area, int version) {
  // The recorded change is preferred. A version without one is compared with its predecessor,
  // which needs both texts; for version 1 there is no predecessor, so the result is nothing.
  if (const auto kept = store.DocumentChange(account, area, version); kept && !kept->empty()) return Unpacked(*kept);
  const auto before = TextAt(store, account, area, version - 1);
  const auto after = TextAt(store, account, area, version);
  if (!before || !after) return std::nullopt;
  return ChangeBetween(*before, *after);
}

// Writes a new version for the operator, with what it changes of the one it replaces.
void WriteByOperator(Store& store, const std::string& account, int area, const PGSave& document) {
  DocumentAuthor by = ByOperator();
  // The change is worked out before the write, while the store still holds the replaced version. A
  // document's first version has nothing to differ from and is written without a change.
  if (const auto current = store.ReadDocument(account, area)) by.change = PackedChange(*current, document);
  store.WriteDocument(account, area, document, by);
}

// The notice account is refused although it is a fixed one: its document has to go through
// WriteNotice, which rejects what the game could not read back.
void CheckSharedAccount(const std::string& account) {
  if (!IsFixedAccount(account) || account == kNoticeAccount) {
    throw std::invalid_argument(Cat("\"", account, "\" is not a shared account"));
  }
}

}  // namespace

std::string Operator::ShowNotice(int area) { return ToJson(NoticeOfOpenArea(*store_, area)); }

void Operator::PublishNotice(int area, std::string_view json) {
  store_->InTransactionAlone([&] {
    NoticeDraft notice = NoticeOfOpenArea(*store_, area);
    const json::Value members = json::Parse(ToJson(notice));
    for (const json::Value& given : json::Parse(json).children) {
      // The draft's own JSON serves as the list of known names, so a misspelt member is refused
      // instead of being passed over.
      if (!members.Find(given.key)) throw std::invalid_argument(Cat("a notice has no member \"", given.key, "\""));
      // The old blocks are dropped as soon as new ones are given, so that no old text can remain
      // behind a shorter list.
      if (given.key == "blocks") notice.blocks = {};
    }
    ReadJson(json, notice);
    WriteNotice(*store_, area, notice);
  });
}

int Operator::OpenArea() {
  NoticeDraft notice;
  store_->InTransactionAlone([&] {
    notice = NoticeOfOpenArea(*store_, kFirstArea);
    // With a highest area of 3, this makes it 4; the notice is then written to the first area,
    // which holds the count for the next opening, and to area 4 itself. The lock taken in
    // NoticeOfOpenArea keeps two openings from counting from the same number.
    ++notice.highestArea;
    WriteNotice(*store_, kFirstArea, notice);
    WriteNotice(*store_, notice.highestArea, notice);
    SeedArea(*store_, notice.highestArea);
  });
  return notice.highestArea;
}

std::string Operator::ShowDocument(const std::string& account, int area) {
  CheckSharedAccount(account);
  const auto document = store_->ReadDocument(account, area);
  if (!document) throw std::invalid_argument(Cat("\"", account, "\" has no document in area ", area));
  return EncryptionCode::DecompressString(document->playerData1);
}

void Operator::ReplaceDocument(const std::string& account, int area, std::string_view json) {
  CheckSharedAccount(account);
  if (json::Parse(json).type != json::Value::Type::Object) throw std::invalid_argument("a document is a JSON object");
  store_->InTransaction(
      [&] { WriteByOperator(*store_, account, area, {.playerData1 = EncryptionCode::CompressString(json)}); });
}

std::vector<DocumentVersionEntry> Operator::DocumentHistory(const std::string& account, int area) {
  CheckSharedAccount(account);
  return store_->DocumentHistory(account, area);
}

void Operator::RestoreDocument(const std::string& account, int area, int version) {
  CheckSharedAccount(account);
  store_->InTransactionAlone([&] {
    // Taken before TextAt reads, so that no other write comes between the version found and the
    // current one that WriteByOperator compares it with.
    store_->LockDocument(account, area);
    const auto kept = TextAt(*store_, account, area, version);
    if (!kept) throw std::invalid_argument(Cat("\"", account, "\" keeps no version ", version, " in area ", area));
    WriteByOperator(*store_, account, area, {.playerData1 = EncryptionCode::CompressString(*kept)});
  });
}

UndoneWrites Operator::UndoWriter(const std::string& account, int area, int roleId, int64_t since) {
  CheckSharedAccount(account);
  if (roleId == kOperatorAuthor)
    throw std::invalid_argument("the operator's own writes are undone by restore-document");
  UndoneWrites outcome;
  store_->InTransactionAlone([&] {
    store_->LockDocument(account, area);
    const auto current = store_->ReadVersionedDocument(account, area);
    if (!current) throw std::invalid_argument(Cat("\"", account, "\" has no document in area ", area));
    std::vector<DocumentVersionEntry> history = store_->DocumentHistory(account, area);
    // The history comes newest first; reversed, the search below meets the writer's earliest
    // matching version first.
    std::ranges::reverse(history);
    // The document as it stood before the writer's first version from that moment on. Only his own times are
    // compared: the others' may come from the clocks of other servers, or the operator's.
    const auto first = std::ranges::find_if(
        history, [&](const DocumentVersionEntry& entry) { return entry.author == roleId && entry.written >= since; });
    if (first == history.end()) {
      throw std::invalid_argument(Cat("role ", roleId, " wrote no version that is kept since that moment"));
    }
    // If he wrote versions 6 and 8 of 9, the base is 5: versions 7 and 9 are applied to its text,
    // while 6 and 8 are passed over. If his first was version 1, the base is 0 and the undo is
    // refused for want of a text.
    const int base = first->version - 1;
    auto text = TextAt(*store_, account, area, base);
    if (!text)
      throw std::invalid_argument(Cat("version ", base, ", the document before his writes, is no longer kept"));

    std::vector<std::string> masters;
    // These are the masters that the area's notice names now, not at the time of each write.
    // Without a readable notice the list stays empty.
    if (JudgedByGuildMasters(account)) {
      if (const auto notice = ReadNotice(*store_, area)) masters = NoticeMasterIds(notice->guildMasters);
    }
    // Goes by version number, not by history entry, so that a gap in the history is reported in
    // leftOut instead of passing unseen.
    for (int version = base + 1; version <= current->version; ++version) {
      const auto entry = std::ranges::find(history, version, &DocumentVersionEntry::version);
      if (entry == history.end()) {
        outcome.leftOut.push_back(Cat("version ", version, ": no longer kept"));
        continue;
      }
      // His later versions are taken back whatever their time says; `since` only picks the first.
      if (entry->author == roleId) {
        outcome.undone.push_back(version);
        continue;
      }
      // This is what the version changed in the history as it happened, not against the text
      // rebuilt here, and so it can be applied without the undone writes.
      const auto change = ChangeAt(*store_, account, area, version);
      const std::string by = entry->author == kOperatorAuthor ? "the operator" : Cat("role ", entry->author);
      if (!change) {
        outcome.leftOut.push_back(Cat("version ", version, " of ", by, ": what it changed is no longer kept"));
        continue;
      }
      // Kept apart from the text until the change has fitted and passed the rules, so that a
      // version left out leaves no trace in what the next ones build on.
      std::string changed;
      try {
        // The operator's edits, and an earlier undo's outcome, set what they say.
        changed =
            ApplyChange(*text, *change, entry->author == kOperatorAuthor ? MovedNumbers::Set : MovedNumbers::Moved);
      } catch (const ChangeMisfit& misfit) {
        outcome.leftOut.push_back(Cat("version ", version, " of ", by, ": ", misfit.what()));
        continue;
      }
      // The operator may change anything; a player what the rules let him, on the document as it now stands.
      if (entry->author != kOperatorAuthor) {
        // The rules get the time of the original write as the present, so a write is not refused
        // merely for being applied again later.
        const DocumentWriter writer{.roleId = entry->author, .noticeMasters = masters, .now = entry->written};
        if (const auto breach = DocumentRuleBreach(account, {.playerData1 = EncryptionCode::CompressString(*text)},
                                                   {.playerData1 = EncryptionCode::CompressString(changed)}, writer)) {
          outcome.leftOut.push_back(Cat("version ", version, " of ", by, ": ", *breach));
          continue;
        }
      }
      *text = std::move(changed);
      outcome.reapplied.push_back(version);
    }
    // Written even when nothing could be reapplied; the document is then the base text. The
    // outcome counts as the operator's version, so a later undo applies it with MovedNumbers::Set
    // and without the player rules.
    WriteByOperator(*store_, account, area, {.playerData1 = EncryptionCode::CompressString(*text)});
    outcome.version = store_->DocumentVersion(account, area).value();
  });
  return outcome;
}

void Operator::ChangeSharedPasswords(const std::filesystem::path& dataFolder) {
  store_->InTransactionAlone([&] { ReseedPasswords(*store_, dataFolder); });
}

std::string Operator::EditDocument(const std::string& account, int area, std::string_view members) {
  std::string edited;
  store_->InTransactionAlone([&] {
    // ShowDocument and ReplaceDocument check the account and run inside this transaction, so the
    // members are merged into the same document that is replaced.
    json::Value document = json::Parse(ShowDocument(account, area));
    const json::Value given = json::Parse(members);
    if (document.type != json::Value::Type::Object || given.type != json::Value::Type::Object) {
      throw std::invalid_argument("a document and its members are JSON objects");
    }
    // A member is replaced whole, not merged: {"a":{"x":1}} over {"a":{"x":0,"y":2}} leaves no
    // "y". A new name goes to the end, and of two equal names given the last one wins.
    for (const json::Value& member : given.children) {
      const auto found = std::ranges::find(document.children, member.key, &json::Value::key);
      if (found == document.children.end()) {
        document.children.push_back(member);
      } else {
        *found = member;
      }
    }
    json::Writer out;
    out.Write(document);
    edited = out.Take();
    ReplaceDocument(account, area, edited);
  });
  return edited;
}

Notice Operator::RaiseRestoreQuota(int roleId, int restores) {
  if (restores < 1) throw std::invalid_argument("a quota can only be raised");
  if (!store_->RoleById(roleId)) throw std::invalid_argument(Cat("there is no role ", roleId));
  store_->RaiseRestoreQuota(roleId, restores);
  // Read back from the store, so that the caller gets the quota as it was kept.
  return store_->RoleById(roleId).value().quota;
}

void Operator::BackUp(const std::filesystem::path& destination) {
  if (std::filesystem::exists(destination)) throw std::invalid_argument(Cat(destination.string(), " exists already"));
  store_->BackUp(destination);
}

void Operator::Restore(const std::filesystem::path& source) { store_->Restore(source); }

void Operator::SetAdminSecret(std::string_view secret) {
  if (secret.empty()) return store_->DeleteSecretHash(kAdminSecret);
  // The store is handed only a hash, made at the cost given to the constructor.
  store_->SetSecretHash(kAdminSecret, HashPassword(secret, cost_));
}

}  // namespace biluo

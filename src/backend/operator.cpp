#include "backend/operator.h"

#include <ctime>

#include "backend/seeds.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// A notice that cannot be read is started afresh.
NoticeDraft NoticeOfOpenArea(Store& store, int area) {
  store.LockDocument(kNoticeAccount, area);
  if (!store.ReadDocument(kNoticeAccount, area)) throw std::invalid_argument(Cat("area ", area, " is not open"));
  return ReadNotice(store, area).value_or(WelcomeNotice());
}

DocumentAuthor ByOperator() { return {.roleId = kOperatorAuthor, .time = ToInt(std::time(nullptr))}; }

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
      if (!members.Find(given.key)) throw std::invalid_argument(Cat("a notice has no member \"", given.key, "\""));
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
  store_->WriteDocument(account, area, {.playerData1 = EncryptionCode::CompressString(json)}, ByOperator());
}

std::vector<DocumentVersionEntry> Operator::DocumentHistory(const std::string& account, int area) {
  CheckSharedAccount(account);
  return store_->DocumentHistory(account, area);
}

void Operator::RestoreDocument(const std::string& account, int area, int version) {
  CheckSharedAccount(account);
  store_->InTransactionAlone([&] {
    const auto kept = store_->DocumentAt(account, area, version);
    if (!kept) throw std::invalid_argument(Cat("\"", account, "\" keeps no version ", version, " in area ", area));
    store_->WriteDocument(account, area, *kept, ByOperator());
  });
}

void Operator::ChangeSharedPasswords(const std::filesystem::path& dataFolder) {
  store_->InTransactionAlone([&] { ReseedPasswords(*store_, dataFolder); });
}

std::string Operator::EditDocument(const std::string& account, int area, std::string_view members) {
  std::string edited;
  store_->InTransactionAlone([&] {
    json::Value document = json::Parse(ShowDocument(account, area));
    const json::Value given = json::Parse(members);
    if (document.type != json::Value::Type::Object || given.type != json::Value::Type::Object) {
      throw std::invalid_argument("a document and its members are JSON objects");
    }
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
  return store_->RoleById(roleId).value().quota;
}

void Operator::BackUp(const std::filesystem::path& destination) {
  if (std::filesystem::exists(destination)) throw std::invalid_argument(Cat(destination.string(), " exists already"));
  store_->BackUp(destination);
}

void Operator::Restore(const std::filesystem::path& source) { store_->Restore(source); }

void Operator::SetAdminSecret(std::string_view secret) {
  if (secret.empty()) return store_->DeleteSecretHash(kAdminSecret);
  store_->SetSecretHash(kAdminSecret, HashPassword(secret, cost_));
}

}  // namespace biluo

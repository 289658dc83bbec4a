#include "backend/document_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <variant>

#include "engine/date_time.h"
#include "engine/json.h"
#include "engine/record.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/document_allowances.h"
#include "protocol/documents.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

using Breach = std::optional<std::string>;

constexpr char kUnreadable[] = "共享数据无法读取，未保存";
constexpr char kTooLong[] = "共享数据过长，未保存";
constexpr char kOperatorsDocument[] = "公告由管理员维护";

std::optional<std::string> Unpacked(const std::string& text) {
  if (text.starts_with(kPackedMarkShort)) return EncryptionCode::TryDecompressString(text, kMaxDocumentBytes);
  if (text.size() > kMaxDocumentBytes) return std::nullopt;
  return text;
}

bool ListsWithin(const json::Value& value, size_t most) {
  if (value.type == json::Value::Type::Array && value.children.size() > most) return false;
  return std::ranges::all_of(value.children, [most](const json::Value& child) { return ListsWithin(child, most); });
}

// ---- The judge, which walks a document's declarations over the two versions as every game writes them.

struct Judging {
  const DocumentWriterContext& writer;
  uint32_t moments;
};

double NumberOf(const json::Value& value) { return std::strtod(value.text.c_str(), nullptr); }

bool Equal(const json::Value& a, const json::Value& b) {
  if (a.type != b.type || a.text != b.text || a.children.size() != b.children.size()) return false;
  for (size_t index = 0; index < a.children.size(); ++index) {
    if (!Equal(a.children[index], b.children[index])) return false;
  }
  return true;
}

// The value at a path of fields divided by ".", or null.
const json::Value* At(const json::Value& record, std::string_view path) {
  const json::Value* value = &record;
  for (const std::string& name : Split(path, ".")) {
    value = value->Find(name);
    if (!value) return nullptr;
  }
  return value;
}

std::string TextAt(const json::Value& record, std::string_view path) {
  const json::Value* value = At(record, path);
  return value ? value->text : std::string();
}

Breach Refused(uint8_t who) {
  if (who & kOwner) return kRefusedOthersEntry;
  if (who & kMaster) return kRefusedMastersOnly;
  return kRefusedOperatorsField;
}

// Whether a value is within the bounds of its rule, whatever it was before.
Breach WithinBounds(const FieldRule& rule, const json::Value& value);

Breach NumberWithin(const FieldRule& rule, const json::Value& value) {
  if (value.type != json::Value::Type::Number) return kRefusedOutOfBounds;  // an infinity or NaN is written as text
  const double number = NumberOf(value);
  if (!std::isfinite(number) || !Between(number, rule.low, rule.high)) return kRefusedOutOfBounds;
  return std::nullopt;
}

Breach EntriesWithin(const ListRule& list, const json::Value& entry) {
  for (const FieldRule& field : list.fields) {
    const json::Value* value = entry.Find(field.name);
    if (!value) continue;
    if (auto breach = WithinBounds(field, *value)) return breach;
    // A new entry starts from nothing: what rises by at most a step in a write has risen by one write's at most.
    if (field.kind == Kind::Number && field.move == Move::Up && field.step > 0 &&
        NumberOf(*value) > std::max(field.low, 0.0) + field.step) {
      return kRefusedOutOfBounds;
    }
  }
  return std::nullopt;
}

Breach WithinBounds(const FieldRule& rule, const json::Value& value) {
  switch (rule.kind) {
    case Kind::Number:
      return NumberWithin(rule, value);
    case Kind::Flag:
      return std::nullopt;
    case Kind::Text:
      return value.text.size() > rule.length ? Breach(kRefusedTooLong) : std::nullopt;
    case Kind::Texts:
    case Kind::Numbers:
    case Kind::Entries:
      if (value.children.size() > rule.entries) return kRefusedTooLong;
      for (const json::Value& child : value.children) {
        if (rule.kind == Kind::Texts && child.text.size() > rule.length) return kRefusedTooLong;
        if (rule.kind == Kind::Numbers) {
          if (auto breach = NumberWithin(rule, child)) return breach;
        }
        if (rule.kind == Kind::Entries) {
          if (auto breach = EntriesWithin(*rule.list, child)) return breach;
        }
      }
      return std::nullopt;
    case Kind::Record:
      for (const FieldRule& field : rule.fields) {
        const json::Value* child = value.Find(field.name);
        if (!child) continue;
        if (auto breach = WithinBounds(field, *child)) return breach;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

Breach JudgeRecord(std::span<const FieldRule> fields, const json::Value& before, const json::Value& after,
                   uint8_t rights, const Judging& judging);

// Whether a list's changes are ones that its rule lets each writer make: one entry a key, the order kept, entries
// added and removed only by whom the rule names, and each kept entry judged by its owner's rights.
Breach JudgeList(const ListRule& list, const json::Value& before, const json::Value& after, uint8_t rights,
                 const Judging& judging) {
  const std::string_view ownerPath = list.owner.empty() ? list.key : list.owner;
  const auto key = [&list](const json::Value& entry) { return TextAt(entry, list.key); };
  const auto rightsOf = [&](const json::Value& entry) {
    const uint8_t base = rights & (kAnyone | kMaster);
    return static_cast<uint8_t>(TextAt(entry, ownerPath) == judging.writer.own ? base | kOwner : base);
  };
  // The first entry of each key is the one that every reader finds.
  std::unordered_map<std::string, const json::Value*> was;
  std::vector<std::string> wasOrder;
  for (const json::Value& entry : before.children) {
    if (was.try_emplace(key(entry), &entry).second) wasOrder.push_back(key(entry));
  }
  std::unordered_map<std::string, const json::Value*> now;
  std::vector<std::string> keptOrder;
  bool added = false;
  for (const json::Value& entry : after.children) {
    const std::string name = key(entry);
    if (!now.try_emplace(name, &entry).second) return kRefusedRepeated;
    const auto earlier = was.find(name);
    if (earlier == was.end()) {
      const uint8_t adder = rightsOf(entry);
      if (!(list.adds & adder)) return (list.adds & kOwner) ? kRefusedOthersEntry : Refused(list.adds);
      if (auto breach = EntriesWithin(list, entry)) return breach;
      added = true;
      continue;
    }
    // A new entry comes after every kept one.
    if (added) return kRefusedReordered;
    keptOrder.push_back(name);
    // Where the list starts anew, or the owner makes his entry anew, it is judged as added.
    const bool renewed = !list.renews.empty() && TextAt(entry, list.renews) != TextAt(*earlier->second, list.renews);
    if (((list.removedWhen & judging.moments) || renewed) && (rightsOf(entry) & kOwner)) {
      if (auto breach = EntriesWithin(list, entry)) return breach;
      continue;
    }
    if (auto breach = JudgeRecord(list.fields, *earlier->second, entry, rightsOf(*earlier->second), judging)) {
      return breach;
    }
  }
  std::vector<std::string> stillThere;
  for (const std::string& name : wasOrder) {
    if (now.contains(name)) {
      stillThere.push_back(name);
      continue;
    }
    const uint8_t remover = rightsOf(*was.at(name));
    if ((list.removes & remover) || (list.removedWhen & judging.moments)) continue;
    if ((remover & kOwner) && list.removedWhen) return kRefusedNotNow;
    return Refused(list.removes | kOwner);
  }
  if (stillThere != keptOrder) return kRefusedReordered;
  return std::nullopt;
}

bool Cleared(const FieldRule& rule, const json::Value& value) {
  switch (rule.kind) {
    case Kind::Number:
      return value.type == json::Value::Type::Number && NumberOf(value) == 0;
    case Kind::Flag:
      return value.text == "false";
    case Kind::Text:
      return value.text == rule.start;
    default:
      return value.children.empty();
  }
}

bool Appended(const json::Value& before, const json::Value& after) {
  if (before.type == json::Value::Type::String) return after.text.starts_with(before.text);
  if (after.children.size() < before.children.size()) return false;
  for (size_t index = 0; index < before.children.size(); ++index) {
    if (!Equal(before.children[index], after.children[index])) return false;
  }
  return true;
}

Breach JudgeField(const FieldRule& rule, const json::Value& before, const json::Value& after, uint8_t rights,
                  const Judging& judging) {
  if (Equal(before, after)) return std::nullopt;
  if (rule.clears & judging.moments && Cleared(rule, after)) return std::nullopt;
  // A list of entries is judged entry by entry, but where its rule lets a moment write it whole.
  if (rule.kind == Kind::Entries && !(rule.when && (rule.when & judging.moments))) {
    if (after.children.size() > rule.entries) return kRefusedTooLong;
    return JudgeList(*rule.list, before, after, rights, judging);
  }
  if (rule.kind == Kind::Record)
    return JudgeRecord(rule.fields, before, after, rights & rule.who ? rights : 0, judging);
  if (!(rule.who & rights)) return Refused(rule.who);
  if (rule.when && !(rule.when & judging.moments)) return kRefusedNotNow;
  if (auto breach = WithinBounds(rule, after)) return breach;
  if (rule.appends && !Appended(before, after)) return kRefusedOthersEntry;
  if (rule.kind == Kind::Number && before.type == json::Value::Type::Number) {
    const double was = NumberOf(before), now = NumberOf(after);
    if (rule.move == Move::Up && now < was) return kRefusedOutOfBounds;
    if (rule.move == Move::Down && now > was) return kRefusedOutOfBounds;
    if (rule.step > 0 && std::abs(now - was) > rule.step) return kRefusedOutOfBounds;
  }
  return std::nullopt;
}

Breach JudgeRecord(std::span<const FieldRule> fields, const json::Value& before, const json::Value& after,
                   uint8_t rights, const Judging& judging) {
  for (const json::Value& value : after.children) {
    const auto rule = std::ranges::find(fields, value.key, &FieldRule::name);
    const json::Value* was = before.Find(value.key);
    if (rule == fields.end()) {
      // Not declared: it stays as it was.
      if (!was || !Equal(*was, value)) return kRefusedOperatorsField;
      continue;
    }
    static const json::Value kMissing;
    if (auto breach = JudgeField(*rule, was ? *was : kMissing, value, rights, judging)) {
      return breach;
    }
  }
  return std::nullopt;
}

// The write as its record, or the breach that keeps it out.
template <class Document>
std::variant<Document, std::string> ReadWritten(const PGSave& written) {
  if (!written.playerData1.starts_with(kPackedMarkShort)) return kUnreadable;
  try {
    const std::string text = EncryptionCode::DecompressString(written.playerData1, kMaxDocumentBytes);
    // No list of any document is this long, and reading one that is would take far more memory than its text.
    if (!ListsWithin(json::Parse(text), kMaxDeifyEntries)) return kTooLong;
    return FromJson<Document>(text);
  } catch (const TooLargeError&) {
    return kTooLong;
  } catch (const CodecError&) {
    return kUnreadable;
  } catch (const json::Error&) {
    return kUnreadable;
  }
}

template <class Document>
Document ReadCurrent(const PGSave& current) {
  const auto text = Unpacked(current.playerData1);
  if (!text) return {};
  return TryFromJson<Document>(*text).value_or(Document{});
}

template <class Document>
Breach Judge(const PGSave& current, const PGSave& written, const DocumentWriterContext& writer) {
  const auto read = ReadWritten<Document>(written);
  if (const auto* breach = std::get_if<std::string>(&read)) return *breach;
  const Document& after = std::get<Document>(read);
  // A document that breaks the bounds that every game reads it with is damaged for all of them.
  if constexpr (requires { Sound(after); }) {
    if (!Sound(after)) return kUnreadable;
  }
  // Every game writes back every field of every entry, so the cap applies to the document at that length.
  const std::string afterText = ToJson(after);
  if (afterText.size() > kMaxDocumentBytes) return kTooLong;
  const Document before = ReadCurrent<Document>(current);
  const uint32_t moments = Allowance<Document>::Moments(before, after, writer);
  const json::Value beforeValue = json::Parse(ToJson(before)), afterValue = json::Parse(afterText);
  const Judging judging{.writer = writer, .moments = moments};
  const uint8_t rights = kAnyone | (writer.master ? kMaster : 0);
  if (auto breach = JudgeRecord(Allowance<Document>::Fields(), beforeValue, afterValue, rights, judging)) {
    return breach;
  }
  if (auto breach = Allowance<Document>::Links(before, after, writer, moments)) return std::string(*breach);
  return std::nullopt;
}

}  // namespace

bool JudgedByGuildMasters(std::string_view account) {
  return std::ranges::any_of(kFixedAccounts, [account](const FixedAccount& fixed) {
    return fixed.name == account && fixed.type == AccountType::Guild;
  });
}

std::vector<std::string> NoticeMasterIds(std::string_view guildMasters) {
  std::vector<std::string> ids;
  for (const std::string& id : Split(Trim(guildMasters), "-")) {
    if (!Trim(id).empty()) ids.push_back(Trim(id));
  }
  return ids;
}

std::optional<std::string> DocumentRuleBreach(std::string_view account, const PGSave& current, const PGSave& written,
                                              const DocumentWriter& writer) {
  const auto type = std::ranges::find(kFixedAccounts, account, &FixedAccount::name)->type;
  if (!HoldsSharedDocument(type)) return kOperatorsDocument;
  return VisitDocumentType(type, [&]<class Document>(std::type_identity<Document>) -> Breach {
    DocumentWriterContext context{.own = Cat(writer.roleId), .now = writer.now};
    if constexpr (std::is_same_v<Document, Gang>) {
      context.master = LeadsGuild(ReadCurrent<Gang>(current), writer.noticeMasters, context.own);
    }
    return Judge<Document>(current, written, context);
  });
}

}  // namespace biluo

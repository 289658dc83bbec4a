/*
 * Works out what changed between two JSON documents, writes that as a small JSON document of its
 * own, and applies such a change to a document that may have moved on since. Change compares two
 * parsed trees from the root down and Apply walks the same way, so the two must agree on the
 * member names that mark each kind of change. "=" sets a value, "{" and "-" change and remove an
 * object's members, "[" and "#" change a list by index and set its length, "[id" and "-id" change
 * a list by its entries' ids. Where a change no longer fits, Apply throws ChangeMisfit.
 */
#include "backend/document_changes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/document_rules.h"
#include "engine/json.h"
#include "engine/numbers.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

using json::Value;
using Type = Value::Type;

// Numbers compare by their text, so 1 and 1.0 count as different. The keys of the two values
// themselves are not compared, only those of their children.
bool Same(const Value& one, const Value& other) {
  if (one.type != other.type || one.text != other.text || one.children.size() != other.children.size()) return false;
  for (size_t child = 0; child < one.children.size(); ++child) {
    if (one.children[child].key != other.children[child].key) return false;
    if (!Same(one.children[child], other.children[child])) return false;
  }
  return true;
}

Value Named(std::string key, Value value) {
  value.key = std::move(key);
  return value;
}

Value Object(std::vector<Value> members) { return {.type = Type::Object, .children = std::move(members)}; }
Value Array(std::vector<Value> entries) { return {.type = Type::Array, .children = std::move(entries)}; }
Value Text(std::string text) { return {.type = Type::String, .text = std::move(text)}; }
Value Number(size_t number) { return {.type = Type::Number, .text = Cat(number)}; }

// The copy's key, which it had in its document, is overwritten by "="; whoever applies the change
// has to put the right key back.
Value Whole(const Value& after) { return Object({Named("=", after)}); }

// A number keeps what it was beside what it became: applied to that same number the change sets it, and applied to
// another, as when a later write is made again over a version from which an earlier writer's was taken back, it adds
// what the write added. So a gift made after another's stays the gift it was.
Value NumberChange(const Value& before, const Value& after) {
  return Object({Named("=", after), Named("was", before)});
}

// `number` moved on by what took `was` to `became`: in whole numbers where all three are, else in doubles.
Value Moved(const Value& number, const Value& was, const Value& became) {
  const auto whole = [](const Value& value) { return ParseLong(value.text); };
  // If 100 became 130 and the number is now 120, the result is 120 + (130 - 100) = 150.
  if (const auto at = whole(number), from = whole(was), to = whole(became); at && from && to) {
    return {.type = Type::Number, .text = Cat(*at + (*to - *from))};
  }
  const double moved = number.AsDouble() + (became.AsDouble() - was.AsDouble());
  // JSON has no way to write an infinity or a NaN, so the value that was written is taken instead.
  if (!std::isfinite(moved)) return became;
  return {.type = Type::Number, .text = fmt::format("{}", moved)};
}

// Declared ahead because KeyedChange and Change call each other for nested lists.
std::optional<Value> Change(const Value& before, const Value& after);

// The "id" of an entry of a list of entries, such as a guild's members: an object's member of that name, a number or
// a text.
const Value* IdOf(const Value& entry) {
  // Ids are compared by their text from here on, so the number 7 and the text "7" are the same id.
  if (entry.type != Type::Object) return nullptr;
  const Value* id = entry.Find("id");
  if (!id || (id->type != Type::String && id->type != Type::Number)) return nullptr;
  return id;
}

// The ids of a list whose every entry has one of its own, in the list's order.
std::optional<std::vector<std::string>> Ids(const Value& list) {
  std::vector<std::string> ids;
  for (const Value& entry : list.children) {
    const Value* id = IdOf(entry);
    // One entry without an id, or one id used twice, disqualifies the whole list, which Change
    // then compares by index. An empty list passes, with no ids.
    if (!id || std::ranges::find(ids, id->text) != ids.end()) return std::nullopt;
    ids.push_back(id->text);
  }
  return ids;
}

// A list of entries with ids, changed by id, so that the change still fits a list where another writer's entry is
// gone or was added: the entries that changed, those added at its end, those removed. Nothing where the list is not
// such a list, or where the entries that stay changed their order.
std::optional<Value> KeyedChange(const Value& before, const Value& after) {
  const auto earlier = Ids(before);
  const auto later = Ids(after);
  if (!earlier || !later || (earlier->empty() && later->empty())) return std::nullopt;
  std::vector<std::string> staying;
  for (const std::string& id : *earlier) {
    if (std::ranges::find(*later, id) != later->end()) staying.push_back(id);
  }
  // Those that stay come first and in their order; the added ones follow.
  for (size_t at = 0; at < staying.size(); ++at) {
    // Apply adds entries only at the end and never reorders, so any other order cannot be
    // expressed by id. From ids 1, 2, 3 to 1, 3, 4 those staying are 1, 3, which also lead the new
    // list: that fits. To 4, 1, 3 does not, as 4 stands where 1 should.
    if (at >= later->size() || (*later)[at] != staying[at]) return std::nullopt;
  }
  std::vector<Value> changed;
  std::vector<Value> removed;
  for (size_t entry = 0; entry < after.children.size(); ++entry) {
    // The earlier entry is found by its id, not its place, since removals before it shift the
    // later list.
    const auto found = std::ranges::find(*earlier, (*later)[entry]);
    const auto change = found == earlier->end() ? std::optional(Whole(after.children[entry]))
                                                : Change(before.children[static_cast<size_t>(found - earlier->begin())],
                                                         after.children[entry]);
    if (change) changed.push_back(Array({*IdOf(after.children[entry]), *change}));
  }
  for (size_t entry = 0; entry < before.children.size(); ++entry) {
    if (std::ranges::find(*later, (*earlier)[entry]) == later->end()) removed.push_back(*IdOf(before.children[entry]));
  }
  // Change takes this for a list it must compare by index, and finds no difference there either.
  if (changed.empty() && removed.empty()) return std::nullopt;
  // "[id" is written even when nothing in it changed, because Apply knows this form by it:
  // removing entry 2 alone gives {"[id":[],"-id":[2]}.
  std::vector<Value> parts{Named("[id", Array(std::move(changed)))};
  if (!removed.empty()) parts.push_back(Named("-id", Array(std::move(removed))));
  return Object(std::move(parts));
}

// Nothing when the two are the same.
std::optional<Value> Change(const Value& before, const Value& after) {
  // Values of different types, and those with no children, are not looked into: they are replaced
  // whole, or as numbers with what they were.
  if (before.type != after.type || (before.type != Type::Object && before.type != Type::Array)) {
    if (Same(before, after)) return std::nullopt;
    if (before.type == Type::Number && after.type == Type::Number) return NumberChange(before, after);
    return Whole(after);
  }
  // Members are matched by key, so a different order alone is no change. From {"a":1,"b":2} to
  // {"a":1,"c":3} the change is {"{":{"c":{"=":3}},"-":["b"]}.
  if (before.type == Type::Object) {
    std::vector<Value> changed;
    std::vector<Value> removed;
    for (const Value& member : after.children) {
      const Value* earlier = before.Find(member.key);
      if (!earlier) {
        changed.push_back(Named(member.key, Whole(member)));
      } else if (auto change = Change(*earlier, member)) {
        changed.push_back(Named(member.key, std::move(*change)));
      }
    }
    for (const Value& member : before.children) {
      if (!after.Find(member.key)) removed.push_back(Text(member.key));
    }
    if (changed.empty() && removed.empty()) return std::nullopt;
    std::vector<Value> parts;
    if (!changed.empty()) parts.push_back(Named("{", Object(std::move(changed))));
    if (!removed.empty()) parts.push_back(Named("-", Array(std::move(removed))));
    return Object(std::move(parts));
  }
  // Ids are tried first, since an index points at the wrong entry once another writer has added or
  // removed one before it.
  if (auto keyed = KeyedChange(before, after)) return keyed;
  std::vector<Value> changed;
  for (size_t entry = 0; entry < after.children.size(); ++entry) {
    // From [1,2,3] to [1,5] the change is {"[":[[1,{"=":5,"was":2}]],"#":2}: entry 1 changes, and
    // the length drops the third.
    const auto change = entry < before.children.size() ? Change(before.children[entry], after.children[entry])
                                                       : std::optional(Whole(after.children[entry]));
    if (change) changed.push_back(Array({Number(entry), *change}));
  }
  if (changed.empty() && before.children.size() == after.children.size()) return std::nullopt;
  return Object({Named("[", Array(std::move(changed))), Named("#", Number(after.children.size()))});
}

const Value& Part(const Value& change, std::string_view name) {
  const Value* part = change.Find(name);
  if (!part) throw ChangeMisfit(Cat("a change has no \"", name, "\""));
  return *part;
}

// The marks are looked for only among the change's direct members, so a document's own member
// named "=" is not mistaken for one: it lies a level deeper, inside "{". A throw can leave the
// target partly changed.
void Apply(Value& target, const Value& change, MovedNumbers numbers) {
  if (change.type != Type::Object) throw ChangeMisfit("a change is an object");
  if (const Value* whole = change.Find("=")) {
    // The assignment below replaces the key too, with "=" or nothing, so the target's own is kept
    // aside and restored.
    std::string key = std::move(target.key);
    const Value* was = change.Find("was");
    // A number that still reads as it did before the change is set to the exact text written, with
    // no arithmetic.
    const bool moves = numbers == MovedNumbers::Moved && was && whole->type == Type::Number &&
                       target.type == Type::Number && target.text != was->text;
    target = moves ? Moved(target, *was, *whole) : *whole;
    target.key = std::move(key);
    return;
  }
  if (const Value* entries = change.Find("[id")) {
    if (target.type != Type::Array) throw ChangeMisfit(Cat("\"", target.key, "\" is no longer a list"));
    for (const Value& pair : entries->children) {
      if (pair.children.size() != 2) throw ChangeMisfit("an entry's change is its id and the change");
      const Value& id = pair.children[0];
      const auto found = std::ranges::find_if(target.children, [&](const Value& entry) {
        const Value* own = IdOf(entry);
        return own && own->text == id.text;
      });
      // An entry that another writer has already added under the same id is replaced by the whole
      // one here, not doubled. A partial change to an entry that is gone has nothing to work on
      // and is a misfit.
      if (found != target.children.end()) {
        Apply(*found, pair.children[1], numbers);
      } else if (const Value* whole = pair.children[1].Find("=")) {
        target.children.push_back(*whole);
      } else {
        throw ChangeMisfit(Cat("the list \"", target.key, "\" has no entry ", id.text));
      }
    }
    if (const Value* removed = change.Find("-id")) {
      for (const Value& id : removed->children) {
        // An id that is already gone erases nothing and is no error.
        std::erase_if(target.children, [&](const Value& entry) {
          const Value* own = IdOf(entry);
          return own && own->text == id.text;
        });
      }
    }
    return;
  }
  if (change.Find("[")) {
    if (target.type != Type::Array) throw ChangeMisfit(Cat("\"", target.key, "\" is no longer a list"));
    const int64_t length = Part(change, "#").AsLong();
    for (const Value& pair : Part(change, "[").children) {
      if (pair.children.size() != 2) throw ChangeMisfit("an entry's change is its index and the change");
      const int64_t entry = pair.children[0].AsLong();
      if (entry < 0 || entry >= length) throw ChangeMisfit("an entry's change lies outside the list");
      const auto at = static_cast<size_t>(entry);
      // New entries must follow on without a gap: on a list of two, index 2 is appended and then
      // 3, but 3 alone is a misfit.
      if (at < target.children.size()) {
        Apply(target.children[at], pair.children[1], numbers);
      } else if (at == target.children.size() && pair.children[1].Find("=")) {
        target.children.push_back(*pair.children[1].Find("="));
      } else {
        throw ChangeMisfit(Cat("the list \"", target.key, "\" has no entry ", entry));
      }
    }
    // A negative length turns into a huge unsigned one and is refused here as well.
    if (static_cast<size_t>(length) > target.children.size()) {
      throw ChangeMisfit(Cat("the list \"", target.key, "\" is shorter than the change"));
    }
    // This can only cut, as a shorter list has just been refused.
    target.children.resize(static_cast<size_t>(length));
    return;
  }
  if (target.type != Type::Object) throw ChangeMisfit(Cat("\"", target.key, "\" is no longer an object"));
  if (const Value* members = change.Find("{")) {
    for (const Value& member : members->children) {
      const auto found = std::ranges::find(target.children, member.key, &Value::key);
      if (found != target.children.end()) {
        Apply(*found, member, numbers);
      } else if (const Value* whole = member.Find("=")) {
        // The whole value carries the key "=", so it is given the member's name again.
        target.children.push_back(Named(member.key, *whole));
      } else {
        throw ChangeMisfit(Cat("there is no member \"", member.key, "\""));
      }
    }
  }
  if (const Value* removed = change.Find("-")) {
    for (const Value& name : removed->children) {
      std::erase_if(target.children, [&](const Value& member) { return member.key == name.text; });
    }
  }
}

std::string Written(const Value& value) {
  json::Writer out;
  out.Write(value);
  return out.Take();
}

}  // namespace

std::string ChangeBetween(std::string_view before, std::string_view after) {
  const auto change = Change(json::Parse(before), json::Parse(after));
  return change ? Written(*change) : "{}";
}

// The work is done on a parsed copy, so a misfit thrown halfway leaves the caller's document as it
// was.
std::string ApplyChange(std::string_view document, std::string_view change, MovedNumbers numbers) {
  Value target = json::Parse(document);
  const Value parsed = json::Parse(change);
  // An empty change, as ChangeBetween writes for equal documents, is skipped here, because Apply
  // would refuse it for a document that is not an object.
  if (!parsed.children.empty()) Apply(target, parsed, numbers);
  return Written(target);
}

std::string PackedChange(const PGSave& before, const PGSave& after) {
  const auto earlier = EncryptionCode::TryDecompressString(before.playerData1, kMaxDocumentBytes);
  const auto later = EncryptionCode::TryDecompressString(after.playerData1, kMaxDocumentBytes);
  // An empty result means that no change could be worked out, because a text would not unpack or
  // parse. Two equal documents give a packed "{}" instead.
  if (!earlier || !later) return {};
  try {
    return EncryptionCode::CompressString(ChangeBetween(*earlier, *later));
  } catch (const json::Error&) {
    return {};
  }
}

}  // namespace biluo

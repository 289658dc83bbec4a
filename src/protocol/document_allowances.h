// Who may change what in a shared document, declared field by field beside its record. Any holder of a shared
// account's password may write its document, so the backend compares every write with the version it replaces and
// walks these declarations: a field that is not declared stays as it was, an entry is its own player's, each id has
// one entry, entries keep their order, and every number is finite and within the bounds that play reaches.
//
// The declarations know fields, owners, bounds, steps and moments. A document's moments are found by a test of its
// own on the two versions (a boss opened, a boss felled, a gift), and its links tie fields together where one moves
// with another (a gift raises the treasury and the giver's contribution alike; a boss's share follows the damage).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/documents.h"

namespace biluo {

// Who may change a field, add or remove an entry: any of these.
enum Rights : uint8_t {
  kNobody = 0,       // the operator's: no game changes it
  kOwner = 1 << 0,   // the player whose entry it is: a member, a fighter, a room's captain, a team's leader
  kMaster = 1 << 1,  // the guild's master
  kAnyone = 1 << 2,  // every game alike, for what each game derives from the document in the same way
};

// What a write does, as the document's own test of the two versions finds it.
enum Moment : uint32_t {
  kAnyTime = 0,
  kOpens = 1 << 0,       // a boss's new cycle begins
  kFells = 1 << 1,       // the write fells a boss
  kCloses = 1 << 2,      // a boss's cycle ends without a kill
  kFights = 1 << 3,      // the writer's own fight is booked
  kGives = 1 << 4,       // the writer's gift of the day
  kSignsUp = 1 << 5,     // the writer signs up
  kBattles = 1 << 6,     // the week's battle is computed
  kCreates = 1 << 7,     // the writer creates a team
  kStartsAnew = 1 << 8,  // the first attack on a boss untouched since its cycle began starts a new list
};

enum class Move : uint8_t { Any, Up, Down };

enum class Kind : uint8_t { Number, Flag, Text, Texts, Numbers, Entries, Record };

struct ListRule;

struct FieldRule {
  std::string_view name;
  Kind kind = Kind::Number;
  uint8_t who = kNobody;
  Move move = Move::Any;
  double low = 0, high = 0;  // a number's bounds, or of each number of a list
  double step = 0;           // the most that a number moves in one write; 0 for as far as its bounds
  uint32_t when = kAnyTime;  // the moments at which it may change, any of them; kAnyTime for whenever
  uint32_t clears = 0;       // moments at which anyone may set it back to `start` (0 or false for a number or flag)
  std::string_view start;
  size_t length = 0;                       // the most bytes of a text, or of each text of a list
  size_t entries = 0;                      // the most entries of a list
  bool appends = false;                    // a text or a list changes only by what is added at its end
  const ListRule* list = nullptr;          // the entries of a list of records
  std::span<const FieldRule> fields = {};  // the fields of a record

  constexpr FieldRule Rises(double most = 0) const {
    return With([&](FieldRule& rule) { rule.move = Move::Up, rule.step = most; });
  }
  constexpr FieldRule Falls() const {
    return With([](FieldRule& rule) { rule.move = Move::Down; });
  }
  constexpr FieldRule When(uint32_t moments) const {
    return With([&](FieldRule& rule) { rule.when = moments; });
  }
  constexpr FieldRule Clears(uint32_t moments, std::string_view to = {}) const {
    return With([&](FieldRule& rule) { rule.clears = moments, rule.start = to; });
  }
  constexpr FieldRule Appends() const {
    return With([](FieldRule& rule) { rule.appends = true; });
  }

 private:
  constexpr FieldRule With(auto change) const {
    FieldRule changed = *this;
    change(changed);
    return changed;
  }
};

constexpr FieldRule NumberField(std::string_view name, uint8_t who, double low, double high) {
  return {.name = name, .kind = Kind::Number, .who = who, .low = low, .high = high};
}
constexpr FieldRule FlagField(std::string_view name, uint8_t who) {
  return {.name = name, .kind = Kind::Flag, .who = who};
}
constexpr FieldRule TextField(std::string_view name, uint8_t who, size_t length) {
  return {.name = name, .kind = Kind::Text, .who = who, .length = length};
}
constexpr FieldRule TextsField(std::string_view name, uint8_t who, size_t length, size_t entries) {
  return {.name = name, .kind = Kind::Texts, .who = who, .length = length, .entries = entries};
}
constexpr FieldRule NumbersField(std::string_view name, uint8_t who, double low, double high, size_t entries) {
  return {.name = name, .kind = Kind::Numbers, .who = who, .low = low, .high = high, .entries = entries};
}
// A list of entries, which its list rule judges one by one.
constexpr FieldRule EntriesField(std::string_view name, const ListRule& list, size_t entries) {
  return {.name = name, .kind = Kind::Entries, .who = kAnyone, .entries = entries, .list = &list};
}
constexpr FieldRule NestedField(std::string_view name, uint8_t who, std::span<const FieldRule> fields) {
  return {.name = name, .kind = Kind::Record, .who = who, .fields = fields};
}

struct ListRule {
  std::string_view key;    // the field that names an entry: one entry a name
  std::string_view owner;  // the field, or "record.field", that names whose entry it is; the key when empty
  uint8_t adds = kOwner;   // an owner adds his own entry alone
  uint8_t removes = kNobody;
  uint32_t removedWhen = 0;  // moments at which anyone may remove any entry
  std::string_view renews;   // a field whose change makes an owner's entry a new one, judged as added
  std::span<const FieldRule> fields;
};

// The unpacked text of a document, as every game writes it back, may be no longer than this: the largest that a
// game writes is far below.
inline constexpr size_t kMaxSharedDocumentBytes = 4 << 20;

// Who writes, as the backend knows him.
struct DocumentWriterContext {
  std::string own;  // the role id
  bool master = false;
  int64_t now = 0;  // Unix seconds
};

// The refusals of the declarations and the links.
inline constexpr char kRefusedOthersEntry[] = "不能修改其他玩家的数据";
inline constexpr char kRefusedOperatorsField[] = "不能修改由管理员设置的内容";
inline constexpr char kRefusedMastersOnly[] = "只有帮主才能修改帮会的设置";
inline constexpr char kRefusedOutOfBounds[] = "共享数据超出游戏的范围，未保存";
inline constexpr char kRefusedNotNow[] = "共享数据只能在游戏进行到此时才能这样修改";
inline constexpr char kRefusedRepeated[] = "一个玩家在共享数据中只能有一条记录";
inline constexpr char kRefusedReordered[] = "共享数据的顺序不能改变";
inline constexpr char kRefusedTooLong[] = "共享数据过长，未保存";

using Link = std::optional<std::string_view>;

// The declarations of one document: its fields, its moments and its links.
template <class Document>
struct Allowance;

#define BILUO_ALLOWANCE(Document)                                                                                     \
  template <>                                                                                                         \
  struct Allowance<Document> {                                                                                        \
    static std::span<const FieldRule> Fields();                                                                       \
    static uint32_t Moments(const Document& before, const Document& after, const DocumentWriterContext&);             \
    static Link Links(const Document& before, const Document& after, const DocumentWriterContext&, uint32_t moments); \
  }

BILUO_ALLOWANCE(Gang);
BILUO_ALLOWANCE(WorldBoss);
BILUO_ALLOWANCE(CityWolrdBoss);
BILUO_ALLOWANCE(DeifyBase);
BILUO_ALLOWANCE(TeamBoss);
BILUO_ALLOWANCE(TeamALL);
BILUO_ALLOWANCE(ZhaTianBang);
BILUO_ALLOWANCE(SuoNaType);

#undef BILUO_ALLOWANCE

// The guild's master, as every game finds him: the first member that the area's notice names, or when it names none
// present, the first member whose lifetime contribution has reached kFallbackMasterContribution.
inline constexpr int kFallbackMasterContribution = 1'000'001;
bool LeadsGuild(const Gang& gang, std::span<const std::string> noticeMasters, const std::string& id);

}  // namespace biluo

#include "game/core/records/record_json.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "engine/strings.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr char kTerminatorEscape[] = "\\u0023";

std::string EscapeSeparator(std::string_view text) { return Replace(text, kListTerminator, kTerminatorEscape); }

// One writer for all entries, so that its room is made once, and pieces small enough to stay in the cache.
template <class Entry>
void WriteList(const std::vector<std::shared_ptr<Entry>>& entries, const TextSink& take) {
  constexpr size_t kPieceBytes = 16 << 10;
  std::string piece;
  json::Writer out;
  for (const auto& entry : entries) {
    out.Clear();
    detail::WriteValue(out, *entry);
    const std::string_view json = out.Text();
    // A "#" can only stand in a text, which is rare.
    json.find(kListTerminator) == json.npos ? piece.append(json) : piece.append(EscapeSeparator(json));
    piece.append(kListTerminator);
    if (piece.size() < kPieceBytes) continue;
    take(piece);
    piece.clear();
  }
  if (!piece.empty()) take(piece);
}

// A value as bytes, field by field through the lists that write it, numbers bit for bit and each text after its
// length: two values with the same image are written as the same text, as with SameValue. One block of bytes keeps
// an entry in less room than a copy with its texts apart, and is read from one end to the other.
template <class Type>
void AppendImage(std::string& image, const Type& value) {
  if constexpr (Record<Type>) {
    const auto appendField = [&image](const auto&, const auto& field) { AppendImage(image, field); };
    detail::VisitLayer<typename Type::RecordSelf>(value, appendField);
  } else if constexpr (detail::Pointer<Type>) {
    value ? AppendImage(image, *value) : AppendImage(image, typename Type::element_type{});
  } else if constexpr (std::is_same_v<Type, std::string>) {
    AppendImage(image, static_cast<uint32_t>(value.size()));
    image.append(value);
  } else if constexpr (std::is_arithmetic_v<Type> || std::is_enum_v<Type>) {
    image.append(reinterpret_cast<const char*>(&value), sizeof value);
  } else {
    AppendImage(image, static_cast<uint32_t>(std::size(value)));
    for (const auto& element : value) AppendImage(image, element);
  }
}

// Whether `image` begins with the bytes of the number, which it then loses.
template <class Number>
bool TakeNumber(std::string_view& image, Number value) {
  if (image.size() < sizeof value || std::memcmp(image.data(), &value, sizeof value) != 0) return false;
  image.remove_prefix(sizeof value);
  return true;
}

// Whether `image` begins with the image of `value`, which it then loses.
template <class Type>
bool TakeImage(std::string_view& image, const Type& value) {
  if constexpr (Record<Type>) {
    bool same = true;
    const auto takeField = [&](const auto&, const auto& field) { same = same && TakeImage(image, field); };
    detail::VisitLayer<typename Type::RecordSelf>(value, takeField);
    return same;
  } else if constexpr (detail::Pointer<Type>) {
    return value ? TakeImage(image, *value) : TakeImage(image, typename Type::element_type{});
  } else if constexpr (std::is_same_v<Type, std::string>) {
    if (!TakeNumber(image, static_cast<uint32_t>(value.size())) || !image.starts_with(value)) return false;
    image.remove_prefix(value.size());
    return true;
  } else if constexpr (std::is_arithmetic_v<Type> || std::is_enum_v<Type>) {
    return TakeNumber(image, value);
  } else {
    if (!TakeNumber(image, static_cast<uint32_t>(std::size(value)))) return false;
    for (const auto& element : value) {
      if (!TakeImage(image, element)) return false;
    }
    return true;
  }
}

// All of it inlined, which makes a number's comparison a load and a compare, as in SameValue.
template <class Type>
[[gnu::flatten]] bool MatchesImage(std::string_view image, const Type& value) {
  return TakeImage(image, value) && image.empty();
}

// Asks the processor for the lines of `size` bytes at `at`, without waiting for them.
void Prefetch(const void* at, size_t size) {
  const auto* bytes = static_cast<const char*>(at);
  for (size_t line = 0; line < size; line += 64) __builtin_prefetch(bytes + line);
}

// The same for the texts of a value that lie apart from it, for a record once its own lines are at hand.
template <class Type>
void PrefetchTexts(const Type& value) {
  if constexpr (Record<Type>) {
    const auto prefetchField = [](const auto&, const auto& field) { PrefetchTexts(field); };
    detail::VisitLayer<typename Type::RecordSelf>(value, prefetchField);
  } else if constexpr (std::is_same_v<Type, std::string>) {
    Prefetch(value.data(), value.size());
  }
}

std::atomic<bool> checkSaidUnchanged = false;

// Versions are never given twice in a run of the program, whichever list they are for.
uint64_t NewVersion() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

// The texts of one list's entries as last written.
template <class Entry>
class EntryTexts {
 public:
  // With `changed`, an entry written before and not among them keeps its text without being compared.
  void Write(const std::vector<std::shared_ptr<Entry>>& entries, const RunSink& take,
             const std::vector<const Entry*>* changed) {
    ++writes_;
    const bool whole = std::exchange(whole_, false);  // what a write that threw midway left is not followed
    std::vector<size_t> changedAt;
    if (changed) changedAt = MarkChanged(*changed);
    if (changed && whole && !heldTwice_) {
      WriteAgain(entries, take, changedAt, HeldAsBefore(entries));
    } else {
      WriteAll(entries, take, changed != nullptr);
    }
    whole_ = true;
  }

 private:
  struct Known {
    std::string image;  // of the entry as it was written
    const Entry* address = nullptr;
    // Its text, with its "#" escaped: its own until the packer keeps the run that holds it, and then that run's.
    std::string json;
    std::shared_ptr<const std::string> run;
    size_t at = 0, length = 0;  // in `run`
    uint64_t version = 0;
    uint64_t writtenIn = 0;  // the count of writes when it was last brought up to date
    uint64_t changedIn = 0;  // the count of the write that was told it changed
    size_t index = 0;        // its place in the list when it was last written whole

    std::string_view Text() const { return run ? std::string_view(*run).substr(at, length) : std::string_view(json); }
  };
  // A run of the last write: its entries' places, and the text that the packer keeps of it.
  struct Run {
    size_t begin = 0, end = 0;
    std::shared_ptr<const std::string> kept;
  };

  // A run is some kilobytes, as a piece of packed text is: it ends after one entry in eight, by its address.
  static bool EndsRun(const Entry* entry, size_t bytes) {
    constexpr size_t kShortestRun = 2 << 10, kLongestRun = 16 << 10;
    constexpr int kEndingBits = 3;
    const uint64_t mixed = reinterpret_cast<uintptr_t>(entry) * 0x9E3779B97F4A7C15;
    return bytes >= kLongestRun || (bytes >= kShortestRun && mixed >> (64 - kEndingBits) == 0);
  }

  static RunText TextOf(std::span<Known* const> run) {
    return [run](std::string& out) {
      for (const Known* known : run) out.append(known->Text()).append(kListTerminator);
    };
  }

  // Notes the entries told changed, and returns the places where the last whole write held them, in order.
  std::vector<size_t> MarkChanged(const std::vector<const Entry*>& changed) {
    std::vector<size_t> places;
    for (const Entry* entry : changed) {
      const auto found = known_.find(entry);
      if (found == known_.end()) continue;
      found->second.changedIn = writes_;
      const size_t index = found->second.index;
      if (index < addresses_.size() && addresses_[index] == entry) places.push_back(index);
    }
    std::ranges::sort(places);
    places.erase(std::ranges::unique(places).begin(), places.end());
    return places;
  }

  // How many entries the list begins with that the last write held at the same places: the addresses alone, one
  // after another.
  size_t HeldAsBefore(const std::vector<std::shared_ptr<Entry>>& entries) const {
    const size_t most = std::min(entries.size(), addresses_.size());
    size_t index = 0;
    while (index < most && entries[index].get() == addresses_[index]) ++index;
    return index;
  }

  void WriteAll(const std::vector<std::shared_ptr<Entry>>& entries, const RunSink& take, bool told) {
    std::vector<Known*> order;
    order.reserve(entries.size());  // the runs handed point into it
    std::vector<const Entry*> addresses;
    addresses.reserve(entries.size());
    std::vector<uint64_t> versions;
    versions.reserve(entries.size());
    std::vector<Run> runs;
    size_t begin = 0, bytes = 0;
    const auto packRun = [&](size_t end) {
      const std::span<Known* const> run(order.data() + begin, end - begin);
      std::shared_ptr<const std::string> kept = take.run(std::span(versions).subspan(begin, end - begin), TextOf(run));
      Keep(run, kept);
      runs.push_back({begin, end, std::move(kept)});
      begin = end;
      bytes = 0;
    };
    touched_ = 0;
    heldTwice_ = false;
    for (size_t index = 0; index < entries.size(); ++index) {
      const auto& entry = entries[index];
      PrefetchAhead(entries, index, told);
      Known& known = KnownAs(*entry, index, told);
      order.push_back(&known);
      addresses.push_back(entry.get());
      versions.push_back(known.version);
      bytes += known.Text().size() + 1;
      if (EndsRun(entry.get(), bytes)) packRun(index + 1);
    }
    if (begin < entries.size()) packRun(entries.size());
    // Walking every entry known is spared when each was written now.
    if (touched_ != known_.size()) {
      std::erase_if(known_, [this](const auto& known) { return known.second.writtenIn != writes_; });
    }
    order_ = std::move(order);
    addresses_ = std::move(addresses);
    versions_ = std::move(versions);
    runs_ = std::move(runs);
  }

  // The list as the last write held it up to `held`, with the entries at `changedAt` told changed: each run of the
  // last write before `held` without one is handed again, unread, and only the runs from a changed entry to where a
  // run ends where one of the last write ended are walked entry by entry, as is all from `held` on.
  void WriteAgain(const std::vector<std::shared_ptr<Entry>>& entries, const RunSink& take,
                  std::span<const size_t> changedAt, size_t held) {
    const bool checking = checkSaidUnchanged.load(std::memory_order_relaxed);
    // What the last write held from `held` on is known again only if the list still holds it.
    const std::vector<Known*> after(order_.begin() + static_cast<ptrdiff_t>(held), order_.end());
    order_.resize(held);
    addresses_.resize(held);
    versions_.resize(held);
    std::vector<Run> runs;
    runs.reserve(runs_.size() + 1);
    size_t index = 0, last = 0, next = 0;  // in the list, in the last write's runs, in `changedAt`
    // From `held` on each entry is looked up, and what it was told is found there.
    changedAt = changedAt.first(static_cast<size_t>(std::ranges::lower_bound(changedAt, held) - changedAt.begin()));
    while (index < entries.size()) {
      while (last < runs_.size() && runs_[last].begin < index) ++last;
      if (last < runs_.size() && runs_[last].begin == index && runs_[last].end <= held &&
          (next == changedAt.size() || changedAt[next] >= runs_[last].end)) {
        const Run& before = runs_[last];
        const std::span<Known* const> run(order_.data() + before.begin, before.end - before.begin);
        if (checking) {
          for (size_t at = before.begin; at < before.end; ++at) CheckUnchanged(*order_[at], *entries[at]);
        }
        const std::span<const uint64_t> versions(versions_.data() + before.begin, run.size());
        std::shared_ptr<const std::string> kept = take.again(versions, last, before.kept, TextOf(run));
        if (kept != before.kept) Keep(run, kept);
        runs.push_back({before.begin, before.end, std::move(kept)});
        index = before.end;
        continue;
      }
      const size_t begin = index;
      size_t bytes = 0;
      while (index < entries.size()) {
        if (index >= held) {
          Known& known = KnownAfter(*entries[index], index, held);
          order_.push_back(&known);
          addresses_.push_back(entries[index].get());
          versions_.push_back(known.version);
          bytes += known.Text().size() + 1;
          if (EndsRun(entries[index++].get(), bytes)) break;
          continue;
        }
        Known& known = *order_[index];
        if (next < changedAt.size() && changedAt[next] == index) {
          ++next;
          if (!MatchesImage(known.image, *entries[index])) Encode(known, *entries[index]);
          versions_[index] = known.version;
        } else if (checking) {
          CheckUnchanged(known, *entries[index]);
        }
        bytes += known.Text().size() + 1;
        if (EndsRun(entries[index++].get(), bytes)) break;
      }
      const std::span<Known* const> run(order_.data() + begin, index - begin);
      std::shared_ptr<const std::string> kept =
          take.run(std::span<const uint64_t>(versions_.data() + begin, run.size()), TextOf(run));
      Keep(run, kept);
      runs.push_back({begin, index, std::move(kept)});
    }
    runs_ = std::move(runs);
    for (const Known* left : after) {
      if (left->writtenIn != writes_) known_.erase(left->address);
    }
  }

  // What is known of an entry that stands at `index`, from `held` on, where the list no longer holds what the last
  // write held there; brought up to date as KnownAs does, for a list whose owner says which entries changed.
  Known& KnownAfter(const Entry& entry, size_t index, size_t held) {
    const auto found = known_.find(&entry);
    if (found == known_.end()) {
      Known& made = known_.emplace(&entry, Known{.address = &entry}).first->second;
      made.index = index;
      return Encode(made, entry);
    }
    Known& known = found->second;
    // Held before `held` too, or twice from there on.
    const bool before = known.index < held && addresses_[known.index] == &entry;
    if (before || std::exchange(known.writtenIn, writes_) == writes_) {
      heldTwice_ = true;
      return known;
    }
    known.index = index;
    if (known.changedIn != writes_) {
      if (checkSaidUnchanged.load(std::memory_order_relaxed)) CheckUnchanged(known, entry);
      return known;
    }
    return MatchesImage(known.image, entry) ? known : Encode(known, entry);
  }

  static void CheckUnchanged(const Known& known, const Entry& entry) {
    if (!MatchesImage(known.image, entry)) {
      throw std::logic_error(Cat("the saved entry ", entry.nickName, " changed without its list's knowing"));
    }
  }

  // The entries' texts are the packer's run from now on, which keeps them once.
  static void Keep(std::span<Known* const> entries, const std::shared_ptr<const std::string>& kept) {
    if (!kept) return;
    size_t at = 0;
    for (Known* known : entries) {
      const size_t length = known->Text().size();
      if (known->run != kept || known->at != at) {
        known->run = kept;
        known->at = at;
        known->length = length;
        std::string().swap(known->json);
      }
      at += length + 1;
    }
  }

  // An entry, what is known of it and its kept image lie apart on the heap, and its texts apart from it, each most
  // often out of the processor's caches by the next save: comparing the entries one by one, waiting for each line in
  // turn, took longer than the comparing. So the lines of the entries some places ahead are asked for, in two steps:
  // first the entry and what is known of it, and a few places later what those point to.
  // Where the list's owner says which entries changed, only what is known of them is read, and the entries' lines are
  // left.
  void PrefetchAhead(const std::vector<std::shared_ptr<Entry>>& entries, size_t index, bool told) const {
    constexpr size_t kAhead = 8;
    if (told) {
      if (const size_t far = index + 2 * kAhead; far < order_.size()) Prefetch(order_[far], sizeof(Known));
      return;
    }
    if (const size_t far = index + 2 * kAhead; far < entries.size()) {
      Prefetch(entries[far].get(), sizeof(Entry));
      if (far < order_.size()) Prefetch(order_[far], sizeof(Known));
    }
    if (const size_t near = index + kAhead; near < entries.size()) {
      PrefetchTexts(*entries[near]);
      if (near < order_.size() && order_[near]->address == entries[near].get()) {
        Prefetch(order_[near]->image.data(), order_[near]->image.size());
      }
    }
  }

  // What is known of the entry that stands at `index`, brought up to date.
  Known& KnownAs(const Entry& entry, size_t index, bool told) {
    // Most entries stand where they stood the last time, which spares the look-up.
    Known* known = index < order_.size() && order_[index]->address == &entry ? order_[index] : nullptr;
    if (!known) {
      const auto found = known_.find(&entry);
      if (found == known_.end()) {
        ++touched_;
        Known& made = known_.emplace(&entry, Known{.address = &entry}).first->second;
        made.index = index;
        return Encode(made, entry);
      }
      known = &found->second;
    }
    // A list may hold one entry twice.
    if (std::exchange(known->writtenIn, writes_) == writes_) {
      heldTwice_ = true;
      return *known;
    }
    ++touched_;
    known->index = index;
    if (told && known->changedIn != writes_) {
      if (checkSaidUnchanged.load(std::memory_order_relaxed)) CheckUnchanged(*known, entry);
      return *known;
    }
    return MatchesImage(known->image, entry) ? *known : Encode(*known, entry);
  }

  Known& Encode(Known& known, const Entry& entry) {
    known.image.clear();
    AppendImage(known.image, entry);
    known.image.shrink_to_fit();
    out_.Clear();
    detail::WriteValue(out_, entry);
    const std::string_view json = out_.Text();
    json.find(kListTerminator) == json.npos ? known.json.assign(json) : known.json.assign(EscapeSeparator(json));
    known.run = nullptr;
    known.version = NewVersion();
    known.writtenIn = writes_;
    return known;
  }

  json::Writer out_;
  uint64_t writes_ = 0;
  size_t touched_ = 0;  // the entries known that this write has brought up to date
  std::unordered_map<const Entry*, Known> known_;
  // As the last whole write listed them, all still in `known_`: what is known of each, its address and its version,
  // each list one after another; and the runs that the last write handed.
  std::vector<Known*> order_;
  std::vector<const Entry*> addresses_;
  std::vector<uint64_t> versions_;
  std::vector<Run> runs_;
  bool heldTwice_ = false;  // the last whole write held an entry twice
  bool whole_ = false;      // the last write ended
};

}  // namespace

struct SavedListWriter::Texts {
  EntryTexts<Equipment> equipment;
  EntryTexts<Item> items;
};

SavedListWriter::SavedListWriter() : texts_(std::make_unique<Texts>()) {}

SavedListWriter::~SavedListWriter() = default;

void SavedListWriter::WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const RunSink& take,
                                         const std::vector<const Equipment*>* changed) {
  texts_->equipment.Write(pieces, take, changed);
}

void SavedListWriter::WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const RunSink& take,
                                    const std::vector<const Item*>* changed) {
  texts_->items.Write(items, take, changed);
}

void CheckEntriesSaidUnchanged(bool check) { checkSaidUnchanged = check; }

namespace {

// Whether a copy of the value shares anything with it, which would then never differ from it.
template <class Type>
bool HoldsPointer() {
  if constexpr (detail::Pointer<Type>) {
    return true;
  } else if constexpr (Record<Type>) {
    static const Type sample{};
    bool any = false;
    const auto look = [&any](const auto&, const auto& field) {
      any = any || HoldsPointer<std::remove_cvref_t<decltype(field)>>();
    };
    detail::VisitLayer<typename Type::RecordSelf>(sample, look);
    return any;
  } else if constexpr (std::is_same_v<Type, std::string> || std::is_arithmetic_v<Type> || std::is_enum_v<Type>) {
    return false;
  } else {
    return HoldsPointer<typename Type::value_type>();
  }
}

}  // namespace

struct SavedPlayerWriter::Fields {
  struct Kept {
    virtual ~Kept() = default;
    std::string text;
    bool written = false;
    bool copied = false;  // false for a value that cannot be copied apart from the player, written each time
  };
  template <class Type>
  struct KeptAs : Kept {
    Type copy{};
  };

  std::vector<std::unique_ptr<Kept>> kept;  // one for each field of a record or a list, in the order of the fields
  std::vector<std::string> plain;           // the text of each number or text field, as last written
  std::vector<std::pair<size_t, size_t>> changed;
  json::Writer out, field;

  // Notes that the value written from `at` on differs from what the write before wrote.
  void NoteChange(size_t at) {
    // A short value stands apart, and values near one another stand together: what lies between is little.
    constexpr size_t kShortValue = 256, kNear = 256, kLongestStretch = 1024;
    const size_t length = out.Text().size() - at;
    if (length > kShortValue) return;
    if (!changed.empty()) {
      auto& [last, lastLength] = changed.back();
      if (at - (last + lastLength) <= kNear && at + length - last <= kLongestStretch) {
        lastLength = at + length - last;
        return;
      }
    }
    changed.emplace_back(at, length);
  }
};

SavedPlayerWriter::SavedPlayerWriter() : fields_(std::make_unique<Fields>()) {}

SavedPlayerWriter::~SavedPlayerWriter() = default;

namespace {

// Whether one of the pieces is among those told changed.
bool AnyAmong(std::span<const Equipment> pieces, const std::vector<const Equipment*>& changed) {
  const auto holds = [&](const Equipment* piece) {
    return std::less_equal<>{}(pieces.data(), piece) && std::less<>{}(piece, pieces.data() + pieces.size());
  };
  return std::ranges::any_of(changed, holds);
}

void CheckWornUnchanged(const Player::WornPieces& written, const Player::WornPieces& worn) {
  for (size_t slot = 0; slot < worn.size(); ++slot) {
    if (!detail::SameValue(written[slot], worn[slot])) {
      throw std::logic_error(
          Cat("the worn piece ", worn[slot].nickName, " in slot ", slot, " changed without the bag's knowing"));
    }
  }
}

}  // namespace

std::string_view SavedPlayerWriter::Write(const Player& player, const std::vector<const Equipment*>* changedPieces) {
  Fields& fields = *fields_;
  const bool first = fields.kept.empty() && fields.plain.empty();
  size_t next = 0, nextPlain = 0;
  fields.changed.clear();
  const auto writeField = [&](const auto& name, const auto& value) {
    using Type = std::remove_cvref_t<decltype(value)>;
    detail::WriteKey(fields.out, name);
    const size_t at = fields.out.Text().size();
    if constexpr (std::is_same_v<Type, std::string> || std::is_arithmetic_v<Type> || std::is_enum_v<Type>) {
      detail::WriteValue(fields.out, value);
      if (nextPlain == fields.plain.size()) fields.plain.emplace_back();
      std::string& last = fields.plain[nextPlain++];
      const std::string_view written = fields.out.Text().substr(at);
      if (written == last) return;
      last.assign(written);
      if (!first) fields.NoteChange(at);
    } else {
      // Each field stands at the same place in every write, so its place tells its type.
      if (next == fields.kept.size()) {
        auto made = std::make_unique<Fields::KeptAs<Type>>();
        made->copied = !HoldsPointer<Type>();
        fields.kept.push_back(std::move(made));
      }
      auto& kept = static_cast<Fields::KeptAs<Type>&>(*fields.kept[next++]);
      if (!kept.copied) return detail::WriteValue(fields.out, value);
      if constexpr (std::is_same_v<Type, Player::WornPieces>) {
        if (kept.written && changedPieces && !AnyAmong(value, *changedPieces)) {
          if (checkSaidUnchanged.load(std::memory_order_relaxed)) CheckWornUnchanged(kept.copy, value);
          return fields.out.WriteWritten(kept.text);
        }
      }
      if (!kept.written || !detail::SameValue(kept.copy, value)) {
        kept.copy = value;
        fields.field.Clear();
        detail::WriteValue(fields.field, value);
        kept.text.assign(fields.field.Text());
        fields.out.WriteWritten(kept.text);
        if (std::exchange(kept.written, true)) fields.NoteChange(at);
        return;
      }
      fields.out.WriteWritten(kept.text);
    }
  };
  fields.out.Clear();
  fields.out.Open('{');
  detail::VisitLayer<Player>(player, writeField);
  fields.out.Close('}');
  // Many stretches would leave many small pieces behind.
  constexpr size_t kMostStretches = 8;
  if (fields.changed.size() > kMostStretches) fields.changed.clear();
  return fields.out.Text();
}

std::span<const std::pair<size_t, size_t>> SavedPlayerWriter::Changed() const { return fields_->changed; }

std::string PlayerToJson(const Player& player) { return ToJson(player); }

void ReadPlayerJson(std::string_view text, Player& player) {
  ReadJson(text, player);
  player.Repair();
}

void ReadSavedPlayerJson(std::string_view text, Player& player) {
  const json::Value saved = json::Parse(text);
  const json::Value* equipment = saved.type == json::Value::Type::Object ? saved.Find("equipmentlist") : nullptr;
  if (!equipment || equipment->type != json::Value::Type::Array)
    throw json::Error("the player wears no equipment list");
  detail::ReadValue(saved, player);
  player.Repair();
}

std::string EquipmentToJson(const Equipment& piece) { return EscapeSeparator(ToJson(piece)); }
std::string ItemToJson(const Item& item) { return EscapeSeparator(ToJson(item)); }
void WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const TextSink& take) {
  WriteList(pieces, take);
}
void WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const TextSink& take) { WriteList(items, take); }
Equipment EquipmentFromJson(std::string_view text) { return FromJson<Equipment>(text); }
Item ItemFromJson(std::string_view text) { return FromJson<Item>(text); }

}  // namespace biluo

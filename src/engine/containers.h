// Small helpers over standard containers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace biluo {

int SizeOf(const auto& list) { return static_cast<int>(std::size(list)); }
bool HasIndex(const auto& list, long index) { return index >= 0 && index < std::ssize(list); }
bool Has(const auto& list, const auto& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The first element that passes the test, or null.
template <class List>
auto FindIf(List& list, const auto& test) -> decltype(&*std::begin(list)) {
  const auto found = std::find_if(std::begin(list), std::end(list), test);
  return found == std::end(list) ? nullptr : &*found;
}

void SortBy(auto& list, const auto& key) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& left, const auto& right) { return key(left) < key(right); });
}

void SortByDescending(auto& list, const auto& key) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& left, const auto& right) { return key(right) < key(left); });
}

// A dictionary with text keys that is walked in insertion order. Each key is kept once, in its entry; the index is
// an open table of the entries' positions, which the tables' thousands of rows fill without an allocation each.
template <class Value>
class Dictionary {
 public:
  // False, and nothing changes, when the key is taken.
  bool Add(std::string key, Value value) {
    if (Find(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    if (2 * entries_.size() > slots_.size()) {
      slots_.assign(std::bit_ceil(std::max<size_t>(16, 4 * entries_.size())), kNone);
      for (size_t at = 0; at < entries_.size(); ++at) Place(at);
    } else {
      Place(entries_.size() - 1);
    }
    return true;
  }

  const Value* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    for (size_t slot = Hash(key);; ++slot) {
      const uint32_t at = slots_[slot & (slots_.size() - 1)];
      if (at == kNone) return nullptr;
      if (entries_[at].first == key) return &entries_[at].second;
    }
  }
  Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  const Value& At(std::string_view key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("no entry \"" + std::string(key) + "\"");
  }

  void Clear() { *this = {}; }
  // Gives back the room that was kept for more entries, once all are in: up to half of it.
  void Shrink() { entries_.shrink_to_fit(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
  // Under half of the slots, a power of two, are taken.
  void Place(size_t at) {
    size_t slot = Hash(entries_[at].first);
    while (slots_[slot & (slots_.size() - 1)] != kNone) ++slot;
    slots_[slot & (slots_.size() - 1)] = static_cast<uint32_t>(at);
  }

  std::vector<std::pair<std::string, Value>> entries_;
  std::vector<uint32_t> slots_;
};

// A list that most of the many objects holding one leave empty, in the room of a pointer. It reads as the vector it
// holds, or an empty one.
template <class T>
class Few {
 public:
  using List = std::vector<T>;

  Few() = default;
  Few(List list) { *this = std::move(list); }  // NOLINT: stands for the vector it holds
  Few(const Few& other) : list_(other.list_ ? std::make_unique<List>(*other.list_) : nullptr) {}
  Few(Few&&) noexcept = default;
  Few& operator=(const Few& other) { return *this = Few(other); }
  Few& operator=(Few&&) noexcept = default;
  Few& operator=(List list) {
    list_ = list.empty() ? nullptr : std::make_unique<List>(std::move(list));
    return *this;
  }

  const List& list() const { return list_ ? *list_ : Empty(); }
  operator const List&() const { return list(); }  // NOLINT
  auto begin() const { return list().begin(); }
  auto end() const { return list().end(); }
  size_t size() const { return list().size(); }
  bool empty() const { return !list_; }
  const T& operator[](size_t index) const { return list()[index]; }
  bool operator==(const Few& other) const { return list() == other.list(); }

  void push_back(T value) { Held().push_back(std::move(value)); }
  void clear() { list_.reset(); }

 private:
  static const List& Empty() {
    static const List empty;
    return empty;
  }
  List& Held() {
    if (!list_) list_ = std::make_unique<List>();
    return *list_;
  }

  std::unique_ptr<List> list_;
};

// A value that most of the many objects holding one leave at its default, in the room of a pointer.
template <class T>
class Rare {
 public:
  Rare() = default;
  Rare(const Rare& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Rare(Rare&&) noexcept = default;
  Rare& operator=(const Rare& other) { return *this = Rare(other); }
  Rare& operator=(Rare&&) noexcept = default;
  Rare& operator=(T value) {
    value_ = std::make_unique<T>(std::move(value));
    return *this;
  }

  const T& operator*() const { return value_ ? *value_ : Default(); }
  const T* operator->() const { return &**this; }
  void Reset() { value_.reset(); }

 private:
  static const T& Default() {
    static const T value{};
    return value;
  }

  std::unique_ptr<T> value_;
};

}  // namespace biluo

// Small helpers over standard containers.
#pragma once

#include <algorithm>
#include <iterator>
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

// A dictionary with text keys that is walked in insertion order.
template <class Value>
class Dictionary {
 public:
  // False, and nothing changes, when the key is taken.
  bool Add(std::string key, Value value) {
    if (!positions_.emplace(key, entries_.size()).second) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  const Value* Find(std::string_view key) const {
    const auto found = positions_.find(std::string(key));
    return found == positions_.end() ? nullptr : &entries_[found->second].second;
  }
  Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  const Value& At(std::string_view key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("no entry \"" + std::string(key) + "\"");
  }

  void Clear() { *this = {}; }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<std::string, Value>> entries_;
  std::unordered_map<std::string, size_t> positions_;
};

}  // namespace biluo

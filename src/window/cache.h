#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace biluo {

// Hashes a key that is a plain value, with no padding between its members, by its bytes: a fraction is held as the
// bits of its double, which are all that tell two apart.
template <class Key>
struct BytesHash {
  size_t operator()(const Key& key) const {
    static_assert(std::has_unique_object_representations_v<Key>);
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&key), sizeof key));
  }
};

// Keeps what was asked for lately, within about twice its budget. The budget stretches to hold a few of the largest
// entry, or the backgrounds of a big window would push each other out at every frame. Values are cheap to copy. A key
// of a few numbers, asked for in every painting, is best a value of its own rather than a string made each time.
template <class Value, class Key = std::string, class Hash = std::hash<Key>>
class Cache {
 public:
  explicit Cache(size_t budget) : budget_(budget) {}

  void Clear() {
    recent_.clear();
    older_.clear();
    spent_ = largest_ = 0;
  }

  // `cost` counts against the budget; `make` is called only when the value is not kept.
  Value Get(const Key& key, size_t cost, const auto& make) {
    if (const auto found = recent_.find(key); found != recent_.end()) return found->second;
    auto kept = older_.extract(key);
    Value value = kept ? std::move(kept.mapped()) : make();
    largest_ = std::max(largest_, cost);
    if (spent_ + cost > std::max(budget_, 3 * largest_)) {
      older_ = std::exchange(recent_, {});
      spent_ = 0;
      largest_ = cost;
    }
    spent_ += cost;
    recent_.emplace(key, value);
    return value;
  }

 private:
  size_t budget_;
  size_t spent_ = 0, largest_ = 0;  // of `recent_`
  std::unordered_map<Key, Value, Hash> recent_, older_;
};

}  // namespace biluo

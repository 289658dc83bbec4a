#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace biluo {

// Keeps what was asked for lately, within about twice its budget. The budget stretches to hold a few of the largest
// entry, or the backgrounds of a big window would push each other out at every frame. Values are cheap to copy.
template <class Value>
class Cache {
 public:
  explicit Cache(size_t budget) : budget_(budget) {}

  void Clear() {
    recent_.clear();
    older_.clear();
    spent_ = largest_ = 0;
  }

  // `cost` counts against the budget; `make` is called only when the value is not kept.
  Value Get(const std::string& key, size_t cost, const auto& make) {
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
  std::unordered_map<std::string, Value> recent_, older_;
};

}  // namespace biluo

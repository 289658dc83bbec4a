#pragma once

#include <functional>
#include <utility>

#include "engine/errors.h"

namespace biluo {

// Runs an action however its scope ends, also when a sequence is stopped in the middle of a wait.
class [[nodiscard]] Finally {
 public:
  explicit Finally(std::function<void()> action) : action_(std::move(action)) {}
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;
  ~Finally() { RunGuarded("a clean-up", action_); }

 private:
  std::function<void()> action_;
};

// Gives a variable another value for the length of a scope.
template <class Value>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(Value& variable, Value value) : variable_(variable), before_(std::exchange(variable, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { variable_ = std::move(before_); }

 private:
  Value& variable_;
  Value before_;
};

}  // namespace biluo

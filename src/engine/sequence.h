// Sequences: timed work written as coroutines.
//
//   Sequence Panel::Blink(int times) {
//     for (int time = 0; time < times; ++time) {
//       co_await Seconds(0.5f);
//       lamp_.SetActive(!lamp_.active());
//     }
//   }
//   Start(Blink(6));
//
// Nothing runs until a component starts it or another sequence awaits it. Take arguments by value, never write one
// as a capturing lambda, and name a braced temporary before passing it inside co_await (g++ 12 destroys it twice).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace biluo {

// Where a started sequence stands: the innermost coroutine, and what it waits for.
struct Suspension {
  std::coroutine_handle<> resumeAt;
  double seconds = 0;
  std::function<bool()> until;
  // Until this moment of real time the condition changes only from outside the game, as when a reply arrives, which
  // wakes a sleeping window; when nothing says so, it may change in any frame.
  double quietUntil = -std::numeric_limits<double>::infinity();
};

namespace detail {

struct PromiseBase {
  Suspension* suspension = nullptr;
  std::coroutine_handle<> awaiter;
  std::exception_ptr error;

  struct ResumeAwaiter : std::suspend_always {
    std::coroutine_handle<> next;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return next; }
  };

  std::suspend_always initial_suspend() { return {}; }
  ResumeAwaiter final_suspend() noexcept {
    ResumeAwaiter resume;
    resume.next = awaiter ? awaiter : std::noop_coroutine();
    return resume;
  }
  void unhandled_exception() { error = std::current_exception(); }
};

template <class Result>
struct Promise : PromiseBase {
  std::optional<Result> result;
  void return_value(Result value) { result = std::move(value); }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace detail

// A sequence that gives a result to the one that awaits it.
template <class Result>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<Result> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  template <class Outer>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Outer> outer) {
    handle_.promise().suspension = outer.promise().suspension;
    handle_.promise().awaiter = outer;
    return handle_;
  }
  Result await_resume() {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if constexpr (!std::is_void_v<Result>) return std::move(*handle_.promise().result);
  }

 private:
  friend class Scheduler;
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

  std::coroutine_handle<promise_type> handle_;
};

using Sequence = Task<void>;

// Every wait lasts at least until the next frame.
class [[nodiscard]] Wait {
 public:
  explicit Wait(double seconds, std::function<bool()> until = {},
                double quietUntil = -std::numeric_limits<double>::infinity())
      : seconds_(seconds), until_(std::move(until)), quietUntil_(quietUntil) {}

  bool await_ready() const { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiting) {
    *waiting.promise().suspension = {waiting, seconds_, std::move(until_), quietUntil_};
  }
  void await_resume() const {}

 private:
  double seconds_;
  std::function<bool()> until_;
  double quietUntil_;
};

// Game seconds: the time scale shortens them.
inline Wait Seconds(float seconds) { return Wait(seconds); }
inline Wait NextFrame() { return Wait(0); }
inline Wait Until(std::function<bool()> condition) { return Wait(0, std::move(condition)); }

}  // namespace biluo

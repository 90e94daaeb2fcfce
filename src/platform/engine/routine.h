// Routines: C++20 coroutines that wait on game time, real time, the next frame, the end of
// the frame or a condition, and resume on the main thread. A routine is owned by the
// component that started it and never runs after that component ends.
//
//   engine::Routine Door::open() {
//     co_await engine::WaitForSeconds{9.1f};
//     co_await engine::WaitForEndOfFrame{};
//     co_await slide();            // a nested routine runs to its end first
//   }
//   startRoutine(open());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct Time;

using RoutineId = std::uint64_t;

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
// g++ 12 may destroy the temporaries of a co_await expression twice when the routine later
// returns from an inner scope. So the awaited object holds only a pointer (the routine owns
// the condition from its co_await on), and the condition must be trivially destructible:
// capture `this` or references, never owning values such as a shared_ptr.
struct WaitUntil {
  template <class F>
  WaitUntil(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a WaitUntil condition may capture only `this` and references");
  }
  std::function<bool()>* condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    const Time* time = nullptr;
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;  // game or real time to resume at
    std::unique_ptr<std::function<bool()>> condition;
    Handle child;   // the nested routine this one waits for
    Handle parent;  // the routine waiting for this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForNextFrame) {
      wait = WaitKind::NextFrame;
      return {};
    }
    std::suspend_always await_transform(WaitForEndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition.reset(w.condition);
      return {};
    }
    struct NestedAwaiter {
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      bool await_suspend(Handle parent) noexcept;
      void await_resume() const noexcept {}
    };
    NestedAwaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine

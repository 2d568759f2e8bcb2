#pragma once
// Routines: timed behaviour written as C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     co_await Wait(1.0f);          // game time: stands still at time scale 0
//     co_await WaitRealtime(0.5f);  // real time: runs through pauses
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();      // runs the nested routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It is resumed by the engine after
// Update and stops when its owner is disabled or destroyed, or by StopRoutine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

struct WaitGameTime { double seconds; };
struct WaitRealTime { double seconds; };
struct WaitNextFrame {};
struct WaitPredicate { std::function<bool()> ready; };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine is waiting for, written when it suspends.
  using Wait = std::variant<WaitNextFrame, WaitGameTime, WaitRealTime, WaitPredicate>;

  struct promise_type {
    Wait wait;
    double waitStart = 0.0;        // clock value when the wait began (game or real)
    bool waitArmed = false;        // the scheduler has stamped waitStart
    Handle parent;                 // the routine that awaits this one
    Handle child;                  // the nested routine this one awaits
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        Handle parent = h.promise().parent;
        if (parent) {
          parent.promise().child = {};
          return parent;  // the awaiting routine goes on at once
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Waits.
    template <typename W>
    struct WaitAwaiter {
      promise_type& self;
      W w;
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle) noexcept {
        self.wait = std::move(w);
        self.waitArmed = false;
      }
      void await_resume() noexcept {}
    };
    WaitAwaiter<WaitGameTime> await_transform(WaitGameTime w) { return {*this, w}; }
    WaitAwaiter<WaitRealTime> await_transform(WaitRealTime w) { return {*this, w}; }
    WaitAwaiter<WaitNextFrame> await_transform(WaitNextFrame w) { return {*this, w}; }
    WaitAwaiter<WaitPredicate> await_transform(WaitPredicate w) { return {*this, std::move(w)}; }

    // Nested routine: starts it at once; this routine goes on when it ends.
    struct ChildAwaiter {
      promise_type& self;
      Handle child;  // owned: destroyed once this routine goes on
      ChildAwaiter(promise_type& s, Handle c) : self(s), child(c) {}
      ChildAwaiter(ChildAwaiter&& o) noexcept : self(o.self), child(std::exchange(o.child, {})) {}
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        self.child = child;
        child.promise().parent = h;
        return child;
      }
      void await_resume() noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return {*this, child.Release()};
}

// Awaitables.
inline WaitGameTime Wait(double seconds) { return {seconds}; }
inline WaitRealTime WaitRealtime(double seconds) { return {seconds}; }
inline WaitNextFrame NextFrame() { return {}; }
// The predicate may capture only what needs no destructor (references, pointers, `this`): GCC 12 can destroy a
// temporary of a co_await expression twice, which was seen releasing a captured shared_ptr once too often.
template <typename Ready>
WaitPredicate WaitUntil(Ready ready) {
  static_assert(std::is_trivially_destructible_v<Ready>, "capture references or pointers in a WaitUntil predicate");
  return {std::function<bool()>(std::move(ready))};
}

// Names one started routine; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine

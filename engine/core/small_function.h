#pragma once
// SmallFunction: a move-only callable wrapper that keeps callables up to
// `Capacity` bytes inline. The signals' handlers use it: a component's method
// handler (the component and a member pointer, 24 bytes) is more than
// std::function keeps inline, so each raise would chase a heap pointer.
// Larger callables go to the heap. Calling an empty one is a programming
// error (checked in debug builds); the signals never store an empty one.

#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 32>
class SmallFunction;

namespace small_function_detail {
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace small_function_detail

template <typename R, typename... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}  // NOLINT: as std::function

  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  SmallFunction(F&& callable) {  // NOLINT: converts like std::function
    using Fn = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                  small_function_detail::IsStdFunction<Fn>::value) {
      if (!callable) return;  // an empty std::function or a null pointer stays empty
    }
    if constexpr (kInline<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(callable));
      invoke_ = &InvokeInline<Fn>;
      manage_ = &ManageInline<Fn>;
    } else {
      Fn* onHeap = new Fn(std::forward<F>(callable));
      ::new (static_cast<void*>(storage_)) Fn*(onHeap);
      invoke_ = &InvokeHeap<Fn>;
      manage_ = &ManageHeap<Fn>;
    }
  }

  SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }

  R operator()(Args... args) const {
    assert(invoke_ && "an empty SmallFunction was called");
    return invoke_(storage_, std::forward<Args>(args)...);
  }

 private:
  enum class Operation { MoveTo, Destroy };
  using Invoke = R (*)(const void* storage, Args&&... args);
  using Manage = void (*)(Operation operation, void* storage, void* target);

  template <typename Fn>
  static constexpr bool kInline = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<Fn>;

  // The callable is called as non-const, as std::function does.
  template <typename Fn>
  static R InvokeInline(const void* storage, Args&&... args) {
    return std::invoke(*const_cast<Fn*>(static_cast<const Fn*>(storage)), std::forward<Args>(args)...);
  }
  template <typename Fn>
  static R InvokeHeap(const void* storage, Args&&... args) {
    return std::invoke(**static_cast<Fn* const*>(storage), std::forward<Args>(args)...);
  }
  template <typename Fn>
  static void ManageInline(Operation operation, void* storage, void* target) {
    Fn* self = static_cast<Fn*>(storage);
    if (operation == Operation::MoveTo) ::new (target) Fn(std::move(*self));
    self->~Fn();
  }
  template <typename Fn>
  static void ManageHeap(Operation operation, void* storage, void* target) {
    Fn** self = static_cast<Fn**>(storage);
    if (operation == Operation::MoveTo) {
      ::new (target) Fn*(*self);
    } else {
      delete *self;
    }
  }

  void TakeFrom(SmallFunction& other) noexcept {
    if (!other.invoke_) return;
    other.manage_(Operation::MoveTo, other.storage_, storage_);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }
  void Reset() {
    if (!invoke_) return;
    manage_(Operation::Destroy, storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  Invoke invoke_ = nullptr;
  Manage manage_ = nullptr;
};

}  // namespace engine

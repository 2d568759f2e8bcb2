#pragma once
// Ref<T>: a non-owning handle to a scene object or component that reads as
// empty once its target is destroyed. Targets carry a LifeAnchor; the handle
// shares the anchor's flag, so it never dangles.
//
// Handles compare by identity: the same address and the same flag, so a new
// object built where a dead one lived never equals a handle to the dead one.
// `*` on an empty handle logs and aborts; `->` gives null like get(), since
// callers test the handle first and a null member access fails loudly anyway.

#include <memory>
#include <type_traits>

namespace engine {

// Logs the dereference of an empty handle and aborts (ref.cpp keeps the log out of this header).
[[noreturn]] void FailEmptyRefDereference();

// Shared liveness flag of one target.
struct LifeFlag {
  bool alive = true;
};

// Base of everything a Ref can point at. Clears the flag when destroyed.
class LifeAnchor {
 public:
  LifeAnchor() : flag_(std::make_shared<LifeFlag>()) {}
  LifeAnchor(const LifeAnchor&) = delete;
  LifeAnchor& operator=(const LifeAnchor&) = delete;
  virtual ~LifeAnchor() { flag_->alive = false; }

  const std::shared_ptr<LifeFlag>& lifeFlag() const { return flag_; }
  bool IsAlive() const { return flag_->alive; }
  // Called by the owner when the target is logically destroyed before its memory goes.
  void MarkDead() { flag_->alive = false; }

 private:
  std::shared_ptr<LifeFlag> flag_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From any target that is (or derives from) a LifeAnchor and converts to T*.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* target) {
    if (target) {
      ptr_ = target;
      if constexpr (std::is_base_of_v<LifeAnchor, U>) {
        flag_ = static_cast<const LifeAnchor*>(target)->lifeFlag();
      } else if (auto* anchor = dynamic_cast<const LifeAnchor*>(target)) {
        flag_ = anchor->lifeFlag();
      } else {
        ptr_ = nullptr;
      }
    }
  }
  // From a target and the anchor that decides its life (interfaces without an anchor base).
  Ref(T* target, const LifeAnchor& anchor) : ptr_(target), flag_(target ? anchor.lifeFlag() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.getUnchecked()), flag_(other.flag()) {}

  T* get() const { return (flag_ && flag_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const {
    T* target = get();
    if (target == nullptr) FailEmptyRefDereference();
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    flag_.reset();
  }

  // Two handles are equal when they name the same target (dead handles compare by what they named).
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_ && a.flag_ == b.flag_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  // For conversions and containers; never dereference.
  T* getUnchecked() const { return ptr_; }
  const std::shared_ptr<LifeFlag>& flag() const { return flag_; }

  template <typename U>
  Ref<U> As() const {
    if (auto* p = dynamic_cast<U*>(get())) return Ref<U>(p, flag_);
    return {};
  }

 private:
  template <typename>
  friend class Ref;  // As() shares the flag with a handle of another type
  Ref(T* target, std::shared_ptr<LifeFlag> flag) : ptr_(target), flag_(std::move(flag)) {}

  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> flag_;
};

}  // namespace engine

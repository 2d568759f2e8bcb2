#pragma once
// Slots of the event bus: typed multicast callbacks held by components.
//
//   ActionSlot<ItemType, InteractionTarget> ItemUseEvent;     // a broadcast
//   QuerySlot<int()> GetDayNum;                               // a question one owner answers
//
//   EventManager::Day::StartDay.Attach(this, &DayManager::SetCurrentDay);   // in OnEnable
//   EventManager::Day::StartDay.Detach(this, &DayManager::SetCurrentDay);   // in OnDisable
//   EventManager::Day::StartDay.Raise();
//   std::optional<int> day = EventManager::Day::GetDayNum.Ask();
//
// Rules every handler can rely on:
//   - A handler is the pair (component, method). The method is a member of the
//     component's class (or a base), or a free/static function whose life the
//     component governs (`Attach(this, &UtilityClass::LoadData)`).
//   - Attaching the same pair twice makes it run twice; detaching an equal pair
//     removes one attachment (the latest); detaching a pair that is not attached
//     changes nothing.
//   - Raise calls the handlers attached when it began, in attachment order,
//     before it returns. A handler may attach or detach (itself or others) while
//     it runs: that raise still goes through its starting list; the change
//     shows from the next raise on. A handler whose component has been destroyed
//     is never called.
//   - Raising an empty slot does nothing. Ask on a slot without a live owner
//     yields no value; with several owners the one attached last answers (the
//     others are not asked).
//   - Main thread only; no locks.
//
// A destroyed component that never detached leaves a dead entry behind. It is
// skipped, counted by HandlerCount() until the slot prunes it (after a raise,
// or at the next attach or detach), and the pruning logs a warning naming the
// slot: components detach in OnDisable.
//
// Slots are constant-initialized (declare them `constinit`), so no static
// initialization order can find one unready.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Game {

// --- What every slot shares: its name and its attachment count, for diagnostics.
class SlotBase {
 public:
  constexpr SlotBase(std::string_view group, std::string_view name) : group_(group), name_(name) {}
  SlotBase(const SlotBase&) = delete;
  SlotBase& operator=(const SlotBase&) = delete;

  std::string_view group() const { return group_; }
  std::string_view name() const { return name_; }
  std::string fullName() const;                 // "Group.Slot"
  virtual size_t HandlerCount() const = 0;      // attachments, dead ones included until pruned

  // Every slot that has ever held a handler, in the order of first attachment.
  static const std::vector<const SlotBase*>& Used();

 protected:
  ~SlotBase();                                  // leaves Used()
  void NoteUsed();                              // joins Used() on the first attachment
  void WarnDeadHandler() const;                 // a destroyed component never detached
  void WarnBadOwner() const;                    // Attach with no live component

 private:
  std::string_view group_;
  std::string_view name_;
  bool used_ = false;
};

namespace slot_detail {

// A member-function or function pointer kept as bytes, so one entry type holds any of them.
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

template <typename P>
MethodBytes Pack(P pointer) {
  static_assert(sizeof(P) <= sizeof(MethodBytes), "method pointer too large for a bus slot");
  MethodBytes bytes{};
  std::memcpy(bytes.data(), &pointer, sizeof(P));
  return bytes;
}
template <typename P>
P Unpack(const MethodBytes& bytes) {
  P pointer;
  std::memcpy(&pointer, bytes.data(), sizeof(P));
  return pointer;
}

// One address per pointer type: two pairs are equal only for the same kind of pointer.
template <typename P>
struct KindTag {
  static constexpr char id = 0;
};

// Calls a packed pointer on a component known to be a C.
template <typename C, typename P, typename R, typename... Args>
R Call(engine::Component& owner, const MethodBytes& bytes, Args... args) {
  P pointer = Unpack<P>(bytes);
  if constexpr (std::is_member_function_pointer_v<P>) {
    return (static_cast<C&>(owner).*pointer)(std::forward<Args>(args)...);
  } else {
    return pointer(std::forward<Args>(args)...);
  }
}

// The list of attachments of one slot, with snapshot-safe changes during a raise.
template <typename R, typename... Args>
class HandlerList {
 public:
  using Invoker = R (*)(engine::Component&, const MethodBytes&, Args...);
  struct Entry {
    engine::Ref<engine::Component> owner;  // the handler runs only while this is alive
    Invoker invoke;
    MethodBytes method;
    const void* kind;                      // KindTag of the pointer type
    bool SameAs(const engine::Component* c, const MethodBytes& m, const void* k) const {
      return owner.getUnchecked() == c && kind == k && method == m;
    }
  };

  constexpr HandlerList() = default;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void Add(Entry entry) {
    Writable().push_back(std::move(entry));
  }
  // Removes the latest equal entry; false when there is none.
  bool Remove(const engine::Component* c, const MethodBytes& m, const void* k) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (!entries_[i].SameAs(c, m, k)) continue;
      std::vector<Entry>& list = Writable();
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }
  // Drops entries of destroyed components; returns how many.
  size_t PruneDead() {
    size_t dead = 0;
    for (const Entry& e : entries_) dead += e.owner ? 0 : 1;
    if (dead) std::erase_if(Writable(), [](const Entry& e) { return !e.owner; });
    return dead;
  }

  // A pass over the list as it is now. Changes made while a pass is open go to
  // a fresh copy; the pass keeps reading the old buffer until it closes.
  class Pass {
   public:
    explicit Pass(HandlerList& list) : list_(list), begin_(list.entries_.data()), count_(list.entries_.size()) {
      ++list_.openPasses_;
    }
    ~Pass() {
      if (--list_.openPasses_ == 0) list_.retired_.clear();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    const Entry* begin() const { return begin_; }
    const Entry* end() const { return begin_ + count_; }
    size_t size() const { return count_; }

   private:
    HandlerList& list_;
    const Entry* begin_;
    size_t count_;
  };

  bool passOpen() const { return openPasses_ > 0; }

 private:
  std::vector<Entry>& Writable() {
    if (openPasses_ > 0) {
      // A move keeps the heap buffer, so open passes go on reading it.
      retired_.push_back(std::move(entries_));
      entries_ = retired_.back();
    }
    return entries_;
  }

  std::vector<Entry> entries_;
  std::vector<std::vector<Entry>> retired_;  // buffers still read by open passes
  int openPasses_ = 0;
};

}  // namespace slot_detail

// --- Common attach/detach of both slot kinds.
template <typename R, typename... Args>
class SlotOf : public SlotBase {
 public:
  using SlotBase::SlotBase;

  // Attaching: a member of the component's class (or of a base class) ...
  template <typename C, typename M>
    requires std::derived_from<C, engine::Component> && std::derived_from<C, M>
  void Attach(C* owner, R (M::*method)(Args...)) { AttachPointer<C>(owner, method); }
  template <typename C, typename M>
    requires std::derived_from<C, engine::Component> && std::derived_from<C, M>
  void Attach(C* owner, R (M::*method)(Args...) const) { AttachPointer<C>(owner, method); }
  // ... or a free or static function that lives as long as the component.
  template <typename C>
    requires std::derived_from<C, engine::Component>
  void Attach(C* owner, R (*function)(Args...)) { AttachPointer<C>(owner, function); }

  // Detaching: the same pairs.
  template <typename C, typename M>
    requires std::derived_from<C, engine::Component> && std::derived_from<C, M>
  void Detach(C* owner, R (M::*method)(Args...)) { DetachPointer(owner, method); }
  template <typename C, typename M>
    requires std::derived_from<C, engine::Component> && std::derived_from<C, M>
  void Detach(C* owner, R (M::*method)(Args...) const) { DetachPointer(owner, method); }
  template <typename C>
    requires std::derived_from<C, engine::Component>
  void Detach(C* owner, R (*function)(Args...)) { DetachPointer(owner, function); }

  // Counting.
  size_t HandlerCount() const override { return handlers_.size(); }
  bool HasHandlers() const { return !handlers_.empty(); }

 protected:
  using List = slot_detail::HandlerList<R, Args...>;

  void PruneIfIdle() {
    if (handlers_.passOpen()) return;
    for (size_t n = handlers_.PruneDead(); n > 0; --n) WarnDeadHandler();
  }

  List handlers_;

 private:
  template <typename C, typename P>
  void AttachPointer(C* owner, P pointer) {
    if (!owner || !owner->IsAlive()) {
      WarnBadOwner();
      return;
    }
    NoteUsed();
    PruneIfIdle();
    handlers_.Add({engine::Ref<engine::Component>(static_cast<engine::Component*>(owner)),
                   &slot_detail::Call<C, P, R, Args...>, slot_detail::Pack(pointer),
                   &slot_detail::KindTag<P>::id});
  }
  template <typename P>
  void DetachPointer(const engine::Component* owner, P pointer) {
    handlers_.Remove(owner, slot_detail::Pack(pointer), &slot_detail::KindTag<P>::id);
    PruneIfIdle();
  }
};

// A broadcast: every attached handler runs with the same arguments.
template <typename... Args>
class ActionSlot final : public SlotOf<void, Args...> {
 public:
  using SlotOf<void, Args...>::SlotOf;

  void Raise(Args... args) {
    if (this->handlers_.empty()) return;
    bool sawDead = false;
    {
      typename SlotOf<void, Args...>::List::Pass pass(this->handlers_);
      for (const auto& entry : pass) {
        engine::Component* owner = entry.owner.get();
        if (!owner) {
          sawDead = true;
          continue;
        }
        entry.invoke(*owner, entry.method, args...);
      }
    }
    if (sawDead) this->PruneIfIdle();
  }
};

// A question answered by one owner: the last live handler attached.
template <typename Signature>
class QuerySlot;

template <typename R, typename... Args>
class QuerySlot<R(Args...)> final : public SlotOf<R, Args...> {
 public:
  using SlotOf<R, Args...>::SlotOf;

  // Dead owners are skipped here and pruned by the next attach or detach.
  std::optional<R> Ask(Args... args) {
    typename SlotOf<R, Args...>::List::Pass pass(this->handlers_);
    for (auto it = pass.end(); it != pass.begin();) {
      --it;
      if (engine::Component* owner = it->owner.get())
        return std::optional<R>(std::in_place, it->invoke(*owner, it->method, args...));
    }
    return std::nullopt;
  }
};

}  // namespace Game

#pragma once
// ListenerList: callbacks raised together by one notification (low memory,
// pause, animation events). A listener goes away in one of two ways:
//   - AddScoped returns a ListenerToken; the listener is removed when the
//     token is reset or destroyed (keep the token as a member of its owner);
//   - AddFor ties the listener to a LifeAnchor (a component, an object); it is
//     skipped and dropped once that anchor is dead.
// Listeners may add or remove listeners while a raise is under way: those
// removed are not called, those added wait for the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

namespace listener_detail {
// What a token needs to remove its listener, whatever the list's signature.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace listener_detail

// Removes its listener when reset or destroyed. Outliving the list is safe.
class ListenerToken {
 public:
  ListenerToken() = default;
  ListenerToken(std::weak_ptr<listener_detail::Registry> registry, uint64_t id)
      : registry_(std::move(registry)), id_(id) {}
  ~ListenerToken() { Reset(); }
  ListenerToken(ListenerToken&& other) noexcept : registry_(std::move(other.registry_)), id_(other.id_) {
    other.id_ = 0;
  }
  ListenerToken& operator=(ListenerToken&& other) noexcept {
    if (this != &other) {
      Reset();
      registry_ = std::move(other.registry_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  ListenerToken(const ListenerToken&) = delete;
  ListenerToken& operator=(const ListenerToken&) = delete;

  void Reset() {
    if (id_ == 0) return;
    if (auto registry = registry_.lock()) registry->Remove(id_);
    id_ = 0;
    registry_.reset();
  }
  bool active() const { return id_ != 0 && !registry_.expired(); }

 private:
  std::weak_ptr<listener_detail::Registry> registry_;
  uint64_t id_ = 0;
};

template <typename... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerList() : state_(std::make_shared<State>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // --- Adding
  [[nodiscard]] ListenerToken AddScoped(Callback callback) {
    uint64_t id = state_->Add(std::move(callback), nullptr);
    return ListenerToken(std::weak_ptr<listener_detail::Registry>(state_), id);
  }
  void AddFor(const LifeAnchor& owner, Callback callback) { state_->Add(std::move(callback), owner.lifeFlag()); }

  // --- Raising
  void Raise(Args... args) {
    // A snapshot: listeners may change the list while they run.
    std::vector<std::shared_ptr<Entry>> snapshot = state_->entries;
    bool pruned = false;
    for (const auto& entry : snapshot) {
      if (entry->removed) continue;
      if (entry->owner && !entry->owner->alive) {
        entry->removed = true;
        pruned = true;
        continue;
      }
      entry->callback(args...);
    }
    if (pruned) state_->Prune();
  }

  // --- Reading
  size_t size() const {  // live listeners
    size_t n = 0;
    for (const auto& e : state_->entries)
      if (!e->removed && (!e->owner || e->owner->alive)) ++n;
    return n;
  }
  bool empty() const { return size() == 0; }
  void Clear() {
    for (auto& e : state_->entries) e->removed = true;
    state_->entries.clear();
  }

 private:
  struct Entry {
    uint64_t id;
    Callback callback;
    std::shared_ptr<LifeFlag> owner;  // null: lives until its token goes
    bool removed = false;
  };
  struct State : listener_detail::Registry {
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t nextId = 1;
    uint64_t Add(Callback callback, std::shared_ptr<LifeFlag> owner) {
      auto entry = std::make_shared<Entry>(Entry{nextId++, std::move(callback), std::move(owner)});
      entries.push_back(entry);
      return entry->id;
    }
    void Remove(uint64_t id) override {
      for (auto& e : entries)
        if (e->id == id) e->removed = true;
      Prune();
    }
    void Prune() {
      std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine

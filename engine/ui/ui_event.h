#pragma once
// UIEvent: a small list of listeners (a button's clicks, a slider's value).
// Invoke calls the listeners present when it starts, in the order added; a
// listener may add or remove listeners (itself included) while it runs: one
// removed meanwhile is not called, one added meanwhile waits for the next Invoke.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

// Names one listener for Remove. 0 is none.
struct ListenerId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerId&) const = default;
};

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adding and removing.
  ListenerId Add(Listener listener) { return Insert(std::move(listener), nullptr); }
  // A listener that is skipped, and dropped, once `owner` is destroyed.
  ListenerId Add(const LifeAnchor& owner, Listener listener) { return Insert(std::move(listener), owner.lifeFlag()); }
  bool Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id != id.id) continue;
      (*it)->removed = true;
      entries_.erase(it);
      return true;
    }
    return false;
  }
  void RemoveAll() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  // Calling.
  void Invoke(Args... args) {
    std::erase_if(entries_, [](const auto& e) { return e->owner && !e->owner->alive; });
    if (entries_.empty()) return;
    auto snapshot = entries_;  // this event may be gone by the end: only the snapshot is used below
    for (auto& e : snapshot) {
      if (e->removed || (e->owner && !e->owner->alive)) continue;
      e->call(args...);
    }
  }

  // State.
  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    uint64_t id;
    Listener call;
    std::shared_ptr<LifeFlag> owner;  // null: lives as long as the event
    bool removed = false;
  };
  ListenerId Insert(Listener listener, std::shared_ptr<LifeFlag> owner) {
    if (!listener) return {};
    auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), std::move(owner)});
    entries_.push_back(entry);
    return {entry->id};
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace engine

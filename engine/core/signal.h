#pragma once
// Signal: one typed notification with any number of connected handlers.
//
//   Signal<void(int)> onValueChanged;          // a broadcast: Raise(v) calls every handler
//   Signal<int()> GetDayNum;                   // a question: Ask() -> std::optional<int>
//   Connection c = onValueChanged.Connect([](int v) { ... });
//
// Components rarely hold a Connection themselves: Component::Listen keeps it and
// the engine drops it when the component is disabled or destroyed.
//
// Rules every handler can rely on:
//   - Raise calls the handlers connected when it began, in connection order,
//     before it returns. A handler may connect or disconnect (itself or others)
//     while it runs: one added meanwhile waits for the next raise, one
//     disconnected meanwhile is not called.
//   - Ask is answered by the last live connection; the others are not asked.
//     With none it yields no value (and Unanswered() runs, as it does for a
//     raise that reached no live handler).
//   - A handler connected for an owner (Connect(owner, fn)) is never called once
//     the owner is dead; the signal drops it after the next raise.
//   - A Connection disconnects when reset or destroyed; it may outlive the
//     signal. Moving it moves the connection.
//   - Main thread only; no locks. A raise allocates nothing unless handlers
//     change the list while it runs (changes then go to a fresh copy), and
//     touches no reference count.
//
// A signal is constant-initialized (it may be `static constinit`), so no static
// initialization order can find one unready.

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/small_function.h"

namespace engine {

namespace signal_detail {

// What a Connection needs to undo itself, whatever the signal's signature.
class Registry {
 public:
  virtual void Remove(const void* link) = 0;

 protected:
  ~Registry() = default;
};

struct Link {
  std::weak_ptr<Registry> registry;
  std::shared_ptr<LifeFlag> owner;  // null: lives until disconnected
  bool connected = true;
  bool live() const { return connected && (!owner || owner->alive); }
};

}  // namespace signal_detail

// Disconnects its handler when reset or destroyed. Move-only; outliving the
// signal is safe.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::shared_ptr<signal_detail::Link> link) : link_(std::move(link)) {}
  ~Connection() { Reset(); }
  Connection(Connection&& other) noexcept : link_(std::move(other.link_)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      link_ = std::move(other.link_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Reset() {
    if (!link_) return;
    link_->connected = false;
    if (auto registry = link_->registry.lock()) registry->Remove(link_.get());
    link_.reset();
  }
  bool connected() const { return link_ && link_->connected && !link_->registry.expired(); }

 private:
  std::shared_ptr<signal_detail::Link> link_;
};

// What a connection was made for, when a holder keeps one connection per
// (signal, method) pair: the signal's address and the method pointer's bytes.
using ConnectionKey = std::array<unsigned char, 3 * sizeof(void*)>;

template <typename P>
ConnectionKey MakeConnectionKey(const void* signal, P method) {
  static_assert(sizeof(P) <= 2 * sizeof(void*), "method pointer too large for a connection key");
  ConnectionKey key{};
  std::memcpy(key.data(), &signal, sizeof(signal));
  std::memcpy(key.data() + sizeof(void*), &method, sizeof(P));
  return key;
}

// The connections one holder keeps together (a component's while it is enabled).
class ConnectionSet {
 public:
  void Add(Connection connection, std::optional<ConnectionKey> key = std::nullopt) {
    entries_.push_back({std::move(connection), key});
  }
  bool Holds(const ConnectionKey& key) const {
    for (const auto& e : entries_)
      if (e.key == key && e.connection.connected()) return true;
    return false;
  }
  // Disconnects the connections kept under the key.
  void Forget(const ConnectionKey& key) {
    std::vector<Entry> gone;
    std::erase_if(entries_, [&](Entry& e) {
      if (e.key != key) return false;
      gone.push_back(std::move(e));
      return true;
    });
  }
  void Clear() {
    // A handler may clear its own holder: disconnect from a moved-out list.
    std::vector<Entry> gone = std::move(entries_);
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Connection connection;
    std::optional<ConnectionKey> key;
  };
  std::vector<Entry> entries_;
};

template <typename Signature>
class Signal;

template <typename R, typename... Args>
class Signal<R(Args...)> {
 public:
  using Handler = SmallFunction<R(Args...)>;

  constexpr Signal() = default;
  virtual ~Signal() {
    if (!state_) return;
    for (const auto& entry : state_->entries) entry->connected = false;
    // Destroyed by one of its own handlers: the open raise still reads the list, so the list
    // keeps itself until that raise ends (see Pass).
    if (state_->openPasses > 0) state_->keepAlive = state_;
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Connecting.
  [[nodiscard]] Connection Connect(Handler handler) { return Insert(std::move(handler), nullptr); }
  // A handler that is skipped, and dropped, once `owner` is dead.
  [[nodiscard]] Connection Connect(const LifeAnchor& owner, Handler handler) {
    return Insert(std::move(handler), owner.lifeFlag());
  }

  // Calling.
  void Raise(Args... args)
    requires std::is_void_v<R>
  {
    // One live handler and no raise open, the bus's usual case: no pass to set up and no loop.
    // Whatever the handler changes (the list, this signal's life) is settled out of line after.
    State* state = state_.get();
    if (state && state->entries.size() == 1 && state->openPasses == 0) [[likely]] {
      Entry& entry = *state->entries.front();
      if (entry.connected && (!entry.owner || entry.owner->alive)) [[likely]] {
        state->openPasses = 1;
        entry.handler(args...);
        if (state->retired.empty() && !state->keepAlive) [[likely]] {
          state->openPasses = 0;
        } else {
          state->ClosePass();
        }
        return;
      }
    }
    RaiseOverList(args...);
  }
  std::optional<R> Ask(Args... args)
    requires(!std::is_void_v<R>)
  {
    if (State* state = state_.get()) {
      bool gone = false;
      Pass pass(*state, gone);
      for (auto it = pass.end(); it != pass.begin();) {
        --it;
        if ((*it)->live()) return std::optional<R>(std::in_place, (*it)->handler(args...));
      }
    }
    Unanswered();
    return std::nullopt;
  }

  // State: live connections.
  size_t size() const {
    size_t n = 0;
    if (state_)
      for (const auto& entry : state_->entries) n += entry->live() ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 protected:
  // Every connection passes here first (named wrappers note their use).
  virtual void Connected() {}
  // A raise that reached no live handler, or a question nobody answered (named
  // wrappers report the ones that stand for a call to one owner).
  virtual void Unanswered() {}

 private:
  // Every other raise: no handler, several, one that is dead, or a raise from inside a raise.
  [[gnu::noinline]] void RaiseOverList(Args... args) {
    State* state = state_.get();
    if (!state || state->entries.empty()) {
      Unanswered();
      return;
    }
    bool gone = false;  // a handler destroyed this signal
    bool sawDead = false;
    bool called = false;
    {
      Pass pass(*state, gone);
      for (const auto& entry : pass) {
        if (!entry->connected) continue;
        if (entry->owner && !entry->owner->alive) {
          sawDead = true;
          continue;
        }
        called = true;
        entry->handler(args...);
      }
    }
    if (gone) return;
    if (sawDead) state->PruneDead();
    if (!called) Unanswered();  // no handler ran, so none can have destroyed this signal
  }

  struct Entry : signal_detail::Link {
    Handler handler;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  struct State final : signal_detail::Registry {
    List entries;
    std::vector<List> retired;  // buffers still read by open passes
    int openPasses = 0;
    std::shared_ptr<State> keepAlive;  // set when the signal went while a pass was open

    List& Writable() {
      if (openPasses > 0) {
        // A move keeps the heap buffer, so open passes go on reading it.
        retired.push_back(std::move(entries));
        entries = retired.back();
      }
      return entries;
    }
    void Remove(const void* link) override {
      for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<const signal_detail::Link*>(entries[i].get()) != link) continue;
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    // Ends a pass; true when that was the last one and the signal went meanwhile (this state
    // is freed on return then). The buffers handlers replaced are let go once no pass reads them.
    [[gnu::noinline]] bool ClosePass() {
      if (--openPasses > 0) return false;
      retired.clear();
      if (!keepAlive) return false;
      std::shared_ptr<State> last = std::move(keepAlive);
      return true;
    }
    void PruneDead() {
      if (openPasses > 0) return;
      std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->live(); });
    }
  };

  // A pass over the list as it is now. Changes made while a pass is open go to
  // a fresh copy; the pass keeps reading the old buffer until it closes. A raise
  // takes no share of the state: if a handler destroys the signal, the state
  // keeps itself alive until the last pass closes, and that pass sets `gone`.
  class Pass {
   public:
    Pass(State& state, bool& gone)
        : state_(state), gone_(gone), begin_(state.entries.data()), count_(state.entries.size()) {
      ++state_.openPasses;
    }
    ~Pass() {
      if (state_.ClosePass()) gone_ = true;
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    const std::shared_ptr<Entry>* begin() const { return begin_; }
    const std::shared_ptr<Entry>* end() const { return begin_ + count_; }

   private:
    State& state_;
    bool& gone_;
    const std::shared_ptr<Entry>* begin_;
    size_t count_;
  };

  Connection Insert(Handler handler, std::shared_ptr<LifeFlag> owner) {
    if (!handler) return {};
    Connected();
    if (!state_) state_ = std::make_shared<State>();
    state_->PruneDead();
    auto entry = std::make_shared<Entry>();
    entry->registry = state_;
    entry->owner = std::move(owner);
    entry->handler = std::move(handler);
    state_->Writable().push_back(entry);
    return Connection(std::move(entry));
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine

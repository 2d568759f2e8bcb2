#pragma once
// Component: behaviour attached to a GameObject. The engine calls its
// lifecycle hooks in a fixed order:
//   Awake                 once, when the object is first active in the hierarchy
//   OnEnable / OnDisable  on every change of effective activation
//                         (object active in hierarchy and component enabled)
//   Start                 once, before the first Update (never for a component
//                         destroyed before it ran)
//   FixedUpdate           every fixed step (50 Hz of game time)
//   Update, LateUpdate    every frame, around routines and tweens
//   OnApplicationPause/Focus/Quit
//   OnDestroy             after OnDisable, when the deferred destruction runs
// A component connects to signals with Listen in OnEnable; the engine drops
// those connections when it is disabled or destroyed, so OnDisable never
// mirrors them.
// Only hooks a type overrides cost anything per frame: the base versions of
// Update, FixedUpdate and LateUpdate take the component off their list the
// first time they run (so an override must not call them).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"

// Inside a component class: the name scene files, the registry and log lines use.
//   class Kettle : public engine::Component { HOUSE_COMPONENT(Kettle) ... };
// It lives here, not beside the registry, so a component's header needs nothing heavier.
#define HOUSE_COMPONENT(Name)                          \
 public:                                               \
  static constexpr std::string_view kTypeName = #Name; \
  std::string_view TypeName() const override { return kTypeName; }

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Time;

// Names one real-time delayed call; Kill() through the engine. 0 is none.
struct DelayedCallHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Per-frame hooks a component may still have.
enum ComponentHook : uint8_t {
  kHookUpdate = 1 << 0,
  kHookFixedUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
};

class Component : public LifeAnchor {
 public:
  Component() = default;
  ~Component() override = default;

  // Owner.
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;
  const std::string& name() const;

  // Activation.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool isDestroying() const { return destroying_; }

  // Routines (stopped when this component is disabled or destroyed).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Named delayed and repeating calls in game time; they keep running while the
  // component is disabled and die with it. A new call never cancels older ones.
  void Invoke(std::string_view name, double delay, std::function<void()> call);
  void InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // every named call of this component
  bool IsInvoking(std::string_view name) const;

  // A real-time delayed call that dies with this component.
  DelayedCallHandle DelayRealtime(double delay, std::function<void()> call);

  // Signals. Listen keeps the connection until this component is disabled or
  // destroyed (connect in OnEnable); ListenWhileAlive keeps it until destroyed,
  // for handlers connected in Awake that also run while the component is
  // disabled. A method may belong to a base class or an interface of the
  // component; a free or static function lives as long as the connection.
  template <typename Sig, typename F>
  void Listen(Signal<Sig>& signal, F&& handler) {
    connections_.Add(signal.Connect(Handle<Sig>(std::forward<F>(handler))));
  }
  template <typename Sig, typename F>
  void ListenWhileAlive(Signal<Sig>& signal, F&& handler) {
    lifeConnections_.Add(signal.Connect(Handle<Sig>(std::forward<F>(handler))));
  }

  // Listen, unless this component already listens to `signal` with `method`
  // (a subscription made again keeps one connection).
  template <typename Sig, typename M>
    requires std::is_member_function_pointer_v<M>
  void ListenOnce(Signal<Sig>& signal, M method) {
    const ConnectionKey key = MakeConnectionKey(&signal, method);
    if (connections_.Holds(key)) return;
    connections_.Add(signal.Connect(Handle<Sig>(method)), key);
  }

  // Undoes ListenOnce: the method stops listening to the signal.
  template <typename Sig, typename M>
    requires std::is_member_function_pointer_v<M>
  void StopListening(Signal<Sig>& signal, M method) {
    connections_.Forget(MakeConnectionKey(&signal, method));
  }

  // Type name used by the component registry and in log lines ("" for unregistered types; see HOUSE_COMPONENT).
  virtual std::string_view TypeName() const { return {}; }

 protected:
  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { DropHook(kHookUpdate); }
  virtual void FixedUpdate() { DropHook(kHookFixedUpdate); }
  virtual void LateUpdate() { DropHook(kHookLateUpdate); }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  void DropHook(ComponentHook hook);

  // A handler from a callable, or from a method called on this component.
  template <typename Sig, typename F>
  typename Signal<Sig>::Handler Handle(F&& handler) {
    using Fn = std::remove_cvref_t<F>;
    if constexpr (std::is_member_function_pointer_v<Fn>) {
      return [target = Target(handler), handler](auto&&... args) -> decltype(auto) {
        return (target->*handler)(std::forward<decltype(args)>(args)...);
      };
    } else {
      return typename Signal<Sig>::Handler(std::forward<F>(handler));
    }
  }
  template <typename M, typename MR, typename... MArgs>
  M* Target(MR (M::*)(MArgs...)) { return dynamic_cast<M*>(this); }
  template <typename M, typename MR, typename... MArgs>
  const M* Target(MR (M::*)(MArgs...) const) { return dynamic_cast<const M*>(this); }

  friend class Scene;

  GameObject* owner_ = nullptr;      // the owner outlives its components
  uint8_t hooks_ = kHookUpdate | kHookFixedUpdate | kHookLateUpdate;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  int32_t listIndex_[3] = {-1, -1, -1};  // slots in the engine's update lists
  ConnectionSet connections_;             // dropped on disable
  ConnectionSet lifeConnections_;         // dropped on destruction
};

}  // namespace engine

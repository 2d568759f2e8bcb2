#pragma once
// AbstractManager<T>: base of the SDK's managers. One instance per engine (its
// instance slot, engine/core/run_state.h), found or created on first use,
// surviving scene loads:
//   - Instance(engine): the live instance; else an active T in the loaded
//     scenes; else a new scene object named T::kObjectName holding a new T.
//   - When a T wakes while another is alive, it destroys its own scene object.
// A destroyed instance counts as absent, so the next engine (or scene) starts afresh.
//
//   class OrvAdsManager : public AbstractManager<OrvAdsManager> {
//    public:
//     static constexpr std::string_view kObjectName = "OrvAdsManager";
//    protected:
//     void Awake() override {
//       AbstractManager::Awake();
//       if (!IsTheInstance()) return;   // a duplicate: its object is going away
//       ...
//     }
//   };

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"

namespace OrvCore::Internal::Utilities {

// Base: the component class the manager derives from (a provider derives its provider contract).
template <typename T, typename Base = engine::Component>
class AbstractManager : public Base {
 public:
  // The running engine's live instance, or null (never creates one).
  static T* Instance() { return engine::RunInstance<T>{}.get(); }
  static T& Instance(engine::Engine& engine) {
    if (T* live = engine.Instance<T>()) return *live;
    if (T* found = engine.FindObjectOfType<T>()) {
      engine.SetInstance(found);
      return *found;
    }
    T& made = engine.CreateObject(std::string(T::kObjectName)).template AddComponent<T>();
    // Woken at once on an active object, so it has claimed the slot; this only covers the odd case.
    if (!engine.Instance<T>()) engine.SetInstance(&made);
    return *engine.Instance<T>();
  }

 protected:
  AbstractManager() = default;

  // The creation step: the first becomes the instance and survives scene loads; later ones go.
  void Awake() override {
    if (!engine::ClaimSingleInstance(static_cast<T&>(*this))) return;
    this->engine().DontDestroyOnLoad(this->gameObject());
  }
  bool IsTheInstance() const { return this->engine().template Instance<T>() == this; }
};

}  // namespace OrvCore::Internal::Utilities

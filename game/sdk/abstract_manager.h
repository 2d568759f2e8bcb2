#pragma once
// AbstractManager<T>: base of the SDK's managers. One instance per engine,
// found or created on first use, surviving scene loads:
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
#include "engine/core/ref.h"

namespace OrvCore::Internal::Utilities {

// Base: the component class the manager derives from (a provider derives its provider contract).
template <typename T, typename Base = engine::Component>
class AbstractManager : public Base {
 public:
  static T* Instance() { return _instance.get(); }  // the live instance, or null (never creates one)
  static T& Instance(engine::Engine& engine) {
    if (T* live = _instance.get()) return *live;
    if (T* found = engine.FindObjectOfType<T>()) {
      _instance = found;
      return *found;
    }
    T& made = engine.CreateObject(std::string(T::kObjectName)).template AddComponent<T>();
    if (!_instance) _instance = &made;  // woken at once on an active object; this only covers the odd case
    return *_instance.get();
  }

 protected:
  AbstractManager() = default;

  // The creation step: the first becomes the instance and survives scene loads; later ones go.
  void Awake() override {
    if (T* live = _instance.get(); live && live != this) {
      this->engine().Destroy(this->gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
    this->engine().DontDestroyOnLoad(this->gameObject());
  }
  bool IsTheInstance() const { return _instance.get() == this; }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace OrvCore::Internal::Utilities

#pragma once
// Singleton<T>: base of components of which a scene holds one, reached through
// T::Instance(). The first one created takes the static slot; a later one
// destroys its scene object while another is alive. A destroyed instance
// counts as absent, so the next scene's component takes the slot although it
// was never cleared. Instance() never creates one. Not kept across scene loads.
//
//   class ParticlesManager : public Singleton<ParticlesManager> {
//    protected:
//     void Awake() override {
//       Singleton::Awake();
//       if (!IsTheInstance()) return;   // a duplicate: its object is going away
//       ...
//     }
//   };

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Game {

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return _instance.get(); }  // the live instance, or null

 protected:
  void Awake() override {
    if (T* live = _instance.get(); live && live != this) {
      engine().Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }
  bool IsTheInstance() const { return _instance.get() == this; }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Game

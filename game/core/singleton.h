#pragma once
// Singleton<T>: base of components of which a scene holds one, reached through
// T::Instance(). The first one created claims its engine's instance slot
// (engine/core/run_state.h); a later one destroys its scene object while
// another is alive. A destroyed instance counts as absent, so the next scene's
// component takes the slot although it was never cleared, and a new engine
// starts without one. Instance() never creates one. Not kept across scene loads.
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
#include "engine/core/run_state.h"

namespace Game {

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return engine::RunInstance<T>{}.get(); }  // the running engine's live one, or null

 protected:
  void Awake() override { engine::ClaimSingleInstance(static_cast<T&>(*this)); }
  bool IsTheInstance() const { return engine().template Instance<T>() == this; }
};

}  // namespace Game

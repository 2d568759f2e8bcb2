#pragma once
// Tutorial_BabyCollider and Tutorial_BabyDropPoint: two marks of the
// onboarding in the house, each a trigger volume. The first time the player
// (an object with a PlayerInteractionHandler) enters one, it switches its own
// trigger off, so each fires once per scene; nothing else is called.
//
//   {"id": "tutorialBabyCollider", "position": [x, 1, z], "components": [
//       {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
//       {"type": "Tutorial_BabyCollider"}]}

#include "engine/core/component.h"
#include "engine/physics/collision_listener.h"

namespace Game {

// What both marks do; the types tell them apart in the scene.
class TutorialTriggerMark : public engine::Component, public engine::ICollisionListener {
 public:
  void OnTriggerEnter(const engine::Collider& other) override;
  bool fired() const { return fired_; }

 private:
  bool fired_ = false;
};

class Tutorial_BabyCollider : public TutorialTriggerMark {
 public:
  HOUSE_COMPONENT(Tutorial_BabyCollider)
};

class Tutorial_BabyDropPoint : public TutorialTriggerMark {
 public:
  HOUSE_COMPONENT(Tutorial_BabyDropPoint)
};

}  // namespace Game

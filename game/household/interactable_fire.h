#pragma once
// InteractableFire: flames put out with the extinguisher. A task whose first
// character is Fire lights it (flames shown, trigger on); the use sprays for
// 3.95 s while the flames and their sound go out 1.5 s in (real time), and the
// extinguisher stays in the hand, so the fire is authored as no end point.
//
//   {"type": "InteractableFire", "fields": {"interactableType": "TableOnFire",
//     "requiredItems": ["Extinguisher"], "isInteractionEndPoint": false, "targetLookAt": "...",
//     "fire": "...", "trigger": "...", "fireSource": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace Game {

class Task;

class InteractableFire : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableFire)
  static void Describe(engine::FieldSet<InteractableFire>& f);

  static constexpr double kFlamesOutSeconds = 1.5;

  engine::Ref<engine::GameObject> targetLookAt;
  engine::Ref<engine::GameObject> fire;           // the flames
  engine::Ref<engine::Collider> trigger;          // usable only while lit
  engine::Ref<engine::AudioSource> fireSource;    // the fire's own sound

  void OnNewTaskAdded(const Task& task);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game

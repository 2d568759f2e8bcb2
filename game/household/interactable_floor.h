#pragma once
// InteractableFloor: a dirty spot mopped or vacuumed. A task whose first step's
// item is the floor's first required item shows the dirt and moves the spot to
// `usableLayer`, which the aim ray sees; a use fades the dirt out and puts the
// spot back on `restLayer` (outside the aim), so it is cleaned once per arming.
// Both tools stay in the hand: the mop back in its pose of before, the cleaner
// in the pose it took. Any other held type does nothing.
//
//   {"type": "InteractableFloor", "fields": {"interactableType": "WetSpot1", "requiredItems": ["Mop"],
//     "isInteractionEndPoint": false, "cleanParticle": "...", "sparkle": "...", "dirt": "...",
//     "cleaningPos": "..."}}

#include <string>

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractableFloor : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableFloor)
  static void Describe(engine::FieldSet<InteractableFloor>& f);

  static constexpr float kDirtShowSeconds = 0.25f;
  static constexpr float kDirtFadeSeconds = 2.0f;
  static constexpr float kMopToSpotSeconds = 0.5f;
  static constexpr float kMopSwingSeconds = 0.25f;
  static constexpr int kMopSwingLegs = 6;

  engine::Ref<engine::ParticleEffect> cleanParticle;
  engine::Ref<engine::ParticleEffect> sparkle;
  engine::Ref<engine::GameObject> targetLookAt;
  engine::Ref<engine::MeshRenderer> dirt;
  engine::Ref<engine::GameObject> cleaningPos;
  SoundEffect effect = SoundEffect::TableScrub;
  std::string usableLayer = "Interactable";  // the aim ray's layer: armed
  std::string restLayer = "IgnoreRaycast";   // outside the aim: dormant or cleaned

  void OnNewTaskAdded(const Task& task);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void MopInteraction(IPickable& item);
  void VaccumInteraction(IPickable& item);
};

}  // namespace Game

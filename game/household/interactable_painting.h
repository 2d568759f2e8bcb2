#pragma once
// InteractablePainting: a picture painted with the brush. A task whose first
// step's item is the brush blanks the canvas; the use paints for 2.7 s while the
// picture fades in over 2 s, and parks the brush. The arm's release shows (the
// rig goes off when the weight reaches 0).
//
//   {"type": "InteractablePainting", "fields": {"interactableType": "PaintCanvas",
//     "requiredItems": ["PaintBrush"], "isInteractionEndPoint": false, "targetLookAt": "...",
//     "paintParticle": "...", "clearParticle": "...", "painting": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractablePainting : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractablePainting)
  static void Describe(engine::FieldSet<InteractablePainting>& f);

  static constexpr float kBlankSeconds = 0.05f;
  static constexpr float kPaintSeconds = 2.0f;

  engine::Ref<engine::ParticleEffect> paintParticle;
  engine::Ref<engine::ParticleEffect> clearParticle;
  engine::Ref<engine::GameObject> targetLookAt;
  engine::Ref<engine::MeshRenderer> painting;

  void OnNewTaskAdded(const Task& task);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game

#pragma once
// InteractablePlantField: a garden bed planted in three uses: dug with the
// shovel (2.35 s, the shovel stays in the hand), sown with the seeds (1.66 s,
// the bag is parked), watered with the can (the use reported once the can is
// fully tilted, 1 s in; flowers grow and 5 cash are paid 2.5 s later; the can
// stays in the hand). An item used out of order does nothing. The icon over the
// bed names the next tool and shows while the player is within displayDistance.
// A task whose last step targets the field makes the bed bare again.
//
//   {"type": "InteractablePlantField", "fields": {"interactableType": "PlantField",
//     "requiredItems": ["Shovel", "Seeds", "WaterCan"], "isInteractionEndPoint": false, "dirtHole": "...",
//     "flowers": "...", "digParticle": "...", "sparkle": "...", "splash": "...", "sprite": "...",
//     "icons": ["shovelIcon", "seedsIcon", "waterIcon"]}}

#include <vector>

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractablePlantField : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractablePlantField)
  static void Describe(engine::FieldSet<InteractablePlantField>& f);

  static constexpr int kCash = 5;
  static constexpr float kFlowersShrinkSeconds = 0.25f;

  engine::Ref<engine::GameObject> dirtHole;
  engine::Ref<engine::GameObject> flowers;
  engine::Ref<engine::ParticleEffect> digParticle;
  engine::Ref<engine::ParticleEffect> sparkle;
  engine::Ref<engine::ParticleEffect> splash;
  engine::Ref<engine::MeshRenderer> sprite;        // the hint icon over the bed
  std::vector<const engine::Material*> icons;      // per stage: dig, sow, water
  float displayDistance = 1.0f;
  engine::Ref<engine::GameObject> _player;
  bool canShovel = true;
  bool canPlantSeed = false;
  bool canWater = false;

  void OnNewTaskAdded(const Task& task);
  void ResetField();

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
  void InteractionAction(IPickable& item) override;

 private:
  void DigHole(IPickable& item);
  void PlantSeeds(IPickable& item);
  void WaterPlant(IPickable& item);
  void ShowIcon(size_t stage);
  void SetStage(bool shovel, bool seed, bool water);
};

}  // namespace Game

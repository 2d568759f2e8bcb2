#pragma once
// InteractableBathTub: the baby's container with water. The baby put in is
// reported, the player looks at it and the tub fills for 2 s while the shower
// runs; then the baby can be taken out again, except during a bath task (a
// task whose last step uses the sponge), when it stays until the scrub's rinse
// ends. The sponge used on the tub hands it to the baby's scrub
// (InteractableBaby::SpongeInteraction); the report of the sponge on the baby
// starts a 4 s rinse, after which input comes back and the baby is free. Taken
// out, the water drains over 2 s. Every use giggles.
//
//   {"type": "InteractableBathTub", "fields": {"interactableType": "BathTub",
//     "requiredItems": ["Baby", "BabySponge"], "babyDropPoint": "...", "shower": "...", "sponge": "...",
//     "tubFills": [{"obj": "...", "fillPos": [..], "fillScale": [..], "emptyPos": [..], "emptyScale": [..]}]}}

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class GenericBasePickable;
class Task;

class InteractableBathTub : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableBathTub)
  static void Describe(engine::FieldSet<InteractableBathTub>& f);

  static constexpr double kFillSeconds = 2.0;    // real time until the baby may leave
  static constexpr double kRinseSeconds = 4.0;   // real time after the scrub's report
  static constexpr float kWaterSeconds = 2.0f;   // the water's rise and fall
  static constexpr float kLookSeconds = 0.2f;
  static constexpr engine::Vec3 kLookRaise{0, 0.8f, 0};

  // One water body of the tub with its full and empty poses.
  struct TubWater {
    engine::Ref<engine::GameObject> obj;
    engine::Vec3 fillPos;
    engine::Vec3 fillScale{1, 1, 1};
    engine::Vec3 emptyPos;
    engine::Vec3 emptyScale{1, 0, 1};
    static void Describe(engine::FieldSet<TubWater>& f);
  };

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Vec3 babyScale{1, 1, 1};
  std::vector<TubWater> tubFills;
  engine::Ref<engine::ParticleEffect> shower;
  engine::Ref<GenericBasePickable> sponge;       // the tub's own sponge

  engine::Ref<engine::GameObject> _containedBaby;
  bool isTaskActive = false;                     // a bath task: the baby stays until the rinse ends

  void OnTaskActivated(const Task& task);
  void OnItemUse(ItemType item, InteractionTarget target);

 protected:
  void Start() override;                         // checks the scene's baby answers as `Baby`
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void PutBabyIn(IPickable& baby);
  void UseSponge(IPickable& item);
  void TakenOut();
  void MoveWater(bool full);
};

}  // namespace Game

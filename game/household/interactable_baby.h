#pragma once
// InteractableBaby: the baby as a use target, beside its PickableBaby on the
// same object. A use is reported first (so the step completes at once), then
// played: the bottle at the head, food at its spot, the teddy in the right
// hand, the pacifier hidden after 2 s, the powder shaken by the player's hand.
// The bath tub calls SpongeInteraction for the scrub, which reports at its end
// and leaves input off for the tub to give back.
//
// The baby accepts only what the active tasks ask of it: on every activation
// the items of the steps that target the baby join `requiredItems`, which is
// emptied after every use. The sponge never joins: it is used on the tub.
//
//   {"type": "InteractableBaby", "fields": {"interactableType": "Baby", "isBaby": true,
//     "head": "...", "rightHand": "...", "jellyPos": "...", "cookiePos": "...", "applePos": "...",
//     "bubbles": "..."}}

#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractableBaby : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableBaby)
  static void Describe(engine::FieldSet<InteractableBaby>& f);

  static constexpr double kPacifierHideSeconds = 2.0;  // real time
  static constexpr float kHoldTurnSeconds = 0.05f;     // the bottle and teddy into their pose
  static constexpr float kReachSeconds = 0.35f;
  static constexpr float kScrubLegSeconds = 0.12f;
  static constexpr int kPowderLegs = 6;
  static constexpr int kSpongeLegs = 10;
  static constexpr float kSpongeLookSeconds = 0.2f;
  static constexpr engine::Vec3 kSpongeLookRaise{0, 0.6f, 0};
  static constexpr engine::Vec3 kBottlePosition{-0.0232f, -0.1338f, -0.0006f};
  static constexpr engine::Vec3 kBottleAngles{-1.158f, -4.4f, -5.928f};
  static constexpr engine::Vec3 kTeddyPosition{-0.017f, 0.059f, 0.121f};
  static constexpr engine::Vec3 kTeddyAngles{53.513f, 0, -15.0f};
  static constexpr engine::Vec3 kReachAngles{-130, 85, 105};
  static constexpr engine::Vec3 kReachPosition{0.15f, 0.3f, 1.6f};
  static constexpr engine::Vec3 kScrubPosition{-0.07f, -0.085f, 1.62f};

  // Authored: points of the baby's rig and the scrub's foam.
  engine::Ref<engine::GameObject> head;
  engine::Ref<engine::GameObject> rightHand;
  engine::Ref<engine::GameObject> jellyPos;
  engine::Ref<engine::GameObject> cookiePos;
  engine::Ref<engine::GameObject> applePos;
  engine::Ref<engine::ParticleEffect> bubbles;

  // The scrub in the bath tub: reports (BabySponge, the baby's type) about 2.55 s later.
  void SpongeInteraction(IPickable& sponge);

  // Adds the items of the task's steps that target the baby (no duplicates, never the sponge).
  void UpdateRequiredItems(const Task& task);

 protected:
  void Awake() override;
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void Hold(IPickable& item, const engine::Ref<engine::GameObject>& at, engine::Vec3 position,
            std::optional<engine::Vec3> angles);
  void PowderShake(IPickable& powder);
};

}  // namespace Game

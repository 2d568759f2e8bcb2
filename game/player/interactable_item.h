#pragma once
// The power-up pads: a model that spins slowly, a label that turns to face the
// player and a trigger zone on the floor. A pad sells its power-up for a
// rewarded video ("Powerup_{type}") and, on the reward, raises
// Powerups.OnPowerupStart with its type; whoever owns that type runs it and
// hides the type's pads through InteractableItemsManager.
//
// Two roads lead to the video: the aim road of PlayerInteractionHandler (an
// interact press at the pad, through IInteractionAd), and walking into the
// zone, which fills the HUD's countdown (Powerups.StartCountdown) and asks for
// the video when it is full; walking out first cancels it.
//
// A pad shows from the day enablesAtLevel (counted from 1; the stored
// "CurrentDay" plus 1 decides) and until then waits for Day.OnDayStart. A pet
// pad (Dog or Cat) shows only while its pet `item` is Locked, and goes for
// good once that pet is spawned (Pet.InstantiateGameplayPet with its id).
//
//   {"type": "InteractablePet", "fields": {"powerupType": "Cat", "item": "cz_CatA", "_renderer": "catPad/Model",
//     "_canvas": "catPad/Label", "_zone": "catPad/Zone", "adIcon": "catPad/Label/AdIcon"}}

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"
#include "engine/physics/collision_listener.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"
#include "game/player/interaction_interfaces.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct DayData;

namespace Powerups {

class InteractableItem : public engine::Component,
                         public IInteractionAd,
                         public IName,
                         public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(InteractableItem)
  static void Describe(engine::FieldSet<InteractableItem>& f);

  static constexpr float kSpinSeconds = 7.0f;  // one turn of the model
  static constexpr float kFacingSeconds = 0.5f;

  // Authored.
  const CustomizationItemSO* item = nullptr;  // the pet a pet pad gives; read only for pet pads
  PowerupType powerupType = PowerupType::None;
  engine::Ref<engine::GameObject> _canvas;    // the label, turned to face the player
  engine::Ref<engine::GameObject> _renderer;  // the spinning model
  engine::Ref<engine::GameObject> _zone;      // the floor zone (its look; the trigger is the pad's own)
  engine::Ref<engine::GameObject> adIcon;     // the label's video marker, hidden while the fill runs
  bool _isSafeWithItemInHand = false;
  engine::AudioClipPtr _onRewardGrantClip;    // set by code (no clip field kind yet); may be empty
  int enablesAtLevel = 1;

  bool isAvailable() const;
  bool isPetPowerup() const { return powerupType == PowerupType::Dog || powerupType == PowerupType::Cat; }
  bool canInteract() const { return _canInteract; }

  void Init();
  void SetActive(bool state);
  void CheckAvailability(const DayData& day);
  void EnableItem();
  void DisableItem();
  void StartRendererAnim();
  void StopRendererAnim();
  void CheckIfPetBought(std::string_view petId);
  void StartFill();
  void StopFill();
  void OnFillComplete();
  void Reward_Powerup();
  void EnablePowerup();

  // IInteractionAd.
  const CustomizationItemSO* Item() const override { return item; }
  PowerupType Type() const override { return powerupType; }
  bool EmptyHands() const override { return !_isSafeWithItemInHand; }
  bool Enabled() const override { return _canInteract; }
  engine::AudioClipPtr RewardClip() const override { return _onRewardGrantClip; }
  void StopAdFill() override { StopFill(); }

  // IName: the pet's name for a pet pad, else the power-up's.
  std::string_view Name() const override;

  void OnTriggerEnter(const engine::Collider& other) override;
  void OnTriggerExit(const engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void StartFacing();
  engine::Routine LookAtTarget();

  bool _canInteract = false;
  engine::Ref<engine::GameObject> visualTarget_;  // the player every label faces
  engine::RoutineHandle facing_;
  engine::TweenHandle _rendererTween;
};

// The scene's pads, in the order they are shown and hidden. The live one is
// `instance` (a later one replaces an earlier one).
class InteractableItemsManager : public engine::Component {
 public:
  HOUSE_COMPONENT(InteractableItemsManager)
  static void Describe(engine::FieldSet<InteractableItemsManager>& f);
  static constexpr engine::RunInstance<InteractableItemsManager> instance{};

  std::vector<engine::Ref<InteractableItem>> _items;

  void DisableAllItemsOfType(PowerupType type);
  void EnableAllItemsOfType(PowerupType type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Powerups
}  // namespace Game

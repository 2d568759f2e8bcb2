#pragma once
// InteractableSpinWheel: the prize wheel standing in the house.
//
// The first use is a free spin; after that one free spin every 24 hours,
// counted from the last free spin ("SpinWheelFirstTime" 1 until the first
// spin is used, "SpinWheelLastFreeTime" the time of the last free spin, see
// SpinWheelTimes); in between a use asks for a rewarded video ("SpinWheel"),
// which leaves the stored time alone. The popup rotation's spin offer starts
// the wheel through InteractableSpinWheelLinks::StartSpinWheel as a paid
// spin. Opening fades the screen and, 0.4 s later (real time), hides the HUD,
// takes the input and the hands and switches to the wheel camera; the
// SpinWheelManager spins and pays, and calls LeaveSpinWheel, which fades back
// and reports ItemUseEvent(SpinWheel, SpinWheel) 0.4 s later.
//
// Aimed at, the name prompt shows the wheel's state ("Spin Wheel: FREE SPIN",
// or the time left); the labels on the wheel show the same when authored.
//
//   {"type": "InteractableSpinWheel", "fields": {"interactableType": "SpinWheel", "hasIdleAction": true,
//     "isInteractionEndPoint": false, "wheelManager": "spinWheel", "mainCamera": "player/FirstPersonCamera",
//     "wheelCamera": "spinWheel/wheelCamera", "hands": "player/FirstPersonCamera/Hands",
//     "adIcon3D": "spinWheel/adIcon"}}

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/meta/spin_wheel_manager.h"
#include "game/player/base_interactable.h"

namespace engine {
class Camera;
class GameObject;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableSpinWheel : public BaseInteractable, public IInteractionAd, public IName, public IHighlight,
                              public ISpinWheelHost {
 public:
  HOUSE_COMPONENT(InteractableSpinWheel)
  static void Describe(engine::FieldSet<InteractableSpinWheel>& f);

  static constexpr std::string_view SPIN_WHEEL_FIRST_TIME_KEY = "SpinWheelFirstTime";
  static constexpr std::string_view SPIN_WHEEL_LAST_FREE_TIME_KEY = "SpinWheelLastFreeTime";
  static constexpr int COOLDOWN_HOURS = 24;
  static constexpr std::string_view kPlacement = "SpinWheel";
  static constexpr double kFadeSeconds = 0.7, kSwitchSeconds = 0.4;

  // Authored.
  const CustomizationItemSO* dummyItem = nullptr;
  engine::Ref<engine::Camera> mainCamera, wheelCamera;
  engine::Ref<SpinWheelManager> wheelManager;
  engine::Ref<engine::Text> timerText, statusText;
  engine::Ref<engine::GameObject> adIcon3D;
  engine::Ref<engine::GameObject> canvasNotification;
  engine::Ref<engine::GameObject> hands;  // the first-person hands

  // State.
  bool isFirstTimeFree = true;

  // IInteractionAd.
  const CustomizationItemSO* Item() const override { return dummyItem; }
  Powerups::PowerupType Type() const override { return Powerups::PowerupType::None; }
  bool EmptyHands() const override { return true; }
  bool Enabled() const override;
  engine::AudioClipPtr RewardClip() const override { return nullptr; }
  void StopAdFill() override {}
  bool ShowsAdIcon() const override { return ShouldShowAdIcon(); }

  std::string_view Name() const override { return prompt_; }
  std::string_view GetName() const { return "Spin Wheel"; }

  bool ShouldShowAdIcon() const { return !isFirstTimeFree && isOnCooldown_; }
  bool IsFreeSpinAvailable() const { return isFirstTimeFree || !isOnCooldown_; }
  bool ShowAdButton() const { return Enabled() && ShouldShowAdIcon(); }
  bool isOnCooldown() const { return isOnCooldown_; }
  bool canInteract() const { return canInteract_; }
  std::int64_t nextFreeSpinTime() const { return nextFreeSpinTime_; }

  void ResetCooldown();
  void ForceCooldownCheck() { CheckCooldownStatus(); }
  void CheckCooldownStatus();
  void OnAdSuccess();
  void LeaveSpinWheel() override;

  void OnHighlightStart() override;
  void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void IdleInteraction(IPickable* pickable) override;

 private:
  void UpdateTextDisplay();
  void UpdateAdIconVisibility();
  void SetupSpinWheel();
  void AdSpin();
  void OnAdFailed();
  engine::Routine LookRoutine();

  bool canInteract_ = true;
  bool isOnCooldown_ = false;
  std::int64_t nextFreeSpinTime_ = 0;
  float timerUpdateInterval_ = 1.0f;
  float timeSinceLastUpdate_ = 0.0f;
  engine::RoutineHandle lookRoutine_;
  engine::Ref<engine::GameObject> visualTarget_;  // the player
  std::string prompt_ = "Spin Wheel";
};

}  // namespace Game

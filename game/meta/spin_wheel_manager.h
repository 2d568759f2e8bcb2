#pragma once
// SpinWheelManager: the wheel itself. ActivateWheel makes it ready (tap
// hint, wheel camera); a tap or click then spins it (SpinWheelMath), the
// landed segment is paid by the SpinWheelRewardManager with confetti and a
// sound, and 4 s of game time later the wheel closes: through the house's
// wheel object (ISpinWheelHost::LeaveSpinWheel) when it has one, otherwise
// it gives the cameras and the HUD back itself.
//
// A segment whose prize may turn into cash (canConvertToCash) does so once
// its pool holds no Locked item: its model is swapped for a copy of the cash
// segment template and its reward becomes cashRewardWhenConverted cash, for
// as long as the scene lives. Checked at start, at every opening and after
// every unlock.
//
//   {"type": "SpinWheelManager", "fields": {"wheelDisc": "disc", "nob": "nob", "wheelCamera": "wheelCamera",
//     "mainCamera": "player/FirstPersonCamera", "rewards": [...8 records...], "rewardMeshes": [...8 ids...],
//     "cashSegmentTemplate": "house/spin_wheel_cash_segment", "handTutorialUI": "notice/tapHint"}}

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/core/random_range.h"
#include "game/core/shared_enums.h"
#include "game/meta/spin_wheel_types.h"

namespace engine {
class Camera;
class GameObject;
class ParticleEffect;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class SpinWheelRewardManager;

// The object the player uses to reach the wheel; it takes the player back out.
class ISpinWheelHost {
 public:
  virtual ~ISpinWheelHost() = default;
  virtual void LeaveSpinWheel() = 0;
};

class SpinWheelManager : public engine::Component {
  HOUSE_COMPONENT(SpinWheelManager)

 public:
  static void Describe(engine::FieldSet<SpinWheelManager>& f);

  static constexpr double kRewardDisplaySeconds = 4.0;  // game time

  // Authored.
  engine::Ref<engine::GameObject> wheelDisc;            // turns about its local z
  engine::Ref<engine::GameObject> nob;                  // the pointer knob
  engine::Ref<engine::Camera> wheelCamera, mainCamera;
  float minSpinDuration = 3.0f, maxSpinDuration = 5.0f;
  std::vector<SpinWheelRewardData> rewards;             // one per segment, segment 0 first
  std::vector<engine::Ref<engine::GameObject>> rewardMeshes;
  std::string cashSegmentTemplate;                      // template id of the cash segment model
  engine::Ref<engine::GameObject> handTutorialUI;       // the tap hint
  engine::Ref<engine::ParticleEffect> cashConfettiParticle, rainbowConfettiParticle;
  SoundEffect spinStartSound = SoundEffect::Spinwheel;
  SoundEffect cashWinSound = SoundEffect::GemsCollect;
  SoundEffect genericWinSound = SoundEffect::Success1;
  engine::Ref<engine::GameObject> hands;                // the first-person hands (the fallback close)
  engine::Ref<engine::GameObject> segmentLabels;        // the prizes drawn on the wheel (SpinWheelSegmentLabels)

  // State.
  bool isSpinning = false, isWheelActive = false, canSpin = true, showTutorial = true;
  std::array<bool, SpinWheelMath::kSegments> isConvertedToCash{};
  SeededRandom random{0x5b1'7e3eULL};                   // the spins and the prize draws; seeded at wake

  void ActivateWheel();
  // Starts a spin now (what a tap does while the wheel is ready); false when it may not spin.
  bool TrySpin();
  void UpdateVisualRewards();
  void OnItemUnlocked() { UpdateVisualRewards(); }
  // Shows and pays segment `segment` (the end of a spin).
  void ShowReward(int segment);
  void CloseReward();
  int lastSegment() const { return lastSegment_; }

  // What the open wheel takes away and gives back: the waypoints, the HUD, the
  // overlay canvas, the input and the first-person hands.
  static void SetHudShown(bool shown, const engine::Ref<engine::GameObject>& hands);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SpinRoutine(SpinWheelMath::Spin spin);
  engine::Routine CloseAfterDisplay();
  void StopConfetti();
  SpinWheelRewardManager* rewardManager();

  engine::Ref<SpinWheelRewardManager> rewardManager_;
  engine::Ref<engine::Component> host_;                 // the ISpinWheelHost, when there is one
  std::array<engine::Ref<engine::GameObject>, SpinWheelMath::kSegments> originalMeshes_;
  engine::TweenHandle nobShake_;
  engine::Quat nobRest_;
  engine::RoutineHandle spinRoutine_, closeRoutine_;
  int lastSegment_ = -1;
  float discAngle_ = 0.0f;                              // the disc's local z, unwrapped
};

}  // namespace Game

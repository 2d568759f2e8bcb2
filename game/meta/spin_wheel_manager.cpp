/*
 * Drives one wheel visit from opening to close. ActivateWheel arms the wheel, Update turns a tap
 * into TrySpin, and SpinRoutine turns the disc and hands the segment it rests on to ShowReward,
 * which pays it and starts the timed CloseReward. The flags isWheelActive, canSpin and isSpinning
 * gate this path, so one opening gives one spin. Separately, UpdateVisualRewards turns segments
 * whose prizes have run out into cash, and a payout can trigger it in the middle of ShowReward.
 */
#include "game/meta/spin_wheel_manager.h"

#include <fmt/format.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/input/input.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/camera.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/spin_wheel_reward_manager.h"

namespace Game {

void SpinWheelManager::Describe(engine::FieldSet<SpinWheelManager>& f) {
  f.Field("wheelDisc", &SpinWheelManager::wheelDisc);
  f.Field("nob", &SpinWheelManager::nob);
  f.Field("wheelCamera", &SpinWheelManager::wheelCamera);
  f.Field("mainCamera", &SpinWheelManager::mainCamera);
  f.Field("minSpinDuration", &SpinWheelManager::minSpinDuration, engine::FieldRange{0, 60});
  f.Field("maxSpinDuration", &SpinWheelManager::maxSpinDuration, engine::FieldRange{0, 60});
  f.Field("rewards", &SpinWheelManager::rewards);
  f.Field("rewardMeshes", &SpinWheelManager::rewardMeshes);
  f.Field("cashSegmentTemplate", &SpinWheelManager::cashSegmentTemplate);
  f.Field("handTutorialUI", &SpinWheelManager::handTutorialUI);
  f.Field("segmentLabels", &SpinWheelManager::segmentLabels);
  f.Field("cashConfettiParticle", &SpinWheelManager::cashConfettiParticle);
  f.Field("rainbowConfettiParticle", &SpinWheelManager::rainbowConfettiParticle);
  f.Field("spinStartSound", &SpinWheelManager::spinStartSound);
  f.Field("cashWinSound", &SpinWheelManager::cashWinSound);
  f.Field("genericWinSound", &SpinWheelManager::genericWinSound);
  f.Field("hands", &SpinWheelManager::hands);
}

// The disc's authored angle and the knob's rest rotation are read before any spin: the first spin
// starts from the one, and the other is what the knob returns to after shaking.
void SpinWheelManager::Awake() {
  // A different wheel every session; a test reseeds `random` after creation.
  random = SeededRandom(static_cast<std::uint64_t>(DailyRewardDates::Now()));
  if (engine::GameObject* disc = wheelDisc.get()) discAngle_ = disc->transform().localEulerAngles().z;
  if (engine::GameObject* knob = nob.get()) nobRest_ = knob->transform().localRotation();
  if (engine::Camera* camera = wheelCamera.get()) camera->SetEnabled(false);
}

void SpinWheelManager::Start() {
  rewardManager_ = gameObject().GetComponentInParent<SpinWheelRewardManager>();
  // ISpinWheelHost is not a Component, so the host is kept as a component reference and cast back
  // to the interface in CloseReward.
  if (auto* host = gameObject().GetComponentInParent<ISpinWheelHost>()) host_ = dynamic_cast<engine::Component*>(host);
  UpdateVisualRewards();
}

// Looks the manager up on demand, because the wheel may be activated before Start has run. The
// result is null when no parent has one, and callers check for that.
SpinWheelRewardManager* SpinWheelManager::rewardManager() {
  if (!rewardManager_) rewardManager_ = gameObject().GetComponentInParent<SpinWheelRewardManager>();
  return rewardManager_.get();
}

// Leaves the main camera and the HUD as they are, although CloseReward gives both back when there
// is no host.
void SpinWheelManager::ActivateWheel() {
  showTutorial = isWheelActive = canSpin = true;
  UpdateVisualRewards();
  if (engine::Camera* camera = wheelCamera.get()) camera->SetEnabled(true);
  engine::SetActive(handTutorialUI, showTutorial);
  engine::SetActive(segmentLabels, true);  // they hide again once the wheel camera is off
}

void SpinWheelManager::Update() {
  if (!isWheelActive || !canSpin || isSpinning) return;
  engine::Input& input = engine::Input::Of(engine());
  const bool tapped = input.GetMouseButtonDown(0) ||
                      (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began);
  if (tapped) TrySpin();
}

bool SpinWheelManager::TrySpin() {
  // Repeats the test in Update because TrySpin can also be called directly. After a spin
  // isSpinning is false again but canSpin stays false, which blocks further taps while the reward
  // is on display.
  if (!isWheelActive || !canSpin || isSpinning) return false;
  showTutorial = false;
  engine::SetActive(handTutorialUI, false);
  isSpinning = true;
  canSpin = false;
  if (engine::GameObject* knob = nob.get()) {
    engine::ShakeSettings shake;
    shake.vibrato = 6;
    shake.randomness = 30.0f;
    shake.fadeOut = false;
    // The shake loops without end, so SpinRoutine has to kill it through this handle.
    nobShake_ = engine::TweenRunner::Of(engine())
                    .ShakeRotation(knob->transform(), 0.25f, engine::Vec3{0, 0, -10}, shake)
                    .SetLoops(engine::kEndlessLoops)
                    .SetEase(engine::Ease::Linear);
  }
  if (spinStartSound != SoundEffect::None) EventManager::Sounds::PlaySoundOneShotEnum.Raise(spinStartSound, 1.0f);
  spinRoutine_ = StartRoutine(SpinRoutine(SpinWheelMath::Draw(random, minSpinDuration, maxSpinDuration)));
  return true;
}

// The spin is drawn before the routine starts, so its outcome is fixed by the start angle and the
// drawn target; the frames only animate towards it. A duration of 0 skips the loop and goes
// straight to the target.
engine::Routine SpinWheelManager::SpinRoutine(SpinWheelMath::Spin spin) {
  const float start = discAngle_;
  float elapsed = 0.0f;
  while (elapsed < spin.duration) {
    co_await engine::NextFrame();
    elapsed += static_cast<float>(engine().time().deltaTime);
    discAngle_ = SpinWheelMath::AngleAt(start, spin, elapsed);
    if (engine::GameObject* disc = wheelDisc.get()) disc->transform().SetLocalEulerAngles({0, 0, discAngle_});
  }
  // The last frame usually runs past the duration, for example to 3.02 s of a 3 s spin. Setting
  // the exact end angle makes the winning segment independent of the frame rate.
  discAngle_ = start + spin.target();
  if (engine::GameObject* disc = wheelDisc.get()) disc->transform().SetLocalEulerAngles({0, 0, discAngle_});
  nobShake_.Kill();
  // Killing the shake can leave the knob tilted part way, so its rest rotation is put back.
  if (engine::GameObject* knob = nob.get()) knob->transform().SetLocalRotation(nobRest_);
  isSpinning = false;
  ShowReward(SpinWheelMath::WinningSegment(discAngle_));
}

void SpinWheelManager::StopConfetti() {
  if (engine::ParticleEffect* cash = cashConfettiParticle.get()) cash->Stop();
  if (engine::ParticleEffect* rainbow = rainbowConfettiParticle.get()) rainbow->Stop();
}

void SpinWheelManager::ShowReward(int segment) {
  lastSegment_ = segment;
  // Fewer rewards than segments may be authored: with 6 records, landing on segment 7 pays
  // nothing. The close is still scheduled, so the player is not left at the wheel.
  if (segment < 0 || segment >= static_cast<int>(rewards.size())) {
    engine::LogWarning("SpinWheel: no reward for segment {}", segment);
    closeRoutine_ = StartRoutine(CloseAfterDisplay());
    return;
  }
  // This has to be a copy. Paying out may unlock the last item of a pool, which calls back into
  // UpdateVisualRewards and rewrites this very entry as cash while GiveReward is still using it.
  const SpinWheelRewardData reward = rewards[static_cast<size_t>(segment)];
  const bool cash = reward.rewardType == SpinWheelRewardType::Cash;
  StopConfetti();
  if (engine::ParticleEffect* confetti = (cash ? cashConfettiParticle : rainbowConfettiParticle).get()) confetti->Play();
  if (const SoundEffect sound = cash ? cashWinSound : genericWinSound; sound != SoundEffect::None)
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, 1.0f);
  if (SpinWheelRewardManager* payout = rewardManager()) payout->GiveReward(reward, random);
  closeRoutine_ = StartRoutine(CloseAfterDisplay());
}

engine::Routine SpinWheelManager::CloseAfterDisplay() {
  co_await engine::Wait(kRewardDisplaySeconds);
  CloseReward();
}

void SpinWheelManager::CloseReward() {
  StopConfetti();
  isWheelActive = false;
  canSpin = true;
  // A host takes over the whole way out, so the cameras and the HUD are touched below only when
  // there is none.
  if (auto* host = dynamic_cast<ISpinWheelHost*>(host_.get())) {
    host->LeaveSpinWheel();
    return;
  }
  if (engine::Camera* camera = wheelCamera.get()) camera->SetEnabled(false);
  if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(true);
  SetHudShown(true, hands);
  engine::SetActive(handTutorialUI, false);
}

// The two branches mirror each other: anything newly hidden in one must be shown in the other, or
// it stays hidden after the wheel closes.
void SpinWheelManager::SetHudShown(bool shown, const engine::Ref<engine::GameObject>& hands) {
  if (shown) {
    ServiceLinks::ShowWaypointIndicators.Raise();
    EventManager::UI::ShowHUD.Raise();
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::EnableInput.Raise();
  } else {
    ServiceLinks::HideWaypointIndicators.Raise();
    EventManager::UI::HideHUD.Raise();
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::DisableInput.Raise();
  }
  engine::SetActive(hands, shown);
}

void SpinWheelManager::UpdateVisualRewards() {
  SpinWheelRewardManager* payout = rewardManager();
  // The conversion flags and saved meshes are arrays of kSegments entries, so surplus reward
  // records are left out.
  const size_t count = std::min<size_t>(rewards.size(), SpinWheelMath::kSegments);
  for (size_t i = 0; i < count; ++i) {
    SpinWheelRewardData& reward = rewards[i];
    // The flag makes conversion happen once per segment, so repeated calls at start, at opening
    // and after unlocks neither stack copies nor format the name again.
    if (isConvertedToCash[i] || !reward.canConvertToCash) continue;
    // Without a reward manager there is no pool to ask, and each convertible segment becomes cash.
    if (payout && !payout->IsExhausted(reward.rewardType)) continue;
    isConvertedToCash[i] = true;
    if (i < rewardMeshes.size()) {
      if (engine::GameObject* model = rewardMeshes[i].get()) {
        originalMeshes_[i] = rewardMeshes[i];
        model->SetActive(false);
        auto* assets = engine().GetSystem<engine::AssetSystem>();
        engine::GameObject* copy =
            assets && !cashSegmentTemplate.empty()
                ? assets->Instantiate(cashSegmentTemplate, model->transform().parent())
                : nullptr;
        if (copy) {
          // The copy shares the old model's parent, so taking over its local position, rotation
          // and scale puts it exactly in the same slot.
          copy->transform().SetLocalPosition(model->transform().localPosition());
          copy->transform().SetLocalRotation(model->transform().localRotation());
          copy->transform().SetLocalScale(model->transform().localScale());
          rewardMeshes[i] = engine::Ref<engine::GameObject>(copy);
        }
      }
    }
    // Runs whether or not there was a model to swap. With cashRewardWhenConverted at 200 the entry
    // becomes Cash, amount 200, named "200 Cash", and GiveReward then pays it like an authored
    // cash prize.
    reward.rewardType = SpinWheelRewardType::Cash;
    reward.amount = static_cast<float>(reward.cashRewardWhenConverted);
    reward.rewardName = fmt::format("{} Cash", reward.cashRewardWhenConverted);
  }
}

}  // namespace Game

/*
 * Decides whether a use opens the wheel for free or through a video, and keeps the labels, prompt
 * and ad icon in step with that. CheckCooldownStatus is the hub: it derives the cooldown from the
 * saved preferences and refreshes the display, so code that changes those values calls it
 * afterwards. Free and paid spins meet in SetupSpinWheel, and LeaveSpinWheel undoes what that set
 * up. The canInteract_ flag spans both, staying false while a video is pending or the wheel is
 * open.
 */
#include "game/household/interactable_spin_wheel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/spin_wheel_times.h"
#include "game/player/player_reference_manager.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/ui/ui_base_popup.h"

namespace Game {

void InteractableSpinWheel::Describe(engine::FieldSet<InteractableSpinWheel>& f) {
  f.Include<BaseInteractable>();
  f.Field("dummyItem", &InteractableSpinWheel::dummyItem);
  f.Field("mainCamera", &InteractableSpinWheel::mainCamera);
  f.Field("wheelCamera", &InteractableSpinWheel::wheelCamera);
  f.Field("wheelManager", &InteractableSpinWheel::wheelManager);
  f.Field("timerText", &InteractableSpinWheel::timerText);
  f.Field("statusText", &InteractableSpinWheel::statusText);
  f.Field("adIcon3D", &InteractableSpinWheel::adIcon3D);
  f.Field("canvasNotification", &InteractableSpinWheel::canvasNotification);
  f.Field("hands", &InteractableSpinWheel::hands);
}

bool InteractableSpinWheel::Enabled() const { return !GameManager::isDayCompleted && canInteract_; }

void InteractableSpinWheel::Awake() {
  BaseInteractable::Awake();
  // A missing key counts as 1, so a new player gets the free spin. The flag must be loaded before
  // CheckCooldownStatus, which branches on it.
  isFirstTimeFree = UserPrefs::GetValue(SPIN_WHEEL_FIRST_TIME_KEY, 1) == 1;
  CheckCooldownStatus();
}

void InteractableSpinWheel::Start() {
  BaseInteractable::Start();
  if (GameManager* hub = GameManager::Instance.get()) {
    if (auto* player = hub->PlayerReferenceManager.get()) visualTarget_ = engine::Ref<engine::GameObject>(&player->gameObject());
  }
  UpdateAdIconVisibility();
}

void InteractableSpinWheel::OnEnable() {
  Listen(InteractableSpinWheelLinks::StartSpinWheel, &InteractableSpinWheel::OnAdSuccess);
}

void InteractableSpinWheel::CheckCooldownStatus() {
  if (isFirstTimeFree) {
    isOnCooldown_ = false;
  } else {
    const std::string stored = UserPrefs::GetValue(SPIN_WHEEL_LAST_FREE_TIME_KEY, "");
    const std::int64_t now = DailyRewardDates::Now();
    const std::optional<std::int64_t> next = SpinWheelTimes::NextFreeTime(stored, now);
    if (!next && !stored.empty() && !SpinWheelTimes::Parse(stored))
      engine::LogWarning("SpinWheel: unreadable last free time \"{}\": the spin is free", stored);
    nextFreeSpinTime_ = next.value_or(0);
    // No next time means no cooldown, so an unreadable stored value leads to a free spin rather
    // than a locked wheel.
    isOnCooldown_ = next && now < *next;
  }
  UpdateTextDisplay();
  UpdateAdIconVisibility();
}

void InteractableSpinWheel::UpdateTextDisplay() {
  std::string status = "FREE SPIN", timer;
  if (isOnCooldown_) {
    const std::int64_t remaining = nextFreeSpinTime_ - DailyRewardDates::Now();
    if (remaining > 0) {
      // Ticks are cut down to whole seconds: 3725 s shows as 01:02:05, and the last fraction of a
      // second as 00:00:00.
      const std::int64_t seconds = remaining / DailyRewardDates::kTicksPerSecond;
      status = "Next Free Spin In:";
      timer = fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
      isOnCooldown_ = false;  // the day is over: free again
      UpdateAdIconVisibility();
    }
  }
  if (engine::Text* label = statusText.get()) label->text = status;
  if (engine::Text* label = timerText.get()) {
    label->text = timer;
    // The flag may have been cleared just above, in which case the timer label is hidden in this
    // same pass.
    label->gameObject().SetActive(isOnCooldown_);
  }
  prompt_ = timer.empty() ? std::string(GetName()) + ": " + status
                          : std::string(GetName()) + ": free spin in " + timer;
}

void InteractableSpinWheel::Update() {
  // Off cooldown there is nothing to count down. On cooldown the text is refreshed about once a
  // second; the remaining time comes from the clock, so late frames add no drift.
  if (!isOnCooldown_) return;
  timeSinceLastUpdate_ += static_cast<float>(engine().time().deltaTime);
  if (timeSinceLastUpdate_ < timerUpdateInterval_) return;
  timeSinceLastUpdate_ = 0.0f;
  UpdateTextDisplay();
}

void InteractableSpinWheel::UpdateAdIconVisibility() {
  // The icon and its turning routine share this condition, so each change to one of these flags
  // should be followed by a call here.
  const bool show = !isFirstTimeFree && isOnCooldown_ && !GameManager::isDayCompleted && canInteract_;
  engine::SetActive(adIcon3D, show);
  if (!show) {
    if (lookRoutine_) StopRoutine(lookRoutine_);
    // Clearing the handle lets the next show start a new routine; the check below prevents a
    // second one while it is set.
    lookRoutine_ = {};
    return;
  }
  if (!lookRoutine_ && gameObject().activeInHierarchy()) lookRoutine_ = StartRoutine(LookRoutine());
}

engine::Routine InteractableSpinWheel::LookRoutine() {
  co_await engine::Wait(1.0);
  for (;;) {
    engine::GameObject* icon = adIcon3D.get();
    engine::GameObject* target = visualTarget_.get();
    if (icon && target) {
      // Face the player about the vertical only.
      const engine::Vec3 to = target->transform().position() - icon->transform().position();
      // atan2 gives the heading in radians and 57.29578 turns it into degrees. A player straight
      // along +x gives 90, and the added 180 makes 270, so the icon's back axis points at the
      // player.
      const float yaw = std::atan2(to.x, to.z) * 57.29578f;
      icon->transform().SetEulerAngles({0, yaw + 180.0f, 0});
    }
    co_await engine::Wait(0.5);
  }
}

void InteractableSpinWheel::OnHighlightStart() {
  BaseInteractable::OnHighlightStart();
  // Update does nothing off cooldown, so aiming at the wheel re-reads the stored time and renews
  // the prompt.
  CheckCooldownStatus();
}

void InteractableSpinWheel::IdleInteraction(IPickable* pickable) {
  if (GameManager::isDayCompleted || !canInteract_) return;
  BaseInteractable::IdleInteraction(pickable);
  if (!isFirstTimeFree && isOnCooldown_) {
    AdSpin();
    return;
  }
  SetupSpinWheel();
  if (isFirstTimeFree) {
    // This has to be cleared before CheckCooldownStatus below, which ignores the stored time while
    // it is true.
    isFirstTimeFree = false;
    UserPrefs::SetValue(SPIN_WHEEL_FIRST_TIME_KEY, 0);
  }
  // The free spin is spent when the wheel opens, not when it pays out, and is flushed at once so
  // that quitting midway does not restore it.
  UserPrefs::SetValue(SPIN_WHEEL_LAST_FREE_TIME_KEY, SpinWheelTimes::Format(DailyRewardDates::Now()));
  if (engine::PrefsStore* store = UserPrefs::Store()) store->Flush();
  CheckCooldownStatus();
}

void InteractableSpinWheel::AdSpin() {
  // Blocks further uses while the video is pending; both outcomes, and the missing wrapper, set it
  // back to true.
  canInteract_ = false;
  UpdateAdIconVisibility();
  OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get();
  if (!wrapper) {
    engine::LogWarning("SpinWheel: no ads wrapper");
    OnAdFailed();
    return;
  }
  engine::Ref<InteractableSpinWheel> self(this);
  wrapper->ShowRewardedVideo(
      [self] {
        if (InteractableSpinWheel* wheel = self.get()) wheel->OnAdSuccess();
      },
      [self] {
        if (InteractableSpinWheel* wheel = self.get()) wheel->OnAdFailed();
      },
      kPlacement);
}

void InteractableSpinWheel::OnAdSuccess() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ActionPerformed, 1.0f);
  // SetupSpinWheel returns early while this is false, as AdSpin left it, so it must be set first.
  canInteract_ = true;
  SetupSpinWheel();
  CheckCooldownStatus();
}

void InteractableSpinWheel::OnAdFailed() {
  canInteract_ = true;
  UpdateAdIconVisibility();
}

void InteractableSpinWheel::SetupSpinWheel() {
  if (!canInteract_) return;
  EventManager::UI::DoFadeAnim.Raise(static_cast<float>(kFadeSeconds));
  engine::SetActive(canvasNotification, true);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  canInteract_ = false;  // one opening at a time, until the wheel is left
  // The switch falls 0.4 s into the 0.7 s fade. The wheel camera is on before ActivateWheel runs.
  DelayRealtime(kSwitchSeconds, [this] {
    SpinWheelManager::SetHudShown(false, hands);
    if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(false);
    if (engine::Camera* camera = wheelCamera.get()) camera->SetEnabled(true);
    if (SpinWheelManager* wheel = wheelManager.get())
      wheel->ActivateWheel();
    else
      LeaveSpinWheel();  // nothing to spin: give the view back
  });
}

void InteractableSpinWheel::LeaveSpinWheel() {
  EventManager::UI::DoFadeAnim.Raise(static_cast<float>(kFadeSeconds));
  DelayRealtime(kSwitchSeconds, [this] {
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::SpinWheel, InteractionTarget::SpinWheel);
    SpinWheelManager::SetHudShown(true, hands);
    if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(true);
    if (engine::Camera* camera = wheelCamera.get()) camera->SetEnabled(false);
    // Must precede CheckCooldownStatus, whose icon refresh keeps the ad icon hidden while this is
    // false.
    canInteract_ = true;
    CheckCooldownStatus();
  });
}

void InteractableSpinWheel::ResetCooldown() {
  // With this set, CheckCooldownStatus skips the stored time, so the wheel is free even if there
  // is no store to delete the key from.
  isFirstTimeFree = true;
  UserPrefs::SetValue(SPIN_WHEEL_FIRST_TIME_KEY, 1);
  if (engine::PrefsStore* store = UserPrefs::Store()) {
    store->DeleteKey(SPIN_WHEEL_LAST_FREE_TIME_KEY);
    store->Flush();
  }
  isOnCooldown_ = false;
  CheckCooldownStatus();
}

}  // namespace Game

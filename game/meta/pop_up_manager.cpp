#include "game/meta/pop_up_manager.h"

#include <algorithm>

#include "game/core/event_manager.h"

namespace Game {

namespace {

// No answer counts as "not completed": nothing is counted before the onboarding is known to be done.
bool OnboardingDone() { return EventManager::TutorialOnboarding::IsTutorialCompleted.Ask().value_or(false); }

}  // namespace

void PopUpManager::AddPopUpDelay(int val) { popupDelayTimer = std::clamp(val, 0, kMaxPopUpDelay); }

void PopUpManager::EnablePopUps() { PopUpDisabled = false; }

void PopUpManager::DisablePopUps() { PopUpDisabled = true; }

void PopUpManager::OnTickGameTime() {
  if (!OnboardingDone()) return;
  AddPopUpDelay(popupDelayTimer - 1);
}

void PopUpManager::OnDayStart(const DayData& /*data*/) {
  // During the onboarding (an answer of false) the day shows nothing; the rate-us popup and the daily
  // reward of a later day start belong to the rotation. Either way only the first day start is "first".
  firstLoad = false;
}

void PopUpManager::OnEnable() {
  popupDelayTimer = 0;
  EventManager::Timer::OnTickGameTime.Attach(this, &PopUpManager::OnTickGameTime);
  EventManager::InputEvents::DisableInput.Attach(this, &PopUpManager::DisablePopUps);
  EventManager::InputEvents::DisableMovement.Attach(this, &PopUpManager::DisablePopUps);
  EventManager::InputEvents::EnableInput.Attach(this, &PopUpManager::EnablePopUps);
  EventManager::InputEvents::EnableMovement.Attach(this, &PopUpManager::EnablePopUps);
  EventManager::Day::OnDayStart.Attach(this, &PopUpManager::OnDayStart);
}

void PopUpManager::OnDisable() {
  EventManager::Timer::OnTickGameTime.Detach(this, &PopUpManager::OnTickGameTime);
  EventManager::InputEvents::DisableInput.Detach(this, &PopUpManager::DisablePopUps);
  EventManager::InputEvents::DisableMovement.Detach(this, &PopUpManager::DisablePopUps);
  EventManager::InputEvents::EnableInput.Detach(this, &PopUpManager::EnablePopUps);
  EventManager::InputEvents::EnableMovement.Detach(this, &PopUpManager::EnablePopUps);
  EventManager::Day::OnDayStart.Detach(this, &PopUpManager::OnDayStart);
}

}  // namespace Game

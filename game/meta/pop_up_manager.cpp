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
  Listen(EventManager::Timer::OnTickGameTime, &PopUpManager::OnTickGameTime);
  Listen(EventManager::InputEvents::DisableInput, &PopUpManager::DisablePopUps);
  Listen(EventManager::InputEvents::DisableMovement, &PopUpManager::DisablePopUps);
  Listen(EventManager::InputEvents::EnableInput, &PopUpManager::EnablePopUps);
  Listen(EventManager::InputEvents::EnableMovement, &PopUpManager::EnablePopUps);
  Listen(EventManager::Day::OnDayStart, &PopUpManager::OnDayStart);
}

}  // namespace Game

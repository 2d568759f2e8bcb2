// The recorder's connections, compiled once for every test program that links it
// rather than in each test file that includes the header.
#include "tests/game/core/bus_recorder.h"

namespace Game::testing {

// The first call connects the handler. Later calls only change the answer, because a second
// connection would register the handler twice.
void BusRecorder::AnswerOnboarding(bool completed) {
  // The empty optional also means "not connected yet". OnDisable resets it because disabling drops
  // the connection, so a call after re-enabling connects again.
  if (!onboardingCompleted_)
    Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &BusRecorder::OnIsTutorialCompleted);
  onboardingCompleted_ = completed;
}

// IsTutorialCompleted is left out here, so asking it stays unanswered until AnswerOnboarding is
// called. IsLowMemory is answered from the start, with whatever lowMemory holds when the question
// is asked.
void BusRecorder::OnEnable() {
  Listen(EventManager::Sounds::PlaySoundOneShotEnum, &BusRecorder::OnSound);
  Listen(EventManager::UI::UpdateCashText, &BusRecorder::OnCashText);
  Listen(EventManager::UI::OpenPanel, &BusRecorder::OnOpenPanel);
  Listen(EventManager::InputEvents::DisableInput, &BusRecorder::OnDisableInput);
  Listen(EventManager::InputEvents::EnableInput, &BusRecorder::OnEnableInput);
  Listen(EventManager::TutorialOnboarding::ShowPointer, &BusRecorder::OnShowPointer);
  Listen(EventManager::TutorialOnboarding::HidePointer, &BusRecorder::OnHidePointer);
  Listen(EventManager::AdEvents::DestroySquareBanner, &BusRecorder::OnDestroySquareBanner);
  Listen(ServiceLinks::LogDesignEvent, &BusRecorder::OnDesignEvent);
  Listen(ServiceLinks::IsLowMemory, &BusRecorder::OnIsLowMemory);
  Listen(ServiceLinks::DestroyFallBackInterstitialAd, &BusRecorder::OnDestroyFallback);
  Listen(ServiceLinks::HideWaypointIndicators, &BusRecorder::OnHideWaypoints);
  Listen(ServiceLinks::ShowWaypointIndicators, &BusRecorder::OnShowWaypoints);
}

}  // namespace Game::testing

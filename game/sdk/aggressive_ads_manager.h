#pragma once
// AggressiveAdsManager: when the game may put an extra interstitial at a
// natural break (resuming from pause, finishing a task, closing a popup). It
// counts real-time seconds of play after the onboarding (EventManager's
// real-time tick; nothing while the remote switch "canShwAgg" is off or the
// onboarding is unfinished) and answers IsAggressiveAdReady while enabled:
// ready once the count reaches "aggAdTimer" seconds, and during the first
// launch after install not before "FLaggAdTimer" counted seconds either. Any
// shown ad (AdEvents::OnAdShown) starts the count again. The callers decide
// what to show:
//
//   if (AggressiveAdsManager::IsAggressiveAdReady.Ask().value_or(false)) ShowTheBreakAd();
//
// With no manager in the scene the query has no answer, which means no ad.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/meta/panel_offers.h"

class AggressiveAdsManager : public engine::Component {
 public:
  HOUSE_COMPONENT(AggressiveAdsManager)

  static constexpr std::string_view kPlacement = "AggressiveAd";

  // The query its callers ask (the panels' slot, one for every caller).
  static constexpr Game::QuerySlot<bool()>& IsAggressiveAdReady = Game::PanelServices::IsAggressiveAdReady;

  // Pacing (remote values; both counters start at 0 with the component, nothing is stored).
  int _adsTimer = 180;               // counted seconds needed between ads; "aggAdTimer"
  bool canShowAggAd = false;         // counting is on; "canShwAgg" == 1
  int _currentTime = 0;              // counted seconds since the last shown ad
  int firstLaunchAggAdTimer = 180;   // counted seconds before the first ad of the first launch; "FLaggAdTimer"
  int _firstLaunchTimer = 0;         // counted seconds since the component was created; never reset

  bool AggressiveTimerReached();     // the answer (logs it; changes nothing)
  void OnTimerTick();                // once per real-time second
  void ResetTimer();                 // after any shown ad
  void GetRemoteConfigValue();       // the remote refresh
  void ShowAd();                     // an interstitial of its own; nothing in the game calls it
  void OnShowAggressiveAd();         // ShowAd's continuation

 protected:
  void OnEnable() override;

 private:
  void StopCoundownRoutine();

  bool _isCountdownStarted = false;  // cleared on every reset, set by nothing
  engine::RoutineHandle countDownRoutine;
};

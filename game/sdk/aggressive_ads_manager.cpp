/*
 * Paces extra interstitials with two counters that advance together on the real-time tick, while a
 * shown ad resets only one of them. A remote refresh replaces both limits and the counting switch,
 * and the ready query compares the counters with the limits without changing either. With the
 * default values nothing is counted and the query answers false until a refresh turns the switch
 * on.
 */
#include "game/sdk/aggressive_ads_manager.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/remote_number.h"
#include "game/core/event_manager.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The remote value of the key as a decimal integer; empty when it is not one.
std::optional<int> RemoteInt(std::string_view key, std::string_view defaultValue) {
  // The bounds are the full int range, so zero and negative numbers are accepted; with a limit of
  // 0 the matching count test passes at once.
  return engine::ParseRemoteInt(OrvCoreSDK::GetRemoteConfigsValueAsString(key, defaultValue),
                                std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace

void AggressiveAdsManager::OnEnable() {
  Listen(Game::EventManager::Timer::OnTickRealTime, &AggressiveAdsManager::OnTimerTick);
  Listen(Game::EventManager::AdEvents::OnAdShown, &AggressiveAdsManager::ResetTimer);
  Listen(IsAggressiveAdReady, &AggressiveAdsManager::AggressiveTimerReached);
  OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(this, &AggressiveAdsManager::GetRemoteConfigValue);
}

void AggressiveAdsManager::GetRemoteConfigValue() {
  // A value that is not a whole number stops here; the keys after it keep theirs.
  const std::optional<int> adsTimer = RemoteInt("aggAdTimer", std::to_string(_adsTimer));
  if (!adsTimer) return;
  _adsTimer = *adsTimer;
  engine::LogInfo("Orv >> Remote >> aggressiveAdsTime {}", _adsTimer);

  // The default is the interval just stored, not the old first-launch limit: if aggAdTimer arrives
  // as 120 and this key has no value, both limits become 120.
  const std::optional<int> firstLaunch = RemoteInt("FLaggAdTimer", std::to_string(_adsTimer));
  if (!firstLaunch) return;
  firstLaunchAggAdTimer = *firstLaunch;
  engine::LogInfo("Orv >> Remote >> FLaggAdTimer {}", firstLaunchAggAdTimer);

  const std::optional<int> canShow = RemoteInt("canShwAgg", "0");
  if (!canShow) return;
  // Only 1 turns counting on; 0, 2 or a key left at its default turn it off. Both counters then
  // stand still and keep their values.
  canShowAggAd = *canShow == 1;
  engine::LogInfo("Orv >> Remote >> canShowAggAd {}", TrueFalse(canShowAggAd));
}

bool AggressiveAdsManager::AggressiveTimerReached() {
  const bool firstLaunch = OrvCore::Utilities::OrvCorePrefs::Of(engine()).isFirstLaunch();
  // Passing this limit is not enough, as the normal interval is tested next. With both limits at
  // 180, an ad shown at second 170 leaves _currentTime at 10 when the first-launch limit is met,
  // so the answer stays false until second 350.
  if (firstLaunch && _firstLaunchTimer < firstLaunchAggAdTimer) {
    engine::LogInfo("Orv >> current Time Since Start {} adsTimer for firstLaunch Agrressive {} can show {}",
                    _firstLaunchTimer, firstLaunchAggAdTimer, TrueFalse(_currentTime >= firstLaunchAggAdTimer));
    return false;
  }
  const bool ready = _currentTime >= _adsTimer;
  engine::LogInfo("Orv >> current Time {} adsTimer {} can show {}", _currentTime, _adsTimer, TrueFalse(ready));
  return ready;
}

void AggressiveAdsManager::OnTimerTick() {
  if (!canShowAggAd) return;
  // No answer counts as a finished onboarding.
  if (Game::EventManager::TutorialOnboarding::IsTutorialCompleted.Ask() == std::optional<bool>(false)) return;
  ++_currentTime;
  ++_firstLaunchTimer;
}

void AggressiveAdsManager::ResetTimer() {
  StopCoundownRoutine();
  _currentTime = 0;
}

void AggressiveAdsManager::ShowAd() {
  if (OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get()) {
    // The ad may close after this component is gone, so the callback holds a Ref and checks it
    // instead of using a raw this.
    engine::Ref<AggressiveAdsManager> self(this);
    wrapper->ShowInterstitial(
        [self] {
          if (AggressiveAdsManager* me = self.get()) me->OnShowAggressiveAd();
        },
        kPlacement);
  } else {
    // Without a wrapper no ad is shown, but the count still starts again.
    OnShowAggressiveAd();
  }
}

void AggressiveAdsManager::OnShowAggressiveAd() { ResetTimer(); }

void AggressiveAdsManager::StopCoundownRoutine() {
  if (countDownRoutine) StopRoutine(countDownRoutine);
  countDownRoutine = {};
  _isCountdownStarted = false;
}

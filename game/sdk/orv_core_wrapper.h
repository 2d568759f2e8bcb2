#pragma once
// OrvCoreWrapper: the game's one gateway to advertising. Every interstitial
// and rewarded video is asked for here by placement name:
//
//   OrvCoreWrapper::Instance->ShowInterstitial([this] { LoadMenu(); }, "ClickHomePause");
//   OrvCoreWrapper::Instance->ShowRewardedVideo([this] { PayDouble(); }, nullptr, "LevelComplete2x");
//
// Meanwhile the ad spinner shows and the banner is hidden (when the ad is
// ready); afterwards the banner comes back 0.5 s of game time later, unless a
// panel asked for it to stay hidden (HideBannerAd / UnHideBannerAd).
//   - Interstitial: onAdShown (the caller's continuation) runs exactly once,
//     whatever happens: after the ad, or at once when none was shown (on the
//     next frame when the fallback path was tried). A shown ad raises
//     EventManager::AdEvents::OnAdShown first.
//   - Rewarded: onRewardUser runs only when the reward was earned, else the
//     toast "Reward Not Available" shows for 1.5 s; when the display ends,
//     onAdShown (when given) runs once, then OnAdShown is raised if an ad was
//     shown, else the toast "Ad Not Available" shows for 1.5 s.
// It also fans the remote-configuration refresh out to the game's
// subscribers, and sets canShowSquareBanner ("squareBanner") and
// UserPrefs::canShowFallBackiAd ("fallbackiAd") from the remote values.
//
// One instance (the first created) survives scene loads; a later one
// destroys its scene object. Two seconds after it starts it has the
// low-memory handler classify the device; the memory manager's release of the
// fallback interstitial (ServiceLinks) arrives at DestroyFallBackInterstitialAd,
// and low memory stops fallback loads and shows. The fallback interstitial and the square banner
// (ad units of their own outside the mediation) are not part of this build
// yet: the fallback is never loaded, so the fallback path ends in the
// caller's continuation on the next frame, and no square banner is ever loaded.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/services/ad_types.h"
#include "engine/services/remote_config_source.h"
#include "game/core/slot.h"

// The ad wrapper's run state (engine/core/run_state.h).
struct OrvCoreWrapperRunState {
  bool canShowSquareBanner = false;
};

class OrvCoreWrapper : public engine::Component {
 public:
  static constexpr std::string_view TAG = "OrvCoreWrapper";
  static constexpr float kToastSeconds = 1.5f;

  // The one instance.
  static constexpr engine::RunInstance<OrvCoreWrapper> Instance{};
  // The remote switch "squareBanner" == 1; the task engine reads it too.
  static constexpr engine::RunValue<&OrvCoreWrapperRunState::canShowSquareBanner> canShowSquareBanner{};

  // Authored.
  engine::Ref<engine::GameObject> adSpinner;  // waiting overlay, active from a request until its outcome
  int allowedTimeCap = 3;                     // game seconds after a shown interstitial in which no fallback shows
  // How toasts reach the screen: the game's Toast, set when the adapter wakes
  // (a test may put its own in afterwards).
  std::function<void(std::string_view text, float seconds)> showToast;

  // Ads.
  void ShowInterstitial(std::function<void()> onAdShown, std::string_view placement);
  void ShowRewardedVideo(std::function<void()> onRewardUser, std::function<void()> onAdShown,
                         std::string_view placement);
  bool IsInterstitialAdReady() const;
  bool IsRewardedAdReady() const;
  void HideBannerAd();    // a panel covers the screen: the banner stays hidden
  void UnHideBannerAd();  // the panel is gone: the banner shows again unless a full-screen ad is pending
  void DestroyFallBackInterstitialAd();

  // Remote configuration (a component's method; held until it is disabled).
  template <typename C, typename M>
  static void SubscribeRemoteConfigsUpdatedEvent(C* owner, void (M::*callback)());  // held once; called at once when ready
  void OnRemoteConfigUpdated();  // the adapter's own remote handler
  // The remote value of the key (or the default text) as an integer; 0 when it is not one.
  int GetRemoteConfigValueAsInt(std::string_view key, std::string_view defaultValue) const;

  // Fallback interstitial and square banner.
  void LoadFallBackiAd(float delay);
  void InitSquareBannerAd();
  void ShowSquareBannerAd(engine::AdPosition position);
  void HideSquareBannerAd();
  void DestroySquareBanner();
  bool IsSquareBannerLoaded();

  // State.
  bool isBannerAdHiddenBeforeAd() const { return isBannerAdHiddenBeforeAd_; }
  bool canShowBanner() const { return canShowBanner_; }
  bool isMediatorInitialized() const { return isMediatorInitialized_; }

  HOUSE_COMPONENT(OrvCoreWrapper)

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;  // delivers the fallback path's continuation

 private:
  bool IsTheInstance() const { return engine().Instance<OrvCoreWrapper>() == this; }
  engine::Routine StartUp();
  void OnGoogleMobileAdsInitialized(bool isInitialized);
  void OnRemoteConfigUpdatedValues();
  std::string RemoteValue(std::string_view key, std::string_view defaultValue) const;  // the analytics SDK's value
  void OnInterstitialDisplayed(bool adShown, const std::function<void()>& onAdShown, const std::string& placement);
  void ShowFallBackiAd(std::function<void()> callback, const std::string& placement);
  void Toast(std::string_view text) const;
  void SetSpinner(bool active) const;
  void HideBannerBeforeAd();
  // The panels' requests (PanelServices): the ad layer takes every one.
  bool AnswerInterstitial(const std::function<void()>& onAdShown, std::string_view placement);
  bool AnswerRewardedVideo(const std::function<void()>& onRewardUser, std::string_view placement);
  void AttachPanelServices();
  void UnHideBannerAfterAd();
  void ShowBannerAdIfAllowed();

  static inline Game::ActionSlot<> remoteConfigCallback{"OrvCoreWrapper", "remoteConfigCallback"};

  double timeSinceLastiAdShow = 0.0;  // game time when the last interstitial was reported shown
  bool isMediatorInitialized_ = false;
  bool isFallBackiAdRequestedPending_ = false;
  bool isFallBackiAdLoaded_ = false;
  std::function<void()> fallBackiAdCallback_;
  bool callbackReady_ = false;
  bool isInitFallBackCallSent_ = false;
  bool isBannerAdHiddenBeforeAd_ = false;
  bool canShowBanner_ = true;
  bool isSquareInitCallSent_ = false;
  bool isSquareBannerAdRequestPending_ = false;
};

template <typename C, typename M>
void OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(C* owner, void (M::*callback)()) {
  if (!owner) return;
  owner->ListenOnce(remoteConfigCallback, callback);
  const engine::RemoteConfigSource* remote = owner->engine().template GetSystem<engine::RemoteConfigSource>();
  if (remote && remote->isReady()) (owner->*callback)();
}

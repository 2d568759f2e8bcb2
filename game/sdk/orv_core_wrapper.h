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
// and low memory stops fallback loads and shows.
//
// Two ads of its own come straight from the ads network, outside the
// mediation (the stand-in's DirectInterstitial and MediumRectangle formats):
//   - the fallback interstitial ("fallbackiAd" 1), shown when the SDK's chain
//     ends without an ad. Its caller's continuation runs on the frame after
//     the fallback path ends (closed, failed, refused or nothing loaded);
//     OnAdShown is raised once the ad has opened. A request that reaches the
//     fallback while it is on screen is refused and continues on the next
//     frame; every continuation waits in a queue and runs once.
//   - the square banner ("squareBanner" 1), a 300x250 view that task
//     completion and popups show through AdEvents; it counts as loaded only
//     after the network reported it loaded, until it fails or is destroyed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

namespace engine {
class AdsStandIn;
struct AdPaidValue;
template <typename T>
class FieldSet;
}  // namespace engine

class OrvCoreWrapper : public engine::Component {
 public:
  static void Describe(engine::FieldSet<OrvCoreWrapper>& f);
  static constexpr std::string_view TAG = "OrvCoreWrapper";
  static constexpr float kToastSeconds = 1.5f;

  // The one instance.
  static constexpr engine::RunInstance<OrvCoreWrapper> Instance{};
  // The remote switch "squareBanner" == 1; the task engine reads it too.
  static constexpr engine::RunValue<&OrvCoreWrapperRunState::canShowSquareBanner> canShowSquareBanner{};

  // Authored.
  engine::Ref<engine::GameObject> adSpinner;  // waiting overlay, active from a request until its outcome
  int allowedTimeCap = 3;                     // game seconds after a shown interstitial in which no fallback shows
  std::string _fallBackadUnitId = "ca-app-pub-0000000000000000/1000000001";  // the fallback interstitial's unit
  std::string squareBannerAdMobID = "ca-app-pub-0000000000000000/1000000002";  // the square banner's unit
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
  void HandleFallbackiAdFailedToLoad();
  void InitSquareBannerAd();
  void ShowSquareBannerAd(engine::AdPosition position);
  void HideSquareBannerAd();
  void DestroySquareBanner();
  void SetSquareBannerPosition(engine::AdPosition position);
  bool IsSquareBannerLoaded();

  // State.
  bool isBannerAdHiddenBeforeAd() const { return isBannerAdHiddenBeforeAd_; }
  bool canShowBanner() const { return canShowBanner_; }
  bool isMediatorInitialized() const { return isMediatorInitialized_; }
  bool isFallBackiAdLoaded() const { return isFallBackiAdLoaded_; }
  bool isFallBackiAdShowing() const { return isFallBackiAdShowing_; }

  HOUSE_COMPONENT(OrvCoreWrapper)

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;  // delivers the fallback path's continuations
  void OnDestroy() override;

 private:
  bool IsTheInstance() const { return engine().Instance<OrvCoreWrapper>() == this; }
  engine::Routine StartUp();
  void OnGoogleMobileAdsInitialized(bool isInitialized);
  void OnRemoteConfigUpdatedValues();
  std::string RemoteValue(std::string_view key, std::string_view defaultValue) const;  // the analytics SDK's value
  void OnInterstitialDisplayed(bool adShown, const std::function<void()>& onAdShown, const std::string& placement);
  void ShowFallBackiAd(std::function<void()> callback, const std::string& placement);
  engine::Routine LoadFallBackiAdAfter(float delay);
  void ListenToFallBackiAd(engine::AdsStandIn& ads);
  void OnFallBackiAdEnded();  // closed or failed to show: its continuation goes on the next frame
  void FallbackContinuationReady(std::function<void()> callback);
  engine::Routine LoadSquareBannerAdAfter(float delay);
  void ListenToSquareBanner(engine::AdsStandIn& ads);
  void LoadSquareBannerAd(float delay);
  void OnOwnAdPaid(const engine::AdPaidValue& value);  // main thread
  engine::AdsStandIn* network() const;
  void Toast(std::string_view text) const;
  void SetSpinner(bool active) const;
  void HideBannerBeforeAd();
  // The panels' requests (PanelServices): the ad layer takes every one.
  bool AnswerInterstitial(const std::function<void()>& onAdShown, std::string_view placement);
  bool AnswerRewardedVideo(const std::function<void()>& onRewardUser, const std::function<void()>& onAttemptOver,
                           std::string_view placement);
  void AttachPanelServices();
  void UnHideBannerAfterAd();
  void ShowBannerAdIfAllowed();

  static inline Game::ActionSlot<> remoteConfigCallback{"OrvCoreWrapper", "remoteConfigCallback"};

  double timeSinceLastiAdShow = 0.0;  // game time when the last interstitial was reported shown
  bool isMediatorInitialized_ = false;
  bool isFallBackiAdRequestedPending_ = false;
  bool isFallBackiAdLoaded_ = false;
  bool isFallBackiAdShowing_ = false;  // on screen: its continuation waits for the close
  bool fallBackiAdExists_ = false;     // the network holds the fallback ad object
  // The fallback path's continuations in request order; ready ones run on the next frame, each once.
  struct FallbackContinuation {
    std::function<void()> call;
    bool ready = false;
  };
  std::vector<FallbackContinuation> fallBackiAdCallbacks_;
  bool callbackReady_ = false;  // some continuation is ready
  engine::RoutineHandle fallBackLoad_;
  bool isInitFallBackCallSent_ = false;
  bool isBannerAdHiddenBeforeAd_ = false;
  bool canShowBanner_ = true;
  bool isSquareInitCallSent_ = false;
  bool isSquareBannerAdRequestPending_ = false;
  bool squareBannerViewExists_ = false;
  bool isSquareBannerLoaded_ = false;  // set by the loaded report, cleared by a failure or a destroy
  engine::RoutineHandle squareBannerLoad_;
};

template <typename C, typename M>
void OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(C* owner, void (M::*callback)()) {
  if (!owner) return;
  owner->ListenOnce(remoteConfigCallback, callback);
  const engine::RemoteConfigSource* remote = owner->engine().template GetSystem<engine::RemoteConfigSource>();
  if (remote && remote->isReady()) (owner->*callback)();
}

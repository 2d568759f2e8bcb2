#pragma once
// OrvCoreSDK: the game's one door into the in-house services SDK: design,
// progression and resource analytics, consent queries, remote configuration,
// banner, interstitial and rewarded ads. It stands in the boot scene (build
// scene 0); when it starts it waits 0.75 s of game time and then has
// PluginsInitializer run the start-up, whose init-finished event marks the SDK
// initialised for the rest of the run. Without the settings asset it stops at
// "Can't find OrvCoreSettings file." and stays uninitialised. Until then the gated operations do
// nothing or answer false:
//   - LogDesignEvent, LogPogressionEvent, LogResourceEvent drop the event (no log line, no queue);
//   - ShowInterstitialAd answers displayedCallback(false) at once; ShowRewardedAd
//     answers rewardCallback(false) and then displayedCallback(false) at once;
//   - IsInterstitalAdReady, IsRewardedAdReady answer false; banner calls do nothing.
//
//   OrvCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Open");
//   std::string interval = OrvCoreSDK::GetRemoteConfigsValueAsString("popupInterval", "90");
//
// The operations are static and reach the live instance (one per engine, kept
// across scene loads); with none, everything is inert as before initialisation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/sdk/abstract_manager.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_analytics_types.h"
#include "game/sdk/orv_core_settings.h"

class OrvCoreSDK : public ::OrvCore::Internal::Utilities::AbstractManager<OrvCoreSDK> {
 public:
  using ProgressionEventParamters = OrvCore::Analytics::Internal::ProgressionEventParamters;
  using ResourceEventParameters = OrvCore::Analytics::Internal::ResourceEventParameters;
  using OrvResourceFlowType = OrvCore::Analytics::Internal::OrvResourceFlowType;
  using OrvAdPosition = OrvCore::Advertisement::Internal::OrvAdPosition;
  template <typename T>
  using ResponseCallback = OrvCore::Advertisement::Internal::ResponseCallback<T>;

  static constexpr std::string_view kObjectName = "OrvCoreSDK";
  static constexpr std::string_view TAG = "OrvCoreSDK";

  // Whether the network is reachable (the platform's flag); when not set, the network
  // stand-in's answer, and reachable without one.
  std::function<bool()> networkReachable;

  // State.
  static bool isInitialized();                                  // the init-finished event has arrived
  // The live SDK's copy of the settings asset (remote values overwrite its fields); loaded on
  // first read, asked again while the asset is missing; null without an SDK or an asset.
  static OrvCore::Internal::OrvCoreSettings* coreSettings();
  static std::string TOS_Link();
  static std::string PrivacyPolicy_Link();
  void AllowDebugging(bool enableDebugging);                    // lets the SDK's unimportant log lines through

  // Consent.
  static bool IsGDPRArea();
  static bool HasObtainedConsentByUMP();
  static bool HasGDPRConsent();                                 // true outside the consent region
  static bool IsTrackingAllowed();
  static void UpdateGDPRConsent(std::function<void()> callback);  // gated: before initialisation nothing happens

  // Remote configuration (a component's method; held until it is disabled).
  template <typename C, typename M>
  static void SubscribeRemoteConfigsUpdatedEvent(C* owner, void (M::*callback)());  // held once; called at once when ready
  // The remote value of the key, or the default text while none has arrived.
  static std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue);

  // Analytics (gated).
  static void LogDesignEvent(std::string_view args);            // a colon-separated path: "MainMenu:Open"
  static void LogPogressionEvent(const ProgressionEventParamters& parameters);
  static void LogResourceEvent(const ResourceEventParameters& parameters);
  static void LogResourceEvent(OrvResourceFlowType flowType, std::string_view currency, int amount,
                               std::string_view itemType, std::string_view itemId);  // Source or Sink

  // Ads.
  template <typename C, typename M>
  static void SubscribeGoogleMobileAdsInitializedEvent(C* owner, void (M::*callback)(bool)) {
    OrvCore::Advertisement::Internal::OrvAdsManager::SubscribeGoogleMobileAdsInitializedEvent(owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeBannerDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    OrvCore::Advertisement::Internal::OrvAdsManager::SubscribeBannerDisplayingEvent(owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeAppOpenAdDisplayedEvent(C* owner, void (M::*callback)(bool)) {
    OrvCore::Advertisement::Internal::OrvAdsManager::SubscribeAppOpenAdDisplayedEvent(owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeNativeAdDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    OrvCore::Advertisement::Internal::OrvAdsManager::SubscribeNativeAdDisplayingEvent(owner, callback);
  }
  static void InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width);  // gated
  static void InitializeNativeAds(OrvAdPosition position, OrvCore::Advertisement::Internal::OrvNativeMediaAspectRatio ratio,
                                  OrvCore::Advertisement::Internal::OrvNativeTemplateStyle style, int width,
                                  int height);  // gated
  static void ShowNativeAd();                   // gated
  static void HideNativeAd();
  static void ShowBannerAd();                                                            // gated
  static void HideBannerAd();
  static void ShowInterstitialAd(ResponseCallback<bool> displayedCallback, std::string_view placement);  // gated
  static void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> displayedCallback,
                             std::string_view placement);                                              // gated
  static bool IsInterstitalAdReady();                                                    // gated: false
  static bool IsRewardedAdReady();                                                       // gated: false
  static void SkipAppOpenAdForOneTime();
  static bool IsAnyAdOpen();
  static void HandleLowMemoryForAds();
  // Cross-promotion banners into a container of the caller (the service refuses until it has a campaign).
  static void ShowMainMenuCrossPromotionAd(engine::GameObject* parent, std::function<void(bool)> shownCallback,
                                           std::function<void()> clickedCallback);  // the overall ad
  static void ShowGameplayCrossPromotionAd(engine::GameObject* parent, std::function<void(bool)> shownCallback,
                                           std::function<void()> clickedCallback);  // the category ad
  static void HideAllCrossPromotionAds();  // the ads manager sheds its banner (remote "orvcShwLowMem")
  static bool IsNetworkConnectivity();

  HOUSE_COMPONENT(OrvCoreSDK)

 protected:
  void Start() override;
  void OnEnable() override;   // answers the core's design events (ServiceLinks)

 private:
  void InitializeSDK();
  void OnPluginsInitialized();
  static OrvCore::Advertisement::Internal::OrvAdsManager* AdsIfInitialized();

  bool initialized_ = false;
  std::optional<OrvCore::Internal::OrvCoreSettings> _settings;
};

template <typename C, typename M>
void OrvCoreSDK::SubscribeRemoteConfigsUpdatedEvent(C* owner, void (M::*callback)()) {
  using OrvCore::Analytics::OrvAnalyticsManager;
  if (!owner) return;
  owner->ListenOnce(OrvAnalyticsManager::OnRemoteConfigsUpdated, callback);
  const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
  if (analytics && analytics->IsRemoteConfigsReady()) (owner->*callback)();
}

#include "game/sdk/orv_core_sdk.h"

#include "engine/core/engine.h"
#include "game/core/service_links.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/plugins_initializer.h"

using OrvCore::Advertisement::Internal::Answer;
using OrvCore::Advertisement::Internal::OrvAdsManager;
using OrvCore::Analytics::OrvAnalyticsManager;
using OrvCore::Utilities::PluginsInitializer;
using OrvCore::Utilities::SupportedMediations;
using OrvCore::Utilities::Logger::OrvCoreLog;
using OrvCore::Utilities::Logger::OrvCoreLogLevel;

// ---- start-up ----

void OrvCoreSDK::Start() {
  if (!IsTheInstance()) return;
  OrvCoreLog::Initialize(OrvCoreLogLevel::DEBUG);
  OrvCore::Utilities::OrvCorePrefs::Of(engine());  // decides this run's first-launch flag
  OrvCoreLog::Log(TAG, fmt::format("Starting OrvCore sdk version : {}", settings.OrvCore_SDK_version), true);
  Invoke("InitializeSDK", 0.75, [this] { InitializeSDK(); });
}

void OrvCoreSDK::InitializeSDK() {
  PluginsInitializer::SubscribeOnInitFinishedEvent(this, &OrvCoreSDK::OnPluginsInitialized);
  PluginsInitializer::Instance(engine()).Initialize();
}

void OrvCoreSDK::OnPluginsInitialized() {
  initialized_ = true;
}

void OrvCoreSDK::OnEnable() { Listen(Game::ServiceLinks::LogDesignEvent, &OrvCoreSDK::LogDesignEvent); }

// ---- state ----

bool OrvCoreSDK::isInitialized() {
  const OrvCoreSDK* sdk = Instance();
  return sdk && sdk->initialized_;
}

OrvCore::Internal::OrvCoreSettings* OrvCoreSDK::coreSettings() {
  OrvCoreSDK* sdk = Instance();
  return sdk ? &sdk->settings : nullptr;
}

std::string OrvCoreSDK::TOS_Link() {
  const auto* s = coreSettings();
  return s ? s->tosURL : std::string();
}

std::string OrvCoreSDK::PrivacyPolicy_Link() {
  const auto* s = coreSettings();
  return s ? s->privacyPolicyURL : std::string();
}

void OrvCoreSDK::AllowDebugging(bool enableDebugging) { OrvCoreLog::SetAnalyticsDebugging(enableDebugging); }

// ---- consent ----

bool OrvCoreSDK::IsGDPRArea() {
  const PluginsInitializer* plugins = PluginsInitializer::Instance();
  return plugins && plugins->IsGDPRArea();
}

bool OrvCoreSDK::HasObtainedConsentByUMP() {
  const PluginsInitializer* plugins = PluginsInitializer::Instance();
  return plugins && plugins->HasObtainedConsentByUMP();
}

bool OrvCoreSDK::HasGDPRConsent() {
  if (IsGDPRArea()) return HasObtainedConsentByUMP();
  const PluginsInitializer* plugins = PluginsInitializer::Instance();
  return !plugins || plugins->HasGDPRConsent();
}

bool OrvCoreSDK::IsTrackingAllowed() {
  const PluginsInitializer* plugins = PluginsInitializer::Instance();
  return plugins && plugins->IsTrackingAllowed();
}

void OrvCoreSDK::UpdateGDPRConsent(std::function<void()> callback) {
  if (!isInitialized()) return;
  if (HasObtainedConsentByUMP()) {
    if (PluginsInitializer* plugins = PluginsInitializer::Instance()) plugins->UpdateConsent(std::move(callback));
    return;
  }
  OrvCoreLog::LogWarning(TAG, "Do not call UpdateConsent if consent is not obtained earlier.");
  if (callback) callback();
}

// ---- remote configuration ----

std::string OrvCoreSDK::GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) {
  const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
  return analytics ? analytics->GetRemoteConfigsValueAsString(key, defaultValue) : std::string(defaultValue);
}

// ---- analytics ----

void OrvCoreSDK::LogDesignEvent(std::string_view args) {
  if (!isInitialized()) return;
  OrvAnalyticsManager::LogDesignEvent(args);
}

void OrvCoreSDK::LogPogressionEvent(const ProgressionEventParamters& parameters) {
  if (!isInitialized()) return;
  OrvAnalyticsManager::LogProgressionEvent(parameters);
}

void OrvCoreSDK::LogResourceEvent(const ResourceEventParameters& parameters) {
  if (!isInitialized()) return;
  OrvAnalyticsManager::LogResourceEvent(parameters);
}

void OrvCoreSDK::LogResourceEvent(OrvResourceFlowType flowType, std::string_view currency, int amount,
                                  std::string_view itemType, std::string_view itemId) {
  LogResourceEvent(ResourceEventParameters(flowType == OrvResourceFlowType::Source, std::string(currency), amount,
                                           std::string(itemType), std::string(itemId)));
}

// ---- ads ----

OrvAdsManager* OrvCoreSDK::AdsIfInitialized() { return isInitialized() ? OrvAdsManager::Instance() : nullptr; }

void OrvCoreSDK::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->InitializeBannerAd(isAdaptive, position, width);
}

void OrvCoreSDK::ShowBannerAd() {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->ShowBannerAd();
}

void OrvCoreSDK::HideBannerAd() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) ads->HideBannerAd();
}

void OrvCoreSDK::ShowInterstitialAd(ResponseCallback<bool> displayedCallback, std::string_view placement) {
  OrvAdsManager* ads = AdsIfInitialized();
  if (!ads) return Answer(displayedCallback, false);
  ads->ShowInterstitialAd(std::move(displayedCallback), placement, nullptr, SupportedMediations::None);
}

void OrvCoreSDK::ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> displayedCallback,
                                std::string_view placement) {
  OrvAdsManager* ads = AdsIfInitialized();
  if (!ads) {
    Answer(rewardCallback, false);
    Answer(displayedCallback, false);
    return;
  }
  ads->ShowRewardedAd(std::move(rewardCallback), std::move(displayedCallback), placement, SupportedMediations::None);
}

bool OrvCoreSDK::IsInterstitalAdReady() {
  const OrvAdsManager* ads = AdsIfInitialized();
  return ads && ads->IsInterstitalAdReady();
}

bool OrvCoreSDK::IsRewardedAdReady() {
  const OrvAdsManager* ads = AdsIfInitialized();
  return ads && ads->IsRewardedAdReady();
}

void OrvCoreSDK::SkipAppOpenAdForOneTime() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) {
    ads->SkipAppOpenAdForOneTime();
  } else {
    OrvCoreLog::Log(OrvAdsManager::TAG, "AppOpenAd, will skip AppOpen for next Show()");
  }
}

bool OrvCoreSDK::IsAnyAdOpen() {
  const OrvAdsManager* ads = OrvAdsManager::Instance();
  return ads && ads->IsAnyAdOpen();
}

void OrvCoreSDK::HandleLowMemoryForAds() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) ads->HandleLowMemoryForAds();
}

bool OrvCoreSDK::IsNetworkConnectivity() {
  const OrvCoreSDK* sdk = Instance();
  return !sdk || !sdk->networkReachable || sdk->networkReachable();
}

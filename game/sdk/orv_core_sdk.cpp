/*
 * The static front of the SDK: game code calls it, and it finds the managers and passes the calls
 * on. Start reads the settings and, 0.75 s later, starts the plug-ins; their finished event sets
 * initialized_, which opens the gate. Until then analytics events are dropped, and requests to
 * show an interstitial or rewarded ad are answered with false. Hiding ads, reading remote values
 * and cross-promotion do not wait for the gate and need only their manager or a running engine.
 */
#include "game/sdk/orv_core_sdk.h"

#include "engine/core/engine.h"
#include "engine/services/consent_stand_in.h"
#include "game/core/service_links.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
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
  // A further copy of the component stops here, so the start-up below is run by the one instance
  // alone.
  if (!IsTheInstance()) return;
  // Comes first because it also switches the engine log back on, which the lines below rely on to
  // be seen.
  OrvCoreLog::Initialize(OrvCoreLogLevel::DEBUG);
  OrvCore::Utilities::OrvCorePrefs::Of(engine());  // decides this run's first-launch flag
  const OrvCore::Internal::OrvCoreSettings* settings = coreSettings();
  // Without settings InitializeSDK is not scheduled, so the gate stays shut and the gated calls
  // keep giving their "not ready" results.
  if (!settings) {
    OrvCoreLog::LogError(TAG, "Can't find OrvCoreSettings file.");
    return;
  }
  OrvCoreLog::Log(TAG, fmt::format("Starting OrvCore sdk version : {}", settings->OrvCore_SDK_version), true);
  // Not marked important, unlike the version line above, so the settings are written only with
  // analytics debugging on.
  OrvCoreLog::Log(TAG, fmt::format("Settings : {}", settings->DumpForLog()));
  Invoke("InitializeSDK", 0.75, [this] { InitializeSDK(); });
}

void OrvCoreSDK::InitializeSDK() {
  // Subscribed before Initialize is called, so that a finish reported from within that call is not
  // missed.
  PluginsInitializer::SubscribeOnInitFinishedEvent(this, &OrvCoreSDK::OnPluginsInitialized);
  PluginsInitializer::Instance(engine()).Initialize();
}

void OrvCoreSDK::OnPluginsInitialized() {
  initialized_ = true;
}

// Lets game code log through ServiceLinks without naming the SDK. These events pass the same gate
// as direct calls, so early ones are dropped and not queued.
void OrvCoreSDK::OnEnable() {
  Listen(Game::ServiceLinks::LogDesignEvent, &OrvCoreSDK::LogDesignEvent);
  Listen(Game::ServiceLinks::LogResourceEvent, [](bool source, std::string_view currency, int amount,
                                                  std::string_view itemType, std::string_view itemId) {
    LogResourceEvent(source ? OrvResourceFlowType::Source : OrvResourceFlowType::Sink, currency, amount, itemType,
                     itemId);
  });
}

// ---- state ----

bool OrvCoreSDK::isInitialized() {
  const OrvCoreSDK* sdk = Instance();
  return sdk && sdk->initialized_;
}

// The first successful call copies the settings asset into the component, and later calls return
// that copy, so changes made through the pointer do not touch the asset. A failed load is not
// remembered: the next call tries again. The copy belongs to the component, so do not keep the
// pointer beyond its life.
OrvCore::Internal::OrvCoreSettings* OrvCoreSDK::coreSettings() {
  OrvCoreSDK* sdk = Instance();
  if (!sdk) return nullptr;
  if (!sdk->_settings) {
    const OrvCore::Internal::OrvCoreSettings* asset = OrvCore::Internal::OrvCoreSettings::Load(sdk->engine());
    if (!asset) return nullptr;
    sdk->_settings = *asset;
  }
  return &*sdk->_settings;
}

// Empty when there is no instance or no settings; check before opening it.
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

bool OrvCoreSDK::IsGDPRArea() { return PluginsInitializer::IsGDPRArea(); }

bool OrvCoreSDK::HasObtainedConsentByUMP() { return PluginsInitializer::HasObtainedConsentByUMP(); }

// Outside the consent region consent is not needed, once the platform has said so: an
// undetermined flow (a time-out, an error, offline) is no consent.
bool OrvCoreSDK::HasGDPRConsent() {
  if (IsGDPRArea()) return HasObtainedConsentByUMP();
  return PluginsInitializer::HasGDPRConsent();
}

bool OrvCoreSDK::IsTrackingAllowed() { return PluginsInitializer::IsTrackingAllowed(); }

// Runs the consent flow again for a player who has been through it. Before the SDK is initialised
// it returns without running the callback, so nothing should wait on it that early.
void OrvCoreSDK::UpdateGDPRConsent(std::function<void()> callback) {
  if (!isInitialized()) return;
  if (HasObtainedConsentByUMP()) {
    if (PluginsInitializer* plugins = PluginsInitializer::Instance()) plugins->UpdateConsent(std::move(callback));
    return;
  }
  // Refused with a warning, but the callback still runs at once so that the caller can carry on.
  OrvCoreLog::LogWarning(TAG, "Do not call UpdateConsent if consent is not obtained earlier.");
  if (callback) callback();
}

// ---- remote configuration ----

std::string OrvCoreSDK::GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) {
  // Not gated: once the manager exists it is asked, and without one the caller gets its own
  // default back.
  const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
  return analytics ? analytics->GetRemoteConfigsValueAsString(key, defaultValue) : std::string(defaultValue);
}

// ---- analytics ----

void OrvCoreSDK::LogDesignEvent(std::string_view args) {
  // The analytics manager hands events on without waiting for start-up, so this check is what
  // holds early ones back. The progression and resource calls do the same.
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
  // Only Source sets isSource; Sink and Undefined both give false. The record owns its strings, so
  // the views are copied, and the gate is checked in the overload this calls.
  LogResourceEvent(ResourceEventParameters(flowType == OrvResourceFlowType::Source, std::string(currency), amount,
                                           std::string(itemType), std::string(itemId)));
}

// ---- ads ----

OrvAdsManager* OrvCoreSDK::AdsIfInitialized() { return isInitialized() ? OrvAdsManager::Instance() : nullptr; }

// Like the other calls that set up or show a banner or native ad, this does nothing and reports
// nothing while AdsIfInitialized gives null.
void OrvCoreSDK::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->InitializeBannerAd(isAdaptive, position, width);
}

void OrvCoreSDK::ShowBannerAd() {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->ShowBannerAd();
}

void OrvCoreSDK::InitializeNativeAds(OrvAdPosition position,
                                     OrvCore::Advertisement::Internal::OrvNativeMediaAspectRatio ratio,
                                     OrvCore::Advertisement::Internal::OrvNativeTemplateStyle style, int width,
                                     int height) {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->InitializeNativeAd(position, ratio, style, width, height);
}

void OrvCoreSDK::ShowNativeAd() {
  if (OrvAdsManager* ads = AdsIfInitialized()) ads->ShowNativeAd();
}

void OrvCoreSDK::HideNativeAd() {
  // Hiding asks for the manager directly, so it does not depend on the initialised flag.
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) ads->HideNativeAd();
}

void OrvCoreSDK::HideBannerAd() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) ads->HideBannerAd();
}

void OrvCoreSDK::ShowInterstitialAd(ResponseCallback<bool> displayedCallback, std::string_view placement) {
  OrvAdsManager* ads = AdsIfInitialized();
  // The caller may be waiting for the ad to close before it goes on, so it gets an answer even
  // when there is no ads manager to ask.
  if (!ads) return Answer(displayedCallback, false);
  ads->ShowInterstitialAd(std::move(displayedCallback), placement, nullptr, SupportedMediations::None);
}

void OrvCoreSDK::ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> displayedCallback,
                                std::string_view placement) {
  OrvAdsManager* ads = AdsIfInitialized();
  if (!ads) {
    // Both callbacks are answered, the reward first, so a caller waiting on either one is released
    // and no reward is given.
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

// Not gated, so the request reaches the ads manager as soon as one exists.
void OrvCoreSDK::SkipAppOpenAdForOneTime() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) {
    ads->SkipAppOpenAdForOneTime();
  } else {
    OrvCoreLog::Log(OrvAdsManager::TAG, "AppOpenAd, will skip AppOpen for next Show()");
  }
}

bool OrvCoreSDK::IsAnyAdOpen() {
  // Without a manager no ad counts as open.
  const OrvAdsManager* ads = OrvAdsManager::Instance();
  return ads && ads->IsAnyAdOpen();
}

void OrvCoreSDK::HandleLowMemoryForAds() {
  if (OrvAdsManager* ads = OrvAdsManager::Instance()) ads->HandleLowMemoryForAds();
}

namespace {
// The running engine's cross-promotion service, made on first use.
OrvCore::CrossPromotion::OrvCrosspromotionsManager* CrossPromotion() {
  // With no engine running there is nothing to attach the service to, so the callers below get
  // null and do nothing, and their callbacks do not run.
  engine::Engine* running = engine::Engine::Current();
  return running ? &OrvCore::CrossPromotion::OrvCrosspromotionsManager::Instance(*running) : nullptr;
}
}  // namespace

void OrvCoreSDK::ShowMainMenuCrossPromotionAd(engine::GameObject* parent, std::function<void(bool)> shownCallback,
                                              std::function<void()> clickedCallback) {
  if (auto* cp = CrossPromotion()) cp->ShowOverallCP_Small(parent, std::move(shownCallback), std::move(clickedCallback));
}

void OrvCoreSDK::ShowGameplayCrossPromotionAd(engine::GameObject* parent, std::function<void(bool)> shownCallback,
                                              std::function<void()> clickedCallback) {
  if (auto* cp = CrossPromotion()) cp->ShowLevelCP_Small(parent, std::move(shownCallback), std::move(clickedCallback));
}

void OrvCoreSDK::HideAllCrossPromotionAds() {
  // Uses the Instance() form that takes no engine and may give null, so hiding does not create the
  // service just to hide nothing.
  if (auto* manager = OrvCore::CrossPromotion::OrvCrosspromotionsManager::Instance()) manager->HideCP_Small();
}

// Asks in a fixed order: networkReachable, when set, decides alone; otherwise the engine's network
// system does. Where neither exists, or there is no instance, the answer is true, so a missing
// check does not make the game behave as if offline.
bool OrvCoreSDK::IsNetworkConnectivity() {
  OrvCoreSDK* sdk = Instance();
  if (!sdk) return true;
  if (sdk->networkReachable) return sdk->networkReachable();
  const engine::NetworkStandIn* network = sdk->engine().GetSystem<engine::NetworkStandIn>();
  return !network || network->IsReachable();
}

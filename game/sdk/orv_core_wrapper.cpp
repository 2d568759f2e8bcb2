#include "game/sdk/orv_core_wrapper.h"

#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/services/remote_number.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_low_memory_handler.h"

using OrvCore::Advertisement::Internal::OrvAdPosition;
using OrvCore::Utilities::OrvCLowMemoryHandler;
using OrvCore::Utilities::Logger::OrvCoreLog;

namespace {

constexpr std::string_view kRemoteTag = "RemoteConfigs";

// A continuation that runs at most once, however many times the SDK answers.
std::function<void()> Once(std::function<void()> call) {
  auto pending = std::make_shared<std::function<void()>>(std::move(call));
  return [pending] {
    std::function<void()> now = std::move(*pending);
    *pending = nullptr;
    if (now) now();
  };
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool IsLowMemory() {
  const OrvCLowMemoryHandler* handler = OrvCLowMemoryHandler::Instance();
  return handler && handler->IsLowMemory();
}

}  // namespace

// ---- lifecycle ----

void OrvCoreWrapper::Awake() {
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
  if (!showToast) {
    showToast = [this](std::string_view text, float seconds) {
      Game::Toast::current(engine()).Show(text, seconds, false);
    };
  }
}

void OrvCoreWrapper::OnEnable() {
  if (!IsTheInstance()) return;
  OrvCoreSDK::SubscribeGoogleMobileAdsInitializedEvent(this, &OrvCoreWrapper::OnGoogleMobileAdsInitialized);
  Listen(Game::EventManager::AdEvents::ShowSquareBanner, &OrvCoreWrapper::ShowSquareBannerAd);
  Listen(Game::EventManager::AdEvents::HideSquareBanner, &OrvCoreWrapper::HideSquareBannerAd);
  Listen(Game::EventManager::AdEvents::DestroySquareBanner, &OrvCoreWrapper::DestroySquareBanner);
  Listen(Game::EventManager::AdEvents::IsSquareBannerLoaded, &OrvCoreWrapper::IsSquareBannerLoaded);
  SubscribeRemoteConfigsUpdatedEvent(this, &OrvCoreWrapper::OnRemoteConfigUpdated);
  AttachPanelServices();
  Listen(Game::ServiceLinks::DestroyFallBackInterstitialAd, &OrvCoreWrapper::DestroyFallBackInterstitialAd);
  if (engine::RemoteConfigSource* remote = engine().GetSystem<engine::RemoteConfigSource>()) {
    Listen(remote->valuesUpdated(), &OrvCoreWrapper::OnRemoteConfigUpdatedValues);
    if (remote->isReady()) OnRemoteConfigUpdatedValues();
  }
}

void OrvCoreWrapper::Start() {
  if (IsTheInstance()) StartRoutine(StartUp());
}

engine::Routine OrvCoreWrapper::StartUp() {
  co_await engine::Wait(2.0);
  if (OrvCLowMemoryHandler* handler = OrvCLowMemoryHandler::Instance()) handler->Initialize();
  co_await engine::Wait(2.0);
  OrvCoreSDK::InitializeBannerAd(true, OrvAdPosition::TopCenter, 320.0f);
  canShowBanner_ = true;
  if (!isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

void OrvCoreWrapper::Update() {
  if (!callbackReady_) return;
  SetSpinner(false);
  UnHideBannerAfterAd();
  std::function<void()> callback = std::move(fallBackiAdCallback_);
  fallBackiAdCallback_ = nullptr;
  callbackReady_ = false;
  if (callback) callback();
}

// ---- remote configuration ----

std::string OrvCoreWrapper::RemoteValue(std::string_view key, std::string_view defaultValue) const {
  const engine::RemoteConfigSource* remote = engine().GetSystem<engine::RemoteConfigSource>();
  return remote ? remote->GetValue(key, defaultValue) : std::string(defaultValue);
}

int OrvCoreWrapper::GetRemoteConfigValueAsInt(std::string_view key, std::string_view defaultValue) const {
  return engine::TryParseRemoteInt(RemoteValue(key, defaultValue), std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), 0);
}

void OrvCoreWrapper::OnRemoteConfigUpdatedValues() {
  engine::LogInfo("Orv >> Remotes Updated");
  remoteConfigCallback.Raise();
}

void OrvCoreWrapper::OnRemoteConfigUpdated() {
  canShowSquareBanner = GetRemoteConfigValueAsInt("squareBanner", "0") == 1;
  OrvCoreLog::Log(kRemoteTag, fmt::format("Update : enableSquareBanner : {}", TrueFalse(canShowSquareBanner)), true);
  if (canShowSquareBanner) InitSquareBannerAd();

  // Read strictly: a value that is not a whole number stops here, leaving the switch as it was.
  const std::optional<int> fallback = engine::ParseRemoteInt(
      RemoteValue("fallbackiAd", "0"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!fallback) return;
  Game::UserPrefs::canShowFallBackiAd = *fallback == 1;
  OrvCoreLog::Log(kRemoteTag,
                  fmt::format("Update : FallbackInterstitial : {}", TrueFalse(Game::UserPrefs::canShowFallBackiAd)),
                  true);

  if (!isInitFallBackCallSent_) {
    LoadFallBackiAd(45.0f);
    isInitFallBackCallSent_ = true;
  }
}

void OrvCoreWrapper::OnGoogleMobileAdsInitialized(bool isInitialized) {
  isMediatorInitialized_ = isInitialized;
  if (!isInitialized) return;
  LoadFallBackiAd(45.0f);
  // The square banner's first load (35 s) waits for its ad unit (see the header).
}

// ---- interstitial ----

void OrvCoreWrapper::ShowInterstitial(std::function<void()> onAdShown, std::string_view placement) {
  SetSpinner(true);
  if (OrvCoreSDK::IsInterstitalAdReady()) HideBannerBeforeAd();
  std::function<void()> continuation = Once(std::move(onAdShown));
  OrvCoreSDK::ShowInterstitialAd(
      [self = engine::Ref<OrvCoreWrapper>(this), continuation, place = std::string(placement)](bool adShown) {
        if (OrvCoreWrapper* me = self.get()) {
          me->OnInterstitialDisplayed(adShown, continuation, place);
        } else {
          continuation();  // the adapter is gone; the caller still goes on
        }
      },
      placement);
}

void OrvCoreWrapper::OnInterstitialDisplayed(bool adShown, const std::function<void()>& onAdShown,
                                             const std::string& placement) {
  if (adShown) {
    Game::EventManager::AdEvents::OnAdShown.Raise();
    onAdShown();
    timeSinceLastiAdShow = time().time;
    UnHideBannerAfterAd();
  } else if (Game::UserPrefs::canShowFallBackiAd) {
    ShowFallBackiAd(onAdShown, placement);
  } else {
    onAdShown();
    UnHideBannerAfterAd();
  }
  SetSpinner(false);
}

// ---- rewarded ----

void OrvCoreWrapper::ShowRewardedVideo(std::function<void()> onRewardUser, std::function<void()> onAdShown,
                                       std::string_view placement) {
  SetSpinner(true);
  if (OrvCoreSDK::IsRewardedAdReady()) HideBannerBeforeAd();
  engine::Ref<OrvCoreWrapper> self(this);
  std::function<void()> reward = Once(std::move(onRewardUser));
  std::function<void()> continuation = Once(std::move(onAdShown));
  OrvCoreSDK::ShowRewardedAd(
      [self, reward](bool hasReward) {
        if (hasReward) {
          reward();
        } else if (const OrvCoreWrapper* me = self.get()) {
          me->Toast("Reward Not Available");
        }
      },
      [self, continuation](bool adShown) {
        OrvCoreWrapper* me = self.get();
        if (me) me->SetSpinner(false);
        continuation();
        if (adShown) {
          Game::EventManager::AdEvents::OnAdShown.Raise();
        } else if (me) {
          me->Toast("Ad Not Available");
        }
        if (me) me->UnHideBannerAfterAd();
      },
      placement);
}

bool OrvCoreWrapper::IsInterstitialAdReady() const { return OrvCoreSDK::IsInterstitalAdReady(); }

bool OrvCoreWrapper::IsRewardedAdReady() const { return OrvCoreSDK::IsRewardedAdReady(); }

void OrvCoreWrapper::Toast(std::string_view text) const {
  if (showToast) showToast(text, kToastSeconds);
}

void OrvCoreWrapper::SetSpinner(bool active) const {
  engine::SetActive(adSpinner, active);
}

// ---- banner ----

void OrvCoreWrapper::HideBannerAd() {
  canShowBanner_ = false;
  OrvCoreSDK::HideBannerAd();
}

void OrvCoreWrapper::UnHideBannerAd() {
  canShowBanner_ = true;
  if (!isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

void OrvCoreWrapper::HideBannerBeforeAd() {
  isBannerAdHiddenBeforeAd_ = true;
  OrvCoreSDK::HideBannerAd();
}

void OrvCoreWrapper::UnHideBannerAfterAd() {
  isBannerAdHiddenBeforeAd_ = false;
  Invoke("ShowBannerAd", 0.5, [this] { ShowBannerAdIfAllowed(); });
}

void OrvCoreWrapper::ShowBannerAdIfAllowed() {
  if (canShowBanner_ && !isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

// ---- fallback interstitial ----

void OrvCoreWrapper::LoadFallBackiAd(float /*delay*/) {
  if (!isMediatorInitialized_) {
    OrvCoreLog::Log(TAG, "FallbackInterstitial/isMediatorInitialized:False", true);
    return;
  }
  if (!Game::UserPrefs::canShowFallBackiAd) return OrvCoreLog::Log(TAG, "FallbackInterstitial/cantShowFallBack");
  if (IsLowMemory()) return OrvCoreLog::Log(TAG, "FallbackInterstitial/Low Memory");
  if (isFallBackiAdRequestedPending_) return OrvCoreLog::Log(TAG, "FallbackInterstitial/AlreadyRequested");
  if (isFallBackiAdLoaded_) return OrvCoreLog::Log(TAG, "FallbackInterstitial/AlreadyLoaded");
  // The fallback's own ad unit is not part of the ads network stand-in yet: nothing loads.
  OrvCoreLog::Log(TAG, "FallbackInterstitial/NoAdUnit");
}

void OrvCoreWrapper::ShowFallBackiAd(std::function<void()> callback, const std::string& placement) {
  const bool canShow = Game::UserPrefs::canShowFallBackiAd && !IsLowMemory();
  fallBackiAdCallback_ = std::move(callback);
  OrvCoreLog::Log(TAG, fmt::format("FallbackInterstitial/CanShow {}", TrueFalse(canShow)));
  if (OrvCoreSDK::IsAnyAdOpen()) {
    engine::LogInfo("Orv >> Ad Already Open, Skipping Fallback");
    callbackReady_ = true;
    return;
  }
  if (!canShow) {
    callbackReady_ = true;
    return;
  }
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:Show:" + placement);
  if (time().time - timeSinceLastiAdShow < allowedTimeCap) {
    OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:TimeCapped:" + placement);
    callbackReady_ = true;
    return;
  }
  // No fallback ad is ever loaded (see LoadFallBackiAd): wait for one.
  isFallBackiAdLoaded_ = false;
  UnHideBannerAfterAd();
  LoadFallBackiAd(20.0f);
  callbackReady_ = true;
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:AwaitingLoad:" + placement);
}

void OrvCoreWrapper::DestroyFallBackInterstitialAd() {
  // Nothing is ever loaded to destroy (see LoadFallBackiAd); the memory manager's
  // request still lands here, where the loaded ad will be released.
}

// ---- square banner ----

void OrvCoreWrapper::InitSquareBannerAd() {
  if (isSquareInitCallSent_) return;
  OrvCoreLog::Log(TAG, "InitSquareBannerAd", true);
  isSquareInitCallSent_ = true;
  // Its ad unit is not part of the ads network stand-in yet, so no load is requested.
}

void OrvCoreWrapper::ShowSquareBannerAd(engine::AdPosition /*position*/) {
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:Native:AwaitingLoad");
}

void OrvCoreWrapper::HideSquareBannerAd() {}

void OrvCoreWrapper::DestroySquareBanner() {}

bool OrvCoreWrapper::IsSquareBannerLoaded() { return false; }

// ---- the panels' requests ----

bool OrvCoreWrapper::AnswerInterstitial(const std::function<void()>& onAdShown, std::string_view placement) {
  ShowInterstitial(onAdShown, placement);
  return true;
}

bool OrvCoreWrapper::AnswerRewardedVideo(const std::function<void()>& onRewardUser, std::string_view placement) {
  ShowRewardedVideo(onRewardUser, nullptr, placement);
  return true;
}

namespace {
void UpdateConsentFromPanel() { OrvCoreSDK::UpdateGDPRConsent(nullptr); }
}  // namespace

void OrvCoreWrapper::AttachPanelServices() {
  using Game::PanelServices;
  Listen(PanelServices::ShowInterstitial, &OrvCoreWrapper::AnswerInterstitial);
  Listen(PanelServices::ShowRewardedVideo, &OrvCoreWrapper::AnswerRewardedVideo);
  Listen(PanelServices::HideBannerAd, &OrvCoreWrapper::HideBannerAd);
  Listen(PanelServices::UnHideBannerAd, &OrvCoreWrapper::UnHideBannerAd);
  Listen(PanelServices::HasObtainedConsentByUMP, &OrvCoreSDK::HasObtainedConsentByUMP);
  Listen(PanelServices::UpdateGDPRConsent, &UpdateConsentFromPanel);
  Listen(PanelServices::SkipAppOpenAdForOneTime, &OrvCoreSDK::SkipAppOpenAdForOneTime);
  Listen(PanelServices::PrivacyPolicyLink, &OrvCoreSDK::PrivacyPolicy_Link);
}

/*
 * Runs consent as a chain of platform calls and their answers: a status request, then a form load
 * (skipped when a form is available), then the form itself. Answers, errors and the time-out
 * counted down in Update all end in GDPR_ConsentUpdated, which settles the flags once per flow and
 * has the callback posted to the main thread. The flow number ties an answer to the flow that
 * asked for it, and the waiting flag decides whether a step may still extend the time-out. An
 * undetermined result while offline, with no earlier answer to keep, leads back into GetConsent
 * after a delay.
 */
#include "game/sdk/privacy_consent_manager.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_settings.h"

namespace OrvCore::Utilities {

using engine::ConsentStatus;
using Logger::OrvCoreLog;

namespace {

constexpr int kTrackingAllowed = 3;
constexpr int kTrackingDenied = 2;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

engine::ConsentRequest PrivacyConsentManager::RequestFor(const Internal::OrvCoreSettings* settings, bool testBuild) {
  engine::ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  if (testBuild && settings) {
    request.debugGeography = settings->debugGeography;
    request.testDeviceHashedIds = settings->testDeviceHashedIds;
  }
  return request;
}

engine::ConsentStandIn* PrivacyConsentManager::platform() const {
  return engine().GetSystem<engine::ConsentStandIn>();
}

engine::ConsentStandIn::Done PrivacyConsentManager::ForThisFlow(
    void (PrivacyConsentManager::*step)(const std::string&)) {
  // The flow number is copied when the step is requested and compared when the answer arrives. If
  // GetConsent starts flow 2 while an answer of flow 1 is pending, that answer carries 1, no
  // longer matches and is dropped.
  return [self = engine::Ref<PrivacyConsentManager>(this), flow = flow_, step](const std::string& error) {
    PrivacyConsentManager* me = self.get();
    if (me && me->flow_ == flow) (me->*step)(error);
  };
}

void PrivacyConsentManager::GetConsent(bool isUpdateConsent, ConsentUpdated consentUpdatedCallback) {
  OrvCoreLog::Log(TAG, "GetConsent", true);
  // An empty callback leaves the stored one in place; the offline retry relies on this to reach
  // the original caller.
  if (consentUpdatedCallback) OnConsentUpdated = std::move(consentUpdatedCallback);
  ++flow_;
  consentWaitTimeOut_ = kStartTimeOut;
  isConsentFlowCompleted_ = false;
  // Must be set before the first step runs, because the steps add their seconds only while
  // waiting. An update flow skips the status request, so it gets 3 + 8 = 11 seconds, against up to
  // 18 for a full one.
  isWaitingForConsent_ = true;
  if (isUpdateConsent) {
    LoadConsentForm(true);
  } else {
    UpdateConsentInfo();
  }
}

void PrivacyConsentManager::Update() {
  if (!isWaitingForConsent_) return;
  // Real time: the consent wait must end while the game is paused.
  if (consentWaitTimeOut_ > 0.0f) {
    // The time-out fires on the Update after the one that uses up the time: with 0.01 s left and a
    // 0.016 s frame the value drops to -0.006, and the next call ends the flow.
    consentWaitTimeOut_ -= engine().time().unscaledDeltaTime;
    return;
  }
  consentWaitTimeOut_ = 0.0f;
  isWaitingForConsent_ = false;
  OrvCoreLog::Log(TAG, "GDPR_ConsentTimedOut");
  GDPR_ConsentUpdated(ConsentStatus::Unknown);
}

void PrivacyConsentManager::UpdateConsentInfo() {
  OrvCoreLog::Log(TAG, "UpdateConsentInfo", true);
  if (isWaitingForConsent_) consentWaitTimeOut_ += kInfoTimeOut;
  engine::ConsentStandIn* consent = platform();
  if (!consent) {
    OnConsentInfoUpdated("no consent platform in this engine");
    return;
  }
  consent->RequestInfoUpdate(RequestFor(OrvCoreSDK::coreSettings(), kTestBuild),
                             ForThisFlow(&PrivacyConsentManager::OnConsentInfoUpdated));
}

void PrivacyConsentManager::OnConsentInfoUpdated(const std::string& error) {
  if (!error.empty()) {
    OrvCoreLog::LogWarning(TAG, "OnConsentInfoUpdated, error: " + error);
    GDPR_ConsentUpdated(ConsentStatus::Unknown);
    return;
  }
  const ConsentStatus status = platform()->status();
  OrvCoreLog::Log(TAG, fmt::format("OnConsentInfoUpdated, status: {}", engine::ConsentStatusName(status)));
  // Unknown goes to the form just as Required does; a status that needs no question ends the flow
  // here.
  if (status == ConsentStatus::Unknown || status == ConsentStatus::Required) {
    LoadConsentForm(false);
  } else {
    GDPR_ConsentUpdated(status);
  }
}

void PrivacyConsentManager::LoadConsentForm(bool isUpdateConsent) {
  if (isWaitingForConsent_) consentWaitTimeOut_ += kFormTimeOut;
  OrvCoreLog::Log(TAG, fmt::format("LoadConsentForm, isUpdateConsent: {}", TrueFalse(isUpdateConsent)));
  engine::ConsentStandIn* consent = platform();
  if (!consent) {
    OnLoadFormCallback("no consent platform in this engine", isUpdateConsent);
    return;
  }
  if (consent->isConsentFormAvailable()) {
    ShowConsentForm(isUpdateConsent);
    return;
  }
  // Makes the same flow check as ForThisFlow, written out because this answer must also carry
  // isUpdateConsent.
  consent->LoadForm([self = engine::Ref<PrivacyConsentManager>(this), flow = flow_,
                     isUpdateConsent](const std::string& error) {
    PrivacyConsentManager* me = self.get();
    if (me && me->flow_ == flow) me->OnLoadFormCallback(error, isUpdateConsent);
  });
}

void PrivacyConsentManager::OnLoadFormCallback(const std::string& error, bool isUpdateConsent) {
  if (!error.empty()) {
    OrvCoreLog::LogError(TAG, "OnLoadFormCallback, error: " + error);
    const engine::ConsentStandIn* consent = platform();
    // A form that fails to load does not make the result undetermined by itself: if the platform
    // already reports Required, the flow ends determined, with tracking denied.
    GDPR_ConsentUpdated(consent ? consent->status() : ConsentStatus::Unknown);
    return;
  }
  OrvCoreLog::Log(TAG, "OnLoadFormCallback");
  ShowConsentForm(isUpdateConsent);
}

void PrivacyConsentManager::ShowConsentForm(bool isUpdateConsent) {
  isWaitingForConsent_ = false;  // the user may take as long as they like
  OrvCoreLog::Log(TAG, fmt::format("ShowConsentForm, isUpdateConsent:{}", TrueFalse(isUpdateConsent)));
  engine::ConsentStandIn& consent = *platform();
  if (isUpdateConsent) {
    consent.ShowPrivacyOptionsForm(ForThisFlow(&PrivacyConsentManager::OnPrivacyFormDismissed));
  } else {
    consent.LoadAndShowConsentFormIfRequired(ForThisFlow(&PrivacyConsentManager::OnPrivacyFormDismissed));
  }
}

void PrivacyConsentManager::OnPrivacyFormDismissed(const std::string& error) {
  OrvCoreLog::Log(TAG, "OnPrivacyFormDismissed");
  if (!error.empty()) OrvCoreLog::LogError(TAG, fmt::format("OnPrivacyFormDismissed errorCode : 0, message : {}", error));
  // The status decides the result even when the form reported an error; the error is only logged.
  GDPR_ConsentUpdated(platform()->status());
}

void PrivacyConsentManager::GDPR_ConsentUpdated(ConsentStatus status) {
  if (isConsentFlowCompleted_) return;  // answered already (a time-out, say)
  isConsentFlowCompleted_ = true;
  isWaitingForConsent_ = false;
  const engine::ConsentStandIn* consent = platform();
  OrvCoreLog::Log(TAG,
                  fmt::format("GDPR_ConsentUpdated, ConsentStatus : {}",
                              engine::ConsentStatusName(consent ? consent->status() : ConsentStatus::Unknown)),
                  true);

  const bool undetermined = status != ConsentStatus::NotRequired && status != ConsentStatus::Required &&
                            status != ConsentStatus::Obtained;
  if (undetermined && isConsentDetermined_) {
    // A time-out or an error of a later flow says nothing new: the earlier answer stands.
    OrvCoreLog::Log(TAG, "GDPR_ConsentUpdated, undetermined: keeping the earlier consent", true);
    // The caller is still answered, with the flags of the earlier flow, and no retry is scheduled
    // on this path.
    ConsentFlowCompleted();
    return;
  }
  // The flags are set before TrackingResponseUpdated because that call posts the callback, which
  // reads them on the main thread, possibly while this function is still running on another.
  hasObtainedUserConsent_ = status == ConsentStatus::Obtained;
  isGDPRArea_ = status == ConsentStatus::Required || status == ConsentStatus::Obtained;
  isConsentDetermined_ = !undetermined;
  TrackingResponseUpdated(status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained ? kTrackingAllowed
                                                                                                    : kTrackingDenied);
  if (undetermined && !OrvCoreSDK::IsNetworkConnectivity()) HandleFailedToGetConsent();
}

void PrivacyConsentManager::TrackingResponseUpdated(int response) {
  // Any response other than kTrackingAllowed counts as denied.
  isTrackingAllowed_ = response == kTrackingAllowed;
  OrvCoreLog::Log(TAG, fmt::format("TrackingResponseUpdated, isTrackingAllowed: {}", TrueFalse(isTrackingAllowed_)),
                  true);
  ConsentFlowCompleted();
}

void PrivacyConsentManager::ConsentFlowCompleted() {
  // The platform may answer on its own thread; the callback runs on the main thread.
  engine().mainThread().Post([self = engine::Ref<PrivacyConsentManager>(this)] {
    PrivacyConsentManager* me = self.get();
    if (!me) return;
    const engine::ConsentStandIn* consent = me->platform();
    OrvCoreLog::Log(TAG, fmt::format("ConsentFlowCompleted, CanRequestAds: {}",
                                     TrueFalse(consent && consent->canRequestAds())));
    if (!me->OnConsentUpdated) return;
    // The copy keeps the function alive while it runs, and clearing the member before the call
    // means a callback that registers a new one through GetConsent does not have it wiped
    // afterwards.
    ConsentUpdated callback = me->OnConsentUpdated;
    if (me->hasObtainedUserConsent_) me->OnConsentUpdated = nullptr;
    callback(me->hasObtainedUserConsent_, me->isTrackingAllowed_);
  });
}

void PrivacyConsentManager::HandleFailedToGetConsent() {
  const float delay = static_cast<float>(initRequestCount_) * kRetryStep;
  OrvCoreLog::Log(TAG, fmt::format("HandleFailedToGetConsent, retrying in {} seconds.", delay), true);
  // Real time, as the time-out: an offline start must not wait for the game to be unpaused.
  DelayRealtime(delay, [this] { RetryConsentAfterDelay(); });
}

void PrivacyConsentManager::RetryConsentAfterDelay() {
  // Raised before the new flow so that its failure waits longer: a count of 1 gave 4 s, 2 gives 8
  // s. Nothing lowers the count again.
  ++initRequestCount_;
  GetConsent(false, nullptr);
}

}  // namespace OrvCore::Utilities

#pragma once
// PrivacyConsentManager: asks the ads SDK's consent platform (engine::ConsentStandIn
// here) for the user's consent before any service starts, and turns the
// platform's status into the flags the SDK asks:
//
//   status          HasObtainedUserConsent  IsGDPRArea  IsTrackingAllowed  determined
//   not required    false                   false       true               yes
//   required        false                   true        false              yes
//   obtained        true                    true        true               yes
//   undetermined    false                   false       false              no
//
// An undetermined flow (a time-out, a platform error, offline) never counts as
// consent: HasUserConsent answers false until a flow is determined, and an
// undetermined result never overwrites an earlier determined one (it answers
// with the flags kept). The flow is guarded by a time-out in real time (so a
// paused game cannot hold it: 3 s, +7 s for the status request, +8 s for the
// form; a shown form stops it), retries while offline (4 s, 8 s, 12 s, ...
// real time) and reports once per flow, on the main thread, to one callback:
//
//   PrivacyConsentManager::Instance(engine()).GetConsent(false, [](bool hasConsent, bool canTrack) { ... });
//
// A flow without consent keeps its callback for the next completion (the retries pass none).

#include <functional>
#include <string>
#include <string_view>

#include "engine/services/consent_stand_in.h"
#include "game/sdk/abstract_manager.h"

namespace OrvCore::Internal {
struct OrvCoreSettings;
}

namespace OrvCore::Utilities {

class PrivacyConsentManager : public ::OrvCore::Internal::Utilities::AbstractManager<PrivacyConsentManager> {
 public:
  using ConsentUpdated = std::function<void(bool hasConsent, bool canTrack)>;
  static constexpr std::string_view kObjectName = "PrivacyConsentManager";
  static constexpr std::string_view TAG = "PrivacyConsentManager";
  static constexpr float kStartTimeOut = 3.0f;       // real seconds at the start of a flow
  static constexpr float kInfoTimeOut = 7.0f;        // added when the status request goes out
  static constexpr float kFormTimeOut = 8.0f;        // added when the form step starts
  static constexpr float kRetryStep = 4.0f;          // offline retries: 4 s, 8 s, 12 s, ...

  // A flow: the status request then the consent form, or (isUpdateConsent) the privacy-options form.
  void GetConsent(bool isUpdateConsent, ConsentUpdated consentUpdatedCallback);

  // Flags of the last determined flow.
  bool HasObtainedUserConsent() const { return hasObtainedUserConsent_; }
  bool IsTrackingAllowed() const { return isTrackingAllowed_; }
  bool IsGDPRArea() const { return isGDPRArea_; }
  bool IsConsentDetermined() const { return isConsentDetermined_; }
  bool HasUserConsent() const { return isConsentDetermined_ && (!isGDPRArea_ || hasObtainedUserConsent_); }

  // The state of the running flow, for tests.
  bool isConsentFlowCompleted() const { return isConsentFlowCompleted_; }
  bool isWaitingForConsent() const { return isWaitingForConsent_; }
  float consentWaitTimeOut() const { return consentWaitTimeOut_; }
  int initRequestCount() const { return initRequestCount_; }

  // What a status request carries: the debug region and test devices only in a test build.
  static engine::ConsentRequest RequestFor(const Internal::OrvCoreSettings* settings, bool testBuild);
  static constexpr bool kTestBuild =
#ifdef NDEBUG
      false;
#else
      true;
#endif

  HOUSE_COMPONENT(PrivacyConsentManager)

 protected:
  void Update() override;  // the time-out

 private:
  engine::ConsentStandIn* platform() const;
  void UpdateConsentInfo();
  void OnConsentInfoUpdated(const std::string& error);
  void LoadConsentForm(bool isUpdateConsent);
  void OnLoadFormCallback(const std::string& error, bool isUpdateConsent);
  void ShowConsentForm(bool isUpdateConsent);
  void OnPrivacyFormDismissed(const std::string& error);
  void GDPR_ConsentUpdated(engine::ConsentStatus status);
  void TrackingResponseUpdated(int response);
  void ConsentFlowCompleted();
  void HandleFailedToGetConsent();
  void RetryConsentAfterDelay();
  // Runs a platform answer of this flow only while this manager lives.
  engine::ConsentStandIn::Done ForThisFlow(void (PrivacyConsentManager::*step)(const std::string&));

  ConsentUpdated OnConsentUpdated;
  bool hasObtainedUserConsent_ = false;
  bool isTrackingAllowed_ = false;
  bool isGDPRArea_ = false;
  bool isConsentDetermined_ = false;
  bool isConsentFlowCompleted_ = false;
  bool isWaitingForConsent_ = false;
  float consentWaitTimeOut_ = 0.0f;
  int initRequestCount_ = 1;
  int flow_ = 0;  // the running flow; answers of an older one are dropped
};

}  // namespace OrvCore::Utilities

#pragma once
// ConsentStandIn: the stand-in of the ads SDK's consent (user-messaging)
// platform. The services settings script it (`"consent"`): whether the user is
// in a region where consent is required, the status an earlier run stored,
// how long the status request takes or whether it never answers, the errors
// of the status request, the form load and the form's dismissal, and who
// answers the form. While the device is offline (`NetworkStandIn`) a status
// request fails with a network error.
//
//   consent.RequestInfoUpdate(request, [](const std::string& error) { ... });   // a later frame
//   if (consent.status() == ConsentStatus::Required)
//     consent.LoadAndShowConsentFormIfRequired([](const std::string& error) { ... });
//
// The form: answered by the script after `answerAfter` real seconds, or, with
// `"answer": "player"`, shown as a panel in the persistent scene whose buttons
// "ConsentAccept" and "ConsentDecline" the player (or an input script) presses.
// Consent given is kept for the rest of the run (the stored status); declining
// leaves the status required. Answers arrive on the main thread on a later frame.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/services/later_frame_calls.h"

namespace engine {

class GameObject;
class NetworkStandIn;

// The platform's consent statuses (the numbers are the platform's).
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view ConsentStatusName(ConsentStatus status);  // "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED"

// Who answers a shown form.
enum class ConsentAnswer : int { Player = 0, Consent = 1, Decline = 2, Never = 3 };
std::optional<ConsentAnswer> ConsentAnswerFromName(std::string_view name);  // "player", "consent", "decline", "never"

struct ConsentScript {
  bool inRegion = false;             // consent is required where the user is
  bool storedConsent = false;        // an earlier run stored consent obtained
  double latency = 0.0;              // real seconds the status request takes (0: the next frame)
  bool silent = false;               // the status request is never answered
  std::string infoError;             // non-empty: the status request fails with this message
  std::string formError;             // non-empty: loading the form fails
  std::string dismissError;          // non-empty: the form closes with this error (the answer still counts)
  ConsentAnswer answer = ConsentAnswer::Player;
  double answerAfter = 0.0;          // real seconds before a scripted answer
};

// What the SDK sends with a status request.
struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  std::string debugGeography;                    // "EEA": the platform acts as inside the region
  std::vector<std::string> testDeviceHashedIds;
};

class ConsentStandIn final : public EngineSystem {
 public:
  using Done = std::function<void(const std::string& error)>;  // empty error: success

  ConsentStandIn(Engine& engine, const ConsentScript& script, NetworkStandIn* network);
  ~ConsentStandIn() override;
  ConsentStandIn(const ConsentStandIn&) = delete;
  ConsentStandIn& operator=(const ConsentStandIn&) = delete;

  const ConsentScript& script() const { return script_; }
  void SetScript(const ConsentScript& script) { script_ = script; }

  // The status request.
  void RequestInfoUpdate(const ConsentRequest& request, Done onDone);
  ConsentStatus status() const { return status_; }
  bool canRequestAds() const { return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained; }
  bool isConsentFormAvailable() const { return formAvailable_ && formLoaded_; }

  // Forms.
  void LoadForm(Done onLoaded);                            // the consent form, for a later show
  void LoadAndShowConsentFormIfRequired(Done onDismissed);  // dismissed at once (a later frame) when not required
  void ShowPrivacyOptionsForm(Done onDismissed);           // the user may change an earlier answer
  bool isFormShowing() const { return dismiss_ != nullptr; }
  void Answer(bool consent);                               // the form's buttons; nothing while no form shows

  // For tests and logs.
  int infoRequests() const { return infoRequests_; }
  int formsShown() const { return formsShown_; }
  const ConsentRequest& lastRequest() const { return lastRequest_; }

  void BeginFrame(Engine& engine) override;

 private:
  void ShowForm(Done onDismissed);
  void BuildFormPanel();
  void RemoveFormPanel();

  Engine& engine_;
  ConsentScript script_;
  NetworkStandIn* network_;
  LaterFrameCalls calls_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;  // the last status request found a form for this user
  bool formLoaded_ = false;
  bool consentGiven_ = false;   // the stored status, kept for the run
  Done dismiss_;                // the shown form's dismissal
  LaterFrameCalls::CallId scriptedAnswer_ = 0;
  Ref<GameObject> panel_;
  std::vector<Connection> formButtons_;  // the shown panel's button presses
  ConsentRequest lastRequest_;
  int infoRequests_ = 0;
  int formsShown_ = 0;
};

// NetworkStandIn: the device's network reachability, scripted by the services
// settings (`"offlineSeconds"`: no network for the first seconds of real time).
class NetworkStandIn final : public EngineSystem {
 public:
  explicit NetworkStandIn(double offlineSeconds = 0.0) : offlineSeconds_(offlineSeconds) {}
  bool IsReachable() const { return !forcedOffline_ && now_ >= offlineSeconds_; }
  void SetOffline(bool offline) { forcedOffline_ = offline; }  // tests: off until set back
  void BeginFrame(Engine& engine) override;

 private:
  double offlineSeconds_;
  double now_ = 0.0;
  bool forcedOffline_ = false;
};

}  // namespace engine

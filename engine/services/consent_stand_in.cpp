#include "engine/services/consent_stand_in.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr int kFormSortingOrder = 30000;  // the platform's form covers everything the game draws
constexpr const char* kNetworkError = "Network error: the device is offline";

}  // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "UNKNOWN";
    case ConsentStatus::NotRequired: return "NOT_REQUIRED";
    case ConsentStatus::Required: return "REQUIRED";
    case ConsentStatus::Obtained: return "OBTAINED";
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer.
  return "UNKNOWN";
}

// Matching is exact and case-sensitive; an unknown name gives nullopt, so the caller decides what
// to fall back on.
std::optional<ConsentAnswer> ConsentAnswerFromName(std::string_view name) {
  if (name == "player") return ConsentAnswer::Player;
  if (name == "consent") return ConsentAnswer::Consent;
  if (name == "decline") return ConsentAnswer::Decline;
  if (name == "never") return ConsentAnswer::Never;
  return std::nullopt;
}

// Stored consent is copied from the script once. A later SetScript changes the other scripted
// behaviour but leaves consentGiven_ alone.
ConsentStandIn::ConsentStandIn(Engine& engine, const ConsentScript& script, NetworkStandIn* network)
    : engine_(engine), script_(script), network_(network), consentGiven_(script.storedConsent) {}

ConsentStandIn::~ConsentStandIn() = default;

void ConsentStandIn::RequestInfoUpdate(const ConsentRequest& request, Done onDone) {
  ++infoRequests_;
  lastRequest_ = request;
  if (script_.silent) return;  // the platform never answers: the caller's time-out ends the wait
  calls_.Schedule(script_.latency, [this, request, onDone = std::move(onDone)] {
    // Reachability and script are read when the call comes due, not when it is made, so a request
    // started offline can succeed if the network returns within the latency. Being offline wins
    // over a scripted error, and either failure leaves the earlier status and form flags as they
    // were.
    if (network_ && !network_->IsReachable()) {
      if (onDone) onDone(kNetworkError);
      return;
    }
    if (!script_.infoError.empty()) {
      if (onDone) onDone(script_.infoError);
      return;
    }
    const bool inRegion = script_.inRegion || request.debugGeography == "EEA";
    formAvailable_ = inRegion;
    // A fresh status request discards a loaded form, so isConsentFormAvailable stays false until
    // LoadForm succeeds again.
    formLoaded_ = false;
    // The region is decided first: outside it the status is NotRequired even with stored consent.
    // Inside it, stored consent gives Obtained and its absence gives Required.
    status_ = !inRegion ? ConsentStatus::NotRequired : consentGiven_ ? ConsentStatus::Obtained : ConsentStatus::Required;
    if (onDone) onDone({});
  });
}

void ConsentStandIn::LoadForm(Done onLoaded) {
  calls_.Schedule(0.0, [this, onLoaded = std::move(onLoaded)] {
    if (!script_.formError.empty()) {
      if (onLoaded) onLoaded(script_.formError);
      return;
    }
    formLoaded_ = formAvailable_;
    if (onLoaded) onLoaded(formAvailable_ ? std::string() : std::string("No form available for this user"));
  });
}

void ConsentStandIn::LoadAndShowConsentFormIfRequired(Done onDismissed) {
  // An Unknown status also ends here, so calling this before a status request has succeeded
  // reports success without showing a form.
  if (status_ != ConsentStatus::Required) {
    calls_.Schedule(0.0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed({});
    });
    return;
  }
  if (!script_.formError.empty()) {
    calls_.Schedule(0.0, [this, onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(script_.formError);
    });
    return;
  }
  ShowForm(std::move(onDismissed));
}

// Skips the status and form-error checks, so the form can be reopened after consent was obtained.
void ConsentStandIn::ShowPrivacyOptionsForm(Done onDismissed) { ShowForm(std::move(onDismissed)); }

void ConsentStandIn::ShowForm(Done onDismissed) {
  // Only one form shows at a time; a second request gets an error and leaves the first form's
  // callback in place.
  if (isFormShowing()) {
    calls_.Schedule(0.0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed("A form is already showing");
    });
    return;
  }
  ++formsShown_;
  // A non-empty dismiss_ is what marks the form as showing. An empty callback is replaced by one
  // that does nothing, or else Answer would take the form for closed and return early.
  dismiss_ = onDismissed ? std::move(onDismissed) : Done([](const std::string&) {});
  LogInfo("consent platform: form shown");
  switch (script_.answer) {
    case ConsentAnswer::Player: BuildFormPanel(); break;
    case ConsentAnswer::Consent:
    case ConsentAnswer::Decline: {
      const bool consent = script_.answer == ConsentAnswer::Consent;
      // The id is kept so that Answer can cancel the timer when the form is answered some other
      // way first; a leftover timer could answer a later form.
      scriptedAnswer_ = calls_.Schedule(script_.answerAfter, [this, consent] { Answer(consent); });
      break;
    }
    // The form stays showing until Answer is called directly.
    case ConsentAnswer::Never: break;
  }
}

void ConsentStandIn::Answer(bool consent) {
  if (!isFormShowing()) return;
  LogInfo("consent platform: form answered, consent {}", consent ? "given" : "declined");
  calls_.Cancel(scriptedAnswer_);
  scriptedAnswer_ = 0;
  RemoveFormPanel();
  consentGiven_ = consent;
  // Only a user inside the region sees a consent choice change their status.
  if (formAvailable_) status_ = consent ? ConsentStatus::Obtained : ConsentStatus::Required;
  Done done = std::move(dismiss_);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly. That closes
  // the form before the callback runs, and the callback can show another one.
  dismiss_ = nullptr;
  calls_.Schedule(0.0, [this, done = std::move(done)] { done(script_.dismissError); });
}

void ConsentStandIn::BuildFormPanel() {
  GameObject& root = engine_.CreateObject("ConsentForm");
  // Keeps the panel alive across scene loads, since the form may outlast the scene it opened over.
  engine_.DontDestroyOnLoad(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kFormSortingOrder;
  root.AddComponent<GraphicRaycaster>();
  GameObject& shade = engine_.CreateObject("Background", &root.transform());
  shade.AddComponent<RectTransform>().StretchToParent();
  shade.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.85f};

  GameObject& title = engine_.CreateObject("Message", &root.transform());
  auto& titleRect = title.AddComponent<RectTransform>();
  titleRect.anchorMin = {0.1f, 0.55f};
  titleRect.anchorMax = {0.9f, 0.8f};
  titleRect.sizeDelta = {0.0f, 0.0f};
  auto& text = title.AddComponent<Text>();
  text.text = "This app asks for your consent to use your personal data to show you personalised ads.";
  text.fontSize = 40.0f;
  text.color = Color::White();
  text.alignment = TextAnchor::MiddleCenter;
  text.raycastTarget = false;

  // Each button spans 70% of the width and 7% of the height from y: accept covers 0.40 to 0.47 and
  // decline 0.30 to 0.37, leaving a gap of 0.03.
  const auto addButton = [&](const char* name, const char* label, float y, bool consent) {
    GameObject& object = engine_.CreateObject(name, &root.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0.15f, y};
    rect.anchorMax = {0.85f, y + 0.07f};
    rect.sizeDelta = {0.0f, 0.0f};  // the anchors alone size it
    object.AddComponent<Image>().color = consent ? Color{0.3f, 0.55f, 0.95f, 1.0f} : Color{0.85f, 0.85f, 0.85f, 1.0f};
    auto& button = object.AddComponent<Button>();
    formButtons_.push_back(button.onClick.Connect(object, [this, consent] { Answer(consent); }));
    GameObject& caption = engine_.CreateObject("Text", &object.transform());
    caption.AddComponent<RectTransform>().StretchToParent();
    auto& words = caption.AddComponent<Text>();
    words.text = label;
    words.fontSize = 40.0f;
    words.color = Color::Black();
    words.alignment = TextAnchor::MiddleCenter;
    // The caption covers the whole button, so it must not take the presses meant for it.
    words.raycastTarget = false;
  };
  addButton("ConsentAccept", "Consent", 0.4f, true);
  addButton("ConsentDecline", "Do not consent", 0.3f, false);
  panel_ = Ref<GameObject>(&root);
}

void ConsentStandIn::RemoveFormPanel() {
  // There is no panel when the script answered the form, or when the object is already gone; the
  // rest then just resets empty state.
  if (GameObject* panel = panel_.get()) {
    panel->SetActive(false);  // gone from the screen and from presses this frame
    engine_.Destroy(*panel);
  }
  panel_ = {};
  formButtons_.clear();
}

void ConsentStandIn::BeginFrame(Engine& engine) { calls_.Tick(engine.time().frameCount, engine.time().unscaledTime); }

// With offlineSeconds 5, a frame at 4.9 is still offline and one at 5.0 is reachable. Between
// frames the answer doesn't change with time.
void NetworkStandIn::BeginFrame(Engine& engine) { now_ = engine.time().unscaledTime; }

}  // namespace engine

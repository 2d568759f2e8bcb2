#pragma once
// PluginsInitializer: the SDK's start-up once the facade asks for it: the
// consent flow first, then one timed routine (game time, from the end of the
// consent flow) that starts the services one after another and raises the
// init-finished event once:
//   0.5 s analytics; 3.0 s ads; 4.5 s attribution (when on; +1.5 s to what follows);
//   7.0 s remote configuration refresh; 7.5 s init-finished; 9.5 s cross-promotion.
// The boot scene's CoreSceneLoader and the facade wait for init-finished:
//
//   PluginsInitializer::SubscribeOnInitFinishedEvent(this, &CoreSceneLoader::LoadScene);
//
// A subscriber that comes after the event has fired is called at once, the same
// frame (the event fires only once per run, so a late subscriber would otherwise
// wait forever).
//
// Consent comes from PrivacyConsentManager. The timed routine runs at most once
// per run, whatever the consent flow answered; every later completed flow (an
// offline start's retry that got through, the privacy-options form of the
// settings panel) only pushes the new consent state to the services already
// started: the ads and their mediation adapters, the analytics consent mode and
// attribution. An undetermined flow counts as no consent.

#include <functional>
#include <string_view>

#include "engine/core/routine.h"
#include "game/core/slot.h"
#include "game/sdk/abstract_manager.h"

namespace OrvCore::Utilities {

class PluginsInitializer : public ::OrvCore::Internal::Utilities::AbstractManager<PluginsInitializer> {
 public:
  static constexpr std::string_view kObjectName = "PluginsInitializer";
  static constexpr std::string_view TAG = "PluginsInitializer";

  // Start-up.
  void Initialize();                          // consent, then the timed routine
  bool canLoadNextScene() const { return canLoadNextScene_; }  // the routine reached init-finished
  bool nextSceneLoaded() const { return nextSceneLoaded_; }    // init-finished was raised
  // How far the routine is towards init-finished, 0..1 by its timeline (the boot screen's bar).
  float startUpProgress() const;

  // The init-finished event (a component's method; held until it is disabled).
  template <typename C, typename M>
  static void SubscribeOnInitFinishedEvent(C* owner, void (M::*method)());

  // Consent, as PrivacyConsentManager's flows left it (no consent before the first answer).
  static bool HasGDPRConsent();
  static bool HasObtainedConsentByUMP();
  static bool IsTrackingAllowed();
  static bool IsGDPRArea();
  void UpdateConsent(std::function<void()> callback);  // the privacy-options form again, then the callback
  bool routineStarted() const { return routineStarted_; }

  HOUSE_COMPONENT(PluginsInitializer)

 private:
  void InitConsentandTracking();
  void OnConsentTrackingFlowCompleted(bool hasConsent, bool canTrack);
  void InitializeThirdPartyPlugins(bool hasConsent);
  engine::Routine InitializationRoutine();
  void SplashWaitingFinished();
  void InitCrossPromotion();
  void PushConsent();  // the current consent to every service started, when it changed
  void RecordAttributionConsent() const;

  static inline Game::ActionSlot<> OnInitComplete{"PluginsInitializer", "OnInitComplete"};

  bool pluginsInitFlag_ = false;   // the routine was started for a flow that ended with consent
  bool canLoadNextScene_ = false;
  bool nextSceneLoaded_ = false;
  bool routineStarted_ = false;    // once per run
  bool attributionStarted_ = false;
  struct PushedConsent {
    bool hasConsent = false;
    bool canTrack = false;
    bool operator==(const PushedConsent&) const = default;
  };
  PushedConsent pushed_;          // what the services were given last
  double routineStartedAt_ = -1;   // game time; -1: not started
  double initFinishedAfter_ = 0;   // seconds from the routine's start to init-finished
};

template <typename C, typename M>
void PluginsInitializer::SubscribeOnInitFinishedEvent(C* owner, void (M::*method)()) {
  if (owner) owner->ListenOnce(OnInitComplete, method);
  const PluginsInitializer* live = Instance();
  if (owner && live && live->nextSceneLoaded_) (owner->*method)();
}

}  // namespace OrvCore::Utilities

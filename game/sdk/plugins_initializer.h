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
// A subscriber that comes after the event has fired is called at once (the
// event fires only once per run, so a late subscriber would otherwise wait forever).
//
// Consent: no consent platform stands in yet; the flow completes on the next
// frame with consent obtained and tracking allowed, outside the consent region.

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

  // Consent, as the consent flow left it.
  bool HasGDPRConsent() const { return !IsGDPRArea() || HasObtainedConsentByUMP(); }
  bool HasObtainedConsentByUMP() const { return hasObtainedUserConsent_; }
  bool IsTrackingAllowed() const { return isTrackingAllowed_; }
  bool IsGDPRArea() const { return isGDPRArea_; }
  void UpdateConsent(std::function<void()> callback);  // the privacy-options form again, then the callback

  HOUSE_COMPONENT(PluginsInitializer)

 private:
  void InitConsentandTracking();
  void OnConsentTrackingFlowCompleted(bool hasConsent, bool canTrack);
  void InitializeThirdPartyPlugins(bool hasConsent);
  engine::Routine InitializationRoutine();
  void SplashWaitingFinished();
  void InitCrossPromotion();

  static inline Game::ActionSlot<> OnInitComplete{"PluginsInitializer", "OnInitComplete"};

  bool pluginsInitFlag_ = false;   // the routine was started for a flow that ended with consent
  bool canLoadNextScene_ = false;
  bool nextSceneLoaded_ = false;
  bool hasObtainedUserConsent_ = false;
  bool isTrackingAllowed_ = false;
  bool isGDPRArea_ = false;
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

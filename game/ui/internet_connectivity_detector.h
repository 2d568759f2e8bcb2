#pragma once
// The connectivity check. The game needs a network connection unless the
// remote value "internetReq" says otherwise (1: required, the default).
//
// InternetConnectivityDetector (survives scene loads; the first one created is
// the Instance, a later one destroys its object) counts game-time seconds and
// every internetCheckInterval of them, while no counted panel and no timed
// popup is open, reads the platform's reachability flag. Offline, it pauses
// the game and opens UI_InternetConnectivity on the overlay canvas; the
// panel's try-again button closes it once the device is online again, and
// play resumes unless it was already paused when the panel opened.
// CheckInternet() checks at once (the main menu asks for one when it starts).
//
// What the check sees is NetworkReachabilitySystem's flag, which tests and the
// headless game override (Reachability::SetOverride).
//
// Nothing stays stuck: the detector forgets its panel when that panel is
// disabled or destroyed without a successful retry, and gives game time back
// (unless it was already stopped) when the panel could not be opened or went
// away that way.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/net/reachability.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
}  // namespace engine

namespace Game {

// The engine's reachability flag, added on first use.
class NetworkReachabilitySystem : public engine::EngineSystem {
 public:
  static NetworkReachabilitySystem& Of(engine::Engine& engine);
  engine::Reachability& reachability() { return reachability_; }
  bool IsReachable() const { return reachability_.Current() != engine::NetworkReachability::NotReachable; }

 private:
  engine::Reachability reachability_;
};

// The connectivity check's run state (engine/core/run_state.h).
struct ConnectivityRunState {
  bool internetRequired = true;
};

class InternetConnectivityDetector : public engine::Component {
  HOUSE_COMPONENT(InternetConnectivityDetector)

 public:
  static void Describe(engine::FieldSet<InternetConnectivityDetector>& f);

  // The detector in charge (the first created), or empty.
  static constexpr engine::RunInstance<InternetConnectivityDetector> Instance{};
  // Whether the periodic check runs and the panel's retry needs a connection ("internetReq" == 1).
  static constexpr engine::RunValue<&ConnectivityRunState::internetRequired> internetRequired{};

  // Settings.
  int internetCheckInterval = 10;                      // game seconds between checks
  int requestTimeOut = 5;                              // kept for the data; the check sends no request
  int numberOfPings = 3;                               // kept for the data

  // Checks.
  void CheckInternet();                                // one check now, whatever the counter and the remote value
  void CheckIfTimerReached();                          // Timer::OnTickGameTime
  void GetRemoteConfig();                              // remote "internetReq"
  void ApplyInternetReq(std::string_view text);        // 0 or 1; anything else keeps the current value
  void OnInternetConnected();                          // the panel's successful retry

  // State.
  bool isCheckingInternet() const { return _isCheckingInternet; }
  bool isInternetPopupOpen() const { return _isInternetPopupOpen; }
  bool wasGameAlreadyPaused() const { return _wasGameAlreadyPaused; }
  int timePassed() const { return _timePassed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CheckRoutine();
  void OpenPanel();
  void OnPanelGone();                                  // the panel went without a successful retry
  void UndoOwnPause();

  bool _isCheckingInternet = false;
  int _timePassed = 0;
  bool _isInternetPopupOpen = false;
  bool _wasGameAlreadyPaused = false;
};

// The blocking panel of the connectivity check (template "ui/UI_InternetConnectivity").
class UI_InternetConnectivity : public UIPanel {
  HOUSE_COMPONENT(UI_InternetConnectivity)

 public:
  static void Describe(engine::FieldSet<UI_InternetConnectivity>& f);

  static constexpr double kRetrySeconds = 2.0;         // real time
  static constexpr float kToastSeconds = 1.5f;

  // Scene references.
  engine::Ref<engine::GameObject> spinner;             // shown while a retry runs
  engine::Ref<engine::Button> tryAgainButton;
  // Settings kept for the data; the retry sends no request.
  int numberOfPings = 3;
  int requestTimeOut = 2;

  // Callbacks.
  std::function<void()> OnInternetConnected;           // after a successful retry (set by the detector)
  std::function<void()> OnInternetNotConnected;        // after a failed retry, when set
  std::function<void()> OnPanelGone;                   // disabled or destroyed without a successful retry

  void Init(std::function<void()> onConnected) { OnInternetConnected = std::move(onConnected); }
  void OnClickTryAgain();
  bool isChecking() const { return _isChecking; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPanelDestroy() override;

 private:
  engine::Routine Retry();
  void NotifyGone();

  bool _isChecking = false;
  bool connected_ = false;                             // a successful retry closed the panel
};

}  // namespace Game

/*
 * Watches the reachability flag and blocks play behind a panel while the device is offline. Timer
 * ticks lead through CheckIfTimerReached to CheckRoutine, which opens the panel when needed. The
 * panel's Retry answers through OnInternetConnected; a panel that goes away otherwise answers
 * through OnPanelGone. Either answer clears the popup flag and resumes time only if OpenPanel
 * found the game running. The internetRequired run value is shared: it gates the periodic check
 * and lets a retry pass.
 */
#include "game/ui/internet_connectivity_detector.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/services/remote_number.h"
#include "engine/ui/button.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/meta/pop_up_manager.h"  // header-only flags
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/ui/ui_manager.h"

namespace Game {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
void LogDesign(std::string_view path) { ServiceLinks::LogDesignEvent.Raise(path); }
}  // namespace

// --- Reachability

NetworkReachabilitySystem& NetworkReachabilitySystem::Of(engine::Engine& engine) {
  if (auto* system = engine.GetSystem<NetworkReachabilitySystem>()) return *system;
  return engine.AddSystem<NetworkReachabilitySystem>();
}

// --- Detector

void InternetConnectivityDetector::Describe(engine::FieldSet<InternetConnectivityDetector>& f) {
  f.Field("internetCheckInterval", &InternetConnectivityDetector::internetCheckInterval);
  f.Field("requestTimeOut", &InternetConnectivityDetector::requestTimeOut);
  f.Field("numberOfPings", &InternetConnectivityDetector::numberOfPings);
}

void InternetConnectivityDetector::Awake() {
  // A later duplicate leaves before the next line, so only the instance in charge is carried
  // across scene loads.
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
}

void InternetConnectivityDetector::OnEnable() {
  Listen(EventManager::Timer::OnTickGameTime, &InternetConnectivityDetector::CheckIfTimerReached);
  OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(this, &InternetConnectivityDetector::GetRemoteConfig);
}

void InternetConnectivityDetector::OnDisable() {
  _isCheckingInternet = false;  // its routine stops with it
}

void InternetConnectivityDetector::GetRemoteConfig() {
  ApplyInternetReq(OrvCoreSDK::GetRemoteConfigsValueAsString("internetReq", "1"));
}

void InternetConnectivityDetector::ApplyInternetReq(std::string_view text) {
  // Only 0 and 1 are accepted; other text leaves the value alone, and the log line then reports
  // the value still in force.
  const std::optional<int> value = engine::ParseRemoteInt(text, 0, 1);
  if (value) internetRequired = *value == 1;
  OrvCore::Utilities::Logger::OrvCoreLog::Log(
      "RemoteConfigs", fmt::format("Update : InternetRequired : {}", TrueFalse(internetRequired)), true);
}

// The counter keeps growing while another panel or popup is open. With an interval of 10, a tenth
// tick under an open panel starts nothing, and the first tick after it closes starts the check.
void InternetConnectivityDetector::CheckIfTimerReached() {
  if (!internetRequired || _isInternetPopupOpen || _isCheckingInternet) return;
  ++_timePassed;
  if (_timePassed >= internetCheckInterval && !UIManager::IsUIOpen() && !PopUpManager::showingPopUpPanel)
    StartRoutine(CheckRoutine());
}

void InternetConnectivityDetector::CheckInternet() { StartRoutine(CheckRoutine()); }

// The flag is read without waiting, so _isCheckingInternet is set only within this first step. The
// counter restarts a frame later, so a check asked for through CheckInternet also begins a new
// interval.
engine::Routine InternetConnectivityDetector::CheckRoutine() {
  _isCheckingInternet = true;
  const bool reachable = NetworkReachabilitySystem::Of(engine()).IsReachable();
  _isCheckingInternet = false;
  if (reachable) {
    _isInternetPopupOpen = false;
  } else if (!_isInternetPopupOpen) {
    OpenPanel();
  }
  co_await engine::NextFrame();
  _timePassed = 0;
}

void InternetConnectivityDetector::OpenPanel() {
  // Must be read before the pause is raised, or the game would always look paused already. A time
  // scale of 0.9 or less counts as paused, so a game slowed to 0.5 is not resumed afterwards.
  _wasGameAlreadyPaused = !(engine().timeScale() > 0.9f);
  EventManager::Game::PauseTimeScale.Raise();
  _isInternetPopupOpen = true;

  engine::GameObject* opened =
      EventManager::UI::OpenPanel.Ask(UIPanels::UI_InternetConnectivity, CanvasType::Overlay).value_or(nullptr);
  UI_InternetConnectivity* panel = opened ? opened->GetComponent<UI_InternetConnectivity>() : nullptr;
  if (!panel) {
    engine::LogWarning("InternetConnectivityDetector: the connectivity panel did not open{}",
                       opened ? " (no UI_InternetConnectivity on it)" : "");
    if (opened) engine().Destroy(*opened);  // a panel without a retry would block for good
    _isInternetPopupOpen = false;
    UndoOwnPause();
    return;
  }
  // The panel's callbacks may run when the detector is gone, so they hold a Ref and check it.
  engine::Ref<InternetConnectivityDetector> self(this);
  panel->Init([self] {
    if (auto* detector = self.get()) detector->OnInternetConnected();
  });
  panel->OnPanelGone = [self] {
    if (auto* detector = self.get()) detector->OnPanelGone();
  };
}

void InternetConnectivityDetector::OnInternetConnected() {
  engine::LogInfo("Internet Connected -> Game Was Already Paused {}", TrueFalse(_wasGameAlreadyPaused));
  if (!_wasGameAlreadyPaused) EventManager::Game::ResumeTimeScale.Raise();
  _isInternetPopupOpen = false;
}

void InternetConnectivityDetector::OnPanelGone() {
  // Nothing to undo once a successful retry has cleared the flag; going on would resume time a
  // second time.
  if (!_isInternetPopupOpen) return;
  _isInternetPopupOpen = false;
  // Gives the player a full interval before the next check can open the panel again.
  _timePassed = 0;
  UndoOwnPause();
}

void InternetConnectivityDetector::UndoOwnPause() {
  if (!_wasGameAlreadyPaused) EventManager::Game::ResumeTimeScale.Raise();
}

// --- Panel

void UI_InternetConnectivity::Describe(engine::FieldSet<UI_InternetConnectivity>& f) {
  f.Field("spinner", &UI_InternetConnectivity::spinner);
  f.Field("tryAgainButton", &UI_InternetConnectivity::tryAgainButton);
  f.Field("numberOfPings", &UI_InternetConnectivity::numberOfPings);
  f.Field("requestTimeOut", &UI_InternetConnectivity::requestTimeOut);
}

void UI_InternetConnectivity::Start() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  LogDesign("Internet:Panel:Show");
}

void UI_InternetConnectivity::OnEnable() {
  if (engine::Button* button = tryAgainButton.get())
    Listen(button->onClick, [this] { OnClickTryAgain(); });
}

void UI_InternetConnectivity::OnDisable() {
  if (_isChecking) {  // the retry routine stops with the panel
    _isChecking = false;
    engine::SetActive(spinner, false);
  }
  ReportClosed();
  NotifyGone();
}

void UI_InternetConnectivity::OnPanelDestroy() { NotifyGone(); }

// Reports at most once per callback set: it is moved out and cleared before the call, so a disable
// followed by a destroy, or a callback that leads back here, finds nothing left to run.
void UI_InternetConnectivity::NotifyGone() {
  if (connected_ || !OnPanelGone) return;
  std::function<void()> gone = std::move(OnPanelGone);
  OnPanelGone = nullptr;
  gone();
}

void UI_InternetConnectivity::OnClickTryAgain() {
  // One retry at a time; clicks during the wait are dropped.
  if (_isChecking) return;
  LogDesign("Internet:Panel:TryAgain");
  StartRoutine(Retry());
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
}

engine::Routine UI_InternetConnectivity::Retry() {
  _isChecking = true;
  engine::SetActive(spinner, true);
  co_await engine::WaitRealtime(kRetrySeconds);
  // Evaluated after the wait, so a remote value that drops the requirement in the meantime also
  // counts as success.
  const bool connected = !InternetConnectivityDetector::internetRequired ||
                         NetworkReachabilitySystem::Of(engine()).IsReachable();
  _isChecking = false;
  engine::SetActive(spinner, false);

  if (connected) {
    Toast::current(engine()).Show("Connected", kToastSeconds, false);
    LogDesign("Internet:Panel:Success");
    // Set before Destroy, because the panel's teardown calls NotifyGone, which would otherwise
    // report a successful retry as a lost panel.
    connected_ = true;
    ReportClosed();  // counted down before the detector's resume looks
    if (OnInternetConnected) OnInternetConnected();
    engine().Destroy(gameObject());
    co_return;
  }
  // After a failure the panel stays open, and with _isChecking cleared the button can start
  // another retry.
  Toast::current(engine()).Show("No Internet Connectivity", kToastSeconds, false);
  if (OnInternetNotConnected) OnInternetNotConnected();
  LogDesign("Internet:Panel:Fail");
}

}  // namespace Game

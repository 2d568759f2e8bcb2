#pragma once
// UIManager: the panel host of the gameplay scene. It answers
// EventManager::UI::OpenPanel by building the panel's template and placing it
// on one of the two canvases, inside that canvas's safe-area container, and it
// counts the panels it opened that have not reported their closing. That count
// is the game-wide answer to "is a panel open" (IsUIOpen), which pausing,
// popups and several buttons consult. The count belongs to the process, not to
// a scene: it is never reset when a scene loads.
//
// It also owns the full-screen fade image, the visibility of the whole HUD and
// of the two canvases, and answers the queries for the UI camera and the cash
// counter (the target of coin flights).
//
// Panels are templates named after their UIPanels member, in the folder "ui/"
// (data/templates/ui/UI_PausePanel.json is the pause panel: PanelTemplateId).
//
// Counting contract: every panel opened through OpenPanel reports its closing
// exactly once, through its UIPanel (ui_panel.h): UIPanel::Close or
// UIPanel::ReportClosed, or by being destroyed unreported. A panel root
// without a UIPanel gets a bare one, so that it is reported when it goes.
// A report raises EventManager::UI::OnUIClose; panels report before they raise
// EventManager::Game::ResumeTimeScale, so that the resume sees them closed.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/core/shared_enums.h"
#include "game/core/shell_state.h"

namespace engine {
template <typename T>
class FieldSet;
class Camera;
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Game {

// What the manager asks of the HUD when it shows and hides it: the hint
// button's shake loop stops while the HUD is hidden.
class IHudShakeLoop {
 public:
  virtual ~IHudShakeLoop() = default;
  virtual void StartShakeLoop() = 0;
  virtual void StopShakeLoop() = 0;
};

// The panel manager's run state (engine/core/run_state.h); the open-panel count
// lives with the core (ShellState).
struct UIManagerRunState {
  int listeningManagers_ = 0;  // enabled managers attached to OnUIClose
};

class UIManager : public engine::Component {
  HOUSE_COMPONENT(UIManager)

 public:
  // Scene references.
  engine::Ref<engine::Camera> uiCamera;                // renders the UI canvases
  engine::Ref<engine::Image> fadeImage;                // full-screen fade; inactive while no fade runs
  engine::Ref<engine::GameObject> safeAreaScreenSpace; // parent of CanvasType::ScreenSpace panels
  engine::Ref<engine::GameObject> safeAreaOverlay;     // parent of CanvasType::Overlay panels
  engine::Ref<engine::GameObject> overlayCanvas;       // the overlay canvas itself
  engine::Ref<engine::GameObject> cashTransform;       // the HUD's cash counter
  engine::Ref<IHudShakeLoop> hud;                      // the HUD (its hint shake loop)
  engine::Ref<engine::CanvasGroup> hudCanvasGroup;     // over the whole HUD

  static void Describe(engine::FieldSet<UIManager>& f);

  // Open panels (process-wide).
  static constexpr int kMaxOpenCount = 100;  // a close cuts a larger count to this
  static bool IsUIOpen() { return _uiOpenCount > 0; }
  static int OpenPanelCount() { return _uiOpenCount; }
  static void CountOpenedPanel() { ++_uiOpenCount; }  // no upper bound here
  static void CountClosedPanel();     // one fewer; below 0 logs "Negative UI Count!" and stays 0; at most 100
  // A counted panel went away: raised on the bus while a manager listens, else
  // counted here (a panel that outlives its scene's manager still counts down).
  static void ReportPanelClosed();

  // Panels.
  static std::string PanelTemplateId(UIPanels panel);  // "ui/UI_PausePanel"
  // A panel opened with no template: logged and recorded as the miss "panel ui/<Name>".
  static void ReportMissingPanel(engine::Engine& engine, std::string_view opener, UIPanels panel);

  // Bus handlers.
  engine::GameObject* LoadPanel(UIPanels panel, CanvasType canvasType);  // OpenPanel: the new panel, or null
  engine::GameObject* LoadPanelTemplate(std::string_view templateId, CanvasType canvasType);  // OpenPanelTemplate
  void OnUIClose();                                    // CountClosedPanel
  engine::Camera* GetUICamera();
  engine::Transform* GetCashTransform();
  void SetCashUI(bool state);
  void HideHUD();
  void ShowHUD();
  void HideCanvas(CanvasType canvasType);
  void ShowCanvas(CanvasType canvasType);
  void FadeInOut(float time);                          // DoFadeAnim: opaque at time/2, clear at time + 0.2

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;                               // the start fade

 private:
  void SetCanvasActive(CanvasType canvasType, bool active, const char* operation);
  void KillFade();

  static constexpr engine::RunValue<&ShellState::openPanels> _uiOpenCount{};
  static constexpr engine::RunValue<&UIManagerRunState::listeningManagers_> listeningManagers_{};
};

}  // namespace Game

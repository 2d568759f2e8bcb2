/*
 * Turns bus requests into panels, visibility changes and fades. A request by enum passes through
 * LoadPanel, which checks it and forwards to LoadPanelTemplate; a request by template name enters
 * there directly. That method raises the shared open count, builds the panel under a safe area and
 * marks its UIPanel, whose later report comes back through ReportPanelClosed and lowers the count
 * again. OnEnable attaches the handlers and raises listeningManagers_, which decides the way a
 * closing is counted. The fades share one image, so FadeInOut kills the tweens aimed at it before
 * it starts its own.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/ui/ui_panel.h"

namespace Game {

namespace {

constexpr float kStartFadeSeconds = 1.0f;
constexpr float kFadeHoldSeconds = 0.2f;  // fully covered between the two halves of FadeInOut

void SetAlpha(engine::Image& image, float alpha) { image.color.a = alpha; }

}  // namespace

void UIManager::Describe(engine::FieldSet<UIManager>& f) {
  f.Field("uiCamera", &UIManager::uiCamera);
  f.Field("fadeImage", &UIManager::fadeImage);
  f.Field("safeAreaScreenSpace", &UIManager::safeAreaScreenSpace);
  f.Field("safeAreaOverlay", &UIManager::safeAreaOverlay);
  f.Field("overlayCanvas", &UIManager::overlayCanvas);
  f.Field("cashTransform", &UIManager::cashTransform);
  f.Field("hud", &UIManager::hud);
  f.Field("hudCanvasGroup", &UIManager::hudCanvasGroup);
}

// --- Open panels

void UIManager::CountClosedPanel() {
  // Decrements first and repairs afterwards: a close at 0 gives -1, is logged and put back to 0,
  // so a surplus report cannot cancel a later opening. The cap acts here only, since opening has
  // none: a count of 150 becomes 149 and is then cut to 100.
  --_uiOpenCount;
  if (_uiOpenCount < 0) {
    engine::LogWarning("Orv >> Negative UI Count!");
    _uiOpenCount = 0;
    return;
  }
  _uiOpenCount = std::min(_uiOpenCount.get(), kMaxOpenCount);
}

// While a manager listens, the raise reaches its OnUIClose, which calls CountClosedPanel; counting
// here as well would lower the count twice for one panel.
void UIManager::ReportPanelClosed() {
  if (listeningManagers_ > 0) {
    EventManager::UI::OnUIClose.Raise();
  } else {
    CountClosedPanel();
  }
}

std::string UIManager::PanelTemplateId(UIPanels panel) { return "ui/" + engine::EnumToString(panel); }

// Records the same "panel ui/<Name>" key that LoadPanelTemplate records for an unknown id, so a
// missing panel has one key whichever way it was requested.
void UIManager::ReportMissingPanel(engine::Engine& engine, std::string_view opener, UIPanels panel) {
  const std::string id = PanelTemplateId(panel);
  engine::LogError("Orv >> {}: no panel \"{}\" (template \"{}\")", opener, engine::EnumToString(panel), id);
  engine::MissRecorder::Of(engine).Record("panel " + id);
}

// --- Panels

engine::GameObject* UIManager::LoadPanel(UIPanels panel, CanvasType canvasType) {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  const std::string id = PanelTemplateId(panel);
  // IsDeclared turns away a value outside the enum before its id is looked up. The template check
  // is repeated in LoadPanelTemplate because the bus can also reach that method directly.
  if (!data || !engine::IsDeclared(panel) || !data->assets().templates().Has(id)) {
    ReportMissingPanel(engine(), "UIManager", panel);
    return nullptr;
  }
  return LoadPanelTemplate(id, canvasType);
}

engine::GameObject* UIManager::LoadPanelTemplate(std::string_view templateId, CanvasType canvasType) {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  const std::string id(templateId);
  if (!data || !data->assets().templates().Has(id)) {
    engine::LogError("Orv >> UIManager: no panel template \"{}\"", id);
    engine::MissRecorder::Of(engine()).Record("panel " + id);
    return nullptr;
  }
  engine::GameObject* parent = nullptr;
  if (canvasType == CanvasType::Overlay) {
    parent = safeAreaOverlay.get();
    if (parent) parent->transform().SetAsLastSibling();  // draws above its siblings
  } else {
    parent = safeAreaScreenSpace.get();
  }
  // Returns before anything is counted, so a missing container leaves the count as it was. For an
  // id without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole id is
  // logged.
  if (!parent) {
    // Named as the panel is ("UI_PausePanel" of "ui/UI_PausePanel").
    engine::LogError("Orv >> UIManager: no safe area for {} on canvas {}", id.substr(id.find_last_of('/') + 1),
                     engine::EnumToString(canvasType));
    return nullptr;
  }

  // Counted before the panel wakes: what it does as it wakes (pausing, asking IsUIOpen) sees itself open.
  CountOpenedPanel();
  engine::GameObject* instance = data->Instantiate(id, &parent->transform());
  if (!instance) {  // a broken template: logged by the loader; nothing opened
    // Takes back the increment made above, as no panel exists that could report a closing: a count
    // of 2 went to 3 and returns to 2.
    --_uiOpenCount;
    return nullptr;
  }
  UIPanel* counted = instance->GetComponent<UIPanel>();
  // A bare UIPanel is enough for the count, because its OnDestroy and destructor report the
  // closing without any help from the panel's own code.
  if (!counted) counted = &instance->AddComponent<UIPanel>();
  counted->MarkCounted();
  return instance;
}

void UIManager::OnUIClose() { CountClosedPanel(); }

// --- Queries and visibility

engine::Camera* UIManager::GetUICamera() { return uiCamera.get(); }

engine::Transform* UIManager::GetCashTransform() {
  engine::GameObject* cash = cashTransform.get();
  return cash ? &cash->transform() : nullptr;
}

void UIManager::SetCashUI(bool state) {
  engine::SetActive(cashTransform, state);
}

// Works through alpha and raycasts and leaves the HUD object active, so its components are not
// disabled. Both settings are needed: at alpha 0 alone the unseen HUD could still catch taps. The
// group and the shake loop are separate references, and either may be absent.
void UIManager::HideHUD() {
  if (engine::CanvasGroup* group = hudCanvasGroup.get()) {
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
  }
  if (IHudShakeLoop* shake = hud.get()) shake->StopShakeLoop();
}

void UIManager::ShowHUD() {
  if (engine::CanvasGroup* group = hudCanvasGroup.get()) {
    group->alpha = 1.0f;
    group->blocksRaycasts = true;
  }
  if (IHudShakeLoop* shake = hud.get()) shake->StartShakeLoop();
}

void UIManager::HideCanvas(CanvasType canvasType) { SetCanvasActive(canvasType, false, "HideCanvas"); }

void UIManager::ShowCanvas(CanvasType canvasType) { SetCanvasActive(canvasType, true, "ShowCanvas"); }

// For Overlay both the safe area and the canvas are switched, for ScreenSpace only the safe area.
// Each case returns, so the error below is reached only by a value that matches neither; operation
// names the calling method in that message.
void UIManager::SetCanvasActive(CanvasType canvasType, bool active, const char* operation) {
  switch (canvasType) {
    case CanvasType::Overlay:
      engine::SetActive(safeAreaOverlay, active);
      engine::SetActive(overlayCanvas, active);
      return;
    case CanvasType::ScreenSpace:
      engine::SetActive(safeAreaScreenSpace, active);
      return;
  }
  engine::LogError("Orv >> UIManager.{}: canvasType {} is out of range", operation,
                   engine::EnumToString(canvasType));
}

// --- Fades (real time: they run while the game is paused)

void UIManager::KillFade() {
  engine::Image* image = fadeImage.get();
  auto* tweens = engine().GetSystem<engine::TweenRunner>();  // none yet: nothing to kill
  // Finds tweens by their target, so a tween that drives the fade image must be given SetTarget,
  // or it would run on beside the next fade.
  if (image && tweens) tweens->KillTweensOf(*image);
}

// Covers the screen in half of time, holds it covered and clears it in the other half. With time =
// 1 the image is opaque at 0.5 s, starts to clear at 0.7 s and is clear at 1.2 s; the hold comes
// on top of time.
void UIManager::FadeInOut(float time) {
  engine::Image* image = fadeImage.get();
  if (!image) return;
  // Must come before the new tween: a start fade or an earlier FadeInOut still running would write
  // the same alpha.
  KillFade();
  image->gameObject().SetActive(true);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Ref<engine::Image> target(image);
  const float half = time * 0.5f;
  // Holds a Ref and looks the image up on each step, so a step that comes after the image is gone
  // does nothing.
  auto set = [target](float alpha) {
    if (engine::Image* i = target.get()) SetAlpha(*i, alpha);
  };
  SetAlpha(*image, 0.0f);
  tweens.FromTo(0.0f, 1.0f, half, set)
      .SetUpdate(true)
      .SetTarget(*image)
      .OnComplete([&tweens, target, half, set] {
        engine::Image* i = target.get();
        if (!i) return;
        // Pins the alpha to exactly 1 for the hold, whatever value the last step left.
        SetAlpha(*i, 1.0f);
        // The second half exists only once the first has completed, so killing the first half also
        // means that this one is never created. It carries the same target, which lets KillFade
        // stop it during the hold too.
        tweens.FromTo(1.0f, 0.0f, half, set)
            .SetDelay(kFadeHoldSeconds)
            .SetUpdate(true)
            .SetTarget(*i)
            .OnComplete([target] {
              engine::SetActive(target, false);
            });
      });
}

// Fades from whatever alpha the scene gave the image down to 0, then deactivates it. The image is
// activated first because it may have been saved inactive.
void UIManager::Start() {
  engine::Image* image = fadeImage.get();
  if (!image) return;
  image->gameObject().SetActive(true);
  engine::Ref<engine::Image> target(image);
  engine::TweenRunner::Of(engine())
      .FromTo(image->color.a, 0.0f, kStartFadeSeconds,
              [target](float alpha) {
                if (engine::Image* i = target.get()) SetAlpha(*i, alpha);
              })
      .SetUpdate(true)
      .SetTarget(*image)
      .OnComplete([target] {
        engine::SetActive(target, false);
      });
}

// --- Lifecycle

void UIManager::OnEnable() {
  Listen(EventManager::UI::OnUIClose, &UIManager::OnUIClose);
  // Paired with the decrement in OnDisable. If the two got out of step, ReportPanelClosed would
  // raise an event with no manager to count it, or count directly while one is listening.
  ++listeningManagers_;
  Listen(EventManager::UI::OpenPanel, &UIManager::LoadPanel);
  Listen(EventManager::UI::OpenPanelTemplate, &UIManager::LoadPanelTemplate);
  Listen(EventManager::UI::GetUICamera, &UIManager::GetUICamera);
  Listen(EventManager::UI::GetCashTransform, &UIManager::GetCashTransform);
  Listen(EventManager::UI::SetCashUI, &UIManager::SetCashUI);
  Listen(EventManager::UI::HideHUD, &UIManager::HideHUD);
  Listen(EventManager::UI::ShowHUD, &UIManager::ShowHUD);
  Listen(EventManager::UI::HideCanvas, &UIManager::HideCanvas);
  Listen(EventManager::UI::ShowCanvas, &UIManager::ShowCanvas);
  Listen(EventManager::UI::DoFadeAnim, &UIManager::FadeInOut);
}

void UIManager::OnDisable() {
  --listeningManagers_;
  KillFade();
}

}  // namespace Game

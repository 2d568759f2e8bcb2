/*
 * Holds small components that turn a bus event or a press into a visible change, a signal or an
 * opened link. They hook up their listeners in OnEnable, with the scene references that Describe
 * exposes by field name. Those references may be empty, and the code tests for that before it
 * dereferences one. SelectableButton is the only one that keeps state: its selected flag pairs
 * each enlargement with one reduction.
 */
#include "game/core/ui_helpers.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/world/application.h"
#include "game/core/event_manager.h"

namespace Game {

// --- CrosshairManager

void CrosshairManager::Describe(engine::FieldSet<CrosshairManager>& f) {
  f.Field("highlightCrosshair", &CrosshairManager::highlightCrosshair);
  f.Field("defaultCrosshair", &CrosshairManager::defaultCrosshair);
}

void CrosshairManager::OnEnable() {
  Listen(EventManager::Interactions::HighlightCrossHair, &CrosshairManager::SetCrossHair);
}

// The two crosshairs get opposite values, so one call never leaves both on. Enabling the component
// does not call this, so the scene's own settings stand until the first event.
void CrosshairManager::SetCrossHair(bool highlight) {
  engine::SetActive(highlightCrosshair, highlight);
  engine::SetActive(defaultCrosshair, !highlight);
}

// --- ButtonPointerDownListener

void ButtonPointerDownListener::OnPointerDown(engine::PointerEventData& /*event*/) { onPointerDown.Raise(); }
// Only answers the question: neither Press nor OnPointerDown consults it before raising the
// signal.
bool ButtonPointerDownListener::CanBePressed() const { return isActiveAndEnabled() && !isDestroying(); }
void ButtonPointerDownListener::Press() { onPointerDown.Raise(); }

// --- SelectableButton

void SelectableButton::Describe(engine::FieldSet<SelectableButton>& f) {
  f.Field("icon", &SelectableButton::icon);
  f.Field("_btn", &SelectableButton::_btn);
  f.Field("_slctImg", &SelectableButton::_slctImg);
  f.Field("_adIcon", &SelectableButton::_adIcon);
  f.Field("shine", &SelectableButton::shine);
  f.Field("isRad", &SelectableButton::isRad);
  f.Field("selected", &SelectableButton::selected);
}

// Looks up the rects that ResizeAll scales. Before the first enable they are empty, and a resize
// would reach the selection frame alone.
void SelectableButton::OnEnable() {
  backgroundRect_ = gameObject().GetComponent<engine::RectTransform>();
  iconRect_ = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (engine::Button* button = _btn.get()) Listen(button->onClick, [this] { Select(); });
}

void SelectableButton::Select() {
  // Scaling depends on the old value of the flag, so it comes before the flag is set; otherwise a
  // second click would take a width of 120 to 144.
  if (!selected) ResizeAll(kSelectedScale);
  selected = true;
  engine::SetActive(_slctImg, true);
}

void SelectableButton::DeSelect() {
  if (!selected) return;
  // Multiplies by the reciprocal to undo Select: a width of 100 became 120, and 120 times 1/1.2 is
  // 100 again, up to float rounding.
  ResizeAll(1.0f / kSelectedScale);
  selected = false;
  if (engine::Image* frame = _slctImg.get()) {
    frame->gameObject().SetActive(false);
  } else {
    engine::LogWarning("Orv >> SelectableButton {}: no selection frame", gameObject().name());
  }
}

// Changes only the ad marking; selection and size stay as they are. The flag is stored even when
// the shine or badge is missing.
void SelectableButton::SetRAd(bool state) {
  isRad = state;
  engine::SetActive(shine, state);
  if (engine::GameObject* o = _adIcon.get()) {
    o->SetActive(state);
  } else {
    engine::LogWarning("Orv >> SelectableButton {}: no ad badge", gameObject().name());
  }
}

void SelectableButton::AddListener(std::function<void()> callback) {
  // An empty std::function is turned away here, because calling one on a click would throw
  // std::bad_function_call. Without a button the callback is dropped silently.
  if (engine::Button* button = _btn.get(); button && callback) ListenWhileAlive(button->onClick, std::move(callback));
}

// Multiplies the current sizes and remembers no originals, so calls must come in matching pairs.
// The frame is scaled even while hidden, and missing rects are passed over.
void SelectableButton::ResizeAll(float factor) {
  engine::RectTransform* frame = _slctImg ? _slctImg->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  for (engine::RectTransform* rect : {backgroundRect_.get(), frame, iconRect_.get()})
    if (rect) rect->sizeDelta = rect->sizeDelta * factor;
}

// --- Promoter

void Promoter::Describe(engine::FieldSet<Promoter>& f) {
  f.Field("button", &Promoter::button);
  f.Field("url", &Promoter::url);
}

void Promoter::OnEnable() {
  // The lambda reads url at the moment of the press, so a link changed after enabling is the one
  // that opens.
  if (engine::Button* b = button.get()) Listen(b->onClick, [this] { OpenURL(url); });
}

void Promoter::OpenURL(std::string_view link) { engine::ApplicationInfo::Of(engine()).OpenURL(link); }

}  // namespace Game

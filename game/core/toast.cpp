/*
 * Keeps one toast per engine and shows a message by raising a canvas group's alpha, then drops it
 * back to zero from a coroutine. current() finds the live toast, else instantiates the resource,
 * else assembles a plain one in code. Awake registers the component and hides both layers, so the
 * toast starts invisible until Show is called. The alpha of the message group is the only record
 * of whether a toast is showing.
 */
#include "game/core/toast.h"

#include <string>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Game {

namespace {

constexpr int kToastSortingOrder = 900;  // above the game's panels

// An unset or dead reference is skipped, so a toast lacking one of its groups still works with the
// other.
void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

}  // namespace

void Toast::Describe(engine::FieldSet<Toast>& f) {
  f.Field("toast_Text", &Toast::toast_Text);
  f.Field("_canvasGroupToast", &Toast::_canvasGroupToast);
  f.Field("_canvasGroupLayer", &Toast::_canvasGroupLayer);
}

// --- The instance

Toast& Toast::current(engine::Engine& engine) {
  // A live toast wins over building one, so repeated calls do not pile up objects.
  if (Toast* live = engine.Instance<Toast>()) return *live;

  auto* data = engine.GetSystem<engine::AssetSystem>();
  if (data && data->assets().templates().Has(kResourceName)) {
    if (engine::GameObject* made = data->Instantiate(kResourceName)) {
      if (Toast* toast = made->GetComponentInChildren<Toast>(true)) {
        engine.SetInstance(toast);  // its Awake has not run when the template is inactive
        return *toast;
      }
      engine::LogError("Orv >> Toast: the resource \"{}\" holds no Toast; using a plain one", kResourceName);
      // Removes the useless copy before falling through, so that it does not linger in the scene
      // beside the plain toast.
      engine.Destroy(*made);
    }
  }
  return BuildPlainToast(engine);
}

Toast& Toast::BuildPlainToast(engine::Engine& engine) {
  // Built inactive and woken once its references are set, so that Awake sees them.
  engine::GameObject& root = engine.CreateObject("Toast");
  root.SetActive(false);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kToastSortingOrder;  // no raycaster: a toast never takes touches

  engine::GameObject& layer = engine.CreateObject("Layer", &root.transform());
  layer.AddComponent<engine::RectTransform>().StretchToParent();
  auto& layerGroup = layer.AddComponent<engine::CanvasGroup>();
  // The layers cover or overlap the game's panels, so they must let touches through; each image
  // and the label also give up being raycast targets.
  layerGroup.blocksRaycasts = false;
  auto& shade = layer.AddComponent<engine::Image>();
  shade.color = {0.0f, 0.0f, 0.0f, 0.4f};
  shade.raycastTarget = false;

  engine::GameObject& box = engine.CreateObject("Message", &root.transform());
  auto& boxRect = box.AddComponent<engine::RectTransform>();
  boxRect.anchorMin = boxRect.anchorMax = {0.5f, 0.2f};
  boxRect.sizeDelta = {900.0f, 140.0f};
  auto& group = box.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  auto& background = box.AddComponent<engine::Image>();
  background.color = {0.1f, 0.1f, 0.1f, 0.85f};
  background.raycastTarget = false;

  engine::GameObject& label = engine.CreateObject("Text", &box.transform());
  label.AddComponent<engine::RectTransform>().StretchToParent();
  auto& text = label.AddComponent<engine::Text>();
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.fontSize = 44.0f;
  text.raycastTarget = false;

  auto& toast = root.AddComponent<Toast>();
  // These three references have to be in place before the root is activated below: Awake skips
  // empty ones, and the groups would then keep their initial alpha.
  toast.toast_Text = &text;
  toast._canvasGroupToast = &group;
  toast._canvasGroupLayer = &layerGroup;
  // Activation is what runs Awake, and Awake is what registers this toast as the instance. Nothing
  // else in this method does so, and the next current() relies on it.
  root.SetActive(true);
  return toast;
}

void Toast::Awake() {
  engine().SetInstance(this);  // the latest created takes over
  SetAlpha(_canvasGroupToast, 0.0f);
  SetAlpha(_canvasGroupLayer, 0.0f);
  engine().DontDestroyOnLoad(gameObject());
}

// --- Showing

void Toast::Show(std::string_view message, float hideDelay, bool /*isAnimated*/) {
  if (engine::Text* label = toast_Text.get()) label->text = std::string(message);
  SetAlpha(_canvasGroupToast, 1.0f);
  // The earlier wait must end first, or it would hide the new message too soon. With Show at 0 s
  // and again at 1 s, both with a delay of 1.5, the message goes at 2.5 s, not at 1.5 s.
  if (hideRoutine_) StopRoutine(hideRoutine_);
  hideRoutine_ = StartRoutine(HideAfter(hideDelay));
}

engine::Routine Toast::HideAfter(double seconds) {
  co_await engine::WaitRealtime(seconds);
  SetAlpha(_canvasGroupToast, 0.0f);
  // Forgets the finished coroutine, so that the next Show does not try to stop it.
  hideRoutine_ = {};
}

bool Toast::isShowing() const {
  const engine::CanvasGroup* group = _canvasGroupToast.get();
  return group && group->alpha > 0.0f;
}

// Gives a view into the label's own string, so it is good only until the next Show or the end of
// the label; copy it to keep it. The text stays after hiding, so ask isShowing() whether it is
// visible.
std::string_view Toast::text() const {
  const engine::Text* label = toast_Text.get();
  return label ? std::string_view(label->text) : std::string_view();
}

}  // namespace Game

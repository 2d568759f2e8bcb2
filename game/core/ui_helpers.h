#pragma once
// Small UI components.
//
// CrosshairManager: EventManager::Interactions::HighlightCrossHair(true) shows
//   the highlight crosshair and hides the default one; false the reverse.
// ButtonPointerDownListener: fires onPointerDown the moment a pointer goes
//   down on its element, before any release (a click waits for the release);
//   a script or a desktop key presses it the same way (Press).
// SelectableButton: an option button of the piano and selfie panels. Select
//   enlarges the background, the selection frame and the icon by 1.2 and shows
//   the frame (once: selecting twice enlarges once); DeSelect undoes it (on a
//   selected button only). SetRAd marks the option as needing a rewarded ad
//   (shine and ad badge on). A missing element is logged and skipped.
// Promoter: opens its link with the platform when its button is pressed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/input/pressable.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CrosshairManager : public engine::Component {
 public:
  HOUSE_COMPONENT(CrosshairManager)
  static void Describe(engine::FieldSet<CrosshairManager>& f);

  engine::Ref<engine::GameObject> highlightCrosshair;
  engine::Ref<engine::GameObject> defaultCrosshair;

  // Bus handler.
  void SetCrossHair(bool highlight);

 protected:
  void OnEnable() override;
};

class ButtonPointerDownListener : public engine::UIComponent,
                                  public engine::IPointerDownHandler,
                                  public engine::Pressable {
 public:
  HOUSE_COMPONENT(ButtonPointerDownListener)

  engine::Signal<void()> onPointerDown;

  void OnPointerDown(engine::PointerEventData& event) override;
  bool CanBePressed() const override;  // active and enabled
  void Press() override;
};

class SelectableButton : public engine::Component {
 public:
  HOUSE_COMPONENT(SelectableButton)
  static void Describe(engine::FieldSet<SelectableButton>& f);

  static constexpr float kSelectedScale = 1.2f;

  // Scene references.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::Image> _slctImg;          // selection frame
  engine::Ref<engine::GameObject> _adIcon;      // ad badge
  engine::Ref<engine::GameObject> shine;        // shine effect
  // State.
  bool isRad = false;                           // the option needs a rewarded ad
  bool selected = false;

  void Select();
  void DeSelect();
  void SetRAd(bool state);
  void AddListener(std::function<void()> callback);

 protected:
  void OnEnable() override;

 private:
  void ResizeAll(float factor);

  engine::Ref<engine::RectTransform> backgroundRect_;  // remembered when enabled
  engine::Ref<engine::RectTransform> iconRect_;
};

class Promoter : public engine::Component {
 public:
  HOUSE_COMPONENT(Promoter)
  static void Describe(engine::FieldSet<Promoter>& f);

  engine::Ref<engine::Button> button;  // optional: presses open `url`
  std::string url;

  void OpenURL(std::string_view link);

 protected:
  void OnEnable() override;

 private:
};

}  // namespace Game

#pragma once
// UIProcessBar: the world-space bar that shows how long a household process
// (dishwasher, juicer, oven, pan) still runs. EventManager::UI::ShowProcessUI
// places it above the point, facing the main camera, and fills it over the
// process's duration in game time (a pause stops it). The HUD's bottom button
// row is hidden while it fills.
//
// A second request while a bar fills moves the bar and restarts the fill; the
// first fill's end is cancelled, so the bottom row comes back once, at the end
// of the second. A bar destroyed while it fills gives the bottom row back.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Image;
}  // namespace engine

namespace Game {

class UIProcessBar : public engine::Component {
  HOUSE_COMPONENT(UIProcessBar)

 public:
  // Scene references.
  engine::Ref<engine::GameObject> processBar;  // the visible bar
  engine::Ref<engine::Image> fillBar;          // filled from 0 to 1
  engine::Vec3 offset{0.0f, 0.4f, 0.0f};       // added to the requested position

  // The main camera's object, taken when the component is enabled (empty without one).
  engine::Ref<engine::GameObject> mainCam;

  static void Describe(engine::FieldSet<UIProcessBar>& f);

  // Bus handler of EventManager::UI::ShowProcessUI.
  void ShowProcessBar(engine::Vec3 position, float duration);

  // State.
  bool isFilling() const { return fillTween_.IsActive(); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FinishFill();

  engine::TweenHandle fillTween_;
};

}  // namespace Game

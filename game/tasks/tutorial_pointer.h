#pragma once
// TutorialPointer: the one tutorial hand of the gameplay UI. Every tutorial
// drives it through the bus group TutorialOnboarding:
//   ShowPointer(transform)             pulse over a UI element
//   ShowPointer3D(viewport point)      pulse over a screen spot (a projected 3D object)
//   ShowPointerSwipe3D(from, to, sec)  slide from one viewport point to another, again and again
//   HidePointer()                      off; position and scale stay
// The pointer shows exactly while its Image is enabled. Its rectangle is
// anchored to the canvas's top-left corner and the canvas is laid out from a
// 1920 x 1080 reference; viewport points (0..1, y up) map to anchored
// positions (W x, H y - H) on the effective canvas size W x H.
// Every animation runs on real time (it keeps moving over a paused game) and
// a show replaces the running one. Events raised while it is disabled are lost.
//
//   {"type": "TutorialPointer"}   on an object with a RectTransform and an Image

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Game {

class TutorialPointer : public engine::Component {
 public:
  HOUSE_COMPONENT(TutorialPointer)

  static constexpr engine::Vec2 kReferenceResolution{1920, 1080};
  static constexpr float kPulseFrom = 0.7f;
  static constexpr float kPulseSeconds = 0.5f;

  // The effective canvas size for a screen of this many pixels.
  static engine::Vec2 GetEffectiveCanvasResolution(engine::Vec2 screen);
  // A viewport point as an anchored position from the canvas's top-left corner.
  static engine::Vec2 ViewportToAnchored(engine::Vec2 viewport, engine::Vec2 canvasSize);

  // State.
  bool isShown() const;                               // the image is enabled
  engine::Image* render() const { return render_.get(); }

  // Bus handlers.
  void ShowPointer(engine::Transform* target);
  void ShowPointer3D(engine::Vec2 viewport);
  void ShowPointerSwipe3D(engine::Vec2 from, engine::Vec2 to, float seconds);
  void HidePointer();

 protected:
  void OnEnable() override;

 private:
  bool Reveal();                                      // on top, image on, animations killed; false without an image
  void KillAnimations();
  void StartPulse();
  engine::Vec2 CanvasSize() const;

  engine::Ref<engine::Image> render_;
  engine::TweenHandle swipe_;
};

}  // namespace Game

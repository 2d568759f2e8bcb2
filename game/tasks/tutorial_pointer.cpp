/*
 * Shows one hand image over the gameplay UI in answer to bus events, either pulsing on a spot or
 * sliding between two. The show handlers go through Reveal, which fails without an Image and
 * otherwise ends the previous animation, so a new animation has to start after it. Viewport points
 * are turned into anchored positions using the canvas size worked out from the current screen.
 */
#include "game/tasks/tutorial_pointer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"

namespace Game {

// Divides the screen by the smaller of its two ratios to the reference, so one side equals the
// reference and the other is at least as long. A 960 x 720 screen has ratios 0.5 and 0.67 and
// gives 1920 x 1440.
engine::Vec2 TutorialPointer::GetEffectiveCanvasResolution(engine::Vec2 screen) {
  const float s = std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
  if (s <= 0.0f) return kReferenceResolution;  // no screen yet: the reference layout
  return {screen.x / s, screen.y / s};
}

// Viewport y runs up from the bottom, while the anchor is at the top, hence the subtraction. On
// 1920 x 1080 the centre (0.5, 0.5) becomes (960, -540) and the top left (0, 1) becomes (0, 0).
engine::Vec2 TutorialPointer::ViewportToAnchored(engine::Vec2 viewport, engine::Vec2 canvasSize) {
  return {canvasSize.x * viewport.x, canvasSize.y * viewport.y - canvasSize.y};
}

bool TutorialPointer::isShown() const {
  const engine::Image* image = render_.get();
  return image && image->enabled();
}

void TutorialPointer::OnEnable() {
  render_ = gameObject().GetComponent<engine::Image>();
  if (!render_) engine::LogWarning("TutorialPointer '{}': no Image on the object; the pointer never shows", name());
  Listen(EventManager::TutorialOnboarding::ShowPointer, &TutorialPointer::ShowPointer);
  Listen(EventManager::TutorialOnboarding::ShowPointer3D, &TutorialPointer::ShowPointer3D);
  Listen(EventManager::TutorialOnboarding::ShowPointerSwipe3D, &TutorialPointer::ShowPointerSwipe3D);
  Listen(EventManager::TutorialOnboarding::HidePointer, &TutorialPointer::HidePointer);
}

void TutorialPointer::ShowPointer(engine::Transform* target) {
  if (!Reveal()) return;
  StartPulse();
  // A null target still shows the pulse, at the place where the pointer was last.
  if (!target) return;
  // UI elements are placed by their rectangles: land on the target's pivot on screen.
  engine::RectTransform* targetRect = target->gameObject().GetComponent<engine::RectTransform>();
  if (targetRect) {
    engine::RectTransform::Of(gameObject()).SetScreenPosition(targetRect->screenPosition());
  } else {
    transform().SetPosition(target->position());
  }
}

void TutorialPointer::ShowPointer3D(engine::Vec2 viewport) {
  const engine::Vec2 canvas = CanvasSize();
  if (!Reveal()) return;
  engine::RectTransform::Of(gameObject()).anchoredPosition = ViewportToAnchored(viewport, canvas);
  StartPulse();
}

void TutorialPointer::ShowPointerSwipe3D(engine::Vec2 from, engine::Vec2 to, float seconds) {
  const engine::Vec2 canvas = CanvasSize();
  if (!Reveal()) return;
  engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
  const engine::Vec2 start = ViewportToAnchored(from, canvas);
  const engine::Vec2 end = ViewportToAnchored(to, canvas);
  rect.anchoredPosition = start;
  engine::Ref<engine::RectTransform> target(&rect);
  // The tween's target is the rectangle, not the transform, so the handle is kept for
  // KillAnimations to reach it.
  swipe_ = engine::TweenRunner::Of(engine())
               .FromTo(engine::Vec3{start.x, start.y, 0}, engine::Vec3{end.x, end.y, 0}, seconds,
                       [target](engine::Vec3 p) {
                         if (engine::RectTransform* r = target.get()) r->anchoredPosition = {p.x, p.y};
                       })
               .SetLoops(engine::kEndlessLoops, engine::LoopType::Restart)
               .SetUpdate(true)
               .SetTarget(rect);
}

void TutorialPointer::HidePointer() {
  if (engine::Image* image = render_.get()) image->SetEnabled(false);
  KillAnimations();
}

bool TutorialPointer::Reveal() {
  engine::Image* image = render_.get();
  if (!image) return false;
  transform().SetAsLastSibling();
  image->SetEnabled(true);
  KillAnimations();
  return true;
}

// Two kills for two kinds of animation: the pulse belongs to the transform, the slide is held in
// swipe_.
void TutorialPointer::KillAnimations() {
  engine::TweenRunner::Of(engine()).KillTweensOf(transform());
  swipe_.Kill();
}

// Grows from 0.7 to full size in 0.5 s and shrinks back, so one full beat takes a second.
void TutorialPointer::StartPulse() {
  engine::TweenRunner::Of(engine())
      .Scale(transform(), engine::Vec3{1, 1, 1}, kPulseSeconds)
      .SetFrom(engine::Vec3{kPulseFrom, kPulseFrom, kPulseFrom})
      .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
      .SetUpdate(true);
}

engine::Vec2 TutorialPointer::CanvasSize() const {
  return GetEffectiveCanvasResolution(engine::Screen::Of(engine()).size());
}

}  // namespace Game

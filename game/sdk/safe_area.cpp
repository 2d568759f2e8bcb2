/*
 * Converts the screen's safe rectangle from pixels into panel anchors, which are fractions of the
 * screen. Awake and OnEnable both go through Refresh, which compares the screen with the
 * remembered state and calls ApplySafeArea only on a difference.
 */
#include "game/sdk/safe_area.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"

namespace OrvCore::Utilities {

void SafeArea::Describe(engine::FieldSet<SafeArea>& f) {
  f.Field("size", &SafeArea::size, engine::FieldRange{0.0, 100000.0});
  f.Field("ConformX", &SafeArea::ConformX);
  f.Field("ConformY", &SafeArea::ConformY);
  f.Field("Logging", &SafeArea::Logging);
}

void SafeArea::Awake() {
  Panel = gameObject().GetComponent<engine::RectTransform>();
  if (!Panel.get()) {
    engine::LogError("Cannot apply safe area - no RectTransform found on {}", gameObject().name());
    engine().Destroy(gameObject());
    return;
  }
  awake_ = true;
  Refresh();
}

void SafeArea::OnEnable() {
  // Does nothing until Awake has found the panel and done the first refresh.
  if (awake_) Refresh();
}

void SafeArea::Refresh() {
  const engine::Screen& screen = engine::Screen::Of(engine());
  const engine::Rect safe = screen.safeArea();
  const engine::Vec2 now = screen.size();
  const bool portrait = now.y > now.x;
  const bool sameArea = safe.x == lastSafeArea_.x && safe.y == lastSafeArea_.y && safe.width == lastSafeArea_.width &&
                        safe.height == lastSafeArea_.height;
  if (sameArea && now.x == lastScreenSize_.x && now.y == lastScreenSize_.y && portrait == lastPortrait_) return;
  lastScreenSize_ = now;
  lastPortrait_ = portrait;
  ApplySafeArea(safe);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
  // Remembers the rectangle as the screen gave it, before the Conform switches alter it, since
  // Refresh compares against the raw value.
  lastSafeArea_ = r;
  const engine::Vec2 screen = engine::Screen::Of(engine()).size();
  if (!ConformX) {
    r.x = 0;
    r.width = screen.x;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = screen.y;
  }
  engine::RectTransform* panel = Panel.get();
  if (panel && screen.x >= 1 && screen.y >= 1) {
    const engine::Vec2 anchorMax{(r.x + r.width) / screen.x, (r.y + r.height) / screen.y};
    // With size above 0 the bottom anchor comes from the heights alone and r.y is not used: a 1900
    // high area on a 2000 high screen with size 100 gives 1 - 1900 / 2100, about 0.095.
    const engine::Vec2 anchorMin{r.x / screen.x, size > 0 ? 1.0f - r.height / (screen.y + size) : r.y / screen.y};
    // A negative anchor rejects the whole set, so the panel keeps its previous anchors.
    if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
      panel->anchorMin = anchorMin;
      panel->anchorMax = anchorMax;
    }
  }
  if (Logging)
    engine::LogInfo("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                    gameObject().name(), r.x, r.y, r.width, r.height, screen.x, screen.y);
}

}  // namespace OrvCore::Utilities

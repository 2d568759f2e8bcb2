#pragma once
// SafeArea (the SDK's): fits the UI panel it sits on into the device's safe area
// by setting the panel's anchors, when it is created and each time it is enabled
// (not every frame), and only when the safe area, the screen size or the
// orientation changed since the last time. `size` > 0 reserves that much extra
// height at the bottom (a banner's room). ConformX / ConformY off keep the full
// width / height. The anchors divide by the current screen size (the screen may
// have turned or been resized since the panel was created).
//
// Without a RectTransform on its object it reports an error and removes the object.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/rect.h"

namespace engine {
class RectTransform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace OrvCore::Utilities {

class SafeArea : public engine::Component {
 public:
  // Settings.
  float size = 0.0f;      // extra height the bottom anchor reserves
  bool ConformX = true;
  bool ConformY = true;
  bool Logging = false;

  const engine::Rect& LastSafeArea() const { return lastSafeArea_; }

  static void Describe(engine::FieldSet<SafeArea>& f);
  HOUSE_COMPONENT(SafeArea)

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Refresh();
  void ApplySafeArea(engine::Rect r);

  engine::Ref<engine::RectTransform> Panel;
  engine::Rect lastSafeArea_{0, 0, 0, 0};
  engine::Vec2 lastScreenSize_{0, 0};
  bool lastPortrait_ = true;
  bool awake_ = false;
};

}  // namespace OrvCore::Utilities

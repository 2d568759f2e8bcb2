/*
 * Each frame, turns the touches that nobody has claimed into pointer actions and passes them to
 * the 3D router, keyed by finger id.
 */
#include "engine/world/touch_pointer_bridge.h"

#include "engine/input/input.h"
#include "engine/world/pointer_raycaster_3d.h"

namespace engine {

void TouchPointerBridge::BeginFrame(Engine& engine) {
  Input& input = Input::Of(engine);
  PointerRouter3D& router = PointerRouter3D::Of(engine);
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (input.IsPointerClaimed(touch.fingerId)) continue;
    PointerAction action = PointerAction::Move;
    switch (touch.phase) {
      case TouchPhase::Began: action = PointerAction::Press; break;
      case TouchPhase::Ended: action = PointerAction::Release; break;
      case TouchPhase::Canceled: action = PointerAction::Cancel; break;
      default:
        // This continue goes on to the next touch, not just out of the switch. A finger that did
        // move is sent as Move.
        if (touch.deltaPosition == Vec2{}) continue;  // nothing new for a stationary finger
        break;
    }
    router.HandlePointer({action, touch.fingerId, touch.position});
  }
}

}  // namespace engine

#pragma once
// CharacterRotateWithReturn: a character model in a preview that one finger
// can spin about the world's vertical axis. A touch that begins where the
// camera's ray through it hits the bounds of one of the model's colliders
// starts a drag; each move turns the model by -(x - last x) x rotationSpeed
// degrees. Any number of touches other than one, or the touch ending, stops
// the drag; while not dragging the model eases back to the rotation it had on
// its first frame (each frame a normalised blend by frame time x returnSpeed).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/world/camera.h"
#include "engine/world/geometry.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CharacterRotateWithReturn : public engine::Component {
 public:
  HOUSE_COMPONENT(CharacterRotateWithReturn)
  static void Describe(engine::FieldSet<CharacterRotateWithReturn>& f);

  // Settings and scene references.
  float rotationSpeed = 0.2f;  // degrees per pixel
  float returnSpeed = 5.0f;
  engine::Ref<engine::Camera> camera;

  // State.
  bool isDragging = false;
  engine::Vec2 lastPos;
  engine::Quat originalRotation;

  // Blend of two rotations by t, normalised (the shorter way).
  static engine::Quat NormalizedLerp(const engine::Quat& from, const engine::Quat& to, float t);
  // Does the ray meet the box (in front of its origin)?
  static bool RayHitsBounds(const engine::Ray& ray, const engine::Bounds& box);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool TouchHitsModel(engine::Vec2 screenPoint) const;
};

}  // namespace Game

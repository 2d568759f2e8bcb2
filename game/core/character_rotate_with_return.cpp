/*
 * Spins a model with one finger and eases it back after release. Start records the rest rotation
 * that the return aims for; Update feeds the touch into isDragging and lastPos, then blends
 * towards the rest rotation unless a drag is on.
 */
#include "game/core/character_rotate_with_return.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace Game {

void CharacterRotateWithReturn::Describe(engine::FieldSet<CharacterRotateWithReturn>& f) {
  f.Field("rotationSpeed", &CharacterRotateWithReturn::rotationSpeed);
  f.Field("returnSpeed", &CharacterRotateWithReturn::returnSpeed);
  f.Field("camera", &CharacterRotateWithReturn::camera);
}

void CharacterRotateWithReturn::Start() { originalRotation = transform().rotation(); }

void CharacterRotateWithReturn::Update() {
  const engine::Input& input = engine::Input::Of(engine());
  // A second finger ends the drag, and lifting it does not resume it, because only a touch in
  // phase Began can set isDragging.
  if (input.touchCount() != 1) {
    isDragging = false;
  } else {
    const engine::Touch& touch = input.touches().front();
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        if (TouchHitsModel(touch.position)) isDragging = true;
        lastPos = touch.position;
        break;
      case engine::TouchPhase::Moved:
        if (isDragging) {
          // With rotationSpeed 0.2, a move of 50 pixels to the right turns the model by -10
          // degrees.
          const float degrees = -(touch.position.x - lastPos.x) * rotationSpeed;
          transform().Rotate({0.0f, degrees, 0.0f}, true);
        }
        lastPos = touch.position;
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        isDragging = false;
        break;
      // A finger held still keeps the drag on, so the model stays as turned and does not start its
      // return.
      case engine::TouchPhase::Stationary:
        break;
    }
  }
  // At returnSpeed 5, a frame of 0.02 s covers a tenth of the remaining way. The clamp makes a
  // frame longer than 0.2 s land on the rest rotation instead of overshooting it.
  if (!isDragging)
    transform().SetRotation(NormalizedLerp(transform().rotation(), originalRotation,
                                           engine::Clamp01(time().deltaTime * returnSpeed)));
}

bool CharacterRotateWithReturn::TouchHitsModel(engine::Vec2 screenPoint) const {
  const engine::Camera* cam = camera.get();
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
  for (const engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (RayHitsBounds(ray, collider->bounds())) return true;
  return false;
}

engine::Quat CharacterRotateWithReturn::NormalizedLerp(const engine::Quat& from, const engine::Quat& to, float t) {
  // A negative dot product means the two quaternions lie in opposite halves; flipping one makes
  // the blend take the shorter way.
  const float sign = engine::Dot(from, to) < 0.0f ? -1.0f : 1.0f;  // q and -q are one rotation
  const engine::Quat blend{from.x + (sign * to.x - from.x) * t, from.y + (sign * to.y - from.y) * t,
                           from.z + (sign * to.z - from.z) * t, from.w + (sign * to.w - from.w) * t};
  return blend.Normalized();
}

bool CharacterRotateWithReturn::RayHitsBounds(const engine::Ray& ray, const engine::Bounds& box) {
  // Slabs: the ray is inside the box between the largest entry and the smallest exit.
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const engine::Vec3 lo3 = box.min(), hi3 = box.max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z}, hi[3] = {hi3.x, hi3.y, hi3.z};
  // Starting enter at 0 rules out boxes behind the origin: a slab crossed from -5 to -3 gives exit
  // -3, below enter. An origin inside the box counts as a hit.
  float enter = 0.0f, exit = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray almost parallel to this pair of planes never crosses them usefully, and dividing by
    // its direction could fail; it can only hit if its origin already lies between them.
    if (std::fabs(direction[axis]) < 1e-8f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / direction[axis];
    float t1 = (hi[axis] - origin[axis]) / direction[axis];
    // A negative direction meets the far plane first: origin 10, direction -1 and slab 2 to 4 give
    // 8 and 6, swapped to 6 and 8.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

}  // namespace Game

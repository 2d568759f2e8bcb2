/*
 * Converts points between world, viewport and screen space and builds the matching matrices.
 * Everything rests on pixelRect, which gives the aspect ratio, and on the transform's position and
 * rotation. Screen conversions are chained through viewport space, so the lens arithmetic sits in
 * the viewport functions alone. While enabled, the camera is registered with the engine's
 * RenderWorld, which also carries out Render.
 */
#include "engine/world/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/world/render_texture.h"
#include "engine/world/render_world.h"

namespace engine {

namespace {
// Smallest depth a perspective projection divides by.
constexpr float kTinyDepth = 1e-6f;
}

// rect, targetTexture and layerCullDistances are not listed, so code has to set them.
void Camera::Describe(FieldSet<Camera>& f) {
  f.Field("projection", &Camera::projection);
  f.Field("fieldOfView", &Camera::fieldOfView);
  f.Field("orthographicSize", &Camera::orthographicSize);
  f.Field("nearClipPlane", &Camera::nearClipPlane);
  f.Field("farClipPlane", &Camera::farClipPlane);
  f.Field("cullingMask", &Camera::cullingMask);
  f.Field("depth", &Camera::depth);
  f.Field("clearFlags", &Camera::clearFlags);
  f.Field("backgroundColor", &Camera::backgroundColor);
  f.Field("layerCullSpherical", &Camera::layerCullSpherical);
}

void Camera::OnEnable() { RenderWorld::Of(engine()).Add(*this); }
void Camera::OnDisable() { RenderWorld::Of(engine()).Remove(*this); }

// ---- size ----

Rect Camera::pixelRect() const {
  float fullWidth, fullHeight;
  if (targetTexture) {
    fullWidth = float(targetTexture->width());
    fullHeight = float(targetTexture->height());
  } else {
    const Screen& screen = Screen::Of(engine());
    fullWidth = screen.width();
    fullHeight = screen.height();
  }
  float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  // The far edge is limited to between the near edge and 1, so the size is never negative. With x
  // 0.5 and width 0.8 on a 1000-pixel screen, x1 is 1 and the result is 500 pixels wide.
  float x1 = std::clamp(rect.x + rect.width, x0, 1.0f), y1 = std::clamp(rect.y + rect.height, y0, 1.0f);
  return {x0 * fullWidth, y0 * fullHeight, (x1 - x0) * fullWidth, (y1 - y0) * fullHeight};
}

// At least 1 even for an empty rectangle; aspect() uses the unrounded sizes instead.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView * kDeg2Rad * 0.5f); }

// ---- matrices ----

Mat4 Camera::cameraToWorldMatrix() const {
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
}

Mat4 Camera::worldToCameraMatrix() const {
  // Inverts the rigid transform directly: the inverse rotation, then the negated position turned
  // by it. An unrotated camera at (0, 0, -10) gets the translation (0, 0, 10), putting the world
  // origin 10 ahead.
  Quat inverse = transform().rotation().Inverse();
  Mat4 view = Mat4::TRS(Vec3::Zero(), inverse, Vec3::One());
  Vec3 t = inverse * -transform().position();
  view.at(0, 3) = t.x;
  view.at(1, 3) = t.y;
  view.at(2, 3) = t.z;
  return view;
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic()) return Mat4::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane);
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// ---- points ----

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  float halfHeight, halfWidth;
  if (orthographic()) {
    halfHeight = orthographicSize;
  } else {
    // Keeps the division below finite for a point level with the camera, while copysign preserves
    // its side. At 60 degrees and depth 10 the half height is about 5.77, so a point 2.89 above
    // the axis lands at y 0.75.
    float depth = std::fabs(local.z) < kTinyDepth ? std::copysign(kTinyDepth, local.z) : local.z;
    halfHeight = TanHalfFov() * depth;
  }
  halfWidth = halfHeight * aspect();
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  // In perspective the view shrinks to nothing at depth 0, so each viewport point with z 0 maps to
  // the camera's own position.
  float halfHeight = orthographic() ? orthographicSize : TanHalfFov() * v.z;
  float halfWidth = halfHeight * aspect();
  Vec3 local{(2.0f * v.x - 1.0f) * halfWidth, (2.0f * v.y - 1.0f) * halfHeight, v.z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  Quat rotation = transform().rotation();
  Vec3 position = transform().position();
  float sx = 2.0f * v.x - 1.0f, sy = 2.0f * v.y - 1.0f;
  if (orthographic()) {
    // Orthographic rays are parallel: the viewport point moves the origin, not the direction.
    Vec3 local{sx * orthographicSize * aspect(), sy * orthographicSize, nearClipPlane};
    return {position + rotation * local, rotation * Vec3::Forward()};
  }
  float t = TanHalfFov();
  Vec3 direction{sx * t * aspect(), sy * t, 1.0f};
  // The origin uses the direction before normalising, while its z is still 1, so the product lies
  // on the near plane. A unit vector would fall short of it away from the centre.
  return {position + rotation * (direction * nearClipPlane), (rotation * direction).Normalized()};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  // An empty rectangle divides by 1 rather than 0.
  float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
  return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ScreenPointToRay(Vec2 s) const {
  Vec3 v = ScreenToViewportPoint({s.x, s.y, 0.0f});
  return ViewportPointToRay({v.x, v.y});
}

bool Camera::IsInView(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  // The depth test is needed even with x and y in range: a point straight behind the camera also
  // projects to (0.5, 0.5).
  return v.z >= nearClipPlane && v.z <= farClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool Camera::Render() { return RenderWorld::Of(engine()).RenderNow(*this); }

}  // namespace engine

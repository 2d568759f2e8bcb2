#pragma once
// Camera: a view of the world, drawn to the screen or into a render texture.
// It looks along its transform's forward axis (+Z; left-handed, Y up); its
// scale is ignored.
//
// Screen points are pixels with the origin at the lower-left corner of the
// screen (or of the target texture), x to the right, y up: the convention of
// engine/input/screen.h, which also gives the screen's size. Viewport points
// are the same places in 0..1 across the camera's own rectangle: (0, 0) its
// lower-left corner, (1, 1) its upper right. In every point the z value is
// the distance in front of the camera, along its forward axis (negative:
// behind it).
//
// The main camera is the first enabled camera on an object tagged
// "MainCamera": MainCamera(engine) (render_world.h).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world/geometry.h"

namespace engine {

class RenderTexture;
template <typename T>
class FieldSet;

#define HOUSE_CAMERA_PROJECTION_LIST(X) X(Perspective, 0) X(Orthographic, 1)
HOUSE_ENUM(CameraProjection, uint8_t, HOUSE_CAMERA_PROJECTION_LIST)

// Skybox: the renderer's sky; SolidColor: backgroundColor; Depth: keep the colour of cameras drawn before.
#define HOUSE_CAMERA_CLEAR_FLAGS_LIST(X) X(Skybox, 1) X(SolidColor, 2) X(Depth, 3) X(Nothing, 4)
HOUSE_ENUM(CameraClearFlags, uint8_t, HOUSE_CAMERA_CLEAR_FLAGS_LIST)

class Camera : public Component {
 public:
  HOUSE_COMPONENT(Camera)
  static void Describe(FieldSet<Camera>& f);  // scene-file fields

  // --- Lens
  CameraProjection projection = CameraProjection::Perspective;
  float fieldOfView = 60.0f;          // vertical, degrees (perspective)
  float orthographicSize = 5.0f;      // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic() const { return projection == CameraProjection::Orthographic; }

  // --- What it draws, and where
  uint32_t cullingMask = 0xFFFFFFFFu;           // layers drawn (bit n = layer n)
  float depth = 0.0f;                           // draw order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  Rect rect{0, 0, 1, 1};                        // normalised part of the screen or target it covers
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
  std::array<float, 32> layerCullDistances{};   // per layer; 0 = the far plane
  bool layerCullSpherical = false;              // cull by distance rather than by depth

  // --- Size of the picture
  Rect pixelRect() const;             // the camera's rectangle in pixels of its screen or target
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;               // width / height

  // --- Matrices (column-major, engine/core/math.h)
  Mat4 worldToCameraMatrix() const;   // the view matrix
  Mat4 cameraToWorldMatrix() const;
  Mat4 projectionMatrix() const;      // camera space (+Z ahead) to OpenGL clip space
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // --- Points and rays (conventions above)
  Ray ScreenPointToRay(Vec2 screenPixels) const;
  Ray ViewportPointToRay(Vec2 viewport) const;           // starts on the near plane
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPixelsAndDepth) const;
  Vec3 ViewportToWorldPoint(Vec3 viewportAndDepth) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  bool IsInView(Vec3 world) const;    // inside the frustum, between the clip planes

  // --- Drawing on demand
  // Draws this camera once now (into its target texture); true when a window renderer did.
  bool Render();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float TanHalfFov() const;
};

}  // namespace engine

#pragma once
// GLES3MobileResolutionScaler: renders its camera at a reduced resolution on
// slow devices. The scale is either the manual resolutionScale or, with
// autoScale, follows the frame time: the average of the last 30 unscaled
// frame times against the budget 1 / targetFPS gives a wanted scale within
// [minScale, maxScale], approached by at most adjustSpeed per second; a change
// is applied once it exceeds 0.005 (so slow corrections add up rather than
// stall below that step) or reaches a bound.
//
// Below full scale (0.999) it keeps a scaled render target of the screen's
// size times the scale (halves rounded to even, at least 1, rounded up to a
// multiple of sizeAlignment), named "ScaledRT_{w}x{h}_D{depth}_MSAA{aa}_{format}";
// the target is kept while its description is unchanged and released at full
// scale and when disabled.
//
// Presenting: the window renderer draws a camera that has a target only into
// that target and has no step that copies it to the screen afterwards, so by
// default the target is prepared but the camera keeps drawing to the screen.
// bindToCamera gives the camera the target before each render, for a
// renderer that presents it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/world/camera.h"
#include "engine/world/render_texture.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// The colour format of the scaled target (the names appear in its name).
#define GAME_SCALED_TARGET_FORMAT_LIST(X) X(Default, 0) X(DefaultHDR, 1) X(ARGBHalf, 2) X(RGB565, 3)
HOUSE_ENUM(ScaledTargetFormat, std::int32_t, GAME_SCALED_TARGET_FORMAT_LIST)

// What the device's GPU can render into.
struct RenderTargetSupport {
  bool defaultHDR = true;
  bool argbHalf = true;
  bool rgb565 = true;
};

// What a scaled target is made of; an unchanged description keeps the target.
struct ScaledTargetDesc {
  int width = 0;
  int height = 0;
  int antiAliasing = 1;  // 1 (none), 2 or 4
  int depthBits = 16;    // 0, 16 or 24
  ScaledTargetFormat format = ScaledTargetFormat::Default;
  bool operator==(const ScaledTargetDesc&) const = default;
  std::string Name() const;  // "ScaledRT_540x960_D16_MSAA1_RGB565"
};

class GLES3MobileResolutionScaler : public engine::Component {
 public:
  HOUSE_COMPONENT(GLES3MobileResolutionScaler)
  static void Describe(engine::FieldSet<GLES3MobileResolutionScaler>& f);

  static constexpr int FrameSamples = 30;

  // Scale.
  float resolutionScale = 1.0f;  // manual scale, used when autoScale is off
  bool autoScale = false;        // follow the frame time
  int targetFPS = 60;
  float minScale = 0.5f;
  float maxScale = 1.0f;
  float adjustSpeed = 0.12f;     // gain of the correction and largest change per second

  // Target.
  int depthBits = 16;            // 24 if 24 or more, 0 if below 16, else 16
  int msaaSamples = 0;           // clamped to 0..4
  bool preferRGB565 = true;      // 16-bit colour where supported
  int sizeAlignment = 2;         // sizes rounded up to a multiple (1 when below 2)
  bool cameraHDR = false;        // the camera renders HDR
  RenderTargetSupport support;   // the device's formats
  bool bindToCamera = false;     // give the camera the target before rendering (see above)

  // Scene references and state.
  engine::Ref<engine::Camera> cam;              // the camera scaled; empty: the one on this object
  float appliedScale = 1.0f;                    // the scale in force
  float targetScale = 1.0f;                     // last automatic wanted scale
  std::shared_ptr<engine::RenderTexture> scaledRT;  // null at full scale
  const ScaledTargetDesc& scaledTarget() const { return cached_; }

  // Applies a scale (clamped to 0.1..1); without force a change below 0.001 is ignored.
  void ApplyScale(float scale, bool force);
  // The description of a target for this screen and scale.
  ScaledTargetDesc DescribeTarget(engine::Vec2 screenSize, float scale) const;
  // Width or height: size x scale, halves to even, at least 1, rounded up to the alignment.
  static int ScaledLength(float screenLength, float scale, int alignment);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;  // before the frame is rendered

 private:
  engine::Camera* camera();
  void EnsureTarget();
  void ReleaseTarget();

  std::array<float, FrameSamples> frameTimes{};
  int frameIndex = 0;
  float scaleInMotion_ = 1.0f;  // where the automatic scale has moved to (applied in steps above 0.005)
  ScaledTargetDesc cached_;
};

}  // namespace Game

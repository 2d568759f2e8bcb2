/*
 * Turns a manual or frame-time driven scale into a render target of matching size for one camera.
 * Update chooses the scale and hands it to ApplyScale, which stores it; LateUpdate then creates,
 * keeps or drops the target to suit appliedScale. ApplyScale can release a target but does not
 * create one, so a new size takes effect at the next LateUpdate. scaledRT and cached_ are set
 * together and cleared together.
 */
#include "game/core/resolution_scaler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"

namespace Game {

namespace {
constexpr float kFullScale = 0.999f;
constexpr float kApplyStep = 0.005f;   // smallest change the frame loop applies
constexpr float kIgnoredStep = 0.001f; // smallest change ApplyScale takes without force
}  // namespace

std::string ScaledTargetDesc::Name() const {
  return fmt::format("ScaledRT_{}x{}_D{}_MSAA{}_{}", width, height, depthBits, antiAliasing, format);
}

void GLES3MobileResolutionScaler::Describe(engine::FieldSet<GLES3MobileResolutionScaler>& f) {
  f.Field("resolutionScale", &GLES3MobileResolutionScaler::resolutionScale);
  f.Field("autoScale", &GLES3MobileResolutionScaler::autoScale);
  f.Field("targetFPS", &GLES3MobileResolutionScaler::targetFPS);
  f.Field("minScale", &GLES3MobileResolutionScaler::minScale);
  f.Field("maxScale", &GLES3MobileResolutionScaler::maxScale);
  f.Field("adjustSpeed", &GLES3MobileResolutionScaler::adjustSpeed);
  f.Field("depthBits", &GLES3MobileResolutionScaler::depthBits);
  f.Field("msaaSamples", &GLES3MobileResolutionScaler::msaaSamples);
  f.Field("preferRGB565", &GLES3MobileResolutionScaler::preferRGB565);
  f.Field("sizeAlignment", &GLES3MobileResolutionScaler::sizeAlignment);
  f.Field("cameraHDR", &GLES3MobileResolutionScaler::cameraHDR);
  f.Field("bindToCamera", &GLES3MobileResolutionScaler::bindToCamera);
  f.Field("cam", &GLES3MobileResolutionScaler::cam);
}

engine::Camera* GLES3MobileResolutionScaler::camera() {
  // An empty reference is looked up again on each call, so a camera added later is still found.
  if (!cam) cam = gameObject().GetComponent<engine::Camera>();
  return cam.get();
}

// --- Lifecycle

void GLES3MobileResolutionScaler::OnEnable() {
  // A manual scale authored with the scene takes effect at once (appliedScale is run-time state).
  ApplyScale(autoScale ? appliedScale : resolutionScale, true);
  // The automatic scale moves on from the scale in force, without a jump from an older position.
  scaleInMotion_ = appliedScale;
}

void GLES3MobileResolutionScaler::OnDisable() {
  ReleaseTarget();
  if (engine::Camera* c = camera()) c->targetTexture = nullptr;
  appliedScale = 1.0f;
}

void GLES3MobileResolutionScaler::Update() {
  // Unscaled time keeps slow motion or a game-time pause from reading as a change in frame rate.
  const float dt = time().unscaledDeltaTime;
  float wanted = resolutionScale;
  bool atBound = false;  // the automatic scale reached a bound: go all the way
  if (autoScale) {
    frameTimes[static_cast<size_t>(frameIndex)] = dt;
    frameIndex = (frameIndex + 1) % FrameSamples;
    const float average = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0f) / FrameSamples;
    const float budget = 1.0f / static_cast<float>(std::max(targetFPS, 1));
    // Swapped bounds are put in order, because std::clamp is undefined when low exceeds high.
    const float lo = std::min(minScale, maxScale), hi = std::max(minScale, maxScale);
    // The relative miss of the budget, times adjustSpeed, corrects the applied scale: at 60 FPS an
    // average of 25 ms is 50% over, so scale 1 with speed 0.12 wants 0.94.
    targetScale = std::clamp(appliedScale * (1.0f - adjustSpeed * (average - budget) / budget), lo, hi);
    const float maxStep = adjustSpeed * dt;
    // The step is limited by time: 0.12 x 0.025 s = 0.003 a frame. From 1 the first frame reaches
    // 0.997, too small a change to apply; the second reaches 0.994 and is applied.
    scaleInMotion_ += std::clamp(targetScale - scaleInMotion_, -maxStep, maxStep);
    scaleInMotion_ = std::clamp(scaleInMotion_, lo, hi);
    wanted = scaleInMotion_;
    // Without this the last 0.005 before a bound would stay unapplied; repeats while resting there
    // are dropped by ApplyScale's own threshold.
    atBound = wanted == lo || wanted == hi;
  }
  if (std::fabs(wanted - appliedScale) > kApplyStep || atBound) ApplyScale(wanted, false);
}

void GLES3MobileResolutionScaler::LateUpdate() {
  engine::Camera* c = camera();
  if (appliedScale >= kFullScale) {
    if (c && c->targetTexture == scaledRT) c->targetTexture = nullptr;
    ReleaseTarget();
    return;
  }
  EnsureTarget();
  if (c && bindToCamera) c->targetTexture = scaledRT;
}

// --- Scale and target

void GLES3MobileResolutionScaler::ApplyScale(float scale, bool force) {
  // NaN would pass through std::clamp unchanged, so a non-finite scale becomes 1 first.
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.1f, 1.0f);
  if (!force && std::fabs(scale - appliedScale) < kIgnoredStep) return;
  // Writing the scale back means that switching autoScale off keeps the current resolution.
  resolutionScale = scale;
  appliedScale = scale;
  if (appliedScale >= kFullScale) {
    if (engine::Camera* c = camera(); c && c->targetTexture == scaledRT) c->targetTexture = nullptr;
    ReleaseTarget();
  }
}

int GLES3MobileResolutionScaler::ScaledLength(float screenLength, float scale, int alignment) {
  // For example 1125 x 0.5 = 562.5 rounds to 562, and an alignment of 4 then lifts it to 564.
  int length = std::max(1, static_cast<int>(std::nearbyint(double(screenLength) * double(scale))));
  if (alignment >= 2) length = (length + alignment - 1) / alignment * alignment;
  return length;
}

ScaledTargetDesc GLES3MobileResolutionScaler::DescribeTarget(engine::Vec2 screenSize, float scale) const {
  ScaledTargetDesc desc;
  desc.width = ScaledLength(screenSize.x, scale, sizeAlignment);
  desc.height = ScaledLength(screenSize.y, scale, sizeAlignment);
  const int samples = std::clamp(msaaSamples, 0, 4);
  desc.antiAliasing = samples < 2 ? 1 : samples;
  desc.depthBits = depthBits >= 24 ? 24 : (depthBits < 16 ? 0 : 16);
  if (cameraHDR) {
    desc.format = support.defaultHDR ? ScaledTargetFormat::DefaultHDR : ScaledTargetFormat::ARGBHalf;
  } else {
    desc.format = preferRGB565 && support.rgb565 ? ScaledTargetFormat::RGB565 : ScaledTargetFormat::Default;
  }
  return desc;
}

void GLES3MobileResolutionScaler::EnsureTarget() {
  const ScaledTargetDesc desc = DescribeTarget(engine::Screen::Of(engine()).size(), appliedScale);
  if (scaledRT && desc == cached_) return;
  ReleaseTarget();
  scaledRT = std::make_shared<engine::RenderTexture>(desc.width, desc.height, desc.Name());
  cached_ = desc;
}

void GLES3MobileResolutionScaler::ReleaseTarget() {
  if (!scaledRT) return;
  // Detach before the reset, or the camera would go on pointing at the released target.
  if (engine::Camera* c = cam.get(); c && c->targetTexture == scaledRT) c->targetTexture = nullptr;
  scaledRT.reset();
  cached_ = {};
}

}  // namespace Game

/*
 * Checks the camera's conversions between world, viewport and screen, its pixel size, and how the
 * active cameras are chosen and sorted. Points go out to the screen and back under both
 * projections, and the rays and the matrix must agree with the result. Further tests pin the
 * conventions with hand-computed positions, since a round trip alone would not notice an error
 * made the same way in both directions. Screen size is set per engine, before the camera is asked
 * for anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/world/camera.h"
#include "engine/input/screen.h"
#include "engine/world/render_texture.h"
#include "engine/world/render_world.h"

namespace engine {
namespace {

// Distance from a point to a ray's line.
float DistanceToRay(const Ray& ray, Vec3 p) {
  // Projects the point onto the ray and measures what is left over; the direction must have length
  // 1. For a ray from the origin along +Z and p = (3, 0, 5), along is (0, 0, 5) and the distance
  // 3. A point behind the origin counts as well, so callers check the sign themselves.
  Vec3 along = ray.direction * Dot(p - ray.origin, ray.direction);
  return (p - ray.origin - along).Length();
}

// One camera set-up. The name becomes the test's suffix, so it has to be unique and made of
// letters and digits.
struct LensCase {
  const char* name;
  CameraProjection projection;
  Vec3 position;
  Vec3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<LensCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
  Engine engine;
  Camera& camera = engine.CreateObject("Cam").AddComponent<Camera>();
  camera.projection = GetParam().projection;
  // Both lens sizes are set for every case; the projection decides which one applies.
  camera.orthographicSize = 4.0f;
  camera.fieldOfView = 50.0f;
  camera.transform().SetPosition(GetParam().position);
  camera.transform().SetEulerAngles(GetParam().euler);

  // Positions in camera space, all with z above 0, since a point behind the camera has no useful
  // screen position.
  const Vec3 points[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 2.5f, 12}, {0.2f, 0.1f, 1}, {4, 4, 30}};
  for (Vec3 local : points) {
    Vec3 world = camera.transform().TransformPoint(local);  // in front of the camera by construction
    Vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance in front";
    EXPECT_TRUE(ApproxEqual(camera.ScreenToWorldPoint(screen), world, 2e-3f)) << local.x << "," << local.y;
    Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    EXPECT_LT(DistanceToRay(ray, world), 2e-3f) << "the ray through the screen point passes the world point";
    // The distance above is to the whole line, so this rules out a ray that points away from the
    // target.
    EXPECT_GT(Dot(world - ray.origin, ray.direction), 0.0f) << "and points at it";

    // The matrices agree with the conversions: clip space x, y are the viewport's, scaled to -1..1.
    Vec3 ndc = camera.viewProjectionMatrix().MultiplyPoint(world);
    Vec3 viewport = camera.WorldToViewportPoint(world);
    // Viewport 0..1 maps to -1..1: 0.5 becomes 0 and 0.75 becomes 0.5.
    EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-3f);
    EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Lenses, CameraRoundTrip,
                         ::testing::Values(LensCase{"PerspectiveStraight", CameraProjection::Perspective, {}, {}},
                                           LensCase{"PerspectiveTurned", CameraProjection::Perspective, {1, 2, -5}, {10, 30, 0}},
                                           LensCase{"OrthographicStraight", CameraProjection::Orthographic, {}, {}},
                                           LensCase{"OrthographicTurned", CameraProjection::Orthographic, {-2, 1, 3}, {-20, 200, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
  Vec3 world;
  Vec3 expectedScreen;
};

TEST(Camera, PerspectiveScreenHasOriginAtLowerLeft) {
  Engine engine;
  Screen::Of(engine).SetSize({540, 960});  // a portrait phone screen
  Camera& camera = engine.CreateObject("Cam").AddComponent<Camera>();
  camera.fieldOfView = 90.0f;  // tan(45) = 1: at depth 10 the view is 20 high
  const float aspect = 540.0f / 960.0f;
  // At depth 10 the view reaches 10 up and 10 * aspect sideways. The last point is half of that
  // left and up: x = 270 - 135 = 135, y = 480 + 240 = 720.
  const ScreenCase cases[] = {
      {{0, 0, 10}, {270, 480, 10}},
      {{0, 10, 10}, {270, 960, 10}},          // top edge
      {{0, -10, 10}, {270, 0, 10}},           // bottom edge
      {{10 * aspect, 0, 10}, {540, 480, 10}},  // right edge
      {{-5 * aspect, 5, 10}, {135, 720, 10}},
  };
  for (const auto& c : cases) EXPECT_TRUE(ApproxEqual(camera.WorldToScreenPoint(c.world), c.expectedScreen, 1e-2f));
  EXPECT_EQ(camera.pixelWidth(), 540);
  EXPECT_EQ(camera.pixelHeight(), 960);
  EXPECT_NEAR(camera.aspect(), aspect, 1e-6f);
}

TEST(Camera, OrthographicRaysAreParallelAndSpanTheSize) {
  Engine engine;
  Screen::Of(engine).SetSize({800, 400});
  Camera& camera = engine.CreateObject("Cam").AddComponent<Camera>();
  camera.projection = CameraProjection::Orthographic;
  camera.orthographicSize = 5.0f;
  camera.transform().SetEulerAngles({0, 90, 0});  // looking along +X
  // A corner, its opposite and a point off centre: parallel rays share one direction wherever they
  // start.
  for (Vec2 v : {Vec2{0, 0}, Vec2{1, 1}, Vec2{0.25f, 0.8f}}) {
    Ray ray = camera.ViewportPointToRay(v);
    EXPECT_TRUE(ApproxEqual(ray.direction, {1, 0, 0}));
  }
  // The top of the viewport lies orthographicSize above the axis, the right edge size x aspect beside it.
  EXPECT_TRUE(ApproxEqual(camera.ViewportToWorldPoint({0.5f, 1.0f, 3}), {3, 5, 0}));
  // Turned to face +X, the camera has its right side towards -Z. Aspect is 800 / 400 = 2, so the
  // right edge lies 5 * 2 = 10 away, at z = -10, while depth 3 becomes x = 3.
  EXPECT_TRUE(ApproxEqual(camera.ViewportToWorldPoint({1.0f, 0.5f, 3}), {3, 0, -10}));
}

TEST(Camera, TargetTextureAndRectSetThePixelSize) {
  Engine engine;
  Screen::Of(engine).SetSize({540, 960});
  Camera& camera = engine.CreateObject("Cam").AddComponent<Camera>();
  // The rect is in fractions of the screen: x = 0.5 * 540 = 270, and the width is 270 as well.
  camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of the screen
  EXPECT_EQ(camera.pixelRect(), (Rect{270, 0, 270, 960}));
  // Viewport 0..1 spans the camera's own rectangle.
  Vec3 centre = camera.ViewportToScreenPoint({0.5f, 0.5f, 1});
  // The middle of the camera's own area, 270 + 270 / 2 = 405, and not the screen's 270.
  EXPECT_NEAR(centre.x, 405.0f, 1e-3f);
  EXPECT_FALSE(camera.pixelRect().Contains({100, 100}));

  camera.rect = {0, 0, 1, 1};
  // With a target texture the pixel size comes from the texture instead of the screen, and aspect
  // follows: 256 / 128 = 2.
  camera.targetTexture = std::make_shared<RenderTexture>(256, 128, "Preview");
  EXPECT_EQ(camera.pixelWidth(), 256);
  EXPECT_EQ(camera.pixelHeight(), 128);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  EXPECT_FALSE(camera.Render()) << "headless: no renderer draws it";
}

TEST(Camera, MainCameraIsTheFirstEnabledTaggedOne) {
  Engine engine;
  EXPECT_EQ(MainCamera(engine), nullptr);
  // Created first but without the tag, so it must not be picked although it is enabled.
  Camera& untagged = engine.CreateObject("Other").AddComponent<Camera>();
  GameObject& first = engine.CreateObject("First");
  first.SetTag("MainCamera");
  Camera& a = first.AddComponent<Camera>();
  GameObject& second = engine.CreateObject("Second");
  second.SetTag("MainCamera");
  Camera& b = second.AddComponent<Camera>();
  EXPECT_EQ(MainCamera(engine), &a);
  a.SetEnabled(false);
  EXPECT_EQ(MainCamera(engine), &b);
  // Deactivating the object rules its camera out just as disabling the component does.
  second.SetActive(false);
  EXPECT_EQ(MainCamera(engine), nullptr);
  a.SetEnabled(true);
  EXPECT_EQ(MainCamera(engine), &a);

  // Draw order: by depth, then enable order.
  untagged.depth = 5;
  a.depth = -1;
  // The second camera is missing because its object is still inactive. Depth -1 sorts before 5,
  // although the untagged camera was created earlier.
  EXPECT_EQ(RenderWorld::Of(engine).cameras(), (std::vector<Camera*>{&a, &untagged}));
  engine.Destroy(first);
  engine.Frame(1 / 60.f);
  // The one remaining tagged camera sits on an inactive object, so there is no main camera, while
  // the untagged one still is in the draw list.
  EXPECT_EQ(MainCamera(engine), nullptr);
  EXPECT_EQ(RenderWorld::Of(engine).cameras(), (std::vector<Camera*>{&untagged}));
}

}  // namespace
}  // namespace engine

// Waypoint indicators: projection through the main camera, clamping to the
// screen's edges, and hiding them all at once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/world/camera.h"
#include "engine/world/waypoint_indicator.h"

namespace engine::test {
namespace {

// Inset from the screen's edges, in pixels. On a 1080 x 1920 screen it limits a clamped marker to
// x from 40 to 1040 and y from 40 to 1880.
constexpr float kMargin = 40.0f;

// A main camera at the origin looking along +Z over the default 1080 x 1920 screen.
class Indicators : public ::testing::Test {
 protected:
  // The tag is what makes this the main camera, and the last test removes it to show that. The
  // transform is left alone, so a world point on the +Z axis lands in the middle of the screen.
  void SetUp() override {
    GameObject& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
  }
  // Returns a reference that tests keep while they create further objects, so a component must
  // stay at one address as the scene grows.
  WaypointIndicator& Marker(Vec3 position) {
    GameObject& o = engine.CreateObject("Marker");
    o.transform().SetPosition(position);
    auto& indicator = o.AddComponent<WaypointIndicator>();
    indicator.screenMargin = kMargin;
    return indicator;
  }

  Engine engine;
  Camera* camera = nullptr;
  const Vec2 size = Screen::kDefaultSize;
};

struct ProjectionCase {
  const char* name;
  Vec3 world;
  bool onScreen;
  Vec2 expected;   // the marker's screen point (checked on the axes below)
  // An axis is left unchecked where the case fixes no exact value for it. The range checks in the
  // test still cover that axis.
  bool checkX, checkY;
};

class Projection : public Indicators, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, InViewIsProjectedElseClampedToTheInsetEdgeTowardThePlace) {
  const ProjectionCase& c = GetParam();
  WaypointIndicators::Marker m = WaypointIndicators::Project(*camera, size, c.world, kMargin);
  EXPECT_EQ(m.onScreen, c.onScreen);
  if (c.checkX) { EXPECT_NEAR(m.screen.x, c.expected.x, 0.5f); }
  if (c.checkY) { EXPECT_NEAR(m.screen.y, c.expected.y, 0.5f); }
  // These bounds hold for markers in view as well as clamped ones. The 0.01 absorbs float rounding
  // at the edge itself.
  EXPECT_GE(m.screen.x, kMargin - 0.01f);
  EXPECT_LE(m.screen.x, size.x - kMargin + 0.01f);
  EXPECT_GE(m.screen.y, kMargin - 0.01f);
  EXPECT_LE(m.screen.y, size.y - kMargin + 0.01f);
  // The direction must have unit length even for the points straight ahead and straight behind,
  // where the offset from the screen's middle is zero and cannot simply be normalised.
  EXPECT_NEAR(m.direction.Length(), 1.0f, 1e-4f);
}

// A point behind the camera must not be mirrored into view: straight behind goes to the bottom
// edge at (540, 40), and behind to the left keeps to the left edge at x = 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, Projection,
    ::testing::Values(ProjectionCase{"AheadInTheMiddle", {0, 0, 10}, true, {540, 960}, true, true},
                      ProjectionCase{"FarToTheRight", {100, 0, 5}, false, {1080 - kMargin, 960}, true, true},
                      ProjectionCase{"FarAbove", {0, 100, 5}, false, {540, 1920 - kMargin}, true, true},
                      ProjectionCase{"StraightBehind", {0, 0, -5}, false, {540, kMargin}, true, true},
                      ProjectionCase{"BehindToTheLeft", {-3, 0, -5}, false, {kMargin, 0}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Indicators, MarkersFollowTheActiveIndicatorsAndHideAllHidesThemAll) {
  WaypointIndicators& system = WaypointIndicators::Of(engine);
  WaypointIndicator& ahead = Marker({0, 0, 10});
  WaypointIndicator& aside = Marker({100, 0, 5});
  ahead.color = Color{0, 1, 0, 1};

  auto markers = system.Markers(engine);
  ASSERT_EQ(markers.size(), 2u);
  // Markers come in the order their indicators were created, which lets the checks below use fixed
  // positions in the list.
  EXPECT_EQ(markers[0].indicator, &ahead);
  EXPECT_EQ(markers[0].color, (Color{0, 1, 0, 1}));
  EXPECT_TRUE(markers[0].onScreen);
  EXPECT_FALSE(markers[1].onScreen);

  aside.gameObject().SetActive(false);  // the marker object's activity is the indicator's
  ASSERT_EQ(system.Markers(engine).size(), 1u);

  // Hiding is a state of the system, separate from each object's activity: reactivating one object
  // while it is set brings nothing back, and ShowAll then returns both.
  system.HideAll();
  EXPECT_TRUE(system.AllHidden());
  EXPECT_TRUE(system.Markers(engine).empty());
  aside.gameObject().SetActive(true);
  EXPECT_TRUE(system.Markers(engine).empty()) << "still hidden while all are";
  system.ShowAll();
  EXPECT_FALSE(system.AllHidden());
  EXPECT_EQ(system.Markers(engine).size(), 2u);

  // Destroying the object takes its indicator off the system's list at once, with no frame run in
  // between.
  engine.DestroyImmediate(ahead.gameObject());
  EXPECT_EQ(system.indicators().size(), 1u);
}

TEST_F(Indicators, NoMainCameraNoMarkers) {
  Marker({0, 0, 10});
  // The camera component still exists and is enabled. Without the tag there is no main camera to
  // project through, so the list is empty although an indicator is active.
  camera->gameObject().SetTag("Untagged");
  EXPECT_TRUE(WaypointIndicators::Of(engine).Markers(engine).empty());
}

// Resolves nothing, which is enough here because the fields read below are plain numbers and lists
// with no reference to an object or asset.
struct NoReferences : FieldResolver {
  GameObject* FindObject(std::string_view) const override { return nullptr; }
  const void* FindAsset(std::type_index, std::string_view) const override { return nullptr; }
  bool HasTemplate(std::string_view) const override { return false; }
  std::string TypeName(std::type_index) const override { return "?"; }
};

TEST(IndicatorSceneFields, ReadFromSceneFiles) {
  ComponentRegistry registry;
  RegisterWaypointIndicatorComponents(registry);
  NoReferences resolver;
  FieldReader reader(resolver, "test");
  auto component = registry.Create("WaypointIndicator");
  ASSERT_TRUE(component);
  // Whole numbers such as 20 and 12 must be accepted for float fields. On failure the reader's own
  // error text is printed.
  ASSERT_TRUE(registry.ReadFields(*component,
                                  {{"color", {1, 0, 0, 1}}, {"size", 20}, {"screenMargin", 12}, {"worldOffset", {0, 0.5, 0}}},
                                  reader))
      << reader.error();
  // The cast is unchecked and relies on the registry having built the type registered under that
  // name.
  auto& indicator = static_cast<WaypointIndicator&>(*component);
  EXPECT_EQ(indicator.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(indicator.size, 20.0f);
  EXPECT_FLOAT_EQ(indicator.screenMargin, 12.0f);
  EXPECT_FLOAT_EQ(indicator.worldOffset.y, 0.5f);
}

}  // namespace
}  // namespace engine::test

// What the player holds and drops shows in the first-person view, and the hint
// draws its line to the current task's target, in the shipped kitchen.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/render_world.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// Compares addresses only and never reads through `renderer`, so the answer says whether this very
// renderer is in the world's list at this moment, not whether a similar one is.
bool Drawn(const engine::RenderWorld& world, const engine::MeshRenderer* renderer) {
  for (const engine::MeshRenderer* r : world.meshRenderers())
    if (r == renderer) return true;
  return false;
}

// Every corner of the renderer's box lies inside the camera's view, between its clip planes:
// the whole shape is in sight (an item scaled up around the camera fails this).
::testing::AssertionResult WhollyInView(const engine::Camera& camera, const engine::MeshRenderer& renderer) {
  // The mask holds one bit per layer: a renderer on layer 3 needs bit 8 set. This comes before the
  // geometry because a box well inside the view is still not seen when the camera skips its layer.
  if (!(camera.cullingMask & (1u << renderer.gameObject().layer())))
    return ::testing::AssertionFailure() << "layer " << renderer.gameObject().layer() << " is not drawn";
  const engine::Bounds box = renderer.localBounds();
  const engine::Mat4 model = renderer.transform().localToWorld();
  // The low three bits of `i` choose the corner, one bit per axis: 5 is binary 101, so it takes
  // the maximum x, the minimum y and the maximum z. Corners are taken in local space and then
  // transformed, so a turned item is tested by its own turned box.
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner = model.MultiplyPoint({i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y,
                                                     i & 4 ? box.max().z : box.min().z});
    const engine::Vec3 v = camera.WorldToViewportPoint(corner);
    // Viewport x and y run from 0 to 1 across the picture, borders included, and z is held against
    // the clip planes. The z test also rejects a corner behind the camera, whose x and y alone
    // could still fall within 0 to 1.
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < camera.nearClipPlane || v.z > camera.farClipPlane)
      return ::testing::AssertionFailure() << "corner " << i << " at viewport (" << v.x << ", " << v.y << ", " << v.z
                                           << ") is out of view";
  }
  return ::testing::AssertionSuccess();
}

TEST(HeldItem, TheMugShowsInTheHandAndLiesInViewWhereItWasDropped) {
  TempDir profile{"house-profile"};
  // Has to precede the GameRun, which starts on whatever the profile holds by then.
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path(), {}, Script("kitchen_mug_drop.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* mug = run.engine().Find("EmptyMug");
  ASSERT_NE(mug, nullptr);
  const engine::MeshRenderer* renderer = mug->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const engine::RenderWorld& world = engine::RenderWorld::Of(run.engine());

  // The moment has to fall between the script's pick-up and its drop at 17.8, so a change to the
  // script's times needs a matching change here.
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.2; }));
  ASSERT_NE(mug->transform().parent(), nullptr);
  ASSERT_EQ(mug->transform().parent()->gameObject().name(), "HandPropHolder");
  const engine::Camera* camera = engine::MainCamera(run.engine());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "FirstPersonCamera");
  EXPECT_TRUE(mug->activeInHierarchy());
  EXPECT_TRUE(Drawn(world, renderer));
  EXPECT_TRUE(WhollyInView(*camera, *renderer)) << "in the hand";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 20.0; }));  // dropped at 17.8, settled since
  // No parent means the mug sits at the scene's root, released from the holder.
  EXPECT_EQ(mug->transform().parent(), nullptr);
  EXPECT_TRUE(mug->activeInHierarchy());
  EXPECT_TRUE(Drawn(world, renderer));
  EXPECT_TRUE(WhollyInView(*camera, *renderer)) << "where it was dropped";
  const engine::Rigidbody* body = mug->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->velocity().Length(), 0.05f) << "at rest";
  const engine::Bounds box = renderer->bounds();
  auto& physics = engine::PhysicsWorld::Of(run.engine());
  // The ray starts at the box's centre and ends 0.1 below its underside: with a half height of
  // 0.05 it is 0.15 long. The mask leaves out the mug's whole layer, so the mug cannot count as
  // its own support, and neither can anything else on that layer.
  const auto below = physics.Raycast(box.center, {0, -1, 0}, box.extents.y + 0.1f, ~(1u << mug->layer()));
  ASSERT_TRUE(below.has_value()) << "nothing holds it up";
  EXPECT_NE(below->gameObject.get(), mug);
}

TEST(Hint, ThePressedHintDrawsItsLineFromThePlayerToTheTasksTarget) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path(), {}, Script("kitchen_hint.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 15.0; }));
  EXPECT_FALSE(run.log().Contains("Cannot activate hint"));
  engine::GameObject* hints = run.engine().Find("Hints");
  engine::GameObject* mug = run.engine().Find("EmptyMug");
  engine::GameObject* player = run.engine().Find("Player");
  ASSERT_NE(hints, nullptr);
  ASSERT_NE(mug, nullptr);
  ASSERT_NE(player, nullptr);
  const engine::LineRenderer* line = hints->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->enabled());
  const engine::RenderWorld& world = engine::RenderWorld::Of(run.engine());
  // Kept in a local so that the iterator from `find` and `end()` come from the same vector.
  const std::vector<engine::LineRenderer*> drawn = world.lineRenderers();
  EXPECT_NE(std::ranges::find(drawn, line), drawn.end()) << "drawn";
  const std::vector<engine::Vec3> points = line->WorldPositions();
  // Guards `front()` and `back()` below, which are undefined on an empty vector; a single point
  // would make no line either.
  ASSERT_GE(points.size(), 2u);
  // Drops the height, so only the distance across the floor counts: a target 1.9 away and 1 higher
  // measures 1.9 instead of about 2.15, and stays under the limit of 2.
  auto flat = [](engine::Vec3 v) { return engine::Vec3{v.x, 0, v.z}; };
  // Both ends lie on the walkable floor, within the hint's reach of the player and of the mug.
  EXPECT_LT(engine::Distance(flat(points.front()), flat(player->transform().position())), 2.0f);
  EXPECT_LT(engine::Distance(flat(points.back()), flat(mug->transform().position())), 2.0f);
  // If the player stood close to the mug, a line shrunk to one point could pass both checks above;
  // this one demands real length.
  EXPECT_GT(engine::Distance(flat(points.front()), flat(points.back())), 0.5f);
}

TEST(Hint, DayTwoGivesItsFirstTaskAFreeHint) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  {
    // A launch on day 2 (one day finished): no waypoint has named a hint target before its first task.
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    // The key counts finished days, so 1 stored here is the day 2 awaited below.
    store.SetInt("CurrentDay", 1);
    ASSERT_TRUE(store.Flush());
  }
  // No script is passed, so the line awaited below has to appear without a scripted press.
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  // An empty answer compares unequal to 2, so the wait simply goes on until the day number is
  // available.
  ASSERT_TRUE(run.RunUntil([] { return Game::EventManager::Day::GetDayNum.Ask() == std::optional<int>(2); }, 10.0));
  engine::GameObject* hints = run.engine().Find("Hints");
  ASSERT_NE(hints, nullptr);
  const engine::LineRenderer* line = hints->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return line->enabled() && line->positionCount() >= 2; }, 10.0))
      << "no free hint at day 2's first task";
  EXPECT_FALSE(run.log().Contains("Cannot activate hint"));
}

}  // namespace
}  // namespace scenarios

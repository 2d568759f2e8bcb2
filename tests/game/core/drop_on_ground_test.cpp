/*
 * Checks where DropOnValidGround puts an object in front of the player. Each test lays a floor,
 * may build a navigation mesh from it, and then drops the pet at a given distance. Success needs
 * both ground under the point and a mesh near it; otherwise the player's own position is used and
 * a warning is logged.
 */
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "game/core/utility_class.h"
#include "game_test_support.h"

namespace Game {
namespace {

// A floor, a player standing on it looking along +Z, and a pet to drop.
class DropOnGround : public ::testing::Test {
 protected:
  // The box is 0.2 thick and centred at -0.1, so its top lies at height 0.
  void Floor(float halfWidth, float halfLength) {
    auto& floor = engine_.CreateObject("Floor").AddComponent<engine::BoxCollider>();
    floor.SetSize(engine::Vec3(halfWidth * 2, 0.2f, halfLength * 2));
    floor.transform().SetPosition(engine::Vec3(0, -0.1f, 0));
  }
  engine::Engine engine_;
  engine::Transform& player_ = engine_.CreateObject("Player").transform();
  engine::Transform& pet_ = engine_.CreateObject("Pet").transform();
  testing::LogCapture log_;
};

TEST_F(DropOnGround, LandsOnTheWalkableGroundInFront) {
  Floor(10, 10);
  ASSERT_TRUE(engine::NavMeshSystem::Of(engine_).Build());
  player_.SetPosition(engine::Vec3(0, 1, 0));
  const engine::Vec3 at = UtilityClass::DropOnValidGround(pet_, player_, 2.0f);
  EXPECT_NEAR(at.x, 0.0f, 0.2f);
  EXPECT_NEAR(at.y, 0.0f, 0.2f);
  EXPECT_NEAR(at.z, 2.0f, 0.2f);
  EXPECT_EQ(pet_.position(), at);
  // Both failure warnings start with this prefix, so a count of 0 rules out either.
  EXPECT_EQ(log_.sink->Count("Orv >> No"), 0u);
}

TEST_F(DropOnGround, OverAGapItStaysAtThePlayersFeet) {
  // This floor ends at z = 1, well short of the drop point at z = 5.
  Floor(1, 1);
  ASSERT_TRUE(engine::NavMeshSystem::Of(engine_).Build());
  player_.SetPosition(engine::Vec3(0, 1, 0));
  const engine::Vec3 at = UtilityClass::DropOnValidGround(pet_, player_, 5.0f);
  EXPECT_EQ(at, engine::Vec3(0, 1, 0));
  EXPECT_TRUE(log_.sink->Contains(engine::LogLevel::Warning, "Orv >> No ground detected below hand."));
}

TEST_F(DropOnGround, GroundWithoutANavigationMeshAlsoKeepsItAtTheFeet) {
  Floor(10, 10);  // never built into a mesh
  player_.SetPosition(engine::Vec3(0, 1, 0));
  const engine::Vec3 at = UtilityClass::DropOnValidGround(pet_, player_, 2.0f);
  EXPECT_EQ(at, engine::Vec3(0, 1, 0));
  EXPECT_TRUE(log_.sink->Contains(engine::LogLevel::Warning, "Orv >> No NavMesh found near drop point."));
}

}  // namespace
}  // namespace Game

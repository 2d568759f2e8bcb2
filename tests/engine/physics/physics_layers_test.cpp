/*
 * Checks a PhysicsLayers table by itself, without an engine: names, masks built from names, and
 * the symmetric matrix of which layers collide.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_layers.h"

namespace engine::test {
namespace {

TEST(PhysicsLayersTest, NamesMasksAndTheCollisionMatrix) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
  EXPECT_EQ(layers.NameToLayer("Player"), -1);
  ASSERT_TRUE(layers.SetLayerName(9, "Player"));
  ASSERT_TRUE(layers.SetLayerName(8, "InteractableProps"));
  EXPECT_EQ(layers.LayerToName(9), "Player");
  EXPECT_EQ(layers.LayerToName(31), "");
  // Neither an unnamed layer (31) nor an index past the last layer (40) has a name.
  EXPECT_EQ(layers.LayerToName(40), "");
  {
    auto sink = std::make_shared<CaptureSink>();
    ScopedLogSink scoped(sink);
    // The unknown name adds no bit and logs a warning, while the known ones still count: 512 | 256
    // = 768.
    EXPECT_EQ(layers.GetMask({"Player", "InteractableProps", "Nope"}), (1u << 9) | (1u << 8));
    EXPECT_TRUE(sink->Contains(LogLevel::Warning, "Nope"));
    EXPECT_FALSE(layers.SetLayerName(32, "Beyond"));
  }

  // Taken before the change, so the check below can see that IgnoreLayerCollision raised it.
  uint64_t version = layers.matrixVersion();
  EXPECT_TRUE(layers.Collide(8, 9));
  layers.IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(layers.GetIgnoreLayerCollision(8, 9));  // both ways
  EXPECT_FALSE(layers.Collide(9, 8));
  EXPECT_EQ(layers.CollisionMask(9) & (1u << 8), 0u);
  EXPECT_TRUE(layers.Collide(9, 9));
  EXPECT_GT(layers.matrixVersion(), version);
  layers.IgnoreLayerCollision(8, 9, false);
  EXPECT_TRUE(layers.Collide(8, 9));
  EXPECT_FALSE(layers.Collide(-1, 0));
}

}  // namespace
}  // namespace engine::test

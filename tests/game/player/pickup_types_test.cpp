/*
 * Checks that RegisterPickupComponents makes both pick-up components available by name to a fresh
 * component registry.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "game/player/pickup_types.h"

TEST(PickupTypes, SceneFilesCanNameThePickUpComponents) {
  engine::ComponentRegistry registry;
  Game::RegisterPickupComponents(registry);
  for (const char* name : {"BasePickableObject", "PlayerInteractionHandler"})
    EXPECT_NE(registry.Create(name), nullptr) << name;
}

// The way the gameplay scene lays out an area: a placed door template, a barrier, an unlock camera,
// the area and its manager, read from data as the game reads it.


#include "area_test_scene.h"
#include "engine/assets/asset_system.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/physics_components.h"
#include "engine/world/world_types.h"
#include "game/player/door_types.h"
#include "game/tasks/area_types.h"
#include "tests/support/source_files.h"
#include "tests/support/temp_dir.h"

namespace Game::test {
namespace {

// Objects refer to each other by id: the area names its door, barrier and camera, and the manager
// names the area. The door comes from a template, and its override reaches the child with the id
// "leaf" to start it locked. Renaming an id means changing each place that uses it.
constexpr std::string_view kKitchenLayout = R"({"id": "house", "name": "House", "children": [
  {"id": "kitchenDoor", "template": "house/door", "position": [4, 0, 2], "rotation": [0, 90, 0],
   "overrides": {"leaf": {"components": [{"type": "Interactable_SingleDoor", "fields": {"isUnlocked": false}}]}}},
  {"id": "kitchenBarrier", "name": "KitchenBarrier", "position": [4.45, 0.5, 1.2], "scale": [1, 1, 0.2],
   "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "fields": {"primitive": "Box"}}]},
  {"id": "kitchenUnlockCamera", "name": "KitchenUnlockCamera", "active": false, "position": [6, 2.5, -1],
   "rotation": [20, -30, 0], "components": [{"type": "Camera"}]},
  {"id": "kitchenArea", "name": "Kitchen_Area1",
   "components": [{"type": "Area", "fields": {"areaName": "Kitchen_Area1", "doorObjects": ["kitchenDoor"],
                   "lockedItems": ["kitchenBarrier"], "unlockCamera": "kitchenUnlockCamera", "unlockDay": 3}}]},
  {"id": "areaManager", "name": "AreaManager",
   "components": [{"type": "AreaManager", "fields": {"allAreas": ["kitchenArea"]}}]}
]})";

using engine::testing::SourceText;

using AreaData = AreaScene;

TEST_F(AreaData, ASceneLayoutWiresTheAreaToTheLeafOfItsPlacedDoor) {
  // The registrations must come before the load, because the layout and the door template name
  // their components by type.
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  engine::RegisterWorldComponents(data.components());
  engine::RegisterPhysicsComponents(data.components());
  engine::RegisterNavComponents(data.components());  // the door leaf keeps out of the walk mesh
  RegisterDoorComponents(data.components());
  RegisterAreaComponents(data.components());
  // The folder copies the game's data layout, and a template's id is its path below templates:
  // house/door.json answers to "house/door", the name the layout uses. The door and the layers are
  // the shipped files, so a change to them is tested here as well.
  engine::testing::TempDir folder("areas");
  folder.Write("layers.json", SourceText("data/layers.json"));
  folder.Write("templates/house/door.json", SourceText("data/templates/house/door.json"));
  folder.Write("templates/kitchen.json", kKitchenLayout);
  const engine::LoadResult loaded = data.Load(folder.path());
  // The loader's own error text goes into the failure, which is the quickest way to find a mistake
  // in the layout.
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  engine::GameObject* house = data.Instantiate("kitchen");
  ASSERT_NE(house, nullptr);
  // One frame lets the new components start before their links are examined.
  engine().RunFrames(1);

  auto* area = house->GetComponentInChildren<Area>();
  auto* manager = house->GetComponentInChildren<AreaManager>();
  ASSERT_TRUE(area && manager);
  // The area was given the placed door's root object, yet its list holds the door component found
  // on the child. The size is checked first because the next line takes element 0.
  ASSERT_EQ(area->doors.size(), 1u);
  Interactable_SingleDoor* leaf = area->doors[0].get();
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->gameObject().name(), "Leaf");
  // The override from the layout has won over the template, and nothing has opened the door so
  // far.
  EXPECT_FALSE(leaf->isUnlocked);
  EXPECT_EQ(manager->Find(kKitchen), area);

  // Two finished days make the starting day the third, which matches the area's unlockDay of 3.
  SetFinishedDays(2);
  EventManager::Day::StartDay.Raise();
  // The unlocking takes time, so the results are read only after 4.2 seconds.
  RunSeconds(4.2);
  EXPECT_TRUE(leaf->isUnlocked && leaf->isOpen);
  // The area's locked items are switched off, not destroyed, so the barrier can still be asked for
  // its state.
  EXPECT_FALSE(area->lockedItems[0]->activeSelf());
  EXPECT_TRUE(UserPrefs::IsAreaUnlocked(kKitchen));
}

}  // namespace
}  // namespace Game::test

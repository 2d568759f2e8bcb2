// The shipped item templates load with their data and build carried items.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_system.h"
#include "engine/physics/physics_components.h"
#include "engine/world/world_types.h"
#include "game/player/carried_item_types.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_out_of_bounds.h"
#include "game/player/pickup_types.h"
#include "items_test_scene.h"
#include "tests/support/temp_dir.h"

namespace Game::test {
namespace {

namespace fs = std::filesystem;

// AddSystem runs as the fixture is built, after the ItemScene base has made the engine. Loading is
// left to Load, which each test calls first.
class ItemTemplates : public ItemScene {
 public:
  engine::AssetSystem& data = engine.AddSystem<engine::AssetSystem>(engine);
  engine::testing::TempDir folder{"item-templates"};

  // A void function and not part of the constructor, because a gtest ASSERT returns from the
  // function it stands in. The component and asset types are registered before data.Load reads the
  // files that use them.
  void Load() {
    engine::RegisterWorldComponents(data.components());
    engine::RegisterWorldAssetTypes(data.assets());
    engine::RegisterPhysicsComponents(data.components());
    RegisterPickupComponents(data.components());
    RegisterPickupAssetTypes(data.assets());
    RegisterCarriedItemComponents(data.components());
    // The shipped item templates and their assets, and nothing else of the data folder.
    const fs::path shipped = fs::path(HOUSE_SOURCE_DIR) / "data";
    // copy_file does not create missing directories, so both target folders are made first;
    // create_directories also makes the templates level above items.
    fs::create_directories(folder / "assets");
    fs::create_directories(folder / "templates/items");
    fs::copy_file(shipped / "layers.json", folder / "layers.json");
    for (const char* file : {"materials.json", "item_materials.json", "items.json"})
      fs::copy_file(shipped / "assets" / file, folder / "assets" / file);
    fs::copy(shipped / "templates/items", folder / "templates/items", fs::copy_options::recursive);
    const engine::LoadResult loaded = data.Load(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
  }
};

TEST_F(ItemTemplates, EveryItemTemplateBuildsAnItemOfItsType) {
  Load();
  const fs::path dir = fs::path(HOUSE_SOURCE_DIR) / "data/templates/items";
  int items = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The id is the folder plus the file name without its extension, so the file of the delivery
    // box gives items/deliveryBox, the id the next test uses.
    const std::string id = "items/" + entry.path().stem().string();
    SCOPED_TRACE(id);
    engine::GameObject* object = data.Instantiate(id);
    ASSERT_NE(object, nullptr);
    // Out-of-bounds objects are built but skip the item checks and the count, so the total below
    // covers the carried items only.
    if (object->GetComponent<OutOfBounds>()) continue;
    auto* item = object->GetComponent<BasePickableObject>();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->pickableData, nullptr);
    EXPECT_NE(item->GetItemType(), ItemType::None);
    ++items;
  }
  // The exact count keeps the loop from passing on an empty folder. It changes with each item
  // template added or removed.
  EXPECT_EQ(items, 20);
  // None of the objects built above is destroyed by the test, so this frame runs with all of them
  // in the scene at once.
  engine.Frame(kDt);
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, ""));
}

TEST_F(ItemTemplates, TheDeliveryBoxKnowsItsGoods) {
  Load();
  engine::GameObject* object = data.Instantiate("items/deliveryBox");
  ASSERT_NE(object, nullptr);
  auto* box = object->GetComponent<DeliveryBox>();
  ASSERT_NE(box, nullptr);
  // The size is asserted first because the loop below would pass on an empty list.
  ASSERT_EQ(box->allItems.size(), 4u);
  for (const auto& goods : box->allItems) EXPECT_TRUE(goods.obj);
  EXPECT_TRUE(box->leftLid && box->rightLid);
}

}  // namespace
}  // namespace Game::test

// The guidance components as scene files describe them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "game/player/guidance_types.h"
#include "game/player/hint_manager.h"

namespace Game::test {
namespace {

// Creates the guidance components by type name and fills a HintManager from field data, as loading
// a scene would. The resolver finds nothing, so the test keeps to plain values and one nested
// block and leaves out object and asset references. The same component is read twice, which shows
// that a later read can clear what an earlier one set.
struct NoReferences : engine::FieldResolver {
  engine::GameObject* FindObject(std::string_view) const override { return nullptr; }
  const void* FindAsset(std::type_index, std::string_view) const override { return nullptr; }
  bool HasTemplate(std::string_view) const override { return false; }
  std::string TypeName(std::type_index) const override { return "?"; }
};

TEST(GuidanceFields, HintManagerAndWaypointsControllerComeFromSceneFields) {
  engine::ComponentRegistry registry;
  RegisterGuidanceComponents(registry);
  NoReferences resolver;
  engine::FieldReader reader(resolver, "test");
  EXPECT_TRUE(registry.Create("WaypointsController"));

  auto component = registry.Create("HintManager");
  ASSERT_TRUE(component);
  // The whole numbers 3 and 2 must be accepted for float fields, and the nested block must bring
  // the optional materialOffsetter into being.
  ASSERT_TRUE(registry.ReadFields(*component,
                                  {{"pathHeight", 0.2},
                                   {"smoothingSegments", 4},
                                   {"navMeshSampleDistance", 3},
                                   {"materialOffsetter", {{"scrollSpeed", 2}}}},
                                  reader))
      << reader.error();
  auto& hint = static_cast<HintManager&>(*component);
  EXPECT_FLOAT_EQ(hint.pathHeight, 0.2f);
  EXPECT_EQ(hint.smoothingSegments, 4);
  EXPECT_FLOAT_EQ(hint.navMeshSampleDistance, 3.0f);
  ASSERT_TRUE(hint.materialOffsetter);
  EXPECT_FLOAT_EQ(hint.materialOffsetter->scrollSpeed, 2.0f);
  // An explicit null empties the optional again.
  ASSERT_TRUE(registry.ReadFields(*component, {{"materialOffsetter", nullptr}}, reader));
  EXPECT_FALSE(hint.materialOffsetter);
}

}  // namespace
}  // namespace Game::test

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"

namespace engine::test {
namespace {

struct NoReferences : FieldResolver {
  GameObject* FindObject(std::string_view) const override { return nullptr; }
  const void* FindAsset(std::type_index, std::string_view) const override { return nullptr; }
  bool HasTemplate(std::string_view) const override { return false; }
  std::string TypeName(std::type_index) const override { return "?"; }
};

TEST(NavSceneFieldsTest, AgentAndBuilderComeFromSceneFields) {
  ComponentRegistry registry;
  RegisterNavComponents(registry);
  NoReferences resolver;
  FieldReader reader(resolver, "test");

  auto builder = registry.Create("NavMeshBuilder");
  ASSERT_TRUE(builder);
  ASSERT_TRUE(registry.ReadFields(*builder, {{"settings", {{"agentRadius", 0.4}, {"layerMask", 1}}}}, reader))
      << reader.error();
  auto& settings = static_cast<NavMeshBuilder&>(*builder).settings;
  EXPECT_FLOAT_EQ(settings.agentRadius, 0.4f);
  EXPECT_EQ(settings.layerMask, 1u);
  EXPECT_FLOAT_EQ(settings.agentHeight, 1.8f);  // not named: the default stays

  auto agent = registry.Create("NavMeshAgent");
  ASSERT_TRUE(registry.ReadFields(*agent, {{"speed", 2}, {"stoppingDistance", 0.5}, {"updateRotation", false}}, reader));
  auto& a = static_cast<NavMeshAgent&>(*agent);
  EXPECT_FLOAT_EQ(a.speed, 2.0f);
  EXPECT_FLOAT_EQ(a.stoppingDistance, 0.5f);
  EXPECT_FALSE(a.updateRotation);
  EXPECT_FALSE(registry.ReadFields(*agent, {{"sped", 2}}, reader));
}

}  // namespace
}  // namespace engine::test

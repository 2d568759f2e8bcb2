/*
 * Creates nav components by type name through a ComponentRegistry, feeds them JSON fields, and
 * checks both the values that land in the objects and the error text left in the FieldReader. One
 * test covers accepted fields, kept defaults and an unknown name; the other runs a table of
 * numbers that must be refused. RegisterNavComponents has to run before Create can find a type,
 * and the resolver is declared ahead of the readers built on it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"

namespace engine::test {
namespace {

// Finds nothing at all. The fields read here are plain numbers and booleans, so a read can succeed
// without any lookup succeeding.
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
  // The braces build a JSON object whose settings entry is itself an object, so the reader has to
  // go down one level to reach agentRadius.
  ASSERT_TRUE(registry.ReadFields(*builder, {{"settings", {{"agentRadius", 0.4}, {"layerMask", 1}}}}, reader))
      << reader.error();
  auto& settings = static_cast<NavMeshBuilder&>(*builder).settings;
  EXPECT_FLOAT_EQ(settings.agentRadius, 0.4f);
  EXPECT_EQ(settings.layerMask, 1u);
  EXPECT_FLOAT_EQ(settings.agentHeight, 1.8f);  // not named: the default stays

  auto agent = registry.Create("NavMeshAgent");
  // speed is written as the integer 2 and must arrive as 2.0f: whole JSON numbers are valid for
  // float fields.
  ASSERT_TRUE(registry.ReadFields(*agent, {{"speed", 2}, {"stoppingDistance", 0.5}, {"updateRotation", false}}, reader));
  auto& a = static_cast<NavMeshAgent&>(*agent);
  EXPECT_FLOAT_EQ(a.speed, 2.0f);
  EXPECT_FLOAT_EQ(a.stoppingDistance, 0.5f);
  EXPECT_FALSE(a.updateRotation);
  // An unknown field name fails the read instead of being skipped, so a typo in a scene is
  // noticed.
  EXPECT_FALSE(registry.ReadFields(*agent, {{"sped", 2}}, reader));
}

// Hostile numbers are load errors naming the field: a huge cell overflows the grid, a huge
// agent radius stalls the crowd's neighbour search.
TEST(NavSceneFieldsTest, NumbersOutOfAHousesRangeAreLoadErrors) {
  ComponentRegistry registry;
  RegisterNavComponents(registry);
  NoReferences resolver;
  struct Case {
    const char* type;
    nlohmann::json fields;
    const char* field;
  };
  // Zero is refused for cellSize just like a negative size. An agent radius of 200 is refused as
  // well as 2000, while 0.35 is accepted below, so the limit lies somewhere between 0.35 and 200.
  const Case cases[] = {
      {"NavMeshBuilder", {{"settings", {{"cellSize", 1e30}}}}, "settings.cellSize"},
      {"NavMeshBuilder", {{"settings", {{"cellSize", 0}}}}, "settings.cellSize"},
      {"NavMeshBuilder", {{"settings", {{"cellHeight", -1}}}}, "settings.cellHeight"},
      {"NavMeshBuilder", {{"settings", {{"agentRadius", 2000}}}}, "settings.agentRadius"},
      {"NavMeshBuilder", {{"settings", {{"maxEdgeLength", 1e9}}}}, "settings.maxEdgeLength"},
      {"NavMeshAgent", {{"radius", 2000}}, "radius"},
      {"NavMeshAgent", {{"radius", 200}}, "radius"},
      {"NavMeshAgent", {{"height", 1e30}}, "height"},
      {"NavMeshAgent", {{"speed", -1}}, "speed"},
      {"NavMeshAgent", {{"speed", 1e6}}, "speed"},
      {"NavMeshAgent", {{"acceleration", 1e30}}, "acceleration"},
  };
  for (const Case& c : cases) {
    auto component = registry.Create(c.type);
    // A new reader for each case, so an error left by an earlier case cannot satisfy the checks
    // below.
    FieldReader reader(resolver, "data/templates/characters/baby.json");
    EXPECT_FALSE(registry.ReadFields(*component, c.fields, reader)) << c.fields.dump();
    EXPECT_NE(reader.error().find("baby.json"), std::string::npos) << reader.error();
    EXPECT_NE(reader.error().find(c.field), std::string::npos) << reader.error();
    EXPECT_NE(reader.error().find("out of range"), std::string::npos) << reader.error();
  }
  // The shipped values still read, and a refused value leaves the default.
  auto agent = registry.Create("NavMeshAgent");
  FieldReader reader(resolver, "test");
  EXPECT_TRUE(registry.ReadFields(*agent, {{"radius", 0.35}, {"speed", 2.5}, {"angularSpeed", 360}}, reader));
  EXPECT_FALSE(registry.ReadFields(*agent, {{"height", 1e30}}, reader));
  EXPECT_FLOAT_EQ(static_cast<NavMeshAgent&>(*agent).height, 1.8f);
}

}  // namespace
}  // namespace engine::test

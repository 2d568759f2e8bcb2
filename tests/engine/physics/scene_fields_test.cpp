#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/physics/physics_components.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

struct NoReferences : FieldResolver {
  GameObject* FindObject(std::string_view) const override { return nullptr; }
  const void* FindAsset(std::type_index, std::string_view) const override { return nullptr; }
  bool HasTemplate(std::string_view) const override { return false; }
  std::string TypeName(std::type_index) const override { return "?"; }
};

class SceneFieldsTest : public PhysicsTest {
 protected:
  ComponentRegistry registry;
  NoReferences resolver;
  void SetUp() override { RegisterPhysicsComponents(registry); }

  // Builds `type` on a new object from `fields`; null (with `error`) when they do not fit.
  Component* Make(const std::string& type, const nlohmann::json& fields, std::string* error = nullptr) {
    auto component = registry.Create(type);
    if (!component) return nullptr;
    FieldReader reader(resolver, type);
    if (!registry.ReadFields(*component, fields, reader)) {
      if (error) *error = reader.error();
      return nullptr;
    }
    return &Object(type, {}).AddComponent(std::move(component));
  }
};

TEST_F(SceneFieldsTest, CollidersAndBodiesComeFromSceneFields) {
  auto* box = dynamic_cast<BoxCollider*>(Make("BoxCollider", {{"size", {2, 1, 3}}, {"center", {0, 0.5, 0}}, {"isTrigger", true}}));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size, (Vec3{2, 1, 3}));
  EXPECT_TRUE(box->isTrigger);

  auto* rb = dynamic_cast<Rigidbody*>(Make("Rigidbody", {{"mass", 3}, {"isKinematic", true},
                                                         {"constraints", {"FreezePositionY", "FreezeRotation"}},
                                                         {"collisionDetectionMode", "Continuous"}}));
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->mass, 3.0f);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
  auto written = registry.Write(*rb);
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)["fields"]["constraints"], nlohmann::json({"FreezeRotation", "FreezePositionY"}));

  std::string error;
  EXPECT_FALSE(Make("Rigidbody", {{"constraints", {"FreezeEverything"}}}, &error));
  EXPECT_NE(error.find("FreezeEverything"), std::string::npos);
}

TEST_F(SceneFieldsTest, MeshColliderPrimitiveReportsTextureCoordinates) {
  auto* board = dynamic_cast<MeshCollider*>(Make("MeshCollider", {{"primitive", "Quad"}, {"primitiveSize", {2, 1, 0}}}));
  ASSERT_TRUE(board);
  board->transform().SetPosition({0, 0, 3});
  auto hit = physics.Raycast({0.5f, 0.25f, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-3f);
  EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-3f);
}

}  // namespace
}  // namespace engine::test

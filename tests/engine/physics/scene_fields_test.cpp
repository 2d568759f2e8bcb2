/*
 * Checks that physics components can be built from JSON fields, and that unusable input is turned
 * down with a message naming the cause. Single components go through the registry with Make, which
 * attaches them to a new object only once their fields have been read. Whole scenes go through
 * SceneLoader, where the collider limit applies. Both paths depend on SetUp having registered the
 * physics types.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/physics/physics_components.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Resolves nothing. The reader needs a resolver, but the fields used here are plain values and
// refer to no object or asset.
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
    // For an unknown type the error string is left as it was; only a failed field read fills it.
    if (!component) return nullptr;
    FieldReader reader(resolver, type);
    // Fields are read before an object is created, so a rejected component leaves nothing behind
    // in the scene.
    if (!registry.ReadFields(*component, fields, reader)) {
      if (error) *error = reader.error();
      return nullptr;
    }
    return &Object(type, {}).AddComponent(std::move(component));
  }
};

TEST_F(SceneFieldsTest, CollidersAndBodiesComeFromSceneFields) {
  // A dynamic_cast of null is null, so the check below catches both a failed build and a wrong
  // type.
  auto* box = dynamic_cast<BoxCollider*>(Make("BoxCollider", {{"size", {2, 1, 3}}, {"center", {0, 0.5, 0}}, {"isTrigger", true}}));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), (Vec3{2, 1, 3}));
  EXPECT_TRUE(box->isTrigger());

  auto* rb = dynamic_cast<Rigidbody*>(Make("Rigidbody", {{"mass", 3}, {"isKinematic", true},
                                                         {"constraints", {"FreezePositionY", "FreezeRotation"}},
                                                         {"collisionDetectionMode", "Continuous"}}));
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->mass(), 3.0f);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  auto written = registry.Write(*rb);
  ASSERT_TRUE(written);
  // Constraints are held as combined flags, so the order in the input is lost: rotation is written
  // first although it was given second.
  EXPECT_EQ((*written)["fields"]["constraints"], nlohmann::json({"FreezeRotation", "FreezePositionY"}));

  std::string error;
  // One unknown name rejects the whole component, and the message must quote it.
  EXPECT_FALSE(Make("Rigidbody", {{"constraints", {"FreezeEverything"}}}, &error));
  EXPECT_NE(error.find("FreezeEverything"), std::string::npos);
}

TEST_F(SceneFieldsTest, MeshColliderPrimitiveReportsTextureCoordinates) {
  auto* board = dynamic_cast<MeshCollider*>(Make("MeshCollider", {{"primitive", "Quad"}, {"primitiveSize", {2, 1, 0}}}));
  ASSERT_TRUE(board);
  board->transform().SetPosition({0, 0, 3});
  // The 2 x 1 board is centred on the axis, so u = (0.5 + 1) / 2 = 0.75 and v = 0.25 + 0.5 = 0.75.
  auto hit = physics.Raycast({0.5f, 0.25f, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-3f);
  EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-3f);
}

// Colliders in one place all pair with each other, so one build holds at most 1024 of them, every
// collider type counted together: 20,000 on one character fail at once, naming the file and object.
TEST_F(SceneFieldsTest, AFileMayPlaceOnlySoManyColliders) {
  AssetDatabase assets;
  SceneLoader loader(registry, assets);
  // Puts every part under one "character" object, boxes first and then spheres.
  auto scene = [](int boxes, int spheres) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < boxes + spheres; ++i)
      children.push_back({{"name", "part"}, {"components", {{{"type", i < boxes ? "BoxCollider" : "SphereCollider"}}}}});
    return nlohmann::json{{"objects", {{{"id", "character"}, {"children", children}}}}};
  };
  // 1000 + 24 is exactly the limit and must still load.
  EXPECT_TRUE(loader.Build("house.json", scene(1000, 24), engine.activeScene(), WakeRoots::Later));
  // The 1025th collider is a sphere, hence the type in the message. The count starts anew for each
  // build: had the 1024 from the first one carried over, the very first box would have failed and
  // been named instead.
  LoadResult crowd = loader.Build("crowd.json", scene(1000, 19000), engine.activeScene(), WakeRoots::Later);
  EXPECT_EQ(crowd.error(),
            R"(crowd.json: object "character/part": component "SphereCollider": more than 1024 colliders in one build)");
}

// Sizes and positions a house cannot have are load errors naming the field, before they
// reach Bullet or the navigation grid.
TEST_F(SceneFieldsTest, NumbersOutOfAHousesRangeAreLoadErrors) {
  // Each case has a single field, which lets the loop take its key as the name the error must
  // contain. In a vector one bad number is enough, as with the height of -2.0 between two usable
  // values.
  const std::pair<std::string, nlohmann::json> cases[] = {
      {"BoxCollider", {{"size", {1e30, 2.0, 0.05}}}},
      {"BoxCollider", {{"size", {0.9, -2.0, 0.05}}}},
      {"BoxCollider", {{"center", {0, 20000, 0}}}},
      {"SphereCollider", {{"radius", 1e30}}},
      {"CapsuleCollider", {{"height", 1e9}}},
      {"MeshCollider", {{"primitiveSize", {1e30, 1, 1}}}},
      {"CharacterController", {{"skinWidth", -1}}},
      {"CharacterController", {{"slopeLimit", 1000}}},
      {"Rigidbody", {{"mass", 1e30}}},
      {"Rigidbody", {{"drag", -1}}},
  };
  for (const auto& [type, fields] : cases) {
    // Declared inside the loop so that a message from one case cannot satisfy the checks of the
    // next.
    std::string error;
    EXPECT_FALSE(Make(type, fields, &error)) << type << " " << fields.dump();
    EXPECT_NE(error.find(fields.begin().key()), std::string::npos) << error;
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  }
  EXPECT_TRUE(Make("BoxCollider", {{"size", {200, 2, 200}}, {"center", {0, -0.5, 0}}}));  // the shipped ground
}

}  // namespace
}  // namespace engine::test

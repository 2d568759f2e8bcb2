// The door scene's set-up and its people, apart from the header so each test file does
// not compile the asset loading and the registrations.
#include "door_test_scene.h"

#include "engine/assets/asset_system.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world_types.h"
#include "tests/support/source_files.h"
#include "tests/support/temp_dir.h"

namespace Game::test {

DoorScene::DoorScene()
    : physics(engine::PhysicsWorld::Of(engine)),
      data(engine.AddSystem<engine::AssetSystem>(engine)),
      bus(engine.CreateObject("Bus").AddComponent<testing::BusRecorder>()) {}

void DoorScene::SetUp() {
  engine::RegisterWorldComponents(data.components());
  engine::RegisterPhysicsComponents(data.components());
  engine::RegisterNavComponents(data.components());  // the door leaf keeps out of the walk mesh
  RegisterDoorComponents(data.components());
  // The shipped layer names and the door template, loaded the way the game loads its data.
  engine::testing::TempDir folder("doors");
  folder.Write("layers.json", engine::testing::SourceText("data/layers.json"));
  folder.Write("templates/house/door.json", engine::testing::SourceText("data/templates/house/door.json"));
  const engine::LoadResult loaded = data.Load(folder.path());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  root = data.Instantiate("house/door");
  ASSERT_NE(root, nullptr);
  door = root->GetComponentInChildren<Interactable_SingleDoor>();
  doorway = root->GetComponentInChildren<DoorCloser>();
  auto sides = root->GetComponentsInChildren<AI_DoorInteractionHelper>();
  ASSERT_TRUE(door && doorway && sides.size() == 2u);
  front = sides[0]->transform().localPosition().z < 0 ? sides[0] : sides[1];
  back = front == sides[0] ? sides[1] : sides[0];
  Run(0.05);
}

engine::GameObject& DoorScene::Player(engine::Vec3 at) {
  engine::GameObject& body = engine.CreateObject("Player");
  body.SetTag("Player");
  auto& capsule = body.AddComponent<engine::CharacterController>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.6f);
  body.transform().SetPosition(at);
  return body;
}

engine::GameObject& DoorScene::Someone(const std::string& typeName, engine::Vec3 at) {
  engine::GameObject& body = engine.CreateObject(typeName.empty() ? "Box" : typeName);
  auto& box = body.AddComponent<engine::BoxCollider>();
  box.SetSize({0.4f, 1.0f, 0.4f});
  auto& rigidbody = body.AddComponent<engine::Rigidbody>();
  rigidbody.SetIsKinematic(true);
  rigidbody.SetUseGravity(false);
  if (!typeName.empty()) body.AddComponent<StandIn>(typeName);
  body.transform().SetPosition(at);
  return body;
}

}  // namespace Game::test

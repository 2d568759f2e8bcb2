#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/scene.h"

namespace engine::test {
namespace {

using SceneFiles = DataTest;

GameObject& ChildNamed(GameObject& parent, std::string_view name) {
  Transform* child = parent.transform().Find(name);
  EXPECT_NE(child, nullptr) << name;
  return child->gameObject();
}

TEST_F(SceneFiles, BuildsTheHierarchyAndWakesOnlyAfterReferencesResolve) {
  ASSERT_TRUE(engine.LoadSceneNow(1));
  Scene& scene = engine.activeScene();
  ASSERT_EQ(scene.roots().size(), 2u);

  GameObject* hall = scene.Find("Hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->tag(), "Room");
  EXPECT_EQ(hall->layer(), 8);  // "Interactable" from layers.json
  EXPECT_EQ(hall->transform().localPosition(), Vec3(1, 2, 3));

  GameObject& door = ChildNamed(*hall, "FrontDoor");
  EXPECT_TRUE(ApproxEqual(door.transform().localRotation(), Quat::Euler(0, 90, 0)));
  EXPECT_EQ(door.transform().localScale(), Vec3(1, 2, 1));
  Door* frontDoor = door.GetComponent<Door>();
  ASSERT_NE(frontDoor, nullptr);
  EXPECT_TRUE(frontDoor->open);

  GameObject& lamp = ChildNamed(*hall, "Lamp");
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_EQ(lamp.layer(), 5);

  // The bell is listed before the door and the lamp it names.
  auto* bell = ChildNamed(*hall, "Bell").GetComponent<DoorBell>();
  ASSERT_NE(bell, nullptr);
  EXPECT_EQ(bell->door.get(), frontDoor);
  EXPECT_EQ(bell->lamp.get(), &lamp);
  EXPECT_EQ(bell->day, data.Get<DayData>("day2"));
  EXPECT_EQ(bell->fruit, Fruit::Pear);
  ASSERT_EQ(bell->rings.size(), 2u);
  EXPECT_EQ(bell->rings[0].get(), &lamp);
  EXPECT_EQ(bell->rings[1].get(), &door);
  // Awake saw the door with the speed from the file, and the lamp (which is inactive, so never awake itself).
  EXPECT_TRUE(bell->doorSeenInAwake);
  EXPECT_FLOAT_EQ(bell->doorSpeedInAwake, 2.5f);
  EXPECT_EQ(bell->lampNameInAwake, "Lamp");
  EXPECT_EQ(Door::awakeCount, 2);  // the front door and the porch
}

TEST_F(SceneFiles, TemplateInstancesTakeTheSceneChangesBeforeAwake) {
  ASSERT_TRUE(engine.LoadSceneNow(1));
  GameObject* porch = engine.activeScene().Find("Porch");
  ASSERT_NE(porch, nullptr);
  EXPECT_EQ(porch->transform().localPosition(), Vec3(0, 0, 10));
  // The scene's Door entry changed the template's door rather than adding a second one.
  ASSERT_EQ(porch->GetComponents<Door>().size(), 1u);
  Door* porchDoor = porch->GetComponent<Door>();
  EXPECT_FLOAT_EQ(porchDoor->speed, 4.0f);

  auto* chime = ChildNamed(*porch, "Chime").GetComponent<DoorBell>();
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->door.get(), porchDoor);  // the template's own id "gate", in this instance
  EXPECT_FLOAT_EQ(chime->doorSpeedInAwake, 4.0f);
  // The override's "lamp" is a scene id; its "fruit" came as a number.
  EXPECT_EQ(chime->lamp.get(), &ChildNamed(*engine.activeScene().Find("Hall"), "Lamp"));
  EXPECT_EQ(chime->fruit, Fruit::Plum);
}

TEST_F(SceneFiles, ATemplateInstantiatedTwiceGivesTwoIndependentTrees) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  GameObject& yard = engine.CreateObject("Yard");
  GameObject* first = data.Instantiate("gate", &yard.transform());
  GameObject* second = data.Instantiate("gate", &yard.transform());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(yard.transform().childCount(), 2u);
  EXPECT_EQ(&first->transform().parent()->gameObject(), &yard);

  auto* firstBell = ChildNamed(*first, "Chime").GetComponent<DoorBell>();
  auto* secondBell = ChildNamed(*second, "Chime").GetComponent<DoorBell>();
  ASSERT_TRUE(firstBell && secondBell);
  EXPECT_EQ(firstBell->door.get(), first->GetComponent<Door>());
  EXPECT_EQ(secondBell->door.get(), second->GetComponent<Door>());
  EXPECT_TRUE(firstBell->doorSeenInAwake && secondBell->doorSeenInAwake);

  first->GetComponent<Door>()->speed = 9;
  EXPECT_FLOAT_EQ(second->GetComponent<Door>()->speed, 3.0f);
  Ref<DoorBell> firstBellRef(firstBell);
  engine.DestroyImmediate(*first);
  EXPECT_FALSE(firstBellRef);
  EXPECT_EQ(secondBell->door.get(), second->GetComponent<Door>());
  EXPECT_EQ(yard.transform().childCount(), 1u);
}

TEST_F(SceneFiles, TemplatesBuildOnTemplatesAndWaitForAnInactiveParent) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  const int awakeBefore = Door::awakeCount;

  GameObject* shed = data.Instantiate("shed");  // a root of the active scene
  ASSERT_NE(shed, nullptr);
  EXPECT_EQ(shed->name(), "Shed");
  EXPECT_EQ(shed->transform().parent(), nullptr);
  auto* chime = ChildNamed(*shed, "ShedChime").GetComponent<DoorBell>();
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->door.get(), shed->GetComponent<Door>());
  EXPECT_EQ(Door::awakeCount, awakeBefore + 1);

  GameObject& store = engine.CreateObject("Store");
  store.SetActive(false);
  GameObject* crate = data.Instantiate("gate", &store.transform());
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(crate->activeInHierarchy());
  EXPECT_EQ(Door::awakeCount, awakeBefore + 1);
  store.SetActive(true);
  EXPECT_EQ(Door::awakeCount, awakeBefore + 2);
}

TEST_F(SceneFiles, AReferenceMayBeAPathIntoAPlacedTemplatesTree) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  // The bell comes first: paths resolve after every object, the templates' children included, exists.
  LoadResult built = data.loader().BuildText("paths.json", R"({"objects": [
    {"name": "Bell", "components": [{"type": "DoorBell", "fields": {
       "door": "yard/InnerGate", "lamp": "porch/Chime", "rings": ["yard/Shed/ShedChime", "a/b"]}}]},
    {"id": "porch", "template": "gate"},
    {"id": "yard", "children": [{"template": "shed"}, {"template": "gate", "name": "InnerGate"}]},
    {"id": "a/b", "name": "Slashed"}
  ]})", engine.activeScene());
  ASSERT_TRUE(built) << built.error();
  Scene& scene = engine.activeScene();
  auto* bell = scene.Find("Bell")->GetComponent<DoorBell>();
  ASSERT_NE(bell, nullptr);
  GameObject* yard = scene.Find("yard");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(bell->door.get(), ChildNamed(*yard, "InnerGate").GetComponent<Door>());  // a component on the path's end
  EXPECT_EQ(bell->lamp.get(), &ChildNamed(*scene.Find("Gate"), "Chime"));
  ASSERT_EQ(bell->rings.size(), 2u);
  EXPECT_EQ(bell->rings[0].get(), &ChildNamed(*yard, "Shed/ShedChime"));  // through a template built on a template
  EXPECT_EQ(bell->rings[1].get(), scene.Find("Slashed"));                 // a whole id wins over a path
}

TEST_F(SceneFiles, TheSceneListMapsBuildIndicesToFiles) {
  ASSERT_EQ(data.scenes().size(), 3u);
  ASSERT_NE(data.scenes().Find("House"), nullptr);
  EXPECT_EQ(data.scenes().Find("House")->buildIndex, 1);
  EXPECT_EQ(data.scenes().Find(0)->name, "start");
  EXPECT_EQ(data.scenes().Find(3), nullptr);

  ASSERT_TRUE(engine.LoadSceneNow(0));
  EXPECT_NE(engine.activeScene().Find("Start"), nullptr);
  ASSERT_TRUE(engine.LoadSceneNow(1));
  EXPECT_EQ(engine.activeScene().Find("Start"), nullptr);
  EXPECT_NE(engine.activeScene().Find("Hall"), nullptr);
  EXPECT_FALSE(engine.LoadSceneNow(7));
}

// A reference a file writes null is a miss, named by the file inside the data folder that wrote it,
// the object's path in the scene and the field, unless the build fills it after all (a scene's
// override of a template's null).
TEST(SceneFileMisses, ReferencesWrittenNullAndLeftEmptyAreRecorded) {
  TempDir root;
  WriteTestData(root);
  root.Write("data/templates/quiet_gate.json", R"({
    "id": "quietGate", "name": "QuietGate", "components": [{"type": "Door"}],
    "children": [{"id": "chime", "name": "Chime",
                  "components": [{"type": "DoorBell", "fields": {"door": null, "lamp": null, "day": null}}]}]})");
  root.Write("data/scenes/quiet.json", R"({"objects": [
    {"id": "lamp", "name": "Lamp"},
    {"id": "porch", "template": "quiet_gate",
     "overrides": {"chime": {"components": [{"type": "DoorBell", "fields": {"lamp": "lamp"}}]}}},
    {"id": "bell", "name": "Bell",
     "components": [{"type": "DoorBell", "fields": {"door": null, "lamp": "", "rings": ["lamp", null]}}]}]})");
  Engine engine;
  AssetSystem& data = engine.AddSystem<AssetSystem>(engine);
  RegisterTestTypes(data);
  ASSERT_TRUE(data.Load(root.path() / "data"));
  ASSERT_TRUE(data.loader().BuildFile(root.path() / "data" / "scenes" / "quiet.json", engine.activeScene()));

  std::vector<std::string> misses;
  for (const auto& [miss, count] : MissRecorder::Of(engine).counts()) misses.push_back(miss);
  EXPECT_EQ(misses, (std::vector<std::string>{
                        "scenes/quiet.json: bell: DoorBell.door",
                        "scenes/quiet.json: bell: DoorBell.rings[1]",
                        "templates/quiet_gate.json: porch/chime: DoorBell.day",
                        "templates/quiet_gate.json: porch/chime: DoorBell.door",
                    }))
      << "an empty id is a deliberate none, and the override filled the template's lamp";
}

}  // namespace
}  // namespace engine::test

// The house pet: roaming its shuffled waypoints, the manager's spawns, and the pet pad's selection.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "game/characters/patrol_points.h"
#include "game/characters/pet_controller.h"
#include "game/characters/pet_manager.h"
#include "game/core/event_manager.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {
namespace {

// Puts a baked floor under the pet tests and builds pets whose waypoints lie along the x axis.
class PetScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::GameObject& floor = engine().CreateObject("Floor");
    // The box is 1 high and centred at -0.5, so its top is at y = 0, the height of the waypoints.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    // The mesh is built after the floor has its collider, because the pets need ground to walk on.
    ASSERT_TRUE(engine::NavMeshSystem::Of(engine()).Build());
  }

  // A pet root at the origin with these waypoints (x positions on the floor, stay seconds).
  PetController& Pet(std::vector<std::pair<float, float>> stops) {
    engine::GameObject& root = engine().CreateObject("Dog");
    // The root stays inactive until the agent, the waypoints and the controller are all on it, so
    // they are in place when it is switched on.
    root.SetActive(false);
    root.AddComponent<engine::NavMeshAgent>().speed = 3.5f;
    auto& points = root.AddComponent<AI::PatrolPoints>();
    for (auto [x, stay] : stops) {
      engine::GameObject& point = engine().CreateObject("Stop" + std::to_string(int(x)));
      point.transform().SetPosition({x, 0, 0});
      points.waypoints.push_back({engine::Ref<engine::GameObject>(&point), "", stay, AreaName{}, false});
    }
    auto& pet = root.AddComponent<PetController>();
    root.SetActive(true);
    return pet;
  }
};

TEST_F(PetScene, AfterOneIdleThePetAlternatesBetweenTwoWaypointsStayingAtEach) {
  PetController& pet = Pet({{4, 1.0f}, {-4, 0.0f}});
  engine().RunFrames(2);
  pet.EnableAI();
  // This ends just short of the 3 s of idling, so the pet must still be waiting here.
  RunSeconds(2.9);
  EXPECT_TRUE(pet.isIdle()) << "3 s of idle first";
  std::vector<float> visited;
  // At most 2400 frames of 1/60 s, or 40 s, so a pet that stops moving fails the size check below
  // instead of hanging the test.
  for (int i = 0; i < 60 * 40 && visited.size() < 4; ++i) {
    // Comparing isActing before and after one frame counts the start of a stay, so a 1 s stay adds
    // one entry and not sixty.
    const bool wasActing = pet.isActing();
    engine().Frame(1.0f / 60.0f);
    if (!wasActing && pet.isActing()) visited.push_back(pet.transform().position().x);

  }
  ASSERT_EQ(visited.size(), 4u);
  // The order is shuffled, so the first stop may be 4 or -4 and the later ones are checked against
  // it. Each visit may be off by 0.4, hence 0.8 between two: after 4 comes about -4, then 4 again.
  EXPECT_NEAR(std::abs(visited[0]), 4.0f, 0.4f);
  EXPECT_NEAR(visited[1], -visited[0], 0.8f) << "the other one next";
  EXPECT_NEAR(visited[2], visited[0], 0.8f) << "then round again, without idling";
  EXPECT_FALSE(pet.isIdle());
}

TEST_F(PetScene, APetWithoutWaypointsIdlesInPlace) {
  PetController& pet = Pet({});
  engine().RunFrames(2);
  pet.EnableAI();
  RunSeconds(8.0);
  EXPECT_TRUE(pet.isIdle());
  EXPECT_NEAR(pet.transform().position().x, 0.0f, 0.01f);
  pet.TransitionToRun();  // even asked to run, it has nowhere to go
  EXPECT_TRUE(pet.isIdle());
}

// The house's manager over a catalogue of two pets with a model template each.
class PetManagerScene : public PetScene {
 protected:
  void SetUp() override {
    PetScene::SetUp();
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    ASSERT_TRUE(data.assets().templates().AddText("pets.json", R"({"templates": {
        "Customization/DogA": {"name": "DogA"}, "Customization/CatA": {"name": "CatA"}}})", ""));
    // The ids match the last part of the template keys and the template names, which is how a test
    // recognises the spawned model by its name.
    dog.itemId = "DogA";
    cat.itemId = "CatA";
  }

  // The list order matters: with both pets selected, the dog comes first. The manager points at
  // the fixture's items and at the given pet, so it has to be set up before frames run.
  PetManager& Manager(PetController& pet) {
    engine::GameObject& object = engine().CreateObject("PetManager");
    auto& manager = object.AddComponent<PetManager>();
    manager.petsData = {&dog, &cat};
    manager.petController = &pet;
    return manager;
  }
  // Gives an empty string when there is no model, so a table row can expect "" for no spawn.
  std::string Model(PetManager& manager) {
    engine::GameObject* model = manager.GameplayModel();
    return model ? model->name() : "";
  }

  CustomizationItemSO dog, cat;
};

TEST_F(PetManagerScene, TheFirstSelectedPetSpawnsAtStartAndAChoiceSwapsIt) {
  struct Case {
    const char* name;
    ItemState dogState, catState;
    const char* spawned;
  };
  const Case cases[] = {{"none selected", ItemState::Unlocked, ItemState::Locked, ""},
                        {"the cat", ItemState::Unlocked, ItemState::Selected, "CatA"},
                        {"both: the first in the list", ItemState::Selected, ItemState::Selected, "DogA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Item states are static and outlast a case, so each row sets both before its manager starts.
    UtilityClass::SetItemState("DogA", c.dogState);
    UtilityClass::SetItemState("CatA", c.catState);
    PetController& pet = Pet({{3, 1.0f}});
    PetManager& manager = Manager(pet);
    engine().RunFrames(2);
    EXPECT_EQ(Model(manager), c.spawned);
    if (*c.spawned) {
      EXPECT_TRUE(pet.isIdle()) << "roaming starts";
    }
    // A frame runs after both are destroyed, so the next case begins without the old pet and
    // manager.
    engine().Destroy(manager.gameObject());
    engine().Destroy(pet.gameObject());
    engine().RunFrames(1);
  }
  // The last row left both pets selected. Locking the cat leaves the dog as the one spawned at
  // start, so the raise below has a model to replace. It also shows that the event spawns a pet
  // whose item is locked.
  UtilityClass::SetItemState("CatA", ItemState::Locked);
  PetController& pet = Pet({{3, 1.0f}});
  PetManager& manager = Manager(pet);
  engine().RunFrames(2);
  EventManager::Pet::InstantiateGameplayPet.Raise("CatA");
  EXPECT_EQ(Model(manager), "CatA");
  EventManager::Pet::InstantiateGameplayPet.Raise("TigerA");  // no model: the cat stays
  engine().RunFrames(1);
  EXPECT_EQ(Model(manager), "CatA");
  EXPECT_EQ(pet.transform().childCount(), 1u) << "one model at a time";
  // With the flag off, neither the request for the dog nor the delete may touch the cat.
  manager.canInstantiateInGameplay = false;  // a preview-only manager leaves the house pet alone
  EventManager::Pet::InstantiateGameplayPet.Raise("DogA");
  manager.DeleteGameplayPet();
  EXPECT_EQ(Model(manager), "CatA");
}

// The mend: a won pet turns the pet selected before it back to Unlocked, so it is the one spawned next time.
TEST_F(PetManagerScene, APetWonOnItsPadIsTheOneSelectedPetAndSpawnsAfterARestart) {
  UtilityClass::SetItemState("DogA", ItemState::Selected);
  UtilityClass::SetItemState("CatA", ItemState::Unlocked);
  PetController& pet = Pet({{3, 1.0f}});
  Manager(pet);
  engine::GameObject& padObject = engine().CreateObject("CatPad");
  // The pad's x of 2 differs from the pet's start at 0 and from its waypoint at 3, so the position
  // check below can only mean the pad.
  padObject.transform().SetPosition({2, 0, 2});
  auto& pad = padObject.AddComponent<Pets::Pet_3D>();
  pad.powerupType = Powerups::PowerupType::Cat;
  pad.customizationItem = &cat;
  engine().RunFrames(2);

  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::Dog);  // another pad's power-up
  EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Unlocked);
  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::Cat);
  EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Selected);
  EXPECT_EQ(UtilityClass::GetItemState("DogA"), ItemState::Unlocked);
  // At a speed of 3.5 the pet could walk only 0.35 units in 0.1 s, so being at x = 2 means it was
  // placed there.
  RunSeconds(0.1);
  EXPECT_NEAR(pet.transform().position().x, 2.0f, 0.01f) << "the entrance plays at the pad";

  // The next launch reads the save afresh.
  UtilityClass::LoadData();
  engine().Destroy(pet.gameObject());
  engine().RunFrames(1);
  PetController& next = Pet({{3, 1.0f}});
  PetManager& manager = Manager(next);
  engine().RunFrames(2);
  // The dog is first in the list, so it would spawn here if it were still selected, as in the
  // "both" case above.
  EXPECT_EQ(Model(manager), "CatA");
}

}  // namespace
}  // namespace Game::testing

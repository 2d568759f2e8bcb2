// The living room's cat pad played through real input: the interact key asks for its video, the paid video
// brings the cat in with its entrance, makes it the one selected pet and takes the pad away; the next launch
// on the profile spawns the cat and shows no pad. The test stands the player before the pad (pet_pad.txt says
// when); the walk there is left out.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/characters/pet_controller.h"
#include "game/characters/pet_manager.h"
#include "game/core/utility_class.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

std::string PetModel(GameRun& run) {
  for (Game::PetManager* manager : run.engine().FindObjectsOfType<Game::PetManager>())
    if (engine::GameObject* model = manager->GameplayModel()) return model->name();
  return "";
}

Game::Pets::InteractablePet* CatPad(GameRun& run) {
  engine::GameObject* pad = run.engine().Find("CatPad");
  return pad ? pad->GetComponent<Game::Pets::InteractablePet>() : nullptr;
}

TEST(PetPad, TheCatWonOnItsPadByAPaidVideoIsThePetOfTheNextLaunch) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  StartAfterDays(profile.path(), 2);
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetString("CustomizationSave", R"({"items": [{"itemId": "DogA", "state": 0}]})");  // the dog so far
    ASSERT_TRUE(store.Flush());
  }
  files.Write("services.json", R"({"ads": {"rewarded": {"rewarded": true}}})");
  {
    GameRun run(profile.path(), files / "services.json", Script("pet_pad.txt"));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.0; }, 18.0));
    Game::Pets::InteractablePet* pad = CatPad(run);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->canInteract()) << "the cat is not the player's yet";
    EXPECT_EQ(PetModel(run), "DogA");
    StandAt(run, {-8.3f, 0.0f, 0.1f}, 180.0f);  // facing south, at the pad

    ASSERT_TRUE(run.RunUntil([&] { return PetModel(run) == "CatA"; }, 4.0)) << "the video paid and the cat came";
    std::ifstream analytics(profile.path() / "analytics.jsonl");
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find(":Powerup_Cat"), std::string::npos) << "the video asked with the pad's placement";
    EXPECT_FALSE(pad->canInteract()) << "the pad goes";
    EXPECT_FALSE(pad->_renderer->activeSelf());
    EXPECT_EQ(Game::UtilityClass::GetItemState("CatA"), Game::ItemState::Selected);
    EXPECT_EQ(Game::UtilityClass::GetItemState("DogA"), Game::ItemState::Unlocked) << "one pet selected";
    engine::GameObject* cat = nullptr;
    for (Game::PetManager* manager : run.engine().FindObjectsOfType<Game::PetManager>())
      if (engine::GameObject* model = manager->GameplayModel()) cat = model;
    ASSERT_NE(cat, nullptr);
    const engine::Vec3 at = cat->transform().position();
    EXPECT_LT(std::hypot(at.x + 8.3f, at.z + 1.5f), 1.2f) << "it comes out where the pad stood";
    auto* roamer = run.engine().FindObjectOfType<Game::PetController>();
    ASSERT_NE(roamer, nullptr);
    EXPECT_EQ(roamer->CurrentState(), nullptr) << "held still through the entrance";
    const double appeared = run.now();
    ASSERT_TRUE(run.RunUntil([&] { return roamer->CurrentState() != nullptr; }, 8.0)) << "it never roamed";
    EXPECT_GE(run.now() - appeared, 4.5) << "the 2 s entrance, then 3 s after the bark";
  }
  GameRun again(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(again.RunUntilScene(3));
  ASSERT_TRUE(again.RunUntil([&] { return !PetModel(again).empty(); }, 5.0));
  EXPECT_EQ(PetModel(again), "CatA") << "the won pet after a restart";
  Game::Pets::InteractablePet* pad = CatPad(again);
  ASSERT_NE(pad, nullptr);
  again.RunSeconds(0.5);
  EXPECT_FALSE(pad->canInteract()) << "an owned pet's pad never comes back";
}

}  // namespace
}  // namespace scenarios

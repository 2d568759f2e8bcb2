// The family's own lives in the shipped house: the baby set down on the floor sits, crawls between its floor
// points and cries; a costume and a pet chosen in the customization screen are worn and spawned in the house,
// and the pet is still the chosen one after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/pet_manager.h"
#include "game/core/event_manager.h"
#include "game/core/utility_class.h"
#include "game/player/player_reference_manager.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using BabyState = Game::BabyAIController::BabyState;

TEST(FamilyCharacters, TheBabySetDownFromItsCribCrawlsAndCries) {
  TempDir profile{"house-profile"};
  const int day8 = DayIndex("day8");
  ASSERT_GE(day8, 0);
  StartAfterDays(profile.path(), day8);  // the crib's day
  GameRun run(profile.path(), {}, Script("baby_floor.txt"));
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* baby = run.engine().Find("Baby");
  engine::GameObject* crib = run.engine().Find("Crib");
  ASSERT_TRUE(baby && crib);
  auto* walker = baby->GetComponent<Game::BabyAIController>();
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return baby->transform().parent() != nullptr; }, 5.0)) << "never seated";
  EXPECT_EQ(baby->transform().parent(), crib->transform().Find("DropPoint")) << "in day 8's container";
  EXPECT_EQ(walker->state(), BabyState::None) << "seated, it does nothing by itself";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.0; }, 20.0));
  engine::GameObject* player = run.engine().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->transform().SetPositionAndRotation({1.2f, 0.0f, -12.6f}, engine::Quat::Euler({0, 180, 0}));
  ASSERT_TRUE(run.RunUntil([&] { return walker->isOnGround(); }, 8.0)) << "never set down";
  EXPECT_EQ(baby->transform().parent(), nullptr);
  EXPECT_EQ(walker->state(), BabyState::Idle);
  const engine::Vec3 setDown = baby->transform().position();
  bool crawled = false, cried = false;
  float farthest = 0.0f;
  ASSERT_TRUE(run.RunUntil(
      [&] {
        crawled = crawled || walker->state() == BabyState::Crawl;
        cried = cried || walker->state() == BabyState::Cry;
        const engine::Vec3 d = baby->transform().position() - setDown;
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.z * d.z));
        return crawled && cried && farthest > 0.5f;
      },
      90.0))
      << "crawled " << crawled << ", cried " << cried << ", farthest " << farthest;
  EXPECT_TRUE(run.log().Contains("Baby: Crying"));
}

// The customization save as a text: these items with these states.
std::string Save(std::initializer_list<std::pair<const char*, int>> items) {
  nlohmann::json list = nlohmann::json::array();
  for (auto [id, state] : items) list.push_back({{"itemId", id}, {"state", state}});
  return nlohmann::json{{"items", list}}.dump();
}

std::string PetModel(GameRun& run) {
  for (Game::PetManager* manager : run.engine().FindObjectsOfType<Game::PetManager>())
    if (engine::GameObject* model = manager->GameplayModel()) return model->name();
  return "";
}

TEST(FamilyCharacters, ACostumeAndAPetBoughtInTheMenuAreWornAndSpawnedInTheHouseAndThePetAfterARestart) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  StartAfterDays(profile.path(), 2);
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("cash", 200);
    store.SetString("CustomizationSave", Save({{"DogA", 0}}));  // the dog was the pet so far
    ASSERT_TRUE(store.Flush());
  }
  {
    GameRun run(profile.path(), {},
                "14 press customizeBtn\n15 press Costume_Pink\n16 press petBtn\n17 press CatA\n"
                "18.5 press customizationClose\n19.5 press playBtn\n");
    ASSERT_TRUE(run.RunUntilScene(3, 40.0));
    EXPECT_EQ(Game::UtilityClass::GetItemState("Costume_Pink"), Game::ItemState::Selected);
    EXPECT_EQ(Game::UtilityClass::GetItemState("DogA"), Game::ItemState::Unlocked) << "one pet selected";
    ASSERT_TRUE(run.RunUntil([&] { return !PetModel(run).empty(); }, 5.0));
    EXPECT_EQ(PetModel(run), "CatA");

    // The mother's full-body model, as selfie mode and the cut scenes show it, wears the dress.
    auto* refs = run.engine().FindObjectOfType<Game::PlayerReferenceManager>();
    ASSERT_NE(refs, nullptr);
    engine::GameObject* mom = refs->player3D.get();
    ASSERT_NE(mom, nullptr);
    engine::Transform* pink = mom->transform().Find("MomOutfitPink");
    engine::Transform* everyday = mom->transform().Find("MomOutfit");
    ASSERT_TRUE(pink && everyday);
    EXPECT_FALSE(pink->gameObject().activeSelf());
    mom->SetActive(true);
    run.RunSeconds(0.05);
    EXPECT_FALSE(pink->gameObject().activeSelf()) << "applied 0.1 s after it shows";
    run.RunSeconds(0.1);
    EXPECT_TRUE(pink->gameObject().activeSelf());
    EXPECT_FALSE(everyday->gameObject().activeSelf());
  }
  GameRun again(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(again.RunUntilScene(3, 40.0));
  ASSERT_TRUE(again.RunUntil([&] { return !PetModel(again).empty(); }, 5.0));
  EXPECT_EQ(PetModel(again), "CatA") << "the chosen pet after a restart";
}

// The material a character's outfit piece wears now ("" when hidden or plain).
std::string OutfitOf(GameRun& run, const char* character) {
  engine::GameObject* body = run.engine().Find(character);
  engine::Transform* outfit = body ? body->transform().Find(std::string(character) + "Outfit") : nullptr;
  if (!outfit || !outfit->gameObject().activeInHierarchy()) return "";
  auto* renderer = outfit->gameObject().GetComponent<engine::MeshRenderer>();
  return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : "";
}

// The children's and the baby's clothes have one library model each: a clothes item worn in the menu's
// customization (the call its screen, the offers and the road make) colours the outfit in the next scene, and
// a change there shows at once.
TEST(FamilyCharacters, TheChildrensAndTheBabysClothesChosenInTheMenuAreWornInTheHouse) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  StartAfterDays(profile.path(), 2);
  GameRun run(profile.path(), {}, "16 press playBtn\n");
  ASSERT_TRUE(run.RunUntil([&] { return run.scene() == 2 && run.now() >= 15.0; }, 30.0));
  for (const char* id : {"DaughterBlack", "Son2", "BabySanta"}) Game::EventManager::Customization::SelectItem.Raise(id);
  EXPECT_EQ(Game::UtilityClass::GetItemState("Daughter_Clothes_Default"), Game::ItemState::Locked);
  ASSERT_TRUE(run.RunUntilScene(3, 10.0));
  run.RunSeconds(0.5);
  EXPECT_EQ(OutfitOf(run, "Daughter"), "outfitBlack");
  EXPECT_EQ(OutfitOf(run, "Son"), "outfitHoodieGreen");
  EXPECT_EQ(OutfitOf(run, "Baby"), "outfitHolidayRed");

  Game::EventManager::Customization::SelectItem.Raise("Son1");
  Game::EventManager::Customization::ApplyCustomization.Raise();  // as the offers strip does after its select
  EXPECT_EQ(OutfitOf(run, "Son"), "outfitSportsBlue") << "worn at once";
  EXPECT_EQ(Game::UtilityClass::GetItemState("Son2"), Game::ItemState::Unlocked) << "one worn item a category";
}

}  // namespace
}  // namespace scenarios

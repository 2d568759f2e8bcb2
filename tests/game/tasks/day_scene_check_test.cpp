// The load-time check of a scene's days: a tiny house (one mug, one coffee machine, a day manager) and a
// day that asks for something the house lacks fails the load, naming the scene, the day's file, the day,
// the task and the missing name; a day the house can serve loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/player/interaction_types.h"
#include "game/player/pickup_types.h"
#include "game/tasks/day_scene_check.h"
#include "game/tasks/task_engine_types.h"
#include "game/tasks/task_types.h"
#include "tests/game/core/game_test_support.h"
#include "tests/support/temp_dir.h"

namespace Game {
namespace {

constexpr const char* kHouse = R"({"objects": [
  {"id": "days", "name": "DayManager", "components": [{"type": "DayManager", "fields": {"daysData": ["day1"]}}]},
  {"id": "mug", "name": "Mug", "active": false,
   "components": [{"type": "BasePickableObject", "fields": {"pickableData": "mugData"}}]},
  {"id": "machine", "name": "CoffeeMachine",
   "components": [{"type": "BaseInteractable", "fields": {"interactableType": "CoffeeMachine"}}]}
]})";

// Steps the days below choose from; `day1` lists the one task a case names.
constexpr const char* kSteps = R"(
  {"type": "PickableItemData", "id": "mugData", "fields": {"itemType": "EmptyMug"}},
  {"type": "TaskData", "id": "pickMug", "fields": {"taskType": "PickUp", "interactionItem": "EmptyMug"}},
  {"type": "TaskData", "id": "brew", "fields": {"taskType": "Interact", "interactionItem": "EmptyMug",
      "interactionTarget": "CoffeeMachine", "previousSteps": ["pickMug"]}},
  {"type": "TaskData", "id": "drink", "fields": {"taskType": "Self", "interactionItem": "EmptyMug", "interactionTarget": "Self"}},
  {"type": "TaskData", "id": "pickMop", "fields": {"taskType": "PickUp", "interactionItem": "Mop"}},
  {"type": "TaskData", "id": "waterPlant", "fields": {"taskType": "Interact", "interactionItem": "EmptyMug", "interactionTarget": "Plant"}},
  {"type": "Task", "id": "coffee", "fields": {"taskData": ["pickMug", "brew", "drink"]}},
  {"type": "Task", "id": "mop", "fields": {"taskData": ["pickMop"]}},
  {"type": "Task", "id": "plant", "fields": {"taskData": ["pickMug", "waterPlant"]}},
  {"type": "Task", "id": "dadsCoffee", "fields": {"canAutoQueue": false, "taskCharacters": [{"character": "Dad"}],
      "taskData": ["pickMug", "brew"]}},
  {"type": "Task", "id": "chores", "fields": {"taskCharacters": [{"character": "Chores"}], "taskData": ["pickMug", "brew"]}},
  {"type": "Task", "id": "typo", "fields": {"taskData": ["pickMug", "typoStep"]}},
  {"type": "TaskData", "id": "typoStep", "fields": {"taskType": "PickUp", "interactionItem": "NoSuchItem"}},
)";

engine::LoadResult LoadHouse(const std::filesystem::path& dir, const std::string& dayTasks) {
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "assets");
  std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": ["house.json"]})";
  std::ofstream(dir / "scenes" / "house.json") << kHouse;
  std::ofstream(dir / "assets" / "days.json")
      << "[" << kSteps << R"({"type": "DayData", "id": "day1", "fields": {"tasks": [)" << dayTasks << "]}}]";
  engine::Engine engine;
  auto& data = engine.AddSystem<engine::AssetSystem>(engine);
  RegisterTaskAssetTypes(data.assets());
  RegisterPickupAssetTypes(data.assets());
  RegisterTaskEngineComponents(data.components());
  RegisterPickupComponents(data.components());
  RegisterInteractionComponents(data.components());
  data.AddSceneCheck([&assets = data.assets()](std::string_view file, std::span<engine::GameObject* const> roots) {
    return CheckDaysInScene(assets, file, roots);
  });
  return data.Load(dir);
}

TEST(DaySceneCheck, ADayTheHouseCanServeLoads) {
  engine::testing::TempDir dir{"days"};
  // An inactive item counts; a Self step needs no object; a task's place name is no character to look for;
  // an unknown name is left to the task check, which skips its task.
  EXPECT_TRUE(LoadHouse(dir.path(), R"("coffee", "chores", "typo")").ok());
}

TEST(DaySceneCheck, ADayAskingForWhatTheHouseLacksFailsTheLoadNamingIt) {
  const struct {
    const char* task;
    const char* missing;
  } cases[] = {
      {"mop", "Task 'mop' step 'pickMop' needs the item 'Mop', which the scene lacks"},
      {"plant", "Task 'plant' step 'waterPlant' needs the target 'Plant', which the scene lacks"},
      {"dadsCoffee", "Task 'dadsCoffee' needs the character 'Dad', which the scene lacks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    engine::testing::TempDir dir{"days"};
    testing::LogCapture log;
    const engine::LoadResult result = LoadHouse(dir.path(), std::string("\"coffee\", \"") + c.task + "\"");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("house.json: "), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("days.json: DayData 'day1': "), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(c.missing), std::string::npos) << result.error();
    EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, c.missing)) << "logged as the load's error";
  }
}

}  // namespace
}  // namespace Game

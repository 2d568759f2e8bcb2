// Loading days and tasks from a data folder, and the checks that reject broken
// tasks and days while the rest still loads.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/core/task_assets.h"
#include "game/tasks/task_completion_host.h"
#include "game/tasks/task_types.h"
#include "tests/support/temp_dir.h"

namespace Game {
namespace {

// Entries refer to each other by id. Some fields are left out on purpose for the loading test: the
// steps have no text and the day has no limit on active tasks, so the defaults show.
constexpr const char* kGoodFile = R"([
  {"type": "AIData", "id": "baby_spot", "fields": {"taskPosition": [1, 0, 2], "onTaskIdleAnimName": "Idle"}},
  {"type": "TaskData", "id": "pick_bottle", "fields": {"taskType": "PickUp", "interactionItem": "MilkFilledBottle"}},
  {"type": "TaskData", "id": "give_bottle", "fields": {"taskType": "Interact", "interactionItem": "MilkFilledBottle",
      "interactionTarget": "Baby", "previousSteps": ["pick_bottle"], "aiData": "baby_spot"}},
  {"type": "Task", "id": "feed_baby", "fields": {"taskTitle": "Feed the baby", "taskData": ["pick_bottle", "give_bottle"],
      "taskCharacters": [{"character": "Baby", "aiData": "baby_spot"}]}},
  {"type": "DayData", "id": "day1", "fields": {"dayNumber": 1, "tasks": ["feed_baby"]}}
])";

class TaskLoading : public ::testing::Test {
 protected:
  // The asset types have to be registered before LoadFolder meets entries that name them.
  void SetUp() override { RegisterTaskAssetTypes(db); }
  // Writes into the "assets" subfolder, while the tests pass its parent to LoadFolder. The stream
  // is a temporary, so the file is flushed and closed by the end of the statement, before anything
  // loads it.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir / "assets");
    std::ofstream(dir / "assets" / name) << text;
  }
  engine::testing::TempDir dir{"taskdata"};
  engine::AssetDatabase db;
};

// The loaded tasks are shared by every run; what a run plays (finished steps, the
// step counter) is its own, so a second run and a reloaded scene start from the data.
TEST_F(TaskLoading, ASecondRunAndAReloadedSceneStartFromTheAuthoredState) {
  Write("day1.json", kGoodFile);
  ASSERT_TRUE(db.LoadFolder(dir.path()).ok());
  ASSERT_TRUE(ValidateTaskAssets(db).empty());
  const Task& task = *db.Get<Task>("feed_baby");
  const TaskData& pick = *db.Get<TaskData>("pick_bottle");
  // Whatever the index, the scene holds one new host and nothing else, so a reload of scene 0
  // starts with a host that has no history.
  auto buildTasksScene = [](int) -> engine::SceneBuilder {
    return [](engine::Scene& scene) {
      scene.CreateObject("Tasks").AddComponent<TaskCompletionHost>();
      return true;
    };
  };

  engine::Engine firstRun;
  firstRun.SetSceneSource(buildTasksScene);
  ASSERT_TRUE(firstRun.LoadSceneNow(0));
  TaskCompletionHost* played = firstRun.FindObjectOfType<TaskCompletionHost>();
  ASSERT_TRUE(task.CheckTaskPickStep(*played, ItemType::MilkFilledBottle));
  // Moves the step counter as well, so that both kinds of play state differ from the authored data
  // before they are compared.
  task.SetCurrentTaskStep(*played, 1);

  engine::Engine secondRun;  // while the first still plays
  secondRun.SetSceneSource(buildTasksScene);
  ASSERT_TRUE(secondRun.LoadSceneNow(0));
  const TaskCompletionHost* fresh = secondRun.FindObjectOfType<TaskCompletionHost>();
  // The same task and step objects are asked about two hosts and give different answers: the
  // progress lives in the host that is passed in, not in the asset.
  EXPECT_FALSE(pick.IsFinished(*fresh));
  EXPECT_EQ(task.CurrentTaskStep(*fresh), 0);
  EXPECT_TRUE(pick.IsFinished(*played)) << "the first run keeps what it played";

  // The reference is taken before the reload because played dangles afterwards. A Ref tests false
  // once its component is destroyed, so it can be checked where the raw pointer cannot.
  const engine::Ref<TaskCompletionHost> firstScene(played);
  ASSERT_TRUE(firstRun.LoadSceneNow(0));
  ASSERT_FALSE(firstScene) << "the first scene's run is gone";
  // The host has to be looked up again, since the reload built another one.
  TaskCompletionHost* reloaded = firstRun.FindObjectOfType<TaskCompletionHost>();
  EXPECT_FALSE(pick.IsFinished(*reloaded));
  EXPECT_EQ(task.CurrentTaskStep(*reloaded), 0);
  EXPECT_TRUE(task.CheckTaskPickStep(*reloaded, ItemType::MilkFilledBottle));
  EXPECT_TRUE(pick.IsFinished(*reloaded)) << "the step plays again from the start";
  EXPECT_EQ(pick.GetItemType(), ItemType::MilkFilledBottle);
}

TEST_F(TaskLoading, ReadsDaysTasksAndStepsFromTheDataFolder) {
  Write("day1.json", kGoodFile);
  ASSERT_TRUE(db.LoadFolder(dir.path()).ok());
  EXPECT_TRUE(ValidateTaskAssets(db).empty());

  const DayData* day = db.Get<DayData>("day1");
  ASSERT_NE(day, nullptr);
  EXPECT_FALSE(day->IsSkipped());
  // The file does not set this limit, the finish scene, the auto-queue flag or the step text, so
  // the values expected for them here are the defaults.
  EXPECT_EQ(day->maximumActiveTasks, 2);
  EXPECT_EQ(day->finishScene, CutScenes::CutScene::None);
  ASSERT_EQ(day->tasks.size(), 1u);
  const Task& task = *day->tasks[0];
  EXPECT_EQ(task.id(), "feed_baby");
  EXPECT_TRUE(task.canAutoQueue);
  ASSERT_EQ(task.taskData.size(), 2u);
  const TaskData& give = *task.taskData[1];
  EXPECT_EQ(give.GetItemType(), ItemType::MilkFilledBottle);
  EXPECT_EQ(give.GetInteractionTarget(), InteractionTarget::Baby);
  EXPECT_EQ(give.GetTaskString(), "Do This");
  ASSERT_TRUE(give.TaskInvolvesAI());
  EXPECT_EQ(give.GetAIData()->taskPosition.z, 2.0f);
  ASSERT_EQ(give.previousSteps.size(), 1u);
  // Compares addresses: the id in previousSteps resolves to the very object that the task lists. A
  // separate copy would be a different step, and finishing one would not finish the other.
  EXPECT_EQ(give.previousSteps[0], task.taskData[0]);
  EXPECT_EQ(task.GetAllCharactersInvolved(), std::vector<TaskCharacter>{TaskCharacter::Baby});
}

// Scene files name components by text, so the host must be registered under exactly this string.
TEST(TaskRegistration, SceneFilesCanPlaceTheCompletionHost) {
  engine::ComponentRegistry registry;
  RegisterTaskComponents(registry);
  EXPECT_NE(registry.Find("TaskCompletionHost"), nullptr);
}

// One rejected file and what its first error must contain. The entry and reason are matched as
// parts of the message, so the wording around them may change.
struct BrokenCase {
  const char* name;
  const char* file;      // written as broken.json next to the good day
  const char* entry;     // what the error names
  const char* reason;
  const char* skippedTask;  // "" when a day is rejected
};

class BrokenTaskFiles : public TaskLoading, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTaskFiles, RejectsTheEntryNamingFileAndEntryAndKeepsTheRest) {
  const BrokenCase& c = GetParam();
  Write("day1.json", kGoodFile);
  Write("broken.json", c.file);
  // The sink is installed before loading and stays until the test ends, so it also catches what
  // validation logs.
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scoped(sink);
  // Loading succeeds even with the broken file present. The faults are reported by
  // ValidateTaskAssets, as errors for single entries.
  ASSERT_TRUE(db.LoadFolder(dir.path()).ok());

  const std::vector<std::string> errors = ValidateTaskAssets(db);
  // A rejected task costs two errors, first the task and then the day it leaves empty. A day that
  // had no tasks from the start costs one.
  ASSERT_EQ(errors.size(), std::string(c.skippedTask).empty() ? 1u : 2u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("broken.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.entry), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, errors[0]));

  if (*c.skippedTask != '\0') {
    // A rejected task stays in the database and can still be looked up; it is only marked as
    // skipped.
    EXPECT_TRUE(db.Get<Task>(c.skippedTask)->IsSkipped());
    EXPECT_TRUE(db.Get<DayData>("day_broken")->IsSkipped());  // its only task went
    EXPECT_NE(errors[1].find("DayData 'day_broken'"), std::string::npos) << errors[1];
  } else {
    EXPECT_TRUE(db.Get<DayData>("empty_day")->IsSkipped());
  }
  // The good day shares the folder with the broken file, and it must come through with its task
  // and steps intact.
  const DayData* good = db.Get<DayData>("day1");
  EXPECT_FALSE(good->IsSkipped());
  ASSERT_EQ(good->tasks.size(), 1u);
  EXPECT_FALSE(good->tasks[0]->IsSkipped());
  EXPECT_EQ(good->tasks[0]->taskData[1]->GetInteractionTarget(), InteractionTarget::Baby);
}

// In the loop case each step names the next as its previous one, and the message must spell out
// the whole round back to loop_a. In the earlier-step case the task lists only later, so the bad
// target is found only by following previousSteps. Every case with a skipped task needs a day
// called day_broken that holds just that task. The names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTaskFiles,
    ::testing::Values(
        BrokenCase{"LoopInPreviousSteps", R"([
          {"type": "TaskData", "id": "loop_a", "fields": {"previousSteps": ["loop_b"]}},
          {"type": "TaskData", "id": "loop_b", "fields": {"previousSteps": ["loop_c"]}},
          {"type": "TaskData", "id": "loop_c", "fields": {"previousSteps": ["loop_a"]}},
          {"type": "Task", "id": "loop_task", "fields": {"taskData": ["loop_a"]}},
          {"type": "DayData", "id": "day_broken", "fields": {"tasks": ["loop_task"]}}])",
                   "Task 'loop_task'", "loop (loop_a -> loop_b -> loop_c -> loop_a)", "loop_task"},
        BrokenCase{"UnknownItemType", R"([
          {"type": "TaskData", "id": "bad_item", "fields": {"interactionItem": "Unicorn"}},
          {"type": "Task", "id": "item_task", "fields": {"taskData": ["bad_item"]}},
          {"type": "DayData", "id": "day_broken", "fields": {"tasks": ["item_task"]}}])",
                   "Task 'item_task'", "step 'bad_item' names unknown item type 'Unicorn'", "item_task"},
        BrokenCase{"UnknownTargetInAnEarlierStep", R"([
          {"type": "TaskData", "id": "bad_target", "fields": {"taskType": "Interact", "interactionTarget": "Martian"}},
          {"type": "TaskData", "id": "later", "fields": {"previousSteps": ["bad_target"]}},
          {"type": "Task", "id": "target_task", "fields": {"taskData": ["later"]}},
          {"type": "DayData", "id": "day_broken", "fields": {"tasks": ["target_task"]}}])",
                   "Task 'target_task'", "step 'bad_target' names unknown target 'Martian'", "target_task"},
        BrokenCase{"DayWithoutTasks", R"([
          {"type": "DayData", "id": "empty_day", "fields": {"dayNumber": 2}}])",
                   "DayData 'empty_day'", "day without tasks", ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game

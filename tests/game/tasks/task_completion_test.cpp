// The step logic of a task and its delayed completion, owned by the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/tasks/task_completion_host.h"

namespace Game {
namespace {

// Writes down the task traffic of the bus.
class TaskListener : public engine::Component {
 public:
  std::vector<std::string> heard;  // "done:<step>", "reset:<step>", "complete", "show:<item>"
  // One entry for each completion heard: true when no step of the task was still finished at that
  // moment.
  std::vector<bool> clearWhenCompleted;

 protected:
  void OnEnable() override {
    Listen(EventManager::Tasks::OnTaskStepCompleted, &TaskListener::OnStep);
    Listen(EventManager::Tasks::OnTaskStepReset, &TaskListener::OnReset);
    Listen(EventManager::Tasks::OnTaskCompleted, &TaskListener::OnCompleted);
    Listen(EventManager::Waypoints::ShowPickUpWaypoint, &TaskListener::OnShow);
  }

 private:
  void OnStep(const Task&, const TaskData& step) { heard.push_back("done:" + step.taskString); }
  void OnReset(const Task&, const TaskData& step) { heard.push_back("reset:" + step.taskString); }
  // The steps are examined inside the raise, because a check made after it could not tell whether
  // they were cleared before or after the listeners ran. For a task without steps none_of gives
  // true.
  void OnCompleted(const Task& task) {
    heard.push_back("complete");
    clearWhenCompleted.push_back(std::none_of(task.taskData.begin(), task.taskData.end(),
                                              [this](const TaskData* s) { return s->IsFinished(*Run()); }));
  }
  void OnShow(ItemType item) { heard.push_back("show:" + std::string(engine::EnumName(item))); }
  // Searches anew on each call instead of keeping a pointer, since the host is destroyed with its
  // scene while a listener in the persistent scene lives on.
  const TaskCompletionHost* Run() { return engine().FindObjectOfType<TaskCompletionHost>(); }
};

// Pick up the bottle, then give it to the baby (which implies the pick-up).
class TaskCompletion : public ::testing::Test {
 protected:
  // The listener goes into the persistent scene and the host into the ordinary one. A scene load
  // therefore removes the host but leaves the listener to hear any completion that still comes.
  // The scene source returns an empty scene for every index, so no new host appears after a load.
  TaskCompletion() {
    pick.taskString = "pick";
    pick.taskType = TaskType::PickUp;
    pick.interactionItem = ItemType::MilkFilledBottle;
    give.taskString = "give";
    give.taskType = TaskType::Interact;
    give.interactionItem = ItemType::MilkFilledBottle;
    give.interactionTarget = InteractionTarget::Baby;
    give.previousSteps = {&pick};
    task.taskData = {&pick, &give};
    listener = &engine.persistentScene().CreateObject("Listener").AddComponent<TaskListener>();
    host = &engine.CreateObject("Tasks").AddComponent<TaskCompletionHost>();
    engine.SetSceneSource([](int) -> engine::SceneBuilder { return [](engine::Scene&) { return true; }; });
    engine.RunFrames(1);
  }

  int Completions() const {
    int n = 0;
    for (const std::string& line : listener->heard) n += line == "complete" ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so the engine and its components go before the task
  // and steps they may still point to. Keep the assets declared above the engine.
  TaskData pick, give;
  Task task;
  engine::Engine engine;
  TaskListener* listener = nullptr;
  TaskCompletionHost* host = nullptr;
};

// The bottle is never picked up here. Using it finishes give first and then its previous step
// pick, which is why the events come in that order.
TEST_F(TaskCompletion, UsingTheItemFinishesTheChainAndCompletesOneSecondLater) {
  EXPECT_TRUE(task.CheckTaskInteractionStep(*host, ItemType::MilkFilledBottle, InteractionTarget::Baby));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"done:give", "done:pick"}));
  EXPECT_TRUE(task.IsTaskComplete(*host));

  // The two runs bracket the delay: nothing has fired at 0.9 seconds, and the completion has come
  // by 1.1.
  engine.RunSeconds(0.9);
  EXPECT_EQ(Completions(), 0);
  engine.RunSeconds(0.2);
  EXPECT_EQ(Completions(), 1);
  EXPECT_EQ(listener->clearWhenCompleted, std::vector<bool>{true});  // steps cleared before listeners run
  // Clearing the steps makes the same task incomplete again, so it could be played once more.
  EXPECT_FALSE(task.IsTaskComplete(*host));
}

// The first request is made at 0 seconds and the second at 0.5. A completion queued separately for
// the second would fire at about 1.5, well inside the 3.5 seconds that run in total, and the count
// would be 2.
TEST_F(TaskCompletion, CompletesOnceWhenAskedAgainWhilePending) {
  task.CompleteTaskForcefully(*host);
  engine.RunSeconds(0.5);
  // Using the item again on the finished step finishes it again and asks again.
  EXPECT_TRUE(task.CheckTaskInteractionStep(*host, ItemType::MilkFilledBottle, InteractionTarget::Baby));
  EXPECT_TRUE(host->IsCompletionPending(task));
  engine.RunSeconds(3.0);
  EXPECT_EQ(Completions(), 1);
  EXPECT_FALSE(host->IsCompletionPending(task));
}

// The load happens before any time passes, so the completion is still pending when its host goes.
// The 3 seconds that follow are far more than the delay needs.
TEST_F(TaskCompletion, PendingCompletionDiesWithTheScene) {
  task.CompleteTaskForcefully(*host);
  ASSERT_TRUE(engine.LoadSceneNow(1));
  engine.RunSeconds(3.0);
  EXPECT_EQ(Completions(), 0);
}

// The delay counts scaled game time. The 3 seconds at scale 0 use up none of it, and the
// completion comes within 1.1 seconds of time starting again.
TEST_F(TaskCompletion, WaitsWhileTimeIsStopped) {
  task.CompleteTaskForcefully(*host);
  engine.SetTimeScale(0.0f);
  engine.RunSeconds(3.0);
  EXPECT_EQ(Completions(), 0);
  engine.SetTimeScale(1.0f);
  engine.RunSeconds(1.1);
  EXPECT_EQ(Completions(), 1);
}

// The return value says whether a step matches the item, not whether anything changed. The second
// pick-up returns true without an event, while the cookie matches no step and returns false.
TEST_F(TaskCompletion, PickingUpAFinishedStepMatchesAndRaisesNothing) {
  EXPECT_TRUE(task.CheckTaskPickStep(*host, ItemType::MilkFilledBottle));
  listener->heard.clear();
  EXPECT_TRUE(task.CheckTaskPickStep(*host, ItemType::MilkFilledBottle));
  EXPECT_FALSE(task.CheckTaskPickStep(*host, ItemType::Cookie));
  EXPECT_TRUE(listener->heard.empty());
}

TEST_F(TaskCompletion, DroppingResetsMatchingStepsUntilTheLastStepIsDone) {
  // A middle step with the same item and pick as its previous step, so that one drop reaches pick
  // by two routes.
  TaskData walk;
  walk.taskString = "walk";
  walk.taskType = TaskType::MoveTo;
  walk.interactionItem = ItemType::MilkFilledBottle;
  walk.previousSteps = {&pick};
  task.taskData = {&pick, &walk, &give};
  ASSERT_TRUE(task.CheckTaskPickStep(*host, ItemType::MilkFilledBottle));
  listener->heard.clear();

  // The reset goes through the list in order. It resets pick, then walk, then pick again as the
  // previous step of walk, and each reset is followed by a waypoint for the item. The step walk is
  // reported although it was never finished, so a reset does not depend on the step's state. The
  // last step, give, gets no reset although its item matches too.
  task.CheckTaskStepDropReset(*host, ItemType::MilkFilledBottle);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"reset:pick", "show:MilkFilledBottle", "reset:walk",
                                                       "show:MilkFilledBottle", "reset:pick",
                                                       "show:MilkFilledBottle"}));
  EXPECT_FALSE(pick.IsFinished(*host));

  // With the last step finished a drop changes nothing: no event is raised and pick stays
  // finished.
  host->SetFinished(give, true);
  host->SetFinished(pick, true);
  listener->heard.clear();
  task.CheckTaskStepDropReset(*host, ItemType::MilkFilledBottle);
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_TRUE(pick.IsFinished(*host));
  // The task is a fixture member and outlives walk, so its list must not keep the pointer to this
  // local.
  task.taskData = {&pick, &give};
}

// Talk and move-to steps: each completes on its own report at its own target, once every step before it
// is done. The task: pick up the bottle, talk to dad, then walk to the garden.
TEST_F(TaskCompletion, TalkAndMoveToStepsCompleteOnTheirReportOnceTheStepsBeforeThemAreDone) {
  // Neither step is given previousSteps. What holds them back is their place in task.taskData, as
  // the first row shows: talk does not match while pick is undone.
  TaskData talk, walk;
  talk.taskString = "talk";
  talk.taskType = TaskType::Talk;
  talk.interactionTarget = InteractionTarget::Dad;
  walk.taskString = "walk";
  walk.taskType = TaskType::MoveTo;
  walk.interactionTarget = InteractionTarget::AppleTree;
  task.taskData = {&pick, &talk, &walk};

  struct Case {
    const char* what;
    bool pickDone, talkDone;
    TaskType reported;
    InteractionTarget at;
    bool match;
    std::vector<std::string> heard;
  };
  // Each row sets which steps are done, makes one report, and gives the expected result and
  // events. The row that finishes walk must stay last, because the checks after the loop rely on
  // the state it leaves.
  const std::vector<Case> cases = {
      {"a talk before the pick-up waits", false, false, TaskType::Talk, InteractionTarget::Dad, false, {}},
      {"the talk after it completes", true, false, TaskType::Talk, InteractionTarget::Dad, true, {"done:talk"}},
      {"a talk to someone else", true, false, TaskType::Talk, InteractionTarget::Son, false, {}},
      {"a talk again matches and raises nothing", true, true, TaskType::Talk, InteractionTarget::Dad, true, {}},
      {"a walk before the talk waits", true, false, TaskType::MoveTo, InteractionTarget::AppleTree, false, {}},
      {"reaching dad is no talk", true, false, TaskType::MoveTo, InteractionTarget::Dad, false, {}},
      {"talking at the garden is no walk", true, true, TaskType::Talk, InteractionTarget::AppleTree, false, {}},
      {"the walk after the talk completes", true, true, TaskType::MoveTo, InteractionTarget::AppleTree, true,
       {"done:walk"}},
  };
  for (const Case& c : cases) {
    // All three steps are cleared so that no row inherits progress from the one before.
    for (TaskData* step : {&pick, &talk, &walk}) host->SetFinished(*step, false);
    host->SetFinished(pick, c.pickDone);
    host->SetFinished(talk, c.talkDone);
    listener->heard.clear();
    // Any reported type other than Talk goes to the move-to check, so a row with a third type
    // would need its own branch.
    const bool match = c.reported == TaskType::Talk ? task.CheckTaskTalkStep(*host, c.at)
                                                    : task.CheckTaskMoveToStep(*host, c.at);
    EXPECT_EQ(match, c.match) << c.what;
    EXPECT_EQ(listener->heard, c.heard) << c.what;
  }
  EXPECT_TRUE(walk.IsFinished(*host));
  // No time passes inside the loop, so the completion requested by the last row fires only here,
  // after the final clearing of the list.
  engine.RunSeconds(1.1);
  EXPECT_EQ(Completions(), 1) << "the last step's walk completed the task";
  // Drops the pointers to the local steps before they go out of scope.
  task.taskData = {&pick, &give};
}

// With no steps there is none left to finish, so the task counts as complete at once. Forcing it
// still waits out the delay, and "complete" is the only line heard because there is no step to
// report.
TEST(TaskWithoutSteps, CountsAsCompleteAndForcedCompletionFiresAfterOneSecond) {
  engine::Engine engine;
  auto& host = engine.CreateObject("Tasks").AddComponent<TaskCompletionHost>();
  auto& listener = engine.CreateObject("Listener").AddComponent<TaskListener>();
  engine.RunFrames(1);
  Task empty;
  EXPECT_TRUE(empty.IsTaskComplete(host));
  empty.CompleteTaskForcefully(host);
  engine.RunSeconds(1.1);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"complete"});
}

}  // namespace
}  // namespace Game

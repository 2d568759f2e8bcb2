// Which task becomes active, and when.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {
namespace {

using Ids = std::vector<std::string>;

// Two waits recur here: 1.6 s takes a test past the 1.5 s before the day's first task, and 1.1 s
// past the second between a completion and its follow-up. Whole id lists are compared, so an extra
// or misplaced activation fails as well.
class TaskActivation : public TaskEngineScene {};

TEST_F(TaskActivation, FirstTaskActivatesOneAndAHalfSecondsAfterTheDayStarts) {
  AddDay(1, {&AddTask("a"), &AddTask("b")});
  StartScene();
  ASSERT_EQ(recorder->dayStarts.size(), 1u);

  // The two runs bracket the wait: nothing at 1.4 s, the task by 1.6 s.
  engine().RunSeconds(1.4);
  EXPECT_TRUE(recorder->activated.empty());
  engine().RunSeconds(0.2);
  EXPECT_EQ(recorder->activated, Ids{"a"});  // one task, though the cap is 2
  EXPECT_EQ(EventManager::Tasks::GetActiveTaskCount.Ask(), 1);
  EXPECT_EQ(EventManager::Tasks::GetCurrentActiveTask.Ask().value_or(nullptr)->id(), "a");
}

TEST_F(TaskActivation, TheDayStartWaitStandsStillWhileTimeIsStopped) {
  AddDay(1, {&AddTask("a")});
  StartScene();
  engine().SetTimeScale(0.0f);
  // Five seconds at scale zero add nothing to the wait, so the full 1.6 s is still needed
  // afterwards.
  engine().RunSeconds(5.0);
  EXPECT_TRUE(recorder->activated.empty());
  engine().SetTimeScale(1.0f);
  engine().RunSeconds(1.6);
  EXPECT_EQ(recorder->activated, Ids{"a"});
}

// Tasks follow the order of the day's list, one for each completion, and a finished task moves to
// the completed list.
TEST_F(TaskActivation, EachCompletionActivatesTheNextTask) {
  Task& a = AddTask("a");
  Task& b = AddTask("b");
  AddDay(1, {&a, &b, &AddTask("c")});
  StartScene();
  engine().RunSeconds(1.6);

  Force(a);
  engine().RunSeconds(1.1);
  EXPECT_EQ(recorder->activated, (Ids{"a", "b"}));
  Force(b);
  engine().RunSeconds(1.1);
  EXPECT_EQ(recorder->activated, (Ids{"a", "b", "c"}));
  EXPECT_EQ(tasks->completedTasks().size(), 2u);
}

TEST_F(TaskActivation, AQueuedTaskSharingACharacterIsPassedOver) {
  // One shared character is enough for a conflict: "baby2" also has Dad, but Baby is taken by
  // "baby1". "dog" shares nobody, and "free" has no characters and so cannot conflict.
  AddDay(1, {&AddTask("baby1", {TaskCharacter::Baby}), &AddTask("baby2", {TaskCharacter::Dad, TaskCharacter::Baby}),
             &AddTask("dog", {TaskCharacter::Dog}), &AddTask("free")});
  StartScene();
  engine().RunSeconds(1.6);
  ASSERT_EQ(recorder->activated, Ids{"baby1"});

  tasks->SetNextActiveTask();  // one task per call: "dog", not "baby2"
  EXPECT_EQ(recorder->activated, (Ids{"baby1", "dog"}));
  tasks->SetNextActiveTask();
  EXPECT_EQ(recorder->activated, (Ids{"baby1", "dog", "free"}));
  tasks->SetNextActiveTask();  // only the conflicting one is left
  EXPECT_EQ(recorder->activated.size(), 3u);
  // A task passed over stays in the queue and can come up again once its character is free.
  ASSERT_EQ(tasks->inQueueTasks().size(), 1u);
  EXPECT_EQ(tasks->inQueueTasks().front()->id(), "baby2");
}

TEST_F(TaskActivation, NoTaskFollowsACompletionWhenTheCapIsZero) {
  Task& a = AddTask("a");
  // The cap governs the activation that follows a completion. The day's start still brings its one
  // task, so "a" appears even with a cap of zero.
  AddDay(1, {&a, &AddTask("b")}, /*maximumActiveTasks=*/0);
  StartScene();
  engine().RunSeconds(1.6);
  Force(a);
  engine().RunSeconds(1.1);
  EXPECT_EQ(recorder->activated, Ids{"a"});
}

TEST_F(TaskActivation, ANonAutoTaskIsAssignedToItsCharacterUntilItAsksForIt) {
  CharacterStandIn& characters = services().AddComponent<CharacterStandIn>();
  Task& walk = AddTask("walk", {TaskCharacter::Dad}, /*autoQueue=*/false);
  // This one may queue by itself but shares Dad with "walk", so it shows whether an assigned task
  // keeps its character busy.
  Task& other = AddTask("other", {TaskCharacter::Dad});
  AddDay(1, {&walk, &other});
  StartScene();
  engine().RunSeconds(1.6);
  EXPECT_EQ(characters.assigned, Ids{"walk"});
  EXPECT_TRUE(recorder->activated.empty());
  // An assigned task is counted here although no activation has been announced for it.
  EXPECT_EQ(tasks->activeAndAssignedTasks().size(), 1u);
  tasks->SetNextActiveTask();  // the assigned task blocks its character
  EXPECT_TRUE(recorder->activated.empty());

  // The character's arrival turns the assignment into an activation.
  EventManager::Tasks::AIActivateTask.Raise(walk);
  EventManager::Tasks::AIActivateTask.Raise(walk);  // a second character of the task arrives: shown once
  EXPECT_EQ(recorder->activated, Ids{"walk"});
  EXPECT_EQ(tasks->activeTasks().size(), 1u);
}

TEST_F(TaskActivation, ANonAutoTaskNobodyWalksToIsActivatedDirectly) {
  AddDay(1, {&AddTask("walk", {TaskCharacter::Dad}, /*autoQueue=*/false)});
  StartScene();
  // With no character system to take the assignment, waiting for an arrival would leave the day
  // stuck.
  engine().RunSeconds(1.6);
  EXPECT_EQ(recorder->activated, Ids{"walk"});
}

TEST_F(TaskActivation, AddingAnActiveTaskAgainChangesNothing) {
  Task& a = AddTask("a");
  AddDay(1, {&a});
  StartScene();
  engine().RunSeconds(1.6);
  // Neither a second activation event nor a second list entry may result, or the task could be
  // advanced and paid twice.
  tasks->AddTask(a);
  EXPECT_EQ(recorder->activated, Ids{"a"});
  EXPECT_EQ(tasks->activeTasks().size(), 1u);
}

TEST_F(TaskActivation, PickUpAdvancesEveryActiveTaskAndUseOnlyTheFirstMatch) {
  Task& first = AddTask("first", {}, true, ItemType::MilkBox);
  Task& second = AddTask("second", {}, true, ItemType::MilkBox);
  // Both tasks get the same two steps, picking up the milk and giving it to the baby, so every
  // event below could match either one.
  for (Task* task : {&first, &second})
    task->taskData.push_back(&AddStep(TaskType::Interact, ItemType::MilkBox, InteractionTarget::Baby));
  AddDay(1, {&first, &second});
  StartScene();
  engine().RunSeconds(1.6);
  // The day's start activates only one task, so the second is asked for by hand.
  tasks->SetNextActiveTask();
  ASSERT_EQ(tasks->activeTasks().size(), 2u);

  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  EXPECT_TRUE(first.taskData[0]->IsFinished(run()));
  EXPECT_TRUE(second.taskData[0]->IsFinished(run()));

  // A use stops at the first active task whose current step it matches. Both wait for this very
  // use, yet only "first" moves on.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::MilkBox, InteractionTarget::Baby);
  EXPECT_TRUE(first.taskData[1]->IsFinished(run()));
  EXPECT_FALSE(second.taskData[1]->IsFinished(run()));

  // A use on no step's target counts like a drop for the unfinished task.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::MilkBox, InteractionTarget::Dad);
  EXPECT_FALSE(second.taskData[0]->IsFinished(run()));
}

// "Call the kids": pick up the ball, talk to the son (an empty-handed use of him), meet him in the garden.
TEST_F(TaskActivation, AnEmptyHandTalksAndAReachedPlaceWalksWithoutUndoingEarlierSteps) {
  Task& kids = AddTask("kids", {}, true, ItemType::Basketball);
  TaskData& talk = AddStep(TaskType::Talk, ItemType::None, InteractionTarget::Son);
  TaskData& walk = AddStep(TaskType::MoveTo, ItemType::None, InteractionTarget::AppleTree);
  kids.taskData.push_back(&talk);
  kids.taskData.push_back(&walk);
  // Declared before the connection whose handler captures it by reference, so it is destroyed
  // after it.
  std::vector<InteractionTarget> shown;
  engine::Connection waypoints = EventManager::Waypoints::ShowInteractionTargetWaypoint.Connect(
      [&](InteractionTarget target) { shown.push_back(target); });
  AddDay(1, {&kids});
  StartScene();
  engine().RunSeconds(1.6);
  ASSERT_EQ(tasks->activeTasks().size(), 1u);

  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Basketball);
  // A place reached before its step is due is ignored and not remembered, which is why the same
  // event has to be raised again after the talk.
  EventManager::Interactions::PlaceReachedEvent.Raise(InteractionTarget::AppleTree);
  EXPECT_FALSE(walk.IsFinished(run())) << "the garden before the talk";
  // An empty hand used on the wrong person leaves the pick-up finished, unlike the milk used on
  // the wrong target in the test above.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::Guest);
  EXPECT_TRUE(kids.taskData[0]->IsFinished(run())) << "an empty hand used elsewhere dropped nothing";
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::Son);
  EXPECT_TRUE(talk.IsFinished(run()));
  EventManager::Interactions::PlaceReachedEvent.Raise(InteractionTarget::AppleTree);
  EXPECT_TRUE(walk.IsFinished(run()));
  // The son is pointed at after the pick-up and the tree after the talk. Exactly two entries also
  // show that the early arrival and the use on the guest pointed at nothing.
  EXPECT_EQ(shown, (std::vector<InteractionTarget>{InteractionTarget::Son, InteractionTarget::AppleTree}))
      << "each step's target is pointed at once it comes";
  engine().RunSeconds(1.1);
  EXPECT_EQ(recorder->completed, Ids{"kids"});
}

TEST_F(TaskActivation, DisablingTheEngineClearsTheTasksPlayState) {
  Task& a = AddTask("a");
  a.taskData.push_back(&AddStep(TaskType::Interact, ItemType::MilkBox, InteractionTarget::Baby));
  AddDay(1, {&a});
  StartScene();
  engine().RunSeconds(1.6);
  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  ASSERT_TRUE(a.taskData[0]->IsFinished(run()));
  ASSERT_EQ(a.CurrentTaskStep(run()), 1);

  // The engine is disabled halfway through the task, with one of its two steps done, so both the
  // step's finished mark and the task's step index have something to clear.
  tasks->SetEnabled(false);
  EXPECT_FALSE(a.taskData[0]->IsFinished(run()));
  EXPECT_EQ(a.CurrentTaskStep(run()), 0);
}

}  // namespace
}  // namespace Game::testing

/*
 * Drives family characters through their task cycle by raising the global events and then running
 * the engine for set times. A task handed over by AIAddTask makes a character walk or be placed at
 * its spot, take the task's pose and raise AIActivateTask, which the recorder counts. Using an
 * item or calling InteractionAction starts a reaction, and patrol follows after kPatrolDelay
 * unless a new task or a hold intervenes. The later tests add a component that answers each
 * activation with OnTaskActivated at once, which also leaves a walk back into the pose pending.
 * Much of the checking is therefore about which of these delayed moves still applies when its time
 * comes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "game/core/shell_state.h"
#include "game/characters/ai_daughter.h"
#include "game/player/interaction_interfaces.h"
#include "tests/game/characters/character_test_scene.h"

namespace Game::testing {
namespace {

using FSM::AIStates;

// A task for the given characters, each at its own spot.
struct TaskFixture {
  // The task keeps raw pointers to these, so each spot is allocated separately and its address
  // survives the vector's growth.
  std::vector<std::unique_ptr<AIData>> spots;
  // The task points at this member, so a fixture has to stay where it was built for as long as its
  // task is in use.
  TaskData step;
  Task task;

  // Needs at least one character, since the step borrows the first one's spot. The step asks for
  // the milk bottle to be given to Dad whoever the task lists; tests that need another item or
  // target change it afterwards.
  TaskFixture(std::vector<std::pair<TaskCharacter, engine::Vec3>> who, TaskMiniGameType miniGame) {
    task.taskMiniGameType = miniGame;
    task.finishExpression = Expression::Laugh;
    for (auto& [character, position] : who) {
      spots.push_back(std::make_unique<AIData>(Spot(position)));
      task.taskCharacters.push_back({character, spots.back().get()});
    }
    step.taskType = TaskType::Interact;
    step.aiData = spots.front().get();
    step.interactionItem = ItemType::MilkFilledBottle;
    step.interactionTarget = InteractionTarget::Dad;
    task.taskData = {&step};
  }
};

// Adds nothing; it gives these tests a suite of their own, in which no component answers
// activations.
class CharacterTaskTest : public CharacterScene {};

TEST_F(CharacterTaskTest, WalksToItsTaskThenAsksForActivationOnce) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  // From (-6, -6) to (6, 4) is about 15.6 units, long enough that he is still walking after one
  // second and there within eleven.
  TaskFixture fixture({{TaskCharacter::Dad, {6, 0, 4}}}, TaskMiniGameType::None);

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  EXPECT_EQ(dad.CurrentState(), AIStates::MoveToTask);
  EXPECT_EQ(dad.currentTask(), &fixture.task);
  RunSeconds(1.0);
  EXPECT_TRUE(recorder.activated.empty()) << "asked before it arrived";
  EXPECT_TRUE(dad.isWalking());

  RunSeconds(10.0);
  EXPECT_EQ(recorder.activated.size(), 1u);
  EXPECT_EQ(recorder.Count(fixture.task), 1);
  EXPECT_EQ(dad.CurrentState(), AIStates::Task);
  EXPECT_LT(engine::Distance(dad.transform().position(), {6, 0, 4}), 0.05f);
  // The yaw is the default that Spot gives, so this shows that he turns to the task's rotation and
  // does not keep his walking direction.
  EXPECT_NEAR(dad.transform().eulerAngles().y, 90.0f, 1.0f);
  auto* animator = dad.gameObject().GetComponent<engine::Animator>();
  RunSeconds(0.5);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("TaskIdle"));

  // A second hand-off of the same task while it stands there asks again at once.
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  EXPECT_EQ(recorder.Count(fixture.task), 2);
}

// Held up on the way (on the shipped day 11 the daughter, walking the other way in a passage, held dad up
// for good): after a few seconds without getting on, the character is put into its pose and asks.
TEST_F(CharacterTaskTest, HeldUpOnTheWayItIsPlacedAtTheTaskAndAsks) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  // Set after he is awake and on the mesh, so navigation is available and he is treated as held
  // up, not as lacking a mesh or agent.
  dad.gameObject().GetComponent<engine::NavMeshAgent>()->speed = 0.0f;  // gets nowhere
  TaskFixture fixture({{TaskCharacter::Dad, {6, 0, 4}}}, TaskMiniGameType::None);

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  // Brackets the waiting time: nothing may happen in the first 4 s, and the placement must have
  // come by 6 s.
  RunSeconds(4.0);
  EXPECT_TRUE(recorder.activated.empty()) << "placed before it was held up for long";
  EXPECT_EQ(dad.CurrentState(), AIStates::MoveToTask);
  RunSeconds(2.0);
  EXPECT_EQ(recorder.Count(fixture.task), 1);
  EXPECT_EQ(dad.CurrentState(), AIStates::Task);
  EXPECT_LT(engine::Distance(dad.transform().position(), {6, 0, 4}), 0.05f);
}

TEST_F(CharacterTaskTest, StandingAtItsTaskPositionAsksAtOnce) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {3, 0, 3});
  // The spot is 0.1 units from where he stands, which counts as already there. No frame runs
  // before the checks, so the ask must come from within the hand-off itself.
  TaskFixture fixture({{TaskCharacter::Dad, {3.1f, 0, 3}}}, TaskMiniGameType::None);

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  EXPECT_EQ(recorder.Count(fixture.task), 1);
  EXPECT_EQ(dad.CurrentState(), AIStates::Task);
  // Further frames must not ask a second time.
  RunSeconds(2.0);
  EXPECT_EQ(recorder.activated.size(), 1u);
}

TEST_F(CharacterTaskTest, IgnoresAnotherCharactersTask) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  TaskFixture fixture({{TaskCharacter::Son, {6, 0, 4}}}, TaskMiniGameType::None);

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  // Raised as well because it is another way to send characters to a task; it has to filter by
  // character just like the hand-off.
  EventManager::Tasks::AIMoveToTaskPos.Raise(fixture.task);
  RunSeconds(8.0);
  EXPECT_TRUE(recorder.activated.empty());
  EXPECT_EQ(dad.CurrentState(), AIStates::None);
  EXPECT_EQ(dad.currentTask(), nullptr);
  EXPECT_LT(engine::Distance(dad.transform().position(), {-6, 0, -6}), 0.1f);
}

TEST_F(CharacterTaskTest, EachCharacterOfATaskAsksByItself) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  InteractableCharacter& son = Character(TaskCharacter::Son, InteractionTarget::Son, {6, 0, -6});
  TaskFixture fixture({{TaskCharacter::Dad, {-2, 0, 5}}, {TaskCharacter::Son, {2, 0, 5}}},
                      TaskMiniGameType::QNA_Test1);

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  RunSeconds(10.0);
  // One shared task, but two asks: each character raises the activation for itself on arrival.
  EXPECT_EQ(recorder.Count(fixture.task), 2);
  EXPECT_LT(engine::Distance(dad.transform().position(), {-2, 0, 5}), 0.05f);  // each at its own spot
  EXPECT_LT(engine::Distance(son.transform().position(), {2, 0, 5}), 0.05f);
}

TEST_F(CharacterTaskTest, WithoutNavigationTheCharacterIsPlacedAtTheTask) {
  struct Case {
    const char* name;
    bool buildMesh;
    bool withAgent;
  };
  // The order matters, as both cases share one engine. The mesh built for the second would remain
  // for the first, so the case without a mesh runs before it.
  const Case cases[] = {{"no navigation mesh", false, true}, {"no agent", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.buildMesh) BuildMesh();
    // A new sink for each case, so that the single log line expected below belongs to this case's
    // character.
    auto sink = std::make_shared<engine::CaptureSink>();
    engine::ScopedLogSink scoped(sink);
    InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6}, c.withAgent);
    TaskFixture first({{TaskCharacter::Dad, {6, 0, 4}}}, TaskMiniGameType::None);
    TaskFixture second({{TaskCharacter::Dad, {-4, 0, 4}}}, TaskMiniGameType::None);

    // The recorder keeps addresses of tasks that live on this loop's stack. The next pass may
    // reuse them, so old entries could be counted as new activations.
    recorder.activated.clear();
    EventManager::Tasks::AIAddTask.Raise(first.task);
    EXPECT_EQ(recorder.Count(first.task), 1);
    EXPECT_LT(engine::Distance(dad.transform().position(), {6, 0, 4}), 0.01f);

    // Takes him out of the first pose and into patrol, so that the second task is a real change of
    // place. It also gives the log message a second chance to appear.
    dad.InteractionAction();
    RunSeconds(InteractableCharacter::kPatrolDelay + 0.5);
    ASSERT_EQ(dad.CurrentState(), AIStates::Patrol);
    EventManager::Tasks::AIAddTask.Raise(second.task);
    EXPECT_EQ(recorder.Count(second.task), 1);
    EXPECT_EQ(sink->Count("no navigation mesh or agent"), 1u) << "logged once per character";
    // A leftover Dad would answer the next case's hand-off too and double its count.
    engine.Destroy(dad.gameObject());
    RunSeconds(0.1);
  }
}

TEST_F(CharacterTaskTest, DisableMovementHoldsOnlyThatCharacter) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  InteractableCharacter& son = Character(TaskCharacter::Son, InteractionTarget::Son, {6, 0, -6});
  TaskFixture dadTask({{TaskCharacter::Dad, {-6, 0, 6}}}, TaskMiniGameType::None);
  TaskFixture sonTask({{TaskCharacter::Son, {6, 0, 6}}}, TaskMiniGameType::None);

  // The hold comes before the hand-off, so Dad receives a task while he cannot walk to it.
  BaseStateMachine::DisableMovement.Raise(TaskCharacter::Dad);
  EventManager::Tasks::AIAddTask.Raise(dadTask.task);
  EventManager::Tasks::AIAddTask.Raise(sonTask.task);
  RunSeconds(8.0);
  EXPECT_TRUE(dad.isHeldIdle());
  EXPECT_FALSE(son.isHeldIdle());
  EXPECT_EQ(recorder.Count(sonTask.task), 1);
  EXPECT_EQ(recorder.Count(dadTask.task), 0);
  EXPECT_LT(engine::Distance(dad.transform().position(), {-6, 0, -6}), 0.2f);

  // The task is not handed over again. He must have kept it during the hold and set off by himself
  // once released.
  BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);
  RunSeconds(8.0);
  EXPECT_EQ(recorder.Count(dadTask.task), 1);
}

TEST_F(CharacterTaskTest, InteractionActionPlaysTheReactionAndPatrolsLater) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  // The spot is where he already stands, so he is in the task state without any walking and the
  // times below count from the reaction.
  TaskFixture fixture({{TaskCharacter::Dad, {2, 0, 2}}}, TaskMiniGameType::None);
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  ASSERT_EQ(dad.CurrentState(), AIStates::Task);

  dad.InteractionAction();
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  EXPECT_EQ(dad.expression(), Expression::Laugh);
  // Three moments are sampled after the reaction starts: at 0.5 s the animation plays, at 3.5 s
  // the expression is gone while the state remains, and at 10.5 s the patrol has begun.
  RunSeconds(0.5);
  auto* animator = dad.gameObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Cheer"));
  RunSeconds(3.0);
  EXPECT_EQ(dad.expression(), Expression::None) << "shown for 3 s";
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  RunSeconds(7.0);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
}

TEST_F(CharacterTaskTest, PatrolWaitsWhileHeldAndStartsWhenTheCutSceneCompletes) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskFixture fixture({{TaskCharacter::Dad, {2, 0, 2}}}, TaskMiniGameType::None);
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  dad.InteractionAction();
  BaseStateMachine::DisableMovement.Raise(TaskCharacter::Dad);
  // Runs past the time the patrol was due, so it is overdue and only the hold keeps him in
  // PerformTask.
  RunSeconds(InteractableCharacter::kPatrolDelay + 1.0);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);

  BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);
  // No frame runs between the release and this event, so the change to patrol checked next is made
  // by the event's handler.
  EventManager::CutScene::OnCutSceneComplete.Raise();
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
  EXPECT_EQ(EventManager::CutScene::OnCutSceneComplete.HandlerCount(), 0u) << "it waits only once";
}

TEST_F(CharacterTaskTest, ReleasedWithoutACutScenePatrolsAtOnce) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskFixture fixture({{TaskCharacter::Dad, {2, 0, 2}}}, TaskMiniGameType::None);
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  dad.InteractionAction();
  BaseStateMachine::DisableMovement.Raise(TaskCharacter::Dad);  // the ring light holds him
  RunSeconds(InteractableCharacter::kPatrolDelay + 1.0);
  ASSERT_EQ(dad.CurrentState(), AIStates::PerformTask);

  BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);
  // One frame after the release is enough for the overdue patrol to start, and the handler waiting
  // for a cut scene must be gone as well.
  engine.RunFrames(1);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
  EXPECT_EQ(EventManager::CutScene::OnCutSceneComplete.HandlerCount(), 0u);
}

// A carried item for the hand-over test.
class HeldItem : public engine::Component, public IPickable {
 public:
  // Matches the item that TaskFixture's step asks for, so a default bottle is accepted once that
  // task is active.
  ItemType type = ItemType::MilkFilledBottle;
  engine::Transform& Transform() override { return transform(); }
  ItemType GetItemType() const override { return type; }
  void OnPickUp(engine::Transform& /*hand*/) override {}
};

TEST_F(CharacterTaskTest, TheActivatedTasksItemIsAcceptedAndReported) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskFixture fixture({{TaskCharacter::Dad, {2, 0, 2}}}, TaskMiniGameType::None);
  HeldItem& bottle = engine.CreateObject("Bottle").AddComponent<HeldItem>();
  EXPECT_FALSE(dad.CanInteract(&bottle)) << "nothing is accepted before a task";

  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  // Raised by hand because nothing in this suite answers the character's ask. The accepted items
  // are filled from this event, not from the hand-off.
  EventManager::Tasks::OnTaskActivated.Raise(fixture.task);
  ASSERT_TRUE(dad.CanInteract(&bottle));
  EXPECT_TRUE(dad.Interact(&bottle));
  ASSERT_EQ(recorder.itemUses.size(), 1u);
  EXPECT_EQ(recorder.itemUses[0], std::make_pair(ItemType::MilkFilledBottle, InteractionTarget::Dad));
  EXPECT_FALSE(bottle.gameObject().activeSelf()) << "taken into the character's hands";
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  EXPECT_TRUE(dad.requiredItems.empty());
}

TEST_F(CharacterTaskTest, ExternalItemUseReachesOnlyTheNamedCharacter) {
  BuildMesh();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  InteractableCharacter& daughter =
      Character(TaskCharacter::Daughter, InteractionTarget::Daughter, {-2, 0, 2});
  // The target is matched against interactableType. No task is needed: the daughter goes straight
  // from None to her reaction.
  EventManager::Character::OnCharacterItemUse.Raise(InteractionTarget::Daughter);
  EXPECT_EQ(daughter.CurrentState(), AIStates::PerformTask);
  EXPECT_EQ(dad.CurrentState(), AIStates::None);
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

// The task engine's answer to an activation: the task becomes active at once.
class ActivationAnswer : public engine::Component {
 protected:
  // The answer is raised inside the character's own ask, so by the time a hand-off that activates
  // at once returns, the accepted items are already set.
  void OnEnable() override {
    Listen(EventManager::Tasks::AIActivateTask,
           [](const Task& task) { EventManager::Tasks::OnTaskActivated.Raise(task); });
  }
};

// For tests in which the pose lies off the mesh and activations are answered. The answering
// component and the bottle are created in SetUp, before any test hands over a task.
class CharacterPoseTest : public CharacterScene {
 protected:
  // The 0.4 height separates the pose from the floor below it, so a test can tell whether a
  // character is seated or back on the mesh.
  TaskFixture fixture{{{TaskCharacter::Dad, {2, 0.4f, 2}}}, TaskMiniGameType::None};  // a seat above the floor
  HeldItem* bottle = nullptr;

  void SetUp() override {
    CharacterScene::SetUp();
    BuildMesh();
    engine.CreateObject("TaskEngine").AddComponent<ActivationAnswer>();
    bottle = &engine.CreateObject("Bottle").AddComponent<HeldItem>();
  }
  // Returns Dad just after he took his pose. He is polled every 0.05 s, for 200 x 0.05 = 10 s at
  // most, so times measured afterwards start within one poll of the activation. If he never
  // arrives, the count check fails but he is still returned.
  InteractableCharacter& WalkedDad() {
    InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
    EventManager::Tasks::AIAddTask.Raise(fixture.task);
    for (int step = 0; step < 200 && dad.CurrentState() != AIStates::Task; ++step) RunSeconds(0.05);
    EXPECT_EQ(recorder.Count(fixture.task), 1);
    return dad;
  }
};

TEST_F(CharacterPoseTest, ADeliverySoonAfterActivationLeavesNoOneInAFinishedPose) {
  InteractableCharacter& dad = WalkedDad();
  // The delivery comes 1 s after the activation, so the walk back that the activation left pending
  // falls due while the reaction is still running.
  RunSeconds(1.0);
  ASSERT_TRUE(dad.Interact(bottle));
  EventManager::Tasks::OnTaskCompleted.Raise(fixture.task);  // the delivery was the last step
  RunSeconds(InteractableCharacter::kMoveAfterReaction);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask) << "no walk back into the finished task's pose";
  // Together with the run above this makes exactly kPatrolDelay since the delivery, the moment the
  // patrol is due.
  RunSeconds(InteractableCharacter::kPatrolDelay - InteractableCharacter::kMoveAfterReaction);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
  EXPECT_FALSE(dad.positionedForTask());
}

// The task's own end can come later than the walk the activation left pending (its card plays out first).
TEST_F(CharacterPoseTest, ADeliveryVoidsThePendingWalkBeforeItsTaskEnds) {
  InteractableCharacter& dad = WalkedDad();
  RunSeconds(1.0);
  ASSERT_TRUE(dad.Interact(bottle));
  // The pending walk falls due during this run, while the task has not yet been reported complete.
  // The delivery alone must have cancelled it.
  RunSeconds(InteractableCharacter::kMoveAfterReaction);
  EventManager::Tasks::OnTaskCompleted.Raise(fixture.task);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask) << "no walk back into the delivered task's pose";
  RunSeconds(InteractableCharacter::kPatrolDelay - InteractableCharacter::kMoveAfterReaction);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
  EXPECT_FALSE(dad.positionedForTask());
}

TEST_F(CharacterPoseTest, ATalkTaskTakesTheEmptyHandAndTheAcceptedTalkIsAnswered) {
  // The step is changed before the hand-off, because the activation reads its type and item to
  // decide what the character accepts.
  fixture.step.taskType = TaskType::Talk;
  fixture.step.interactionItem = ItemType::None;
  fixture.spots.front()->onItemUseAnimName = "Cheer";  // the answer plays the task's reaction
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  EXPECT_FALSE(dad.CanInteract(nullptr)) << "no talk before its task";
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  // The same polling as in WalkedDad, written out here because the check before the hand-off needs
  // the character first.
  for (int step = 0; step < 200 && dad.CurrentState() != AIStates::Task; ++step) RunSeconds(0.05);
  ASSERT_TRUE(dad.CanInteract(nullptr)) << "the activated talk takes an empty hand";
  // A talk step has the item None, which must not be entered as something to deliver; the empty
  // hand is accepted by another route.
  EXPECT_TRUE(dad.requiredItems.empty());

  // The return value says whether an item was taken, not whether the talk was reported. The report
  // does go out, with the item None.
  EXPECT_FALSE(dad.Interact(nullptr)) << "no item changes hands";
  ASSERT_EQ(recorder.itemUses.size(), 1u);
  EXPECT_EQ(recorder.itemUses[0], std::make_pair(ItemType::None, InteractionTarget::Dad));
  EXPECT_EQ(dad.CurrentState(), AIStates::Task) << "no answer until the task takes the talk";

  // The answer hangs on this event. Until it comes, the character stays in its pose, as the talk
  // might not be accepted.
  EventManager::Tasks::OnTaskStepCompleted.Raise(fixture.task, fixture.step);  // the task engine took it
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  EXPECT_FALSE(dad.CanInteract(nullptr)) << "one talk per step";
  RunSeconds(0.5);
  EXPECT_TRUE(dad.gameObject().GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("Cheer"));
  EXPECT_EQ(dad.expression(), Expression::Laugh);
  RunSeconds(InteractableCharacter::kMoveAfterReaction);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask) << "no walk back into the pose while the task goes on";
  // Counting the 0.5 s above, this ends kPatrolDelay + 0.5 s after the answer, so the patrol has
  // had time to start.
  RunSeconds(InteractableCharacter::kPatrolDelay - InteractableCharacter::kMoveAfterReaction);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
}

TEST_F(CharacterPoseTest, BackFromAPoseTheCharacterStandsWhereItLeftTheMesh) {
  InteractableCharacter& dad = WalkedDad();
  // Taken while he is in the pose: this is the remembered point on the floor, not his own position
  // on the seat.
  const engine::Vec3 leftAt = dad.navMeshPosition();
  EXPECT_NEAR(leftAt.y, 0.0f, 0.1f) << "on the floor";
  // The activation's own walk back into the pose 7 s later keeps where the mesh was left.
  RunSeconds(InteractableCharacter::kMoveAfterReaction + 2.0);
  ASSERT_EQ(dad.CurrentState(), AIStates::Task);
  EXPECT_NEAR(dad.transform().position().y, 0.4f, 0.05f) << "seated";
  // The second move into the pose starts from the seat. Storing his position again at that point
  // would replace the floor point with one 0.4 above it.
  EXPECT_LT(engine::Distance(dad.navMeshPosition(), leftAt), 0.05f);
  dad.InteractionAction();
  // Only 0.1 s past the start of the patrol, so he has hardly moved from where he was put back and
  // the small tolerance holds.
  RunSeconds(InteractableCharacter::kPatrolDelay + 0.1);
  ASSERT_EQ(dad.CurrentState(), AIStates::Patrol);
  EXPECT_LT(engine::Distance(dad.transform().position(), leftAt), 0.1f);
}

TEST_F(CharacterPoseTest, ANewTaskIsActivatedNotTheFinishedOneItsPoseWasFor) {
  // He stands on the old task's spot, so its hand-off puts him in the pose at once.
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskFixture old({{TaskCharacter::Dad, {2, 0, 2}}}, TaskMiniGameType::None);
  TaskFixture next({{TaskCharacter::Dad, {-4, 0, 4}}}, TaskMiniGameType::None);
  EventManager::Tasks::AIAddTask.Raise(old.task);
  ASSERT_EQ(dad.CurrentState(), AIStates::Task);
  EventManager::Tasks::OnTaskCompleted.Raise(old.task);  // finished by something else: still in its pose

  EventManager::Tasks::AIAddTask.Raise(next.task);
  RunSeconds(10.0);
  // The count stays at its first ask: being still in the old pose must not make him ask for the
  // old task again when the next one arrives.
  EXPECT_EQ(recorder.Count(old.task), 1);
  EXPECT_EQ(recorder.Count(next.task), 1);
  EXPECT_EQ(dad.currentTask(), &next.task);
  EXPECT_LT(engine::Distance(dad.transform().position(), {-4, 0, 4}), 0.05f);
}

TEST_F(CharacterPoseTest, TheTaskItemIsAddedForEachStepAimedAtTheCharacter) {
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskData second;
  second.taskType = TaskType::Interact;
  second.interactionItem = ItemType::Cookie;
  second.interactionTarget = InteractionTarget::Dad;
  TaskData elsewhere;
  elsewhere.interactionItem = ItemType::Blocks;
  elsewhere.interactionTarget = InteractionTarget::ToyBox;
  // The step for the toy box sits between the two for Dad, which shows that a foreign step is
  // skipped without ending the search and that the step order is kept.
  fixture.task.taskData = {&fixture.step, &elsewhere, &second};
  // The task was never handed over to him; the activation event by itself fills the list.
  EventManager::Tasks::OnTaskActivated.Raise(fixture.task);
  EXPECT_EQ(dad.requiredItems, (std::vector<ItemType>{ItemType::MilkFilledBottle, ItemType::Cookie}));
  dad.InteractionAction();
  EXPECT_TRUE(dad.requiredItems.empty()) << "emptied after the use";
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

TEST_F(CharacterPoseTest, RemindersComeEveryIntervalUntilTheFirstUse) {
  engine::AudioSystem::Of(engine);
  auto& clips = engine.CreateObject("Sounds").AddComponent<ClipRecorder>();
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  dad.reminderCalloutAllowed = true;
  dad.reminderCallout = {"dad_reminder"};
  // Steps one second of engine time and then raises one game tick, since the reminder is checked
  // on ticks. The argument is cut to whole seconds.
  const auto tick = [&](double seconds) {
    for (int s = 0; s < static_cast<int>(seconds); ++s) {
      RunSeconds(1.0);
      EventManager::Timer::OnTickGameTime.Raise();
    }
  };
  tick(40.0);
  EXPECT_TRUE(clips.played.empty()) << "no task yet";
  EventManager::Tasks::AIAddTask.Raise(fixture.task);
  // The first reminder falls on tick 41. After 28 more ticks the gap is still under 30 s, so the
  // next must stay silent.
  tick(1.0);  // long past the interval: at once
  EXPECT_EQ(clips.played.size(), 1u);
  tick(28.0);
  EXPECT_EQ(clips.played.size(), 1u) << "30 s apart";
  engine.State<ShellState>().openPanels = 1;
  // These ticks take the gap to 28 + 5 = 33 s. The reminder is overdue but held back by the open
  // panel, and it must come on the first tick after the panel closes instead of waiting another 30
  // s.
  tick(5.0);
  EXPECT_EQ(clips.played.size(), 1u) << "never while a panel is open";
  engine.State<ShellState>().openPanels = 0;
  tick(1.0);
  EXPECT_EQ(clips.played, (std::vector<std::string>{"dad_reminder", "dad_reminder"}));
  dad.InteractionAction();
  // More than two full intervals, so a reminder that was merely postponed would show up.
  tick(70.0);
  EXPECT_EQ(clips.played.size(), 2u) << "none after the first use";
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

TEST_F(CharacterPoseTest, ATaskAddedDuringAReactionWaitsForItsEnd) {
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {2, 0, 2});
  TaskFixture next({{TaskCharacter::Dad, {-4, 0, 4}}}, TaskMiniGameType::None);
  // The reaction runs without any task, so the state that delays the next task comes from the
  // reaction alone.
  dad.InteractionAction();
  EventManager::Tasks::AIAddTask.Raise(next.task);
  RunSeconds(InteractableCharacter::kMoveAfterReaction - 0.5);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  // The two runs sample 0.5 s before and 0.5 s after kMoveAfterReaction, so the walk must begin
  // between them.
  RunSeconds(1.0);
  EXPECT_EQ(dad.CurrentState(), AIStates::MoveToTask);
  // The patrol from the reaction would have fallen due during this run. He must still reach the
  // spot, ask once and stay in the pose.
  RunSeconds(InteractableCharacter::kPatrolDelay);
  EXPECT_EQ(recorder.Count(next.task), 1) << "the patrol due meanwhile was cancelled by the new task";
  EXPECT_EQ(dad.CurrentState(), AIStates::Task);
}

TEST_F(CharacterPoseTest, SchoolAndEmergencyStartsWarpTheCharacterToItsPlace) {
  InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {-6, 0, -6});
  TaskFixture lesson({{TaskCharacter::Dad, {4, 0, -4}}}, TaskMiniGameType::QNA_Test1);
  // A lesson start moves him without making him react or take the task pose, which is why his
  // state stays None.
  EventManager::Tasks::StartTaskMiniGame.Raise(lesson.task);
  RunSeconds(0.1);
  EXPECT_LT(engine::Distance(dad.transform().position(), {4, 0, -4}), 0.1f);
  EXPECT_EQ(dad.CurrentState(), AIStates::None) << "no state change";

  TaskFixture emergency({{TaskCharacter::Dad, {-4, 0, 4}}}, TaskMiniGameType::None);
  // An emergency also makes the task his current one and starts a reaction in the same call.
  // Taking the pose follows shortly after, in the frames run below.
  EventManager::Character::ForceMoveCharacter.Raise(emergency.task);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  EXPECT_EQ(dad.currentTask(), &emergency.task);
  RunSeconds(0.5);
  EXPECT_EQ(dad.CurrentState(), AIStates::Task) << "positioned where it already stands";
  EXPECT_LT(engine::Distance(dad.transform().position(), {-4, 0, 4}), 0.1f);
  // Long enough for the patrol that the reaction scheduled to fall due, so staying in the pose
  // shows that it was cancelled.
  RunSeconds(InteractableCharacter::kPatrolDelay);
  EXPECT_EQ(dad.CurrentState(), AIStates::Task) << "the task pose cancelled the reaction's patrol";

  // The argument replaces the usual patrol delay: he reacts now and patrols 2 s later, so 2.1 s is
  // enough here.
  dad.StartPatrolForcefully(2.0f);
  EXPECT_EQ(dad.CurrentState(), AIStates::PerformTask);
  EXPECT_FALSE(dad.isInteractionEndPoint);
  RunSeconds(2.1);
  EXPECT_EQ(dad.CurrentState(), AIStates::Patrol);
}

}  // namespace
}  // namespace Game::testing

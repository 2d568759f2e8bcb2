/*
 * Drives a character's state machine through the shipped states and checks where it lands and what
 * entering a state does to the agent and the animator. A test creates Dad on a built mesh, sets
 * his logical state with calls such as StartPatrol or OnNewTaskAdded, and then either steps the
 * machine by hand with Evaluate or lets time run. Area locks are answered through
 * AreaManager::CheckAreaUnlocked, which the patrol tests connect to local flags they flip midway.
 * Those flags and the connection must live as long as the patrol that asks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "game/characters/patrol_points.h"
#include "game/tasks/area_manager.h"
#include "tests/game/characters/character_test_scene.h"

namespace Game::testing {
namespace {

using FSM::AIStates;

class StateMachineTest : public CharacterScene {
 public:
  // Public, so the table's lambdas, which get the fixture by reference, can let time pass.
  void Run(double seconds) { RunSeconds(seconds); }
  // The task's place, which the walksToTask check expects as the agent's destination.
  AIData spot = Spot({6, 0, 4});
  TaskData step;
  Task task;
  engine::GameObject* waypoint = nullptr;

  void SetUp() override {
    CharacterScene::SetUp();
    BuildMesh();
    step.taskType = TaskType::Interact;
    step.aiData = &spot;
    // The task refers to the fixture's own spot and step by pointer, so they last as long as the
    // test that assigns it.
    task.taskCharacters = {{TaskCharacter::Dad, &spot}};
    task.taskData = {&step};
    waypoint = &engine.CreateObject("Sofa");
    waypoint->transform().SetPosition({-6, 0, 6});
  }

  // Starts Dad at {0, 0, -6}, well away from both the task spot and the sofa, so arriving at
  // either takes a real walk. Without an argument he has a patrol component with no waypoints.
  InteractableCharacter& Dad(std::vector<AI::WaypointInfo> waypoints = {}) {
    InteractableCharacter& dad = Character(TaskCharacter::Dad, InteractionTarget::Dad, {0, 0, -6});
    auto& points = dad.gameObject().AddComponent<AI::PatrolPoints>();
    points.waypoints = std::move(waypoints);
    return dad;
  }
  AI::WaypointInfo Stop(AreaName area = AreaName::LivingRoom_1) const {
    AI::WaypointInfo info;
    info.point = engine::Ref<engine::GameObject>(waypoint);
    info.stayDuration = 1.0f;
    info.area = area;
    return info;
  }
  static BaseStateMachine& Machine(InteractableCharacter& c) { return *c.gameObject().GetComponent<BaseStateMachine>(); }
  static engine::NavMeshAgent& Agent(InteractableCharacter& c) { return *c.gameObject().GetComponent<engine::NavMeshAgent>(); }
  // Returns the shipped asset itself and not a copy, so its address can be compared with the one a
  // clone records.
  static const FSM::BaseState& Authored(const char* id) { return *ShippedStates().Get<FSM::BaseState>(id); }
};

// The shipped graph, one evaluation from each state: the decisions read the character's logical
// state and the machine's idle flag; entering a state runs its actions.
TEST_F(StateMachineTest, TheShippedGraphFollowsTheLogicalState) {
  // One case: the state to start from, the calls that set the logical state, the idle flag, and
  // then the state and side effects expected after one evaluation.
  struct Row {
    const char* name;
    const char* from;                                    // authored state the machine is put in
    std::function<void(StateMachineTest&, InteractableCharacter&)> logical;  // sets the character's state
    bool idle;
    AIStates next;
    std::function<void(StateMachineTest&, InteractableCharacter&)> actionsRan;
  };
  const auto assigned = [](StateMachineTest& t, InteractableCharacter& c) { c.OnNewTaskAdded(t.task); };
  // PositionedForTask comes on top of the assigned task. That one call is the difference between
  // expecting MoveToTask and expecting Task.
  const auto inPose = [](StateMachineTest& t, InteractableCharacter& c) {
    c.OnNewTaskAdded(t.task);
    c.PositionedForTask();
  };
  const auto reacting = [](StateMachineTest&, InteractableCharacter& c) { c.InteractionAction(); };
  const auto patrolling = [](StateMachineTest&, InteractableCharacter& c) { c.StartPatrol(); };
  const auto nothing = [](StateMachineTest&, InteractableCharacter&) {};
  const auto walksToTask = [](StateMachineTest&, InteractableCharacter& c) {
    EXPECT_TRUE(Agent(c).enabled());
    EXPECT_LT(engine::Distance(Agent(c).destination(), {6, 0, 4}), 0.2f);
  };
  const auto walksToWaypoint = [](StateMachineTest&, InteractableCharacter& c) {
    EXPECT_TRUE(Agent(c).enabled());
    EXPECT_LT(engine::Distance(Agent(c).destination(), {-6, 0, 6}), 0.2f);
  };
  const auto standsStill = [](StateMachineTest&, InteractableCharacter& c) { EXPECT_FALSE(Agent(c).enabled()); };
  const auto taskPose = [](StateMachineTest& t, InteractableCharacter& c) {
    // The pose is checked after half a second, which gives the animator time to reach it.
    t.Run(0.5);
    EXPECT_TRUE(c.gameObject().GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("TaskIdle"));
  };
  // In "patrol, held" the character wants to patrol but the idle flag is set, so one evaluation
  // leads from Patrol to Idle and the agent is switched off. With the flag cleared, "idle,
  // released" leads only to None, and Patrol takes one more evaluation.
  const Row rows[] = {
      {"patrol, task assigned", "patrolState", assigned, false, AIStates::MoveToTask, walksToTask},
      {"patrol, in the pose", "patrolState", inPose, false, AIStates::Task, taskPose},
      {"patrol, held", "patrolState", patrolling, true, AIStates::Idle, standsStill},
      {"walking, held", "walkState", assigned, true, AIStates::Idle, standsStill},
      {"walking, arrived", "walkState", inPose, false, AIStates::Task, taskPose},
      {"task, reacting", "taskState", reacting, false, AIStates::PerformTask, nothing},
      {"reacting, patrol", "performState", patrolling, false, AIStates::Patrol, walksToWaypoint},
      {"reacting, next task", "performState", assigned, false, AIStates::MoveToTask, walksToTask},
      {"idle, still held", "idleState", patrolling, true, AIStates::Idle, standsStill},
      {"idle, released", "idleState", patrolling, false, AIStates::None, nothing},
      {"ready, patrol", "readyState", patrolling, false, AIStates::Patrol, walksToWaypoint},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InteractableCharacter& dad = Dad({Stop()});
    BaseStateMachine& machine = Machine(dad);
    // The start state is forced with isFallBack false, so the fallback rule can't refuse it. The
    // logical state and the idle flag follow, and the single evaluation then sees all three as the
    // row gives them.
    machine.ChangeState(Authored(row.from), false);
    row.logical(*this, dad);
    machine.isIdle = row.idle;
    machine.Evaluate();
    ASSERT_NE(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentState()->state, row.next);
    row.actionsRan(*this, dad);
    // Each row gets a new Dad, and the frame lets the old one go before the next is created.
    engine.Destroy(dad.gameObject());
    engine.RunFrames(1);
  }
}

// Steps that changed nothing are skipped while nothing the decisions read changes; a change to any
// of it after many such steps is taken at the next one.
TEST_F(StateMachineTest, ASettledMachineStillFollowsEachChange) {
  InteractableCharacter& dad = Dad({Stop()});
  BaseStateMachine& machine = Machine(dad);
  dad.StartPatrol();
  // Idle is entered as a fallback, so with None as the fallback state the held machine stays in
  // Patrol. Five refused evaluations let it settle.
  machine.fallbackState = AIStates::None;  // the idle fallback is refused
  machine.isIdle = true;
  for (int i = 0; i < 5; ++i) machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Patrol);
  const uint32_t changes = machine.stateChanges();
  // Only the fallback state changes here, which must be enough to wake the settled machine. The
  // count rises by exactly one.
  machine.fallbackState = AIStates::Idle;
  machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Idle);
  EXPECT_EQ(machine.stateChanges(), changes + 1);

  for (int i = 0; i < 5; ++i) machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Idle) << "still held";
  // Release takes two evaluations: Idle to None, then None to Patrol.
  machine.isIdle = false;
  machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::None) << "released";
  machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Patrol);

  for (int i = 0; i < 5; ++i) machine.Evaluate();
  dad.OnNewTaskAdded(task);
  machine.Evaluate();
  EXPECT_EQ(machine.CurrentState()->state, AIStates::MoveToTask);
}

TEST_F(StateMachineTest, FallbackTransitionsEnterOnlyTheFallbackState) {
  InteractableCharacter& dad = Dad();
  BaseStateMachine& machine = Machine(dad);
  ASSERT_EQ(machine.FallBack(), AIStates::Idle);
  // The walk state's value is MoveToTask while the fallback is Idle, so the flagged change is
  // refused. The same state is accepted below without the flag.
  machine.ChangeState(Authored("walkState"), /*isFallBack=*/true);
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Patrol) << "refused";
  machine.ChangeState(Authored("walkState"), false);
  EXPECT_EQ(machine.CurrentState()->state, AIStates::MoveToTask);
  // The refused change left no trace: the state before MoveToTask is still Patrol.
  EXPECT_EQ(machine.PreviousState(), AIStates::Patrol);
  machine.ChangeState(Authored("idleState"), true);
  EXPECT_EQ(machine.CurrentState()->state, AIStates::Idle);
}

TEST_F(StateMachineTest, StatesAreClonedOncePerValueAndShared) {
  InteractableCharacter& dad = Dad({Stop()});
  BaseStateMachine& machine = Machine(dad);
  machine.ChangeState(Authored("idleState"), false);
  EXPECT_FALSE(Agent(dad).enabled());
  // Another authored state with the patrol value but the idle action: the pooled patrol clone runs.
  FSM::FSMAction idle;
  // Its action would leave the agent switched off, so an enabled agent shows that this object's
  // own action list was not used. The pool goes by the state's value, not by the object passed in.
  FSM::BaseState otherPatrol;
  otherPatrol.state = AIStates::Patrol;
  otherPatrol.Action = {&idle};
  machine.ChangeState(otherPatrol, false);
  EXPECT_EQ(machine.CurrentState()->authored, &Authored("patrolState"));
  EXPECT_TRUE(Agent(dad).enabled()) << "the patrol action ran";
  machine.ChangeState(Authored("idleState"), false);
  machine.ChangeState(Authored("idleState"), false);  // the running state is left and entered again
  // Four changes, but only two values: Patrol and Idle.
  EXPECT_EQ(machine.pooledStates(), 2u);
}

TEST_F(StateMachineTest, ANullAssetIsClonedAsADefaultWithAnError) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scoped(sink);
  // The cast tells Clone which asset type a bare null stands for.
  auto clone = FSM::Utilities::Clone(static_cast<const FSM::BaseState*>(nullptr));
  ASSERT_NE(clone, nullptr);
  // Init has to cope with a clone that has no actions.
  clone->Init();
  EXPECT_EQ(clone->state, AIStates::None);
  EXPECT_TRUE(clone->ActionsList.empty());
  EXPECT_EQ(sink->Count("no State asset to clone"), 1u);
}

TEST_F(StateMachineTest, PatrolWalksTheUnlockedWaypointsAndIdlesWhenNoneIs) {
  bool unlocked = false;
  engine::Connection areas = AreaManager::CheckAreaUnlocked.Connect([&](AreaName) { return unlocked; });
  // Both stops use the sofa, so the end point is the same whichever is picked.
  InteractableCharacter& dad = Dad({Stop(), Stop(AreaName::Kitchen_Area1)});
  dad.StartPatrol();
  RunSeconds(3.0);
  EXPECT_LT(engine::Distance(dad.transform().position(), {0, 0, -6}), 0.1f) << "every area locked: stays";

  unlocked = true;
  RunSeconds(8.0);
  EXPECT_LT(engine::Distance(dad.transform().position(), {-6, 0, 6}), 0.5f) << "walks once an area opens";
}

TEST_F(StateMachineTest, APatrolWithoutWaypointsStandsWhereItIs) {
  InteractableCharacter& dad = Dad();
  dad.StartPatrol();
  RunSeconds(2.0);
  EXPECT_EQ(Machine(dad).CurrentState()->state, AIStates::Patrol);
  EXPECT_LT(engine::Distance(dad.transform().position(), {0, 0, -6}), 0.1f);
}

TEST_F(StateMachineTest, AStopOffTheMeshIsReachedByTweenAndLeftFromIt) {
  engine::GameObject& bench = engine.CreateObject("Bench");
  // The bench is half a unit above the floor, so walking on the mesh can't end there.
  bench.transform().SetPosition({-6, 0.5f, 7});
  AI::WaypointInfo offMesh = Stop();
  offMesh.point = engine::Ref<engine::GameObject>(&bench);
  offMesh.isInNonNavmeshArea = true;
  AI::WaypointInfo away = Stop();
  engine::GameObject& door = engine.CreateObject("Door");
  door.transform().SetPosition({6, 0, -6});
  away.point = engine::Ref<engine::GameObject>(&door);
  InteractableCharacter& dad = Dad({offMesh});
  dad.gameObject().GetComponent<AI::PatrolPoints>()->waypoints.push_back(away);
  // Start at the bench: the other stop is locked until the character sits.
  bool doorOpen = false;
  engine::Connection areas = AreaManager::CheckAreaUnlocked.Connect(
      [&](AreaName area) { return area == AreaName::LivingRoom_1 || doorOpen; });
  // The door gets its own area before the patrol starts, so it stays locked until doorOpen is set
  // and the bench is the only choice.
  dad.gameObject().GetComponent<AI::PatrolPoints>()->waypoints[1].area = AreaName::BathRoom;
  dad.StartPatrol();
  RunSeconds(9.0);
  // The distance includes height: standing on the floor right below the bench would be 0.5 away
  // and fail.
  EXPECT_LT(engine::Distance(dad.transform().position(), {-6, 0.5f, 7}), 0.05f) << "tweened onto the bench";
  EXPECT_FALSE(Agent(dad).enabled());
  doorOpen = true;
  float closest = 100.0f;
  // Samples for 12 s and keeps the smallest distance, because the patrol may already have left the
  // door when the loop ends. The counter hides the fixture's step member.
  for (int step = 0; step < 120; ++step) {
    RunSeconds(0.1);
    closest = std::min(closest, engine::Distance(dad.transform().position(), {6, 0, -6}));
  }
  EXPECT_LT(closest, 0.5f) << "back on the mesh and on to the next stop";
}

}  // namespace
}  // namespace Game::testing

#pragma once
// InteractableCharacter: a family member (or student) that takes part in
// tasks. It walks to where its task happens, asks the task engine to activate
// the task once it stands there, waits in the task pose, reacts when the
// task's item reaches it, and later goes back to patrolling.
//
// Hand-off with the task engine (all on the bus):
//   Tasks::AIMoveToTaskPos(task)  walk to the task position, do not activate
//   Tasks::AIAddTask(task)        take the task, walk there, then raise
//                                 Tasks::AIActivateTask(task) once in the pose
//   Tasks::OnTaskActivated(task)  accept the item of the step aimed at us
//   Character::OnCharacterItemUse(target)  react as if given the item
// Tasks that do not list this character are ignored.
//
// Where the task happens: for a mini-game task, the AIData of our own entry
// in taskCharacters; otherwise the AIData of the first step that has one
// (each falls back on the other, and a task without any AIData is served
// where the character stands, so no task waits for good). Without a
// navigation mesh or agent the character is placed at the task position at
// once (logged once).
//
// A BaseStateMachine on the same object holds the character still while its
// isIdle flag is set (cut scenes, the ring light, the lunchbox).

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/characters/ai_states.h"
#include "game/player/base_interactable.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace Game {

class AI_ItemRefrences;
class AIData;
class BaseStateMachine;
class Task;
struct TaskAi;

class InteractableCharacter : public BaseInteractable, public IHighlight, public IName {
 public:
  HOUSE_COMPONENT(InteractableCharacter)
  static void Describe(engine::FieldSet<InteractableCharacter>& f);

  static constexpr double kPatrolDelay = 10.0;       // game seconds from a reaction to patrolling
  static constexpr double kMoveAfterReaction = 7.0;  // game seconds a reaction runs before the next walk
  static constexpr double kExpressionSeconds = 3.0;  // the finish expression shows this long
  static constexpr float kPoseSeconds = 0.3f;        // tween into the task pose
  static constexpr float kAtPositionDistance = 0.3f; // closer than this counts as standing there
  static constexpr float kArrivalSlack = 0.1f;       // beyond the agent's stopping distance

  // Authored.
  TaskCharacter character = TaskCharacter::Dad;      // matched against the tasks' characters
  std::vector<engine::Vec3> patrolPoints;            // wandered between while patrolling (may be empty)
  float patrolWaitSeconds = 4.0f;                    // stop at each patrol point
  bool reminderCalloutAllowed = false;

  // Task hand-off (bus handlers).
  void OnNewTaskAdded(const Task& task);
  void OnMoveToTaskPos(const Task& task);
  void OnTaskActivated(const Task& task);
  void OnUseExternalItem(InteractionTarget target);

  // Reactions.
  void InteractionAction();                           // as if given the item (guest chat spot)
  void UsePickable();                                 // anim, sound, expression; patrol later
  void StartPatrol();                                 // waits while held idle, then patrols

  // Queries.
  const TaskAi* IsCharacterTask(const Task& task) const;   // our entry of the task; null when none
  const AIData* GetAIDataForTask(const Task& task) const;  // where we perform it; null when nowhere
  FSM::AIStates CurrentState() const { return _currentState; }
  const Task* currentTask() const { return _currentTask; }
  bool canActivateTask() const { return canActivateTask_; }
  bool positionedForTask() const { return positionedForTask_; }
  bool isWalking() const { return walking_; }
  bool isHeldIdle() const;                            // our state machine's isIdle
  Expression expression() const { return expression_; }  // shown now (None when none)
  void Express(Expression expression, double seconds);

  // IHighlight, IName (served by the base).
  void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
  void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
  std::string_view Name() const override { return BaseInteractable::Name(); }

 protected:
  void Awake() override;                              // base set-up, agent and body look-ups
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;                             // walking, arrival, patrol

  void IdleInteraction(IPickable* pickable) override; // no experience reward for characters
  void InteractionAction(IPickable& pickable) override;  // the player hands over the item

 private:
  // Movement.
  void MoveToTarget();                                // state MoveToTask, props away, walk
  void BeginWalk();
  bool WalkTo(engine::Vec3 target);                   // false: no usable agent or mesh
  void PositionedForTask(bool instant);
  void FinishPositioning();
  void ResetPosition();
  void SetToPatrolling();
  void StepPatrol();
  void ActivateCurrentTask();
  void UpdateRequiredItems(const Task& task);

  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<AI_ItemRefrences> _itemRefs;
  engine::Ref<BaseStateMachine> stateMachine_;

  FSM::AIStates _currentState = FSM::AIStates::None;
  const Task* _currentTask = nullptr;                       // a data asset; it outlives the scene
  bool canActivateTask_ = false;
  bool positionedForTask_ = false;
  engine::Vec3 _navMeshPosition{};                    // where the pose was taken from
  bool walking_ = false;
  bool waitingForCutScene_ = false;
  engine::Connection cutSceneWait_;  // while waiting: the patrol starts when the cut scene completes
  bool warnedNoNavigation_ = false;
  Expression expression_ = Expression::None;
  size_t patrolIndex_ = 0;
  double patrolWaitUntil_ = 0.0;
};

}  // namespace Game

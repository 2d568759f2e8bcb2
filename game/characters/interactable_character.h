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
// A task with a talk step aimed at us makes us take an empty hand while we
// serve it: the player's use is the talk (Talk), reported as an empty-handed
// use (ItemUseEvent(None, interactableType)), which the task engine matches
// against the talk step; once the step completes we react as to a delivered
// item (a talk the task is not ready for yet changes nothing).
// Tasks that do not list this character are ignored.
//
// This component only writes the logical state (CurrentState); the
// BaseStateMachine on the same object turns it into walking, patrolling and
// the task pose, and calls back PositionedForTask on arrival and StartTask
// when the task state begins. Without a navigation mesh or agent the
// character is placed at the task position at once (logged once).
//
// Where the task happens: for a mini-game task, the AIData of our own entry
// in taskCharacters; otherwise the AIData of the first step that has one
// (each falls back on the other).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/characters/ai_states.h"
#include "game/player/base_interactable.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace Game {

class AI_Animator;
class AI_ItemRefrences;
class AIData;
class AIDialogues;
class BaseStateMachine;
class ExpressionsHandler;
class Task;
class TaskData;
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
  static constexpr float kReminderVolume = 0.75f;

  // Authored.
  TaskCharacter character = TaskCharacter::Dad;      // matched against the tasks' characters
  bool reminderCalloutAllowed = false;
  std::vector<std::string> taskClips;                // call-outs (clip names)
  std::vector<std::string> reminderCallout;          // reminders, one every reminderCalloutInterval s
  int reminderCalloutInterval = 30;
  std::vector<std::string> idleClips;
  float _idleClipDelay = 3.0f;
  engine::Ref<AIDialogues> aiDialogues;              // optional idle chatter

  // Task hand-off (bus handlers).
  void OnNewTaskAdded(const Task& task);
  void OnMoveToTaskPos(const Task& task);
  void OnTaskActivated(const Task& task);            // UpdateRequiredItems, then PreMoveAIToPosition
  void OnTaskCompleted(const Task& task);            // a finished task sends no one back to its pose
  void OnUseExternalItem(InteractionTarget target);
  void ForceMoveToPosition(const Task& task);        // school play: warp to the task position
  void ForceMoveForEmergencyTask(const Task& task);
  void MoveCharacterToNewTask(const Task& task);     // the nursing host: walk there 1 s later
  void StartPatrolForcefully(float delay);           // school hosts release their students

  // Called by the state machine's actions.
  void PositionedForTask();                          // arrived: into the pose, activate when handed
  void PlaceForTask();                                // no way to walk, or held up on it: into the pose at once
  void StartTask();                                  // the task state began: the task pose

  // Reactions.
  void InteractionAction();                           // as if given the item (guest chat spot)
  void UsePickable();                                 // anim, sound, expression; patrol later
  void StartPatrol();                                 // waits while a cut scene holds us, then patrols
  void SetInHand(IPickable& pickable);
  void Talk();                                        // the player talked to us: the empty-handed use report
  void OnTalkStepCompleted(const Task& task, const TaskData& step);  // the talk was taken: react
  const Task* talkTask() const { return talkTask_; }  // the task whose talk step waits for us, or null

  // Reminders.
  void OnTimerTick();
  void ResetTimer(const Task& task, const TaskData& step);
  void PlayReminderCallOut();
  void PlayCallOutSound();
  bool CanIdleTalk();

  // Queries.
  const TaskAi* IsCharacterTask(const Task& task) const;   // our entry of the task; null when none
  const AIData* GetAIDataForTask(const Task& task) const;  // where we perform it; null when nowhere
  bool GetAIDataForTask(const AIData*& data) const;        // for the current task
  FSM::AIStates CurrentState() const { return _currentState; }
  const Task* currentTask() const { return _currentTask; }
  bool canActivateTask() const { return canActivateTask_; }
  bool positionedForTask() const { return positionedForTask_; }
  engine::Vec3 navMeshPosition() const { return _navMeshPosition; }
  bool isWalking() const;                             // on its way to the task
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
  void Update() override;                             // a release without a cut scene lets the patrol go

  void IdleInteraction(IPickable* pickable) override; // chatter; no experience reward for characters
  void InteractionAction(IPickable& pickable) override;  // the player hands over the item

 private:
  void MoveToTarget();                                // state MoveToTask, props away
  void SetToPatrolling();
  void SetPostion(const AIData& data, bool instant);
  void ResetPosition();
  void ResetRequiredItems() { requiredItems.clear(); }
  void UpdateRequiredItems(const Task& task);
  void EndTalk();                                     // no talk waits any more: the authored idle use again
  void ActivateCurrentTask();
  bool CanWalk();                                     // an agent that stands on a mesh
  void PlayClip(const std::string& clip, float volume);
  engine::Routine EmergencyMove(const Task* task);

  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<AI_Animator> _animator;
  engine::Ref<AI_ItemRefrences> _itemRefs;
  engine::Ref<ExpressionsHandler> expressions;
  engine::Ref<BaseStateMachine> stateMachine_;

  FSM::AIStates _currentState = FSM::AIStates::None;
  const Task* _currentTask = nullptr;                 // a data asset; it outlives the scene
  bool canActivateTask_ = false;
  bool positionedForTask_ = false;
  engine::Vec3 _navMeshPosition{};                    // where the character left the mesh
  bool waitingForCutScene_ = false;
  engine::Connection cutSceneWait_;  // while waiting: the patrol starts when the cut scene completes
  bool warnedNoNavigation_ = false;
  const Task* talkTask_ = nullptr;                    // a data asset, like _currentTask
  bool authoredIdleAction_ = false;                   // hasIdleAction before a talk took it over
  Expression expression_ = Expression::None;
  double timeSinceTaskStart = 0.0;
  double idleClipLastCall = 0.0;
};

}  // namespace Game

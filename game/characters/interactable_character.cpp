/*
 * Takes a character through its tasks by writing _currentState, while the state machine does the
 * walking. Bus events store the task in _currentTask and lead to MoveToTarget; arrival or direct
 * placement then runs SetPostion, sets the Task state and calls ActivateCurrentTask. A delivered
 * item or a completed talk step goes through UsePickable, which plays the reaction and schedules
 * StartPatrol. Pending steps are timers known by name, so a newer event cancels the ones it makes
 * void. canActivateTask_ carries the permission to raise AIActivateTask from the hand-off to the
 * pose, and positionedForTask_ pairs SetPostion with ResetPosition.
 */
#include "game/characters/interactable_character.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_runner.h"
#include "game/characters/ai_animator.h"
#include "game/characters/ai_dialogues.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/character_random.h"
#include "game/characters/expressions_handler.h"
#include "game/core/event_manager.h"
#include "game/core/shell_state.h"
#include "game/core/task_assets.h"
#include "game/tasks/cut_scene_manager.h"

namespace Game {

using FSM::AIStates;

namespace {

// Height is ignored, so a pivot above the floor does not count as distance: (1, 5, 2) and (1, 0,
// 2) are 0 apart. The vectors are copies, so the caller's values keep their y.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = 0.0f;
  b.y = 0.0f;
  return engine::Distance(a, b);
}

// States in which OnMoveToTaskPos puts its walk off instead of starting it at once.
bool Busy(AIStates state) {
  return state == AIStates::MoveToTask || state == AIStates::Task || state == AIStates::PerformTask;
}

}  // namespace

void InteractableCharacter::Describe(engine::FieldSet<InteractableCharacter>& f) {
  f.Include<BaseInteractable>();
  f.Field("character", &InteractableCharacter::character);
  f.Field("reminderCalloutAllowed", &InteractableCharacter::reminderCalloutAllowed);
  f.Field("taskClips", &InteractableCharacter::taskClips);
  f.Field("reminderCallout", &InteractableCharacter::reminderCallout);
  f.Field("reminderCalloutInterval", &InteractableCharacter::reminderCalloutInterval);
  f.Field("idleClips", &InteractableCharacter::idleClips);
  f.Field("_idleClipDelay", &InteractableCharacter::_idleClipDelay);
  f.Field("aiDialogues", &InteractableCharacter::aiDialogues);
}

// --- Lifecycle

void InteractableCharacter::Awake() {
  BaseInteractable::Awake();
  requiredItems.clear();  // filled by the activated task's step aimed at us
  engine::GameObject& self = gameObject();
  // Each of these components is optional: a missing one leaves its reference empty, and the
  // methods below test get() before they use it.
  if (auto* agent = self.GetComponent<engine::NavMeshAgent>()) _agent = engine::Ref<engine::NavMeshAgent>(agent);
  if (auto* animator = self.GetComponent<AI_Animator>()) _animator = engine::Ref<AI_Animator>(animator);
  if (auto* items = self.GetComponent<AI_ItemRefrences>()) _itemRefs = engine::Ref<AI_ItemRefrences>(items);
  if (auto* face = self.GetComponent<ExpressionsHandler>()) expressions = engine::Ref<ExpressionsHandler>(face);
  if (auto* machine = self.GetComponent<BaseStateMachine>()) stateMachine_ = engine::Ref<BaseStateMachine>(machine);
}

void InteractableCharacter::OnEnable() {
  Listen(EventManager::Tasks::AIAddTask, &InteractableCharacter::OnNewTaskAdded);
  Listen(EventManager::Tasks::AIMoveToTaskPos, &InteractableCharacter::OnMoveToTaskPos);
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableCharacter::OnTaskActivated);
  Listen(EventManager::Tasks::OnTaskCompleted, &InteractableCharacter::OnTaskCompleted);
  Listen(EventManager::Tasks::StartTaskMiniGame, &InteractableCharacter::ForceMoveToPosition);
  // Two handlers share this event: ResetTimer restarts the reminder interval on a step of whatever
  // task, while OnTalkStepCompleted reacts to our own talk step alone.
  Listen(EventManager::Tasks::OnTaskStepCompleted, &InteractableCharacter::ResetTimer);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &InteractableCharacter::OnTalkStepCompleted);
  Listen(EventManager::Character::ForceMoveCharacter, &InteractableCharacter::ForceMoveForEmergencyTask);
  Listen(EventManager::Character::OnCharacterItemUse, &InteractableCharacter::OnUseExternalItem);
  Listen(EventManager::Timer::OnTickGameTime, &InteractableCharacter::OnTimerTick);
}

void InteractableCharacter::OnDisable() {
  // Flag and connection go together. A flag left set would keep StartPatrol from connecting again
  // after the object is re-enabled.
  if (waitingForCutScene_) {
    cutSceneWait_.Reset();
    waitingForCutScene_ = false;
  }
}

// --- Queries

const TaskAi* InteractableCharacter::IsCharacterTask(const Task& task) const {
  // The first matching entry wins. The pointer returned points into the task's own list, so it
  // holds only as long as that list is unchanged.
  auto entry = std::ranges::find(task.taskCharacters, character, &TaskAi::character);
  return entry == task.taskCharacters.end() ? nullptr : &*entry;
}

const AIData* InteractableCharacter::GetAIDataForTask(const Task& task) const {
  const TaskAi* own = IsCharacterTask(task);
  const AIData* ownData = own ? own->aiData : nullptr;
  const AIData* stepData = nullptr;
  // Null steps are skipped, and the search ends at the first step that involves an AI, even if
  // that step yields no data; the choice below then falls back on our own entry.
  for (const TaskData* step : task.taskData) {
    if (step && step->TaskInvolvesAI()) {
      stepData = step->GetAIData();
      break;
    }
  }
  if (task.taskMiniGameType != TaskMiniGameType::None) return ownData ? ownData : stepData;
  return stepData ? stepData : ownData;
}

bool InteractableCharacter::GetAIDataForTask(const AIData*& data) const {
  // A true result also proves that _currentTask is set, which UsePickable relies on.
  data = _currentTask ? GetAIDataForTask(*_currentTask) : nullptr;
  return data != nullptr;
}

bool InteractableCharacter::isHeldIdle() const {
  const BaseStateMachine* machine = stateMachine_.get();
  return machine && machine->isIdle;
}

bool InteractableCharacter::isWalking() const {
  const engine::NavMeshAgent* agent = _agent.get();
  // SetPostion disables the agent, so a character in its pose does not count as walking, nor does
  // one that is held idle.
  return _currentState == AIStates::MoveToTask && agent && agent->enabled() && !isHeldIdle();
}

// --- Task hand-off

void InteractableCharacter::OnNewTaskAdded(const Task& task) {
  if (!IsCharacterTask(task)) return;
  // Granted before the branches below, because each way into the pose ends in ActivateCurrentTask,
  // which does nothing without it. A walk already under way activates on arrival through
  // PositionedForTask.
  canActivateTask_ = true;
  if (_currentState == AIStates::MoveToTask) return;  // on the way already
  if (_currentState == AIStates::Task && _currentTask == &task) {
    ActivateCurrentTask();  // standing in this task's pose
    return;
  }
  // Standing in the pose of another (finished) task: this new one is walked to and activated.
  CancelInvoke("StartPatrol");
  // A walk still pending from an earlier event would otherwise fire later and pull the character
  // out of whatever it is doing by then.
  CancelInvoke("MoveToTarget");
  _currentTask = &task;
  if (_currentState == AIStates::PerformTask) {
    // Finish the reaction first.
    Invoke("MoveToTarget", kMoveAfterReaction, [this] { MoveToTarget(); });
    return;
  }
  const AIData* data = GetAIDataForTask(task);
  // With the task at (2, 0, 3) and the character at (2.2, 0.5, 3), the flat distance is 0.2,
  // within 0.3, so it takes the pose without a walk.
  if (data && FlatDistance(transform().position(), data->taskPosition) <= kAtPositionDistance) {
    PlaceForTask();  // already there
    return;
  }
  MoveToTarget();
}

void InteractableCharacter::OnMoveToTaskPos(const Task& task) {
  if (!IsCharacterTask(task)) return;
  CancelInvoke("StartPatrol");
  // This walk ends in the pose without activating the task; only a later OnNewTaskAdded grants the
  // permission again.
  canActivateTask_ = false;
  _currentTask = &task;
  if (Busy(_currentState)) {
    // MoveToTarget reads _currentTask when it fires, so after the 7 s it heads for the task stored
    // above.
    Invoke("MoveToTarget", kMoveAfterReaction, [this] { MoveToTarget(); });
    return;
  }
  MoveToTarget();
}

void InteractableCharacter::OnTaskActivated(const Task& task) {
  if (!IsCharacterTask(task)) return;
  UpdateRequiredItems(task);
  // The task is active already. This call withdraws the permission, so taking the pose again does
  // not raise AIActivateTask a second time.
  OnMoveToTaskPos(task);  // PreMoveAIToPosition
}

void InteractableCharacter::OnTaskCompleted(const Task& task) {
  // Tested apart from _currentTask, since the task that waits for a talk need not be the current
  // one.
  if (&task == talkTask_) EndTalk();  // completed some other way (forced): the empty hand is idle again
  if (&task != _currentTask) return;
  // Delivered within the 7 s of activation: the walk back into this pose is void.
  CancelInvoke("MoveToTarget");
}

void InteractableCharacter::UpdateRequiredItems(const Task& task) {
  // Adds to requiredItems and does not clear it first; UsePickable empties the list. Steps without
  // an item or aimed at another target are skipped, and a repeated item is stored once: steps
  // wanting A, A and B give A, B.
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetInteractionTarget() != interactableType || step->GetItemType() == ItemType{}) continue;
    if (std::ranges::find(requiredItems, step->GetItemType()) == requiredItems.end())
      requiredItems.push_back(step->GetItemType());
  }
  if (!requiredItems.empty()) isInteractionEndPoint = true;
  const bool talks = std::ranges::any_of(task.taskData, [this](const TaskData* step) {
    return step && step->GetTaskType() == TaskType::Talk && step->GetInteractionTarget() == interactableType;
  });
  if (!talks) return;
  // Saved only while no talk is waiting. With an authored false, a second talk task would
  // otherwise save the true set below by the first one, and EndTalk would restore the wrong value.
  if (!talkTask_) authoredIdleAction_ = hasIdleAction;
  talkTask_ = &task;
  hasIdleAction = true;  // the empty hand is the talk
}

void InteractableCharacter::EndTalk() {
  // Without a waiting talk the saved value is meaningless, so a repeated call must leave
  // hasIdleAction alone.
  if (!talkTask_) return;
  talkTask_ = nullptr;
  hasIdleAction = authoredIdleAction_;
}

void InteractableCharacter::ActivateCurrentTask() {
  if (!_currentTask || !canActivateTask_) return;
  // Cleared before the event is raised, so a handler that leads straight back here finds the
  // permission spent.
  canActivateTask_ = false;  // one activation per hand-off
  EventManager::Tasks::AIActivateTask.Raise(*_currentTask);
}

void InteractableCharacter::ForceMoveToPosition(const Task& task) {
  const TaskAi* entry = IsCharacterTask(task);
  if (!entry || !entry->aiData) return;
  // Only the position changes: the state, the current task and the pose flag stay as they are.
  if (auto* agent = _agent.get()) agent->Warp(entry->aiData->taskPosition);
  else transform().SetPosition(entry->aiData->taskPosition);
}

void InteractableCharacter::ForceMoveForEmergencyTask(const Task& task) {
  if (!IsCharacterTask(task)) return;
  StartRoutine(EmergencyMove(&task));
  ForceMoveToPosition(task);
}

engine::Routine InteractableCharacter::EmergencyMove(const Task* task) {
  if (!IsCharacterTask(*task)) co_return;
  // A timer left running from before could change the state in the middle of this sequence.
  CancelInvoke("StartPatrol");
  CancelInvoke("MoveToTarget");
  CancelInvoke("SetToPatrolling");
  // Set before UsePickable, which takes its animation, sound and expression from the current task.
  _currentTask = task;
  UsePickable();
  // The reaction state is held for a short wait before the walk state replaces it, so the state
  // machine can see both.
  _currentState = AIStates::PerformTask;
  co_await engine::Wait(0.1);
  _currentState = AIStates::MoveToTask;
  co_await engine::Wait(0.1);
}

void InteractableCharacter::MoveCharacterToNewTask(const Task& task) {
  if (!IsCharacterTask(task)) return;
  _currentTask = &task;
  Invoke("MoveToTarget", 1.0, [this] { MoveToTarget(); });
}

void InteractableCharacter::StartPatrolForcefully(float delay) {
  // Holds the reaction state until the delay is over. The timer calls SetToPatrolling directly, so
  // this path skips the cut scene wait and the return to the mesh that StartPatrol performs.
  _currentState = AIStates::PerformTask;
  hasIdleAction = true;
  isInteractionEndPoint = false;
  canActivateTask_ = false;
  Invoke("SetToPatrolling", delay, [this] { SetToPatrolling(); });
}

// --- Movement (the state machine walks; these set the state)

bool InteractableCharacter::CanWalk() {
  engine::NavMeshAgent* agent = _agent.get();
  if (!agent) return false;
  if (agent->enabled()) return agent->isOnNavMesh();
  // The agent is off while the character stands in a pose. It is switched on just long enough to
  // ask whether it is on the mesh, then put back as it was.
  agent->SetEnabled(true);
  const bool onMesh = agent->isOnNavMesh();
  agent->SetEnabled(false);
  return onMesh;
}

void InteractableCharacter::MoveToTarget() {
  _currentState = AIStates::MoveToTask;
  if (auto* items = _itemRefs.get()) items->DisableAllItems();
  if (!_currentTask) return;
  if (!GetAIDataForTask(*_currentTask)) {
    engine::LogWarning("{}: task \"{}\" has no place for {}; it is served where the character stands", name(),
                       _currentTask->id(), character);
    PlaceForTask();
    return;
  }
  // The state stays MoveToTask, and the pose follows when the state machine calls
  // PositionedForTask.
  if (CanWalk()) return;  // the state machine's walk-to-task state takes it there
  // The flag limits the warning to one per character; the placement below happens each time.
  if (!warnedNoNavigation_) {
    warnedNoNavigation_ = true;
    engine::LogWarning("{}: no navigation mesh or agent; placed at the task position", name());
  }
  PlaceForTask();
}

void InteractableCharacter::PlaceForTask() {
  const AIData* data = nullptr;
  // Without data the character stays where it stands but still enters the Task state and
  // activates, so a task with no place can go on.
  if (GetAIDataForTask(data)) SetPostion(*data, true);
  _currentState = AIStates::Task;
  ActivateCurrentTask();
}

void InteractableCharacter::PositionedForTask() {
  const AIData* data = nullptr;
  // Unlike PlaceForTask, an arrival without data changes nothing, neither the state nor the
  // permission.
  if (!GetAIDataForTask(data)) return;
  SetPostion(*data, false);
  _currentState = AIStates::Task;
  // The tween into the pose has only just begun here; activation does not wait for its 0.3 s.
  ActivateCurrentTask();
}

void InteractableCharacter::SetPostion(const AIData& data, bool instant) {
  engine::Transform& body = transform();
  // Only the first pose of a run of poses knows where the character left the mesh.
  if (!positionedForTask_) _navMeshPosition = body.position();
  positionedForTask_ = true;
  // The pose may lie off the mesh, and an enabled agent would compete with the tween for the
  // transform. ResetPosition turns it on again.
  if (auto* agent = _agent.get()) agent->SetEnabled(false);
  const engine::Quat facing = engine::Quat::Euler(data.taskRotation);
  if (instant) {
    body.SetPositionAndRotation(data.taskPosition, facing);
    return;
  }
  auto& tweens = engine::TweenRunner::Of(engine());
  tweens.Move(body, data.taskPosition, kPoseSeconds);
  tweens.Rotate(body, facing, kPoseSeconds, engine::TweenSpace::Local);
}

void InteractableCharacter::StartTask() {
  // The patrol timer of an earlier reaction would otherwise take the character out of this pose.
  CancelInvoke("StartPatrol");
  const AIData* data = nullptr;
  if (GetAIDataForTask(data))
    if (auto* animator = _animator.get()) animator->CrossFadeState(data->onTaskIdleAnimName);
}

void InteractableCharacter::ResetPosition() {
  if (!positionedForTask_) return;
  positionedForTask_ = false;
  // A pose tween still running would drag the body back after the position is restored.
  engine::TweenRunner::Of(engine()).KillTweensOf(transform());
  // The body returns to its spot on the mesh before the agent is enabled, so the agent does not
  // start from the pose.
  transform().SetPosition(_navMeshPosition);
  if (auto* agent = _agent.get()) {
    agent->SetEnabled(true);
    agent->Warp(_navMeshPosition);
  }
}

// --- Reactions

void InteractableCharacter::InteractionAction() {
  // No item is involved here, so unlike the overload below this sends no use report and shows no
  // prop.
  UsePickable();
  canActivateTask_ = false;
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::InteractionAction(IPickable& pickable) {
  BaseInteractable::InteractionAction(pickable);  // the use report the task engine matches
  const ItemType item = pickable.GetItemType();
  UsePickable();
  // The pickable's own object is hidden, and the prop for the same item type is shown on the
  // character instead.
  SetInHand(pickable);
  if (auto* items = _itemRefs.get()) items->EnableItem(item);
  hasIdleAction = true;
  // The flag stays true until this interaction has finished and drops 0.1 s later in real time.
  DelayRealtime(0.1, [this] { isInteractionEndPoint = false; });
  canActivateTask_ = false;
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::SetInHand(IPickable& pickable) {
  pickable.Transform().gameObject().SetActive(false);  // now in the character's hands
}

void InteractableCharacter::IdleInteraction(IPickable* pickable) {
  // A waiting talk comes before chatter, but only for an empty hand.
  if (talkTask_ && !pickable) {
    Talk();
    return;
  }
  // _currentTask is kept after a task ends, so chatter plays only until the first task is taken.
  if (!_currentTask)
    if (auto* dialogues = aiDialogues.get()) dialogues->PlaySound();
}

void InteractableCharacter::Talk() {
  // Only reports the use and changes no state. The reaction follows in OnTalkStepCompleted if the
  // step is completed.
  engine::LogInfo("Talked to {} ({})", name(), engine::EnumToString(interactableType));
  if (EventManager::Interactions::ItemUseEvent.HandlerCount() > 0)
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
}

void InteractableCharacter::OnTalkStepCompleted(const Task& task, const TaskData& step) {
  // All three must match: one task can hold talk steps for several characters, and another's step
  // must not set off our reaction.
  if (&task != talkTask_ || step.GetTaskType() != TaskType::Talk || step.GetInteractionTarget() != interactableType)
    return;
  EndTalk();
  if (EventManager::Haptics::PlayHaptic.HandlerCount() > 0)
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
  // Our part of the task is done: no walk back into its pose, which would hold us there past the patrol.
  CancelInvoke("MoveToTarget");
  UsePickable();
  canActivateTask_ = false;
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::OnUseExternalItem(InteractionTarget target) {
  if (target != interactableType) return;
  UsePickable();
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::UsePickable() {
  const AIData* data = nullptr;
  if (GetAIDataForTask(data)) {
    if (auto* animator = _animator.get()) animator->CrossFadeState(data->onItemUseAnimName);
    if (!data->reactionSound.empty()) PlayClip(data->reactionSound, 1.0f);
    Express(_currentTask->finishExpression, kExpressionSeconds);
  }
  // Silences OnTimerTick until the flag is set again.
  reminderCalloutAllowed = false;
  ResetRequiredItems();
  // Our part is done: a walk back into the pose still pending from the activation is void (the task's own end
  // can come later than that walk, after its card has played out).
  CancelInvoke("MoveToTarget");
  // A reaction at 50 s leads to StartPatrol at 60 s, unless a new task or move event cancels it
  // first.
  Invoke("StartPatrol", kPatrolDelay, [this] { StartPatrol(); });
}

void InteractableCharacter::Express(Expression shown, double seconds) {
  expression_ = shown;
  if (auto* face = expressions.get()) face->Express(shown, static_cast<float>(seconds));
  // Without this, an expression shown at 0 s for 3 s would clear one shown at 2 s already at 3 s
  // instead of at 5 s.
  CancelInvoke("ClearExpression");
  Invoke("ClearExpression", seconds, [this] { expression_ = Expression::None; });
}

void InteractableCharacter::PlayClip(const std::string& clip, float volume) {
  if (clip.empty() || !EventManager::Sounds::PlaySoundOneShotClip.HasHandlers()) return;
  if (auto* audio = engine().GetSystem<engine::AudioSystem>())
    EventManager::Sounds::PlaySoundOneShotClip.Raise(audio->clips().Get(clip), volume);
}

// --- Reminders and call-outs

void InteractableCharacter::ResetTimer(const Task& /*task*/, const TaskData& /*step*/) { timeSinceTaskStart = time().time; }

void InteractableCharacter::OnTimerTick() {
  // Only a character that waits for a task reminds (none before its first task).
  if (engine().State<ShellState>().IsUIOpen() || !reminderCalloutAllowed || !_currentTask) return;
  // With an interval of 30, a step completed at 100 s allows the first reminder on the tick at or
  // after 130 s. Playing it restarts the count, so the next is due 30 s later.
  if (time().time - timeSinceTaskStart >= reminderCalloutInterval) PlayReminderCallOut();
}

void InteractableCharacter::PlayReminderCallOut() {
  if (!reminderCallout.empty()) {
    const int pick = CharacterRandom(engine()).Range(0, static_cast<int>(reminderCallout.size()));
    PlayClip(reminderCallout[static_cast<size_t>(pick)], kReminderVolume);
  }
  // Restarted even when there is no clip to play, so an empty list is not tried again on every
  // tick.
  timeSinceTaskStart = time().time;
}

void InteractableCharacter::PlayCallOutSound() {
  DelayRealtime(2.0, [this] {
    const double now = time().time;
    // Judged when the delay ends, not when the call-out was requested. After a clip at 12 s, a
    // request that comes due at 13 s stays silent, since only 1 s has passed.
    if (taskClips.empty() || now - BaseInteractable::lastCallOut <= 2.0) return;
    const int pick = CharacterRandom(engine()).Range(0, static_cast<int>(taskClips.size()));
    PlayClip(taskClips[static_cast<size_t>(pick)], 1.0f);
    BaseInteractable::lastCallOut = now;
  });
}

bool InteractableCharacter::CanIdleTalk() {
  // A true result also starts the delay anew, so ask only when about to talk. With a delay of 3
  // and a last call at 10 s, 13 s is still refused and 13.1 s is accepted.
  if (idleClips.empty() || time().time - idleClipLastCall <= _idleClipDelay) return false;
  idleClipLastCall = time().time;
  return true;
}

// --- Patrol

void InteractableCharacter::StartPatrol() {
  if (CutScenes::CutsceneManager::isCutSceneActive || isHeldIdle()) {
    // A cut scene holds us: patrol once it completes.
    if (!waitingForCutScene_) {
      // The flag keeps repeated calls during one hold from connecting again. When the cut scene
      // completes, StartPatrol runs from the top and goes on waiting if the character is still
      // held idle.
      waitingForCutScene_ = true;
      cutSceneWait_ = EventManager::CutScene::OnCutSceneComplete.Connect(*this, [this] { StartPatrol(); });
    }
    return;
  }
  if (waitingForCutScene_) {
    waitingForCutScene_ = false;
    cutSceneWait_.Reset();
  }
  // The pose is left before the state changes, so the agent is back on the mesh by the time the
  // state machine sees Patrol.
  ResetPosition();
  SetToPatrolling();
}

void InteractableCharacter::SetToPatrolling() {
  _currentState = AIStates::Patrol;
  if (auto* items = _itemRefs.get()) items->DisableAllItems();
  engine::LogDebug("{}: patrolling", name());
}

void InteractableCharacter::Update() {
  // Released without a cut scene ending (ring light, lunchbox): the patrol goes ahead.
  if (waitingForCutScene_ && !isHeldIdle() && !CutScenes::CutsceneManager::isCutSceneActive) StartPatrol();
}

}  // namespace Game

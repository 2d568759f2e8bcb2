#include "game/characters/interactable_character.h"

#include <algorithm>

#include "engine/anim/animator.h"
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
#include "game/characters/ai_item_refrences.h"
#include "game/characters/base_state_machine.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"

namespace Game {

using FSM::AIStates;

namespace {

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = 0.0f;
  b.y = 0.0f;
  return engine::Distance(a, b);
}

}  // namespace

void InteractableCharacter::Describe(engine::FieldSet<InteractableCharacter>& f) {
  f.Include<BaseInteractable>();
  f.Field("character", &InteractableCharacter::character);
  f.Field("patrolPoints", &InteractableCharacter::patrolPoints);
  f.Field("patrolWaitSeconds", &InteractableCharacter::patrolWaitSeconds);
  f.Field("reminderCalloutAllowed", &InteractableCharacter::reminderCalloutAllowed);
}

// --- Lifecycle

void InteractableCharacter::Awake() {
  BaseInteractable::Awake();
  requiredItems.clear();  // filled by the activated task's step aimed at us
  engine::GameObject& self = gameObject();
  if (auto* agent = self.GetComponent<engine::NavMeshAgent>()) _agent = engine::Ref<engine::NavMeshAgent>(agent);
  if (auto* animator = self.GetComponentInChildren<engine::Animator>(true))
    _animator = engine::Ref<engine::Animator>(animator);
  if (auto* items = self.GetComponent<AI_ItemRefrences>()) _itemRefs = engine::Ref<AI_ItemRefrences>(items);
  if (auto* machine = self.GetComponent<BaseStateMachine>()) stateMachine_ = engine::Ref<BaseStateMachine>(machine);
}

void InteractableCharacter::OnEnable() {
  Listen(EventManager::Tasks::AIAddTask, &InteractableCharacter::OnNewTaskAdded);
  Listen(EventManager::Tasks::AIMoveToTaskPos, &InteractableCharacter::OnMoveToTaskPos);
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableCharacter::OnTaskActivated);
  Listen(EventManager::Character::OnCharacterItemUse, &InteractableCharacter::OnUseExternalItem);
}

void InteractableCharacter::OnDisable() {
  if (waitingForCutScene_) {
    cutSceneWait_.Reset();
    waitingForCutScene_ = false;
  }
}

// --- Queries

const TaskAi* InteractableCharacter::IsCharacterTask(const Task& task) const {
  auto entry = std::ranges::find(task.taskCharacters, character, &TaskAi::character);
  return entry == task.taskCharacters.end() ? nullptr : &*entry;
}

const AIData* InteractableCharacter::GetAIDataForTask(const Task& task) const {
  const TaskAi* own = IsCharacterTask(task);
  const AIData* ownData = own ? own->aiData : nullptr;
  const AIData* stepData = nullptr;
  for (const TaskData* step : task.taskData) {
    if (step && step->TaskInvolvesAI()) {
      stepData = step->GetAIData();
      break;
    }
  }
  if (task.taskMiniGameType != TaskMiniGameType::None) return ownData ? ownData : stepData;
  return stepData ? stepData : ownData;
}

bool InteractableCharacter::isHeldIdle() const {
  const BaseStateMachine* machine = stateMachine_.get();
  return machine && machine->isIdle;
}

// --- Task hand-off

void InteractableCharacter::OnNewTaskAdded(const Task& task) {
  if (!IsCharacterTask(task)) return;
  canActivateTask_ = true;
  if (_currentState == AIStates::MoveToTask) return;  // on the way already
  if (_currentState == AIStates::Task && _currentTask == &task) {
    ActivateCurrentTask();  // standing in this task's pose
    return;
  }
  CancelInvoke("StartPatrol");
  _currentTask = &task;
  if (_currentState == AIStates::PerformTask) {
    // Finish the reaction first.
    Invoke("MoveToTarget", kMoveAfterReaction, [this] { MoveToTarget(); });
    return;
  }
  const AIData* data = GetAIDataForTask(task);
  if (data && FlatDistance(transform().position(), data->taskPosition) <= kAtPositionDistance) {
    _currentState = AIStates::MoveToTask;
    PositionedForTask(true);
    return;
  }
  MoveToTarget();
}

void InteractableCharacter::OnMoveToTaskPos(const Task& task) {
  if (!IsCharacterTask(task)) return;
  CancelInvoke("StartPatrol");
  canActivateTask_ = false;
  _currentTask = &task;
  if (_currentState == AIStates::MoveToTask || _currentState == AIStates::Task ||
      _currentState == AIStates::PerformTask) {
    Invoke("MoveToTarget", kMoveAfterReaction, [this] { MoveToTarget(); });
    return;
  }
  MoveToTarget();
}

void InteractableCharacter::OnTaskActivated(const Task& task) {
  if (!IsCharacterTask(task)) return;
  UpdateRequiredItems(task);
  // A task activated without being handed to us: walk there, without asking again.
  if (_currentState == AIStates::None || _currentState == AIStates::Patrol || _currentState == AIStates::Idle)
    OnMoveToTaskPos(task);
}

void InteractableCharacter::UpdateRequiredItems(const Task& task) {
  requiredItems.clear();
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetInteractionTarget() != interactableType || step->GetItemType() == ItemType{}) continue;
    if (std::ranges::find(requiredItems, step->GetItemType()) == requiredItems.end())
      requiredItems.push_back(step->GetItemType());
  }
  if (!requiredItems.empty()) isInteractionEndPoint = true;
}

void InteractableCharacter::ActivateCurrentTask() {
  if (!_currentTask || !canActivateTask_) return;
  canActivateTask_ = false;  // one activation per hand-off
  EventManager::Tasks::AIActivateTask.Raise(*_currentTask);
}

// --- Movement

void InteractableCharacter::MoveToTarget() {
  _currentState = AIStates::MoveToTask;
  if (auto* items = _itemRefs.get()) items->DisableAllItems();
  BeginWalk();
}

void InteractableCharacter::BeginWalk() {
  walking_ = false;
  if (!_currentTask) return;
  const AIData* data = GetAIDataForTask(*_currentTask);
  if (!data) {
    engine::LogWarning("{}: task \"{}\" has no place for {}; it is served where the character stands", name(),
                       _currentTask->id(), character);
    PositionedForTask(true);
    return;
  }
  ResetPosition();
  if (WalkTo(data->taskPosition)) {
    walking_ = true;
    return;
  }
  if (!warnedNoNavigation_) {
    warnedNoNavigation_ = true;
    engine::LogWarning("{}: no navigation mesh or agent; placed at the task position", name());
  }
  PositionedForTask(true);
}

bool InteractableCharacter::WalkTo(engine::Vec3 target) {
  engine::NavMeshAgent* agent = _agent.get();
  if (!agent) return false;
  agent->SetEnabled(true);
  if (!agent->isOnNavMesh()) return false;
  agent->isStopped = false;
  return agent->SetDestination(target);
}

void InteractableCharacter::Update() {
  engine::NavMeshAgent* agent = _agent.get();
  const bool held = isHeldIdle();
  if (agent && agent->enabled()) agent->isStopped = held;
  if (held) return;
  // Released without a cut scene ending (ring light, lunchbox): the patrol goes ahead.
  if (waitingForCutScene_) StartPatrol();
  if (_currentState == AIStates::MoveToTask && walking_) {
    if (!agent || !agent->enabled()) {
      walking_ = false;
      BeginWalk();
      return;
    }
    if (agent->pathPending()) return;
    if (agent->pathStatus() == engine::NavPathStatus::Invalid) {
      walking_ = false;
      PositionedForTask(true);
      return;
    }
    if (agent->remainingDistance() <= agent->stoppingDistance + kArrivalSlack) {
      walking_ = false;
      PositionedForTask(false);
    }
    return;
  }
  if (_currentState == AIStates::Patrol) StepPatrol();
}

void InteractableCharacter::PositionedForTask(bool instant) {
  if (!_currentTask) return;
  const AIData* data = GetAIDataForTask(*_currentTask);
  engine::Transform& body = transform();
  positionedForTask_ = true;
  _navMeshPosition = body.position();
  if (auto* agent = _agent.get()) agent->SetEnabled(false);
  _currentState = AIStates::Task;
  if (!data || instant) {
    if (data) body.SetPositionAndRotation(data->taskPosition, engine::Quat::Euler(data->taskRotation));
    FinishPositioning();
    return;
  }
  auto& tweens = engine::TweenRunner::Of(engine());
  tweens.Rotate(body, engine::Quat::Euler(data->taskRotation), kPoseSeconds);
  engine::Ref<InteractableCharacter> self(this);
  tweens.Move(body, data->taskPosition, kPoseSeconds).OnComplete([self] {
    if (auto* character = self.get()) character->FinishPositioning();
  });
}

void InteractableCharacter::FinishPositioning() {
  if (_currentState != AIStates::Task) return;  // left the pose meanwhile
  CancelInvoke("StartPatrol");
  if (_currentTask) {
    if (const AIData* data = GetAIDataForTask(*_currentTask); data && !data->onTaskIdleAnimName.empty())
      if (auto* animator = _animator.get()) animator->CrossFade(data->onTaskIdleAnimName, 0.1f);
  }
  ActivateCurrentTask();
}

void InteractableCharacter::ResetPosition() {
  if (!positionedForTask_) return;
  positionedForTask_ = false;
  transform().SetPosition(_navMeshPosition);
  if (auto* agent = _agent.get()) {
    agent->SetEnabled(true);
    agent->Warp(_navMeshPosition);
  }
}

// --- Reactions

void InteractableCharacter::InteractionAction() {
  UsePickable();
  canActivateTask_ = false;
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::InteractionAction(IPickable& pickable) {
  BaseInteractable::InteractionAction(pickable);  // the use report the task engine matches
  const ItemType item = pickable.GetItemType();
  UsePickable();
  pickable.Transform().gameObject().SetActive(false);  // now in the character's hands
  if (auto* items = _itemRefs.get()) items->EnableItem(item);
  hasIdleAction = true;
  DelayRealtime(0.1, [this] { isInteractionEndPoint = false; });
  canActivateTask_ = false;
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::IdleInteraction(IPickable* /*pickable*/) {}

void InteractableCharacter::OnUseExternalItem(InteractionTarget target) {
  if (target != interactableType) return;
  UsePickable();
  _currentState = AIStates::PerformTask;
}

void InteractableCharacter::UsePickable() {
  if (_currentTask) {
    if (const AIData* data = GetAIDataForTask(*_currentTask)) {
      if (auto* animator = _animator.get(); animator && !data->onItemUseAnimName.empty())
        animator->CrossFade(data->onItemUseAnimName, 0.1f);
      if (!data->reactionSound.empty() && EventManager::Sounds::PlaySoundOneShotClip.HasHandlers()) {
        if (auto* audio = engine().GetSystem<engine::AudioSystem>())
          EventManager::Sounds::PlaySoundOneShotClip.Raise(audio->clips().Get(data->reactionSound), 1.0f);
      }
      Express(_currentTask->finishExpression, kExpressionSeconds);
    }
  }
  reminderCalloutAllowed = false;
  requiredItems.clear();
  CancelInvoke("StartPatrol");
  Invoke("StartPatrol", kPatrolDelay, [this] { StartPatrol(); });
}

void InteractableCharacter::Express(Expression shown, double seconds) {
  expression_ = shown;
  if (auto* animator = _animator.get(); animator && animator->HasParameter("Expression"))
    animator->SetInteger("Expression", static_cast<int>(shown));
  CancelInvoke("ClearExpression");
  Invoke("ClearExpression", seconds, [this] {
    expression_ = Expression::None;
    if (auto* animator = _animator.get(); animator && animator->HasParameter("Expression"))
      animator->SetInteger("Expression", 0);
  });
}

// --- Patrol

void InteractableCharacter::StartPatrol() {
  if (isHeldIdle()) {
    // A cut scene holds us: patrol once it completes.
    if (!waitingForCutScene_) {
      waitingForCutScene_ = true;
      cutSceneWait_ = EventManager::CutScene::OnCutSceneComplete.Connect(*this, [this] { StartPatrol(); });
    }
    return;
  }
  if (waitingForCutScene_) {
    waitingForCutScene_ = false;
    cutSceneWait_.Reset();
  }
  ResetPosition();
  SetToPatrolling();
}

void InteractableCharacter::SetToPatrolling() {
  _currentState = AIStates::Patrol;
  walking_ = false;
  if (auto* items = _itemRefs.get()) items->DisableAllItems();
  patrolWaitUntil_ = time().time;
  engine::LogDebug("{}: patrolling", name());
}

void InteractableCharacter::StepPatrol() {
  if (patrolPoints.empty() || time().time < patrolWaitUntil_) return;
  engine::NavMeshAgent* agent = _agent.get();
  if (!agent || !agent->enabled() || !agent->isOnNavMesh()) return;
  if (walking_) {
    if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance + kArrivalSlack) return;
    walking_ = false;
    patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
    patrolWaitUntil_ = time().time + patrolWaitSeconds;
    return;
  }
  walking_ = WalkTo(patrolPoints[patrolIndex_ % patrolPoints.size()]);
  if (!walking_) patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
}

}  // namespace Game

/*
 * Holds a task back for a second before completing it and answers questions about the run's step
 * state. ScheduleCompletion marks the task pending and starts the timer; FireCompletion then ends
 * the wait, clears the task's step data and raises OnTaskCompleted, which TaskManager listens to.
 */
#include "game/tasks/task_completion_host.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/particles_manager.h"
#include "game/core/task_assets.h"

namespace Game {

void TaskCompletionHost::ScheduleCompletion(const Task& task) {
  if (!pending_.insert(&task).second) {
    engine::LogDebug("Task '{}' already completing; second completion ignored", task.id());
    return;
  }
  const Task* target = &task;
  // The call keeps the task's address for the whole delay, so the asset must outlive it.
  Invoke("TaskCompletion", kCompletionDelay, [this, target] { FireCompletion(*target); });
}

bool TaskCompletionHost::IsCompletionPending(const Task& task) const { return pending_.contains(&task); }

void TaskCompletionHost::SetFinished(const TaskData& step, bool finished) {
  if (finished)
    finished_.insert(&step);
  else
    finished_.erase(&step);
}

int TaskCompletionHost::CurrentTaskStep(const Task& task) const {
  auto it = currentSteps_.find(&task);
  return it == currentSteps_.end() ? 0 : it->second;
}

void TaskCompletionHost::FireCompletion(const Task& task) {
  // Leaves the pending set before the event is raised, so a handler already sees the task as no
  // longer pending.
  pending_.erase(&task);
  task.ClearTaskDataOnCompletion(*this);
  EventManager::Tasks::OnTaskCompleted.Raise(task);
  PlayParticle(task.onTaskCompleteParticle);
}

engine::AudioClipPtr TaskCompletionHost::ClipOf(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto* audio = engine().GetSystem<engine::AudioSystem>();
  if (audio == nullptr) return nullptr;
  return audio->clips().Get(name);
}

void TaskCompletionHost::PlayParticle(ParticleType type) const {
  if (type == ParticleType::None) return;
  if (auto* particles = engine().FindObjectOfType<ParticlesManager>()) particles->Play(type);
}

}  // namespace Game

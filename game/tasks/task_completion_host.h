#pragma once
// TaskCompletionHost: the scene component that owns the delayed completion of
// tasks and the run's play state of them. A task's completion fires 1 s of game
// time after its last step, as a named call of this component, so it dies with
// the scene: a completion never fires into the next scene. A task is completed
// once: asking again while its completion is pending changes nothing.
//
// The play state (which steps are finished, each task's step counter) is kept
// here by asset address, never in the shared assets: a fresh host, as in a
// reloaded scene or a second run, starts with every step unfinished and every
// counter at 0.
//
//   auto& host = engine.CreateObject("Tasks").AddComponent<TaskCompletionHost>();
//   task.CheckTaskPickStep(host, ItemType::MilkBottle);

#include <map>
#include <set>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Task;
class TaskData;

class TaskCompletionHost : public engine::Component {
 public:
  HOUSE_COMPONENT(TaskCompletionHost)
  static void Describe(engine::FieldSet<TaskCompletionHost>&) {}  // no settings

  // Completion
  static constexpr double kCompletionDelay = 1.0;  // seconds of game time
  void ScheduleCompletion(const Task& task);        // ignored while one is pending for the task
  bool IsCompletionPending(const Task& task) const;

  // Play state of the run
  bool IsFinished(const TaskData& step) const { return finished_.contains(&step); }
  void SetFinished(const TaskData& step, bool finished);
  int CurrentTaskStep(const Task& task) const;
  void SetCurrentTaskStep(const Task& task, int value) { currentSteps_[&task] = value; }

  // Services of the step logic
  engine::AudioClipPtr ClipOf(std::string_view name) const;  // null when no audio system
  void PlayParticle(ParticleType type) const;                 // through the scene's particle manager

 protected:
  void OnDestroy() override { pending_.clear(); }

 private:
  void FireCompletion(const Task& task);
  std::set<const Task*> pending_;
  std::set<const TaskData*> finished_;
  std::map<const Task*, int> currentSteps_;
};

}  // namespace Game

#pragma once
// TaskCompletionHost: the scene component that owns the delayed completion of
// tasks. A task's completion fires 1 s of game time after its last step, as a
// named call of this component, so it dies with the scene: a completion never
// fires into the next scene. A task is completed once: asking again while its
// completion is pending changes nothing.
//
//   auto& host = engine.CreateObject("Tasks").AddComponent<TaskCompletionHost>();
//   task.CheckTaskPickStep(host, ItemType::MilkBottle);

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

class TaskCompletionHost : public engine::Component {
 public:
  HOUSE_COMPONENT(TaskCompletionHost)
  static void Describe(engine::FieldSet<TaskCompletionHost>&) {}  // no settings

  // Completion
  static constexpr double kCompletionDelay = 1.0;  // seconds of game time
  void ScheduleCompletion(const Task& task);        // ignored while one is pending for the task
  bool IsCompletionPending(const Task& task) const;

  // Services of the step logic
  engine::AudioClipPtr ClipOf(std::string_view name) const;  // null when no audio system
  void PlayParticle(ParticleType type) const;                 // through the scene's particle manager

 protected:
  void OnDestroy() override { pending_.clear(); }

 private:
  void FireCompletion(const Task& task);
  std::set<const Task*> pending_;
};

}  // namespace Game

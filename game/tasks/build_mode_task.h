#pragma once
// BuildModeTask: leads the player into build mode when a task's first step
// targets BuildMode. 4 s of game time after such a task becomes active it
// takes the input away and starts the HUD's build-mode tutorial (the pointer
// on the build-mode button); from then until a task completes,
// buildModeTaskActive holds (the HUD and the panel ask through
// HudLinks::IsBuildModeTaskActive) and closing the panel completes the step.
// Meanwhile the popup rotation holds back (PopUpManager::showingPopUpPanel).

#include "engine/core/component.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Task;

class BuildModeTask : public engine::Component {
  HOUSE_COMPONENT(BuildModeTask)

 public:
  static constexpr double kStartDelay = 4.0;  // game seconds

  static void Describe(engine::FieldSet<BuildModeTask>& f);

  bool buildModeTaskActive() const { return active_; }

  // Bus handlers.
  void OnTaskActivated(const Task& task);
  void OnTaskCompleted(const Task& task);
  bool IsActive() const { return active_; }  // HudLinks::IsBuildModeTaskActive

 protected:
  void OnEnable() override;

 private:
  void StartTask();

  bool active_ = false;
};

}  // namespace Game

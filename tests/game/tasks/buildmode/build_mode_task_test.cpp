// The build-mode task: the pointer 4 s after a task that starts in build mode,
// the panel's close reporting the step, and the hand-back at the next completion.

#include <gtest/gtest.h>

#include "build_mode_test_scene.h"
#include "game/core/task_assets.h"
#include "game/meta/pop_up_manager.h"

namespace Game::testing {
namespace {

// Notes the tutorial's start and the step reports on BuildMode.
class TaskProbe : public engine::Component {
 public:
  int tutorialStarts = 0, buildModeUses = 0;
  void OnStart() { ++tutorialStarts; }
  void OnUse(ItemType item, InteractionTarget target) {
    buildModeUses += item == ItemType::None && target == InteractionTarget::BuildMode ? 1 : 0;
  }

 protected:
  void OnEnable() override {
    Listen(EventManager::TutorialOnboarding::StartBuildModeTut, &TaskProbe::OnStart);
    Listen(EventManager::Interactions::ItemUseEvent, &TaskProbe::OnUse);
  }
};

class BuildModeTaskFlow : public BuildModeScene {};

TEST_F(BuildModeTaskFlow, ThePointerStartsAfterFourSecondsAndTheCloseCompletesTheStep) {
  Start();
  TaskProbe& probe = engine().CreateObject("Probe").AddComponent<TaskProbe>();
  TaskData step;
  step.interactionTarget = InteractionTarget::BuildMode;
  Task task;
  task.taskData = {&step};

  EventManager::Tasks::OnTaskActivated.Raise(task);
  EXPECT_TRUE(PopUpManager::showingPopUpPanel);
  RunSeconds(3.9);
  EXPECT_EQ(probe.tutorialStarts, 0);
  RunSeconds(0.2);
  EXPECT_EQ(probe.tutorialStarts, 1);
  EXPECT_TRUE(HudLinks::IsBuildModeTaskActive.Ask().value_or(false));

  hud->OnClickBuildModeBtnGeneric();
  UI_BuildMode* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->OnClickClose();
  EXPECT_EQ(probe.buildModeUses, 1) << "reported at the tap, before the camera returns";
  RunSeconds(1.0);

  const int enables = recorder->enableInput;
  EventManager::Tasks::OnTaskCompleted.Raise(task);
  EXPECT_FALSE(HudLinks::IsBuildModeTaskActive.Ask().value_or(true));
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
  EXPECT_EQ(recorder->enableInput, enables + 1);
}

}  // namespace
}  // namespace Game::testing

#pragma once
// The task engine's test scene: a real engine with the preferences store and a
// UserPrefs, a day manager and a task manager (with its TaskCompletionHost) in
// the scene, and a recorder standing in for the rest of the game on the bus.
// Days, tasks and steps are built in code; their play state is the scene's
// (the task manager's TaskCompletionHost).

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/experience_data.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/day_manager.h"
#include "game/tasks/task_completion_host.h"
#include "game/tasks/task_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// Hears what the task engine and the day manager tell the rest of the game.
class EngineRecorder : public engine::Component {
 public:
  std::vector<std::string> activated;              // task ids, in activation order
  std::vector<std::string> completed;              // OnTaskCompleted, every raise
  std::vector<double> completedAt;                 // game time of each
  std::vector<int> experience;
  std::vector<std::pair<int, int>> completedNums;
  std::vector<double> dayCompletedAt;              // game time of each DayCompleted
  std::vector<const DayData*> dayStarts;
  std::vector<int> storedDayAtPanel;               // "CurrentDay" when the level-complete panel opened
  std::vector<std::string> nativeEvents;           // straight to the analytics layer
  int disableInput = 0, enableInput = 0, bannerShown = 0, bannerHidden = 0;
  int bottomHidden = 0, bottomShown = 0;

 protected:
  void OnEnable() override;

 private:
  void OnActivated(const Task& task);
  void OnCompleted(const Task& task);
  void OnExperience(int xp);
  void OnCompletedNum(int done, int total);
  void OnDayCompleted();
  void OnDayStart(const DayData& day);
  engine::GameObject* OnOpenPanel(UIPanels panel, CanvasType);
  void OnHideBottom();
  void OnShowBottom();
  void OnDisableInput();
  void OnEnableInput();
  void OnShowBanner(engine::AdPosition);
  void OnHideBanner();
  void OnNative(std::string_view path);
};

// Characters that walk to their non-auto tasks: hears AIAddTask.
class CharacterStandIn : public engine::Component {
 public:
  std::vector<std::string> assigned;

 protected:
  void OnEnable() override;

 private:
  void OnAdd(const Task& task);
};

// The ads layer's answers: the aggressive-ad timer and the square banner's load state.
class AdsStandIn : public engine::Component {
 public:
  bool aggressiveReady = true;

 protected:
  void OnEnable() override;

 private:
  bool IsReady();
};

// A cut-scene player that keeps the callback until the test plays the scene out.
class CutScenePlayerStandIn : public engine::Component {
 public:
  std::vector<CutScenes::CutScene> asked;
  Callback pending;
  void Finish();

 protected:
  void OnEnable() override;

 private:
  void OnStart(CutScenes::CutScene scene, const Callback& callback);
};

class TaskEngineScene : public GameScene {
 protected:
  void SetUp() override;
  // --- Assets
  TaskData& AddStep(TaskType type, ItemType item, InteractionTarget target = InteractionTarget::None);
  // A task with one pick-up step of `item`.
  Task& AddTask(std::string id, std::vector<TaskCharacter> characters = {}, bool autoQueue = true,
                ItemType item = ItemType::MilkBox);
  DayData& AddDay(int dayNumber, std::vector<const Task*> dayTasks, int maximumActiveTasks = 2);

  // --- Scene: the managers on their objects; the day starts on the first frame.
  void BuildManagers();
  void StartScene();

  // The run's play state of the tasks.
  TaskCompletionHost& run();

  void Force(const Task& task);
  double Now() { return engine().time().time; }

  EngineRecorder* recorder = nullptr;
  DayManager* days = nullptr;
  TaskManager* tasks = nullptr;
  ExperienceData experience;

 private:
  std::deque<TaskData> steps_;
  std::deque<Task> tasks_;
  std::deque<DayData> days_;
};

}  // namespace Game::testing

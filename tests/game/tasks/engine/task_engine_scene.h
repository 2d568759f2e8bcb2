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
  void OnEnable() override {
    Listen(EventManager::Tasks::OnTaskActivated, &EngineRecorder::OnActivated);
    Listen(EventManager::Tasks::OnTaskCompleted, &EngineRecorder::OnCompleted);
    Listen(EventManager::Experience::AddExperience, &EngineRecorder::OnExperience);
    Listen(EventManager::Tasks::CompletedTasksNum, &EngineRecorder::OnCompletedNum);
    Listen(EventManager::Day::DayCompleted, &EngineRecorder::OnDayCompleted);
    Listen(EventManager::Day::OnDayStart, &EngineRecorder::OnDayStart);
    Listen(EventManager::UI::OpenPanel, &EngineRecorder::OnOpenPanel);
    Listen(EventManager::UI::HideBottomButtons, &EngineRecorder::OnHideBottom);
    Listen(EventManager::UI::ShowBottomButtons, &EngineRecorder::OnShowBottom);
    Listen(EventManager::InputEvents::DisableInput, &EngineRecorder::OnDisableInput);
    Listen(EventManager::InputEvents::EnableInput, &EngineRecorder::OnEnableInput);
    Listen(EventManager::AdEvents::ShowSquareBanner, &EngineRecorder::OnShowBanner);
    Listen(EventManager::AdEvents::HideSquareBanner, &EngineRecorder::OnHideBanner);
    Listen(OrvCore::Analytics::OrvAnalyticsManager::OnLogDesignEvent, &EngineRecorder::OnNative);
  }

 private:
  void OnActivated(const Task& task) { activated.push_back(task.id()); }
  void OnCompleted(const Task& task) {
    completed.push_back(task.id());
    completedAt.push_back(engine().time().time);
  }
  void OnExperience(int xp) { experience.push_back(xp); }
  void OnCompletedNum(int done, int total) { completedNums.emplace_back(done, total); }
  void OnDayCompleted() { dayCompletedAt.push_back(engine().time().time); }
  void OnDayStart(const DayData& day) { dayStarts.push_back(&day); }
  engine::GameObject* OnOpenPanel(UIPanels panel, CanvasType) {
    if (panel == UIPanels::UI_LevelComplete) storedDayAtPanel.push_back(UserPrefs::GetValue("CurrentDay", -100));
    return nullptr;
  }
  void OnHideBottom() { ++bottomHidden; }
  void OnShowBottom() { ++bottomShown; }
  void OnDisableInput() { ++disableInput; }
  void OnEnableInput() { ++enableInput; }
  void OnShowBanner(engine::AdPosition) { ++bannerShown; }
  void OnHideBanner() { ++bannerHidden; }
  void OnNative(std::string_view path) { nativeEvents.emplace_back(path); }
};

// Characters that walk to their non-auto tasks: hears AIAddTask.
class CharacterStandIn : public engine::Component {
 public:
  std::vector<std::string> assigned;

 protected:
  void OnEnable() override { Listen(EventManager::Tasks::AIAddTask, &CharacterStandIn::OnAdd); }

 private:
  void OnAdd(const Task& task) { assigned.push_back(task.id()); }
};

// The ads layer's answers: the aggressive-ad timer and the square banner's load state.
class AdsStandIn : public engine::Component {
 public:
  bool aggressiveReady = true;

 protected:
  void OnEnable() override { Listen(PanelServices::IsAggressiveAdReady, &AdsStandIn::IsReady); }

 private:
  bool IsReady() { return aggressiveReady; }
};

// A cut-scene player that keeps the callback until the test plays the scene out.
class CutScenePlayerStandIn : public engine::Component {
 public:
  std::vector<CutScenes::CutScene> asked;
  Callback pending;
  void Finish() {
    Callback done = std::move(pending);
    pending = nullptr;
    if (done) done();
  }

 protected:
  void OnEnable() override { Listen(EventManager::CutScene::StartCutScene, &CutScenePlayerStandIn::OnStart); }

 private:
  void OnStart(CutScenes::CutScene scene, const Callback& callback) {
    asked.push_back(scene);
    pending = callback;
  }
};

class TaskEngineScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    recorder = &services().AddComponent<EngineRecorder>();
  }
  // --- Assets
  TaskData& AddStep(TaskType type, ItemType item, InteractionTarget target = InteractionTarget::None) {
    TaskData& step = steps_.emplace_back();
    step.taskString = "step" + std::to_string(steps_.size());
    step.taskType = type;
    step.interactionItem = item;
    step.interactionTarget = target;
    return step;
  }
  // A task with one pick-up step of `item`.
  Task& AddTask(std::string id, std::vector<TaskCharacter> characters = {}, bool autoQueue = true,
                ItemType item = ItemType::MilkBox) {
    Task& task = tasks_.emplace_back();
    task.id_ = std::move(id);
    task.taskTitle = task.id_;
    task.canAutoQueue = autoQueue;
    for (TaskCharacter c : characters) task.taskCharacters.push_back(TaskAi{c, nullptr});
    task.taskData.push_back(&AddStep(TaskType::PickUp, item));
    return task;
  }
  DayData& AddDay(int dayNumber, std::vector<const Task*> dayTasks, int maximumActiveTasks = 2) {
    DayData& day = days_.emplace_back();
    day.dayNumber = dayNumber;
    day.tasks = std::move(dayTasks);
    day.maximumActiveTasks = maximumActiveTasks;
    return day;
  }

  // --- Scene: the managers on their objects; the day starts on the first frame.
  void BuildManagers() {
    engine::GameObject& daysObject = engine().CreateObject("Days");
    days = &daysObject.AddComponent<DayManager>();
    for (const DayData& day : days_) days->daysData.push_back(&day);
    days->experienceData = &experience;
    engine::GameObject& tasksObject = engine().CreateObject("Tasks");
    tasks = &tasksObject.AddComponent<TaskManager>();
    tasks->dayManager = days;
  }
  void StartScene() {
    BuildManagers();
    engine().RunFrames(1);
  }

  // The run's play state of the tasks.
  TaskCompletionHost& run() { return *tasks->gameObject().GetComponent<TaskCompletionHost>(); }

  void Force(const Task& task) { EventManager::Tasks::CompleteTaskForcefully.Raise(task); }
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

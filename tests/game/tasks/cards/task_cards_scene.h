#pragma once
// The task cards' scene: the HUD's task panel with its cards and step bars, built
// from the shipped templates (data/templates/tasks) on a real engine, bus and tween
// runner, and a probe standing in for the rest of the game on the bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/tasks/ui_task.h"
#include "game/tasks/ui_task_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

using ResourceEvent = OrvCore::Analytics::Internal::ResourceEventParameters;

// Stands in for the task engine's count, the cash counter, the sound player and analytics.
class TaskBusProbe : public engine::Component {
 public:
  struct Cash {
    int amount;
    engine::Vec3 from;
    engine::Transform* target;
    CanvasType canvas;
  };
  int activeTasks = 0;
  engine::Transform* cashCounter = nullptr;
  std::vector<Cash> cash;
  std::vector<SoundEffect> sounds;
  std::vector<ResourceEvent> resources;

  int Count(SoundEffect effect) const { return int(std::ranges::count(sounds, effect)); }

 protected:
  void OnEnable() override;

 private:
  int ActiveTasks() { return activeTasks; }
  engine::Transform* CashCounter() { return cashCounter; }
  void OnAddCash(int amount, engine::Vec3 from, engine::Transform* target, CanvasType canvas) {
    cash.push_back({amount, from, target, canvas});
  }
  void OnSound(SoundEffect effect, float) { sounds.push_back(effect); }
  void OnResource(const ResourceEvent& event) { resources.push_back(event); }
};

// A task of `steps` steps, its steps owned here (or shared with another task).
struct TaskFixture {
  explicit TaskFixture(int steps, std::string title = "Feed the dog") {
    for (int i = 0; i < steps; ++i) {
      owned.push_back(std::make_unique<TaskData>());
      owned.back()->taskString = "Step " + std::to_string(i + 1);
      task.taskData.push_back(owned.back().get());
    }
    task.taskTitle = std::move(title);
    task.taskClass = "Chores";
  }
  const TaskData& step(size_t i) { return *task.taskData[i]; }
  std::vector<std::unique_ptr<TaskData>> owned;
  Task task;
};

class TaskCards : public GameScene {
 protected:
  void SetUp() override;

  // The live cards under the panel's content, in creation order.
  std::vector<UITask*> Cards() const {
    std::vector<UITask*> out;
    for (engine::Transform* child : panel->content->transform().children())
      if (auto* card = child->gameObject().GetComponent<UITask>(); card && !child->gameObject().isDestroying())
        out.push_back(card);
    return out;
  }
  UITask& Activate(TaskFixture& fixture) {
    probe->activeTasks += 1;
    EventManager::Tasks::OnTaskActivated.Raise(fixture.task);
    return *Cards().back();
  }
  static UITaskBar* BarFor(UITask& card, const TaskData& step) {
    for (const auto& bar : card.bars())
      if (auto* b = bar ? bar->GetComponent<UITaskBar>() : nullptr; b && b->taskData() == &step) return b;
    return nullptr;
  }
  void Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) EventManager::Timer::OnTickGameTime.Raise();
  }
  bool WarningShown() const { return panel->warningObj->activeSelf(); }

  TaskBusProbe* probe = nullptr;
  UITaskManager* panel = nullptr;

 private:
  TempProfile dataDir_;
};

}  // namespace Game::testing

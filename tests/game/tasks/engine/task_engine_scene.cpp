// The task engine scene's set-up, apart from the header so each test file does not
// compile it; its listeners are in task_engine_listeners.cpp and task_engine_stand_ins.cpp.
#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {

// The base set-up has to run first, because the recorder is added to the services object. The
// recorder is in place before a test builds the managers, so it can hear their first frame.
void TaskEngineScene::SetUp() {
  GameScene::SetUp();
  recorder = &services().AddComponent<EngineRecorder>();
}

// The deque keeps its elements in place when it grows at the end, so the returned reference and
// the pointers held by tasks stay valid. The number is the size after the insertion: the first
// step is "step1".
TaskData& TaskEngineScene::AddStep(TaskType type, ItemType item, InteractionTarget target) {
  TaskData& step = steps_.emplace_back();
  step.taskString = "step" + std::to_string(steps_.size());
  step.taskType = type;
  step.interactionItem = item;
  step.interactionTarget = target;
  return step;
}

Task& TaskEngineScene::AddTask(std::string id, std::vector<TaskCharacter> characters, bool autoQueue, ItemType item) {
  Task& task = tasks_.emplace_back();
  task.id_ = std::move(id);
  task.taskTitle = task.id_;
  task.canAutoQueue = autoQueue;
  for (TaskCharacter c : characters) task.taskCharacters.push_back(TaskAi{c, nullptr});
  task.taskData.push_back(&AddStep(TaskType::PickUp, item));
  return task;
}

DayData& TaskEngineScene::AddDay(int dayNumber, std::vector<const Task*> dayTasks, int maximumActiveTasks) {
  DayData& day = days_.emplace_back();
  day.dayNumber = dayNumber;
  day.tasks = std::move(dayTasks);
  day.maximumActiveTasks = maximumActiveTasks;
  return day;
}

// The day manager comes first because the task manager is given a pointer to it. The day list is
// copied here, so a day added with AddDay after this call does not reach the manager.
void TaskEngineScene::BuildManagers() {
  engine::GameObject& daysObject = engine().CreateObject("Days");
  days = &daysObject.AddComponent<DayManager>();
  for (const DayData& day : days_) days->daysData.push_back(&day);
  days->experienceData = &experience;
  engine::GameObject& tasksObject = engine().CreateObject("Tasks");
  tasks = &tasksObject.AddComponent<TaskManager>();
  tasks->dayManager = days;
}

void TaskEngineScene::StartScene() {
  BuildManagers();
  engine().RunFrames(1);
}

// Usable only after BuildManagers, since tasks is null until then.
TaskCompletionHost& TaskEngineScene::run() { return *tasks->gameObject().GetComponent<TaskCompletionHost>(); }

// Goes over the bus instead of calling the task, so the listener's handling is part of what a test
// exercises.
void TaskEngineScene::Force(const Task& task) { EventManager::Tasks::CompleteTaskForcefully.Raise(task); }

}  // namespace Game::testing

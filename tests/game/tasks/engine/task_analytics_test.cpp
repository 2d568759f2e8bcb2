// The analytics of a played day, as the services SDK writes them.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/tasks/day_manager.h"
#include "game/tasks/task_manager.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace Game {
namespace {

// The fixture plays a day through the day and task managers with the SDK running, and compares the
// exact list of events written, so a missing, doubled or misplaced one fails.
class TaskAnalytics : public sdk_testing::SdkScene {
 protected:
  std::vector<std::string> DayPaths() const {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the path, which keeps design events of
    // other kinds out of the list while preserving the order.
    for (const std::string& path : Events("design"))
      if (path.rfind("Gameplay:Day", 0) == 0) out.push_back(path);
    return out;
  }

  // The managers are handed plain pointers to these objects, so they are members and stay in place
  // for the whole test body.
  TaskData pick, give, chore;
  Task first, second;
  DayData day;
};

TEST_F(TaskAnalytics, EveryTaskStartStepResetAndCompletionIsLogged) {
  pick.taskType = TaskType::PickUp;
  pick.interactionItem = ItemType::MilkBox;
  give.taskType = TaskType::Interact;
  give.interactionItem = ItemType::MilkBox;
  give.interactionTarget = InteractionTarget::Baby;
  first.taskData = {&pick, &give};
  chore.taskType = TaskType::Self;
  second.taskData = {&chore};
  day.dayNumber = 2;
  day.tasks = {&first, &second};

  sdk_testing::LogCapture quiet;  // the SDK's start-up is chatty
  StartEngine();
  // The SDK is ready before the managers exist, so the day's very first event already has
  // somewhere to go.
  RunUntilInitialised();
  DayManager& days = engine().CreateObject("Days").AddComponent<DayManager>();
  days.daysData = {&day};
  engine().CreateObject("Tasks").AddComponent<TaskManager>().dayManager = &days;
  RunSeconds(1.7);  // the day starts, the first task activates and logs its start

  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  // Dropping the milk undoes the first step and logs a reset; picking it up again logs the step's
  // completion a second time.
  EventManager::Interactions::ItemDropEvent.Raise(ItemType::MilkBox);
  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::MilkBox, InteractionTarget::Baby);
  RunSeconds(1.2);  // the first task completes, the second activates
  // Forcing the task also finishes its open step, so Task2:Step1:Complete is logged although
  // nothing was used.
  EventManager::Tasks::CompleteTaskForcefully.Raise(second);
  RunSeconds(1.1 + 5.6);  // the second completes, then the day

  // The day part comes from dayNumber, 2, and not from the index 0 of the only day. Tasks and
  // steps are counted from 1.
  EXPECT_EQ(DayPaths(), (std::vector<std::string>{
                            "Gameplay:Day2:Start",
                            "Gameplay:Day2:Task1:Start",
                            "Gameplay:Day2:Task1:Step1:Complete",
                            "Gameplay:Day2:Task1:Step1:Reset",
                            "Gameplay:Day2:Task1:Step1:Complete",
                            "Gameplay:Day2:Task1:Step2:Complete",
                            "Gameplay:Day2:Task1:Complete",
                            "Gameplay:Day2:Task2:Start",
                            "Gameplay:Day2:Task2:Step1:Complete",
                            "Gameplay:Day2:Task2:Complete",
                            "Gameplay:Day2:Complete",
                        }));
  EXPECT_EQ(Events("progression"),
            (std::vector<std::string>{"Start:Gameplay:Mom:Day2", "Complete:Gameplay:Mom:Day2"}));
}

}  // namespace
}  // namespace Game

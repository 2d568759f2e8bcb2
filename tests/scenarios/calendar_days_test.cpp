// The calendar's later days played by real input from a launch on that day: each day's first task
// activates and is done with the keys and the aim, and the day's next task follows (the baby's and the
// island's days: the task's first step, the pick-up). The walks between the rooms are left out: the
// test stands the player where the script says.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// A place the test stands the player at, and when.
struct Stand {
  double at;
  engine::Vec3 position;
  float yaw;
};

struct CalendarDay {
  const char* day;
  const char* script;
  std::vector<Stand> stands;
  const char* firstTask;       // activated as the day opens
  const char* usedLine;        // the log line of the input that finishes it
  const char* nextTask;        // activated once it is done; null: only its first step is done by the test
  const char* firstStep = nullptr;
};

class CalendarDays : public ::testing::TestWithParam<CalendarDay> {};

TEST_P(CalendarDays, TheFirstTaskIsDoneByInputAndTheNextFollows) {
  const CalendarDay& day = GetParam();
  TempDir profile{"house-profile"};
  ASSERT_GE(DayIndex(day.day), 0);
  StartAfterDays(profile.path(), DayIndex(day.day));
  GameRun run(profile.path(), {}, Script(day.script));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  std::vector<std::string> activated, completed, steps;
  engine::Connection activations = Game::EventManager::Tasks::OnTaskActivated.Connect(
      [&](const Game::Task& task) { activated.push_back(task.id()); });
  engine::Connection stepped = Game::EventManager::Tasks::OnTaskStepCompleted.Connect(
      [&](const Game::Task&, const Game::TaskData& step) { steps.push_back(std::string(step.taskString)); });
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });

  for (const Stand& stand : day.stands) {
    ASSERT_TRUE(run.RunUntil([&] { return run.now() >= stand.at; }, 30.0));
    StandAt(run, stand.position, stand.yaw);
  }
  ASSERT_FALSE(activated.empty());
  EXPECT_EQ(activated.front(), day.firstTask);
  EXPECT_TRUE(run.RunUntil([&] { return run.log().Contains(day.usedLine); }, 12.0)) << "done by the keys";
  if (day.nextTask == nullptr) {
    EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(steps, std::string(day.firstStep)) != steps.end(); }, 1.0));
  } else {
    const auto done = [&] { return std::ranges::find(completed, std::string(day.firstTask)) != completed.end(); };
    EXPECT_TRUE(run.RunUntil(done, 3.0));
    EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(activated, std::string(day.nextTask)) != activated.end(); },
                             3.0))
        << "the day goes on";
  }
  activations.Reset();
  stepped.Reset();
  completions.Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Days, CalendarDays,
    ::testing::Values(
        CalendarDay{"day12", "calendar_day12.txt", {{16.0, {1.2f, 0.0f, -12.6f}, 180.0f}},
                    "calendarRockingHorse", "Picked up Baby (Baby)", nullptr, "Take the baby out of the crib"},
        CalendarDay{"day13", "calendar_day13.txt",
                    {{16.0, {8.85f, 0.0f, 6.8f}, 0.0f}, {20.0, {10.0f, 0.0f, 6.6f}, 0.0f}},
                    "takeOutTrash", "Used TrashBag on DustBin (DustBin)", "tidyToys"},
        CalendarDay{"day14", "calendar_day14.txt", {{16.0, {5.656f, 0.0f, -1.85f}, 0.0f}},
                    "islandBreakfast", "Picked up ToasterBread (PlainBread)", nullptr, "Pick up the bread"},
        CalendarDay{"day16", "calendar_day16.txt",
                    {{16.0, {9.3f, 0.0f, 4.0f}, 90.0f}, {20.0, {9.55f, 0.0f, 4.2f}, 90.0f}},
                    "freshJuice", "Used Apple on Juicer (Juicer)", "yardFire"}),
    [](const ::testing::TestParamInfo<CalendarDay>& info) { return std::string(info.param.day); });

}  // namespace
}  // namespace scenarios

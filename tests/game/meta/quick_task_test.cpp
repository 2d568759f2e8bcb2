/*
 * Draws quick tasks from small hand-made lists with seeded generators and checks which indices
 * come out for a given day. A task is open once its unlockLevel is at most currentDay + 1, because
 * the day counts from 0: at 2 the task of day 3 joins in.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/meta/quick_task.h"

namespace Game {
namespace {

// Four tasks unlocking on days 1, 1, 3 and 5.
QuickTask UnlockingOn(int day) {
  QuickTask task;
  task.unlockLevel = day;
  return task;
}

struct QuickTasks {
  QuickTask a = UnlockingOn(1), b = UnlockingOn(1), c = UnlockingOn(3), d = UnlockingOn(5);
  std::vector<const QuickTask*> all{&a, &b, &c, &d};
};

TEST(QuickTaskDraw, EachTaskOfTheDayIsEquallyLikelyAndLaterOnesNeverCome) {
  QuickTasks tasks;
  struct Case {
    int currentDay;  // "CurrentDay": 0 on the first day
    std::vector<int> offered;
  };
  const Case cases[] = {{0, {0, 1}}, {2, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {40, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentDay);
    SeededRandom random(7);
    std::map<int, int> counts;
    constexpr int kDraws = 12000;
    for (int i = 0; i < kDraws; ++i) ++counts[DrawQuickTask(tasks.all, c.currentDay, random).value()];
    // The size is compared before the loop below, since counts[index] would insert a zero entry
    // for a task that was not drawn.
    ASSERT_EQ(counts.size(), c.offered.size());
    const double share = 1.0 / static_cast<double>(c.offered.size());
    for (int index : c.offered) {
      EXPECT_NEAR(counts[index] / static_cast<double>(kDraws), share, 0.02) << "task " << index;
    }
  }
}

TEST(QuickTaskDraw, NoTaskForTheDayIsNoDrawRatherThanAnEndlessOne) {
  QuickTasks tasks;
  SeededRandom random(1);
  // The null entry has to be passed over by the draw.
  const std::vector<const QuickTask*> late{&tasks.c, &tasks.d, nullptr};
  EXPECT_EQ(DrawQuickTask(late, 0, random), std::nullopt);
  EXPECT_EQ(DrawQuickTask({}, 9, random), std::nullopt);
  EXPECT_EQ(DrawQuickTask(late, 2, random), 0) << "the one task of day 3";
}

}  // namespace
}  // namespace Game

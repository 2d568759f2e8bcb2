// The HUD's task panel with its cards and step bars, built from the shipped
// templates (data/templates/tasks) on a real engine, bus and tween runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/tasks/task_card_types.h"
#include "game/tasks/ui_task.h"
#include "game/tasks/ui_task_manager.h"
#include "tests/game/core/game_test_support.h"
#include "tests/game/tasks/cards/task_cards_scene.h"

namespace Game::testing {
namespace {

// --- Cards

TEST_F(TaskCards, ACardShowsItsTaskAndOneBarPerStep) {
  // Only the raise has happened so far, with no frame run, so the checks up to the first
  // RunSeconds cover what the card sets up at once, not what a tween brings.
  TaskFixture wash(3, "Wash the dishes");
  UITask& card = Activate(wash);
  EXPECT_TRUE(panel->tasksContainer->gameObject().activeSelf());
  EXPECT_EQ(card.taskBrief->text, "- Wash the dishes -");
  EXPECT_EQ(card.taskLabel->text, "Chores");
  ASSERT_EQ(card.bars().size(), 3u);
  EXPECT_EQ(BarFor(card, wash.step(2))->taskText->text, "Step 3");
  EXPECT_EQ(card.rewardCashText->text, std::to_string(card.reward()));
  // The reward is one of two values, so the payment tests read it from the card instead of
  // expecting a fixed amount.
  EXPECT_TRUE(card.reward() == 5 || card.reward() == 10);
  // The height grows by a fixed 65 plus 40 per step: three steps put the card 65 + 120 = 185 above
  // the height it started with.
  EXPECT_FLOAT_EQ(card.ui_Expansion.rectTransform->sizeDelta.y,
                  card.ui_Expansion.initialSize.y + 65 + 40 * 3);
  // Lets the panel's pop and the bars' slide run out, because the scale and the bar position below
  // are resting values.
  RunSeconds(2.0);
  EXPECT_EQ(probe->Count(SoundEffect::NewTask), 1);
  EXPECT_FLOAT_EQ(panel->tasksContainer->transform().localScale().x, UITaskManager::kOpenScale);
  EXPECT_FLOAT_EQ(BarFor(card, wash.step(2))->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x,
                  UITask::kBarRestX);
}

// One row of the scroll table: the events raised in turn on a card with `steps` steps, and where
// its bar layout must rest afterwards.
struct ScrollCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of letters
  // and digits.
  const char* name;
  int steps;
  std::vector<int> events;  // +1: step i completed, -1: step i reset (in order; the step is the running count)
  float expected;
};

class TaskCardScroll : public TaskCards, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TaskCardScroll, ScrollsOneBarPerCompletedStepWithinBounds) {
  const ScrollCase& c = GetParam();
  TaskFixture fixture(c.steps);
  UITask& card = Activate(fixture);
  size_t next = 0;
  for (int e : c.events) {
    // Only completions advance `next`, so {1, 1, 1} completes steps 0, 1 and 2. A reset names step
    // 0 whichever step was completed last: {1, 1, -1} completes 0 and 1, then resets 0. The modulo
    // keeps the index in range if a row lists more completions than steps.
    if (e > 0) EventManager::Tasks::OnTaskStepCompleted.Raise(fixture.task, fixture.step(next++ % c.steps));
    else EventManager::Tasks::OnTaskStepReset.Raise(fixture.task, fixture.step(0));
  }
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(card.layout->anchoredPosition.y, c.expected);
}

// One bar is 106 high. Five steps scroll at most 3 * 106 = 318, so the fourth and fifth
// completions move nothing, and cards of one or two steps stay at 0. Resets stop at 0 as well: {1,
// -1, -1} goes to 106, back to 0, and stays there.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskCardScroll,
    ::testing::Values(ScrollCase{"OneStepDone", 1, {1}, 0}, ScrollCase{"TwoStepsDone", 2, {1, 1}, 0},
                      ScrollCase{"FiveStepsOneDone", 5, {1}, 106}, ScrollCase{"FiveStepsThreeDone", 5, {1, 1, 1}, 318},
                      ScrollCase{"FiveStepsAllDone", 5, {1, 1, 1, 1, 1}, 318},
                      ScrollCase{"ResetOfAnUnfinishedStep", 5, {-1}, 0},
                      ScrollCase{"MoreResetsThanCompletions", 5, {1, -1, -1}, 0},
                      ScrollCase{"ResetAfterTwo", 5, {1, 1, -1}, 106}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(TaskCards, StepEventsOfAnotherTaskLeaveACardAlone) {
  // Both fixtures carry the same title and the same step strings, so the card can tell them apart
  // only by the identity of the task and step objects.
  TaskFixture mine(5), other(5);
  UITask& card = Activate(mine);
  EventManager::Tasks::OnTaskStepCompleted.Raise(other.task, other.step(0));
  RunSeconds(1.2);
  EXPECT_EQ(card.stepsCompleted(), 0);
  EXPECT_FLOAT_EQ(card.layout->anchoredPosition.y, 0);
}

TEST_F(TaskCards, TwoCardsSharingAStepTickItOnBoth) {
  TaskFixture first(2), second(1);
  // Task holds plain pointers, so `second` now points at a step owned by `first`, which must
  // outlive it. The step `second` made for itself stays in its `owned` list, unused.
  second.task.taskData = {first.task.taskData[1]};  // the same step asset
  UITask& a = Activate(first);
  UITask& b = Activate(second);
  // The event names the first task. The second card's bar reacts because the step is the same
  // object, while that card's own count ignores the event because the task differs.
  EventManager::Tasks::OnTaskStepCompleted.Raise(first.task, first.step(1));
  RunSeconds(1.0);
  for (UITask* card : {&a, &b}) {
    UITaskBar* bar = BarFor(*card, first.step(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->tickObj->activeSelf());
    EXPECT_EQ(bar->taskBarImage->sprite, bar->taskBar_completeSprite);
  }
  // The unshared step was never raised, which shows that a bar answers to its own step and not to
  // every event of its task.
  EXPECT_FALSE(BarFor(a, first.step(0))->tickObj->activeSelf());
  EXPECT_EQ(b.stepsCompleted(), 0) << "the card counts its own task's events only";

  // The reset also names only the first task, yet it has to clear the tick and bring back the
  // incomplete sprite on the second card.
  EventManager::Tasks::OnTaskStepReset.Raise(first.task, first.step(1));
  RunSeconds(0.5);
  EXPECT_FALSE(BarFor(b, first.step(1))->tickObj->activeSelf());
  EXPECT_EQ(BarFor(b, first.step(1))->taskBarImage->sprite, BarFor(b, first.step(1))->taskBar_IncompleteSprite);
}

TEST_F(TaskCards, ACollapsedCardsBarsStillTick) {
  TaskFixture fixture(2);
  UITask& card = Activate(fixture);
  card.ToggleTasks();
  // Raised while the card is folded: its bars have to stay connected in that state, since opening
  // the card again raises no further step event.
  EventManager::Tasks::OnTaskStepCompleted.Raise(fixture.task, fixture.step(0));
  RunSeconds(1.0);
  card.ToggleTasks();
  EXPECT_TRUE(BarFor(card, fixture.step(0))->tickObj->activeSelf());
}

// --- Payment

TEST_F(TaskCards, PaysTheShownReward2sAfterCompletionThenLeaves) {
  TaskFixture fixture(2);
  UITask& card = Activate(fixture);
  // Parsed from the label, so the payment is compared with the number the player sees and not with
  // the card's internal value.
  const int shown = std::stoi(card.rewardCashText->text);
  // A handle that turns false once the object is gone. The plain `card` reference must not be used
  // after the card has left.
  engine::Ref<engine::GameObject> cardObject(&card.gameObject());
  // Activate raised the count to 1. It has to drop to 0 before the completion is raised, or the
  // panel would find a task still active and stay open.
  probe->activeTasks = 0;
  EventManager::Tasks::OnTaskCompleted.Raise(fixture.task);
  // 1.9 s and then 0.2 s more bracket the 2 s delay: nothing is paid at 1.9 s, and the payment is
  // there at 2.1 s.
  RunSeconds(1.9);
  EXPECT_TRUE(probe->cash.empty());
  RunSeconds(0.2);
  ASSERT_EQ(probe->cash.size(), 1u);
  EXPECT_EQ(probe->cash[0].amount, shown);
  // SetUp makes the screen 800 by 600, so the cash starts from its centre.
  EXPECT_EQ(probe->cash[0].from, (engine::Vec3{400, 300, 0}));
  EXPECT_EQ(probe->cash[0].target, probe->cashCounter);
  EXPECT_EQ(probe->cash[0].canvas, CanvasType::Overlay);
  ASSERT_EQ(probe->resources.size(), 1u);
  EXPECT_TRUE(probe->resources[0].isSource);
  EXPECT_EQ(probe->resources[0].currency, "Coin");
  EXPECT_EQ(probe->resources[0].amount, shown);
  EXPECT_EQ(probe->resources[0].itemType, "Gameplay");
  EXPECT_EQ(probe->resources[0].itemName, "TaskComplete");
  EXPECT_FALSE(panel->tasksContainer->gameObject().activeSelf()) << "no task left: the panel popped out";
  RunSeconds(1.6);
  EXPECT_FALSE(cardObject) << "the card slid out and went";
  // The card's destruction must not pay again after the timed payment.
  EXPECT_EQ(probe->cash.size(), 1u);
  EXPECT_EQ(probe->Count(SoundEffect::Swoosh), 1);
}

TEST_F(TaskCards, ACardDestroyedBeforeItPaidPaysAtOnce) {
  TaskFixture fixture(1);
  UITask& card = Activate(fixture);
  // Copied before the card is destroyed, because the comparison happens when it no longer exists.
  const int reward = card.reward();
  EventManager::Tasks::OnTaskCompleted.Raise(fixture.task);
  RunSeconds(1.0);
  // One second in, the 2 s delay is only half over, so the payment is still owed when the card
  // goes.
  engine().Destroy(card.gameObject());
  RunSeconds(0.05);
  ASSERT_EQ(probe->cash.size(), 1u);
  EXPECT_EQ(probe->cash[0].amount, reward);
  EXPECT_EQ(probe->resources.size(), 1u);
  // Runs past the moment the delayed payment was due, to show that it does not follow the early
  // one.
  RunSeconds(2.0);
  EXPECT_EQ(probe->cash.size(), 1u) << "paid once";
}

TEST_F(TaskCards, ACardWithoutACompletedTaskPaysNothingWhenDestroyed) {
  TaskFixture fixture(1);
  UITask& card = Activate(fixture);
  engine().Destroy(card.gameObject());
  RunSeconds(0.1);
  EXPECT_TRUE(probe->cash.empty());
}

TEST_F(TaskCards, ThePanelStaysOpenWhileAnotherTaskIsActive) {
  TaskFixture first(1), second(1);
  Activate(first);
  Activate(second);
  // Two activations left the count at 2; 1 stands for the second task, which is still running when
  // the first completes.
  probe->activeTasks = 1;
  EventManager::Tasks::OnTaskCompleted.Raise(first.task);
  RunSeconds(1.0);
  EXPECT_TRUE(panel->isTaskPanelOpen);
  EXPECT_TRUE(panel->tasksContainer->gameObject().activeSelf());
}

// --- Reminder

TEST_F(TaskCards, WithoutActiveTasksTheCounterDoesNotRiseButAReachedValueFires) {
  Tick(40);
  EXPECT_FLOAT_EQ(panel->currentTime, 0);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 0);
  // Puts the counter at its limit by hand. The next tick rings and resets it although no task is
  // active: the task count only governs whether the counter rises.
  panel->currentTime = panel->delayTimer;
  Tick(1);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 1);
  EXPECT_FLOAT_EQ(panel->currentTime, 0);
}

TEST_F(TaskCards, ThirtySecondsWithoutProgressShakeRingAndWarnFor5s) {
  TaskFixture fixture(2);
  Activate(fixture);
  Tick(29);
  EventManager::Tasks::OnTaskStepCompleted.Raise(fixture.task, fixture.step(0));
  // Without the restart, 29 + 29 ticks would have passed 30 long ago. Tick only raises the event
  // and runs no frames, so the shake and the warning's 5 s have not advanced yet.
  Tick(29);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 0) << "a step completion restarts the count";
  Tick(1);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 1);
  EXPECT_TRUE(WarningShown());
  // Euler angles may come back as 0 to 360, so a tilt of -1 degree can read 359. Mapping values
  // above 180 to negative ones lets the limits be checked around zero.
  auto tilt = [this] {
    const engine::Vec3 e = panel->tasksContainer->transform().localRotation().EulerAngles();
    auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    return engine::Vec3{signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
  };
  float largest = 0;
  // 72 frames make 1.2 s, just past the 1 s shake. Checking each frame catches a tilt beyond the
  // limit that a look at the end would miss.
  for (int frame = 0; frame < 72; ++frame) {
    engine().Frame(1.0f / 60.0f);
    const engine::Vec3 t = tilt();
    EXPECT_NEAR(t.x, 0.0f, 1e-3);
    EXPECT_NEAR(t.y, 0.0f, 1e-3);
    EXPECT_LE(std::abs(t.z), UITaskManager::kShakeDegrees + 1e-3f);
    largest = std::max(largest, std::abs(t.z));
  }
  EXPECT_GT(largest, 1.0f) << "the panel shook about z";
  EXPECT_NEAR(tilt().z, 0.0f, 1e-3) << "and settled after 1 s";
  EXPECT_TRUE(WarningShown());
  // 1.2 s + 4 s = 5.2 s since the bell, just past the warning's 5 s.
  RunSeconds(4.0);
  EXPECT_FALSE(WarningShown());
}

TEST_F(TaskCards, ADisabledReminderStillRestartsEvery30sWithoutShaking) {
  TaskFixture fixture(2);
  Activate(fixture);
  EventManager::Tasks::DisableReminder.Raise();
  Tick(30);
  EXPECT_FLOAT_EQ(panel->currentTime, 0);
  // While disabled, the counter still wraps silently at 30: 45 ticks go once round and leave 15.
  Tick(45);
  EXPECT_FLOAT_EQ(panel->currentTime, 15);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 0);
  EXPECT_FALSE(WarningShown());
  EventManager::Tasks::EnableReminder.Raise();
  // The 15 ticks counted while disabled still stand, so 15 more reach 30 and ring. Enabling does
  // not restart the count.
  Tick(15);
  EXPECT_EQ(probe->Count(SoundEffect::ReminderBell), 1);
}

// --- Buttons

enum class Guard { None, DayCompleted, PopUpsDisabled };

class TaskPanelButtons : public TaskCards, public ::testing::WithParamInterface<Guard> {};

TEST_P(TaskPanelButtons, HideAndCollapseUnlessGuarded) {
  TaskFixture fixture(1);
  Activate(fixture);
  // The panel has to be at rest before its position is recorded, or its own opening motion would
  // look like an effect of the buttons.
  RunSeconds(0.6);
  // Both flags are static and outlive a scene, so each case writes both and not just the one it is
  // about.
  GameManager::isDayCompleted = GetParam() == Guard::DayCompleted;
  PopUpManager::PopUpDisabled = GetParam() == Guard::PopUpsDisabled;
  // Not a point: x holds the panel's horizontal position, which hiding changes, and y its height,
  // which collapsing changes.
  const engine::Vec2 before{panel->tasksContainer->anchoredPosition.x, panel->tasksContainer->sizeDelta.y};
  // No frame runs between the two presses, so the slide and the collapse have to work side by
  // side.
  panel->hideBtn->Press();
  panel->collapseBtn->Press();
  RunSeconds(0.6);
  const float w = panel->containerWidth();
  if (GetParam() == Guard::None) {
    EXPECT_FLOAT_EQ(panel->tasksContainer->sizeDelta.y, UITaskManager::kCollapsedHeight);
    EXPECT_TRUE(panel->unhideBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel->hideBtn->gameObject().activeSelf());
    EXPECT_TRUE(panel->expandBtn->gameObject().activeSelf());
    EXPECT_EQ(probe->Count(SoundEffect::UI_Click), 2);
    panel->unhideBtn->Press();
    RunSeconds(0.6);
    // The open rest mirrors the hidden one: w / 2 - kPeekWidth when shown, kPeekWidth - w / 2 when
    // hidden.
    EXPECT_FLOAT_EQ(panel->tasksContainer->anchoredPosition.x, w / 2 - UITaskManager::kPeekWidth);
  } else {
    EXPECT_FLOAT_EQ(panel->tasksContainer->anchoredPosition.x, before.x);
    EXPECT_FLOAT_EQ(panel->tasksContainer->sizeDelta.y, before.y);
    EXPECT_TRUE(panel->hideBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel->unhideBtn->gameObject().activeSelf());
    EXPECT_EQ(probe->Count(SoundEffect::UI_Click), 0);
  }
}

TEST_F(TaskCards, HidingSlidesThePanelToItsPeekStrip) {
  TaskFixture fixture(1);
  Activate(fixture);
  // Pressed with no frame run since the activation, so the panel has to reach the hidden rest even
  // though it had no time to open.
  panel->hideBtn->Press();
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(panel->tasksContainer->anchoredPosition.x, UITaskManager::kPeekWidth - panel->containerWidth() / 2);
}

INSTANTIATE_TEST_SUITE_P(Guards, TaskPanelButtons,
                         ::testing::Values(Guard::None, Guard::DayCompleted, Guard::PopUpsDisabled));

}  // namespace
}  // namespace Game::testing

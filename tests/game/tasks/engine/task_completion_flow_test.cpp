// Completing tasks: pay, the day's end, the advertising moment.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/world/waypoint_indicator.h"
#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {
namespace {

using Ids = std::vector<std::string>;
// One frame at 60 per second plus a microsecond, so rounding in summed frame times cannot leave a
// wait just short. It serves both as a margin after waits and as a tolerance.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

// After StartDayWith the first task is active. A forced task completes about a second later, and
// after the last one the day follows 5.5 s behind, so the run times below are chosen to land on
// either side of these points.
class TaskCompletionFlow : public TaskEngineScene {
 protected:
  // One day of the given number whose first task is active.
  void StartDayWith(int dayNumber, std::vector<const Task*> dayTasks) {
    AddDay(dayNumber, std::move(dayTasks));
    StartScene();
    engine().RunSeconds(1.6);
  }
};

TEST_F(TaskCompletionFlow, ACompletedTaskIsPaidOnceWithTheDaysExperience) {
  // The rate of 40 differs from the default of 50, so the payment shows that the table was used.
  experience.taskCompletionExpPerDay = {{1, 40}};
  Task& a = AddTask("a");
  a.taskData.push_back(&AddStep(TaskType::Interact, ItemType::MilkBox, InteractionTarget::Baby));
  StartDayWith(1, {&a, &AddTask("b")});

  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::MilkBox, InteractionTarget::Baby);
  // Half a second is inside the wait between the last step and the completion, where a repeated
  // use could start a second completion.
  engine().RunSeconds(0.5);
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::MilkBox, InteractionTarget::Baby);  // the use again
  engine().RunSeconds(3.0);
  EXPECT_EQ(recorder->completed, Ids{"a"});
  EXPECT_EQ(recorder->experience, std::vector<int>{40});
  // The pair reads one task completed of two in the day.
  EXPECT_EQ(recorder->completedNums, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(TaskCompletionFlow, AStepMatchedTwiceCountsOnce) {
  Task& a = AddTask("a");
  a.taskData.push_back(&AddStep(TaskType::Interact, ItemType::MilkBox, InteractionTarget::Baby));
  StartDayWith(1, {&a});
  EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::MilkBox);
  // This event matches the pick-up step that is already finished. The index must stay at 1;
  // counting it again would skip the use step.
  EventManager::Interactions::ItemAlreadyPickedEvent.Raise(ItemType::MilkBox);
  EXPECT_EQ(a.CurrentTaskStep(run()), 1);
  EXPECT_EQ(PopUpManager::popupDelayTimer, PopUpManager::kMaxPopUpDelay);  // popups held back by the step
}

TEST_F(TaskCompletionFlow, ATaskThatIsNotActiveIsNeverCompletedOrPaid) {
  Task& a = AddTask("a");
  Task& queued = AddTask("queued");
  StartDayWith(1, {&a, &queued});

  Force(queued);  // a forced completion of a task that is not active is ignored
  engine().RunSeconds(1.1);
  EXPECT_TRUE(recorder->completed.empty());

  // The event comes from outside the manager, so its handler has to check the active list by
  // itself. The recorder's completed list would now hold the task, so pay, counts and queue are
  // checked instead.
  EventManager::Tasks::OnTaskCompleted.Raise(queued);  // someone else completes it
  EXPECT_TRUE(recorder->experience.empty());
  EXPECT_TRUE(recorder->completedNums.empty());
  EXPECT_TRUE(tasks->completedTasks().empty());
  EXPECT_EQ(tasks->inQueueTasks().size(), 1u);
}

TEST_F(TaskCompletionFlow, DayCompletedFollowsTheLastTaskByFiveAndAHalfSecondsOfGameTime) {
  Task& a = AddTask("a");
  StartDayWith(1, {&a});
  Force(a);
  engine().RunSeconds(1.1);
  ASSERT_EQ(recorder->completedAt.size(), 1u);
  // The flag is set when the last task completes, well before the DayCompleted event, and the
  // bottom bar is hidden for the time between.
  EXPECT_TRUE(GameManager::isDayCompleted);
  EXPECT_EQ(recorder->bottomHidden, 1);

  engine().SetTimeScale(0.0f);
  // Ten stopped seconds, more than the whole delay, must not bring the day's end closer.
  engine().RunSeconds(10.0);
  EXPECT_TRUE(recorder->dayCompletedAt.empty());
  engine().SetTimeScale(1.0f);
  engine().RunSeconds(6.0);
  ASSERT_EQ(recorder->dayCompletedAt.size(), 1u);
  // Measured from the completion, since the test's own run times overshoot it; one frame of
  // tolerance, because timers fire on frame boundaries.
  EXPECT_NEAR(recorder->dayCompletedAt[0] - recorder->completedAt[0], TaskManager::kCompleteDayDelay, kFrame);
  EXPECT_EQ(recorder->bottomShown, 1);
}

TEST_F(TaskCompletionFlow, ADayWithoutTasksCompletesAtOnce) {
  AddDay(1, {});
  StartScene();
  // With no last task to follow, the 5.5 s delay does not apply, and two frames are enough.
  engine().RunFrames(2);
  EXPECT_EQ(recorder->dayCompletedAt.size(), 1u);
  EXPECT_EQ(recorder->storedDayAtPanel, std::vector<int>{1});
}

// The advertising moment after a task that is not the day's last.
struct AdMomentCase {
  const char* name;
  int dayNumber;
  bool squareBannerAllowed;
  bool aggressiveReady;
  // The two expected results: whether the interstitial call is pending right after the completion,
  // and whether the square banner has been shown in the end.
  bool interstitialScheduled;
  bool bannerShown;
};

class AdMoment : public TaskCompletionFlow, public ::testing::WithParamInterface<AdMomentCase> {};

TEST_P(AdMoment, FollowsTheAdStateAndTheDay) {
  const AdMomentCase& c = GetParam();
  OrvCoreWrapper::canShowSquareBanner = c.squareBannerAllowed;
  services().AddComponent<AdsStandIn>().aggressiveReady = c.aggressiveReady;
  Task& a = AddTask("a");
  StartDayWith(c.dayNumber, {&a, &AddTask("b")});
  Force(a);
  // Two frames past the completion second: the task is done, while a scheduled interstitial is
  // still waiting and can be seen.
  engine().RunSeconds(1.0 + kFrame * 2);
  ASSERT_EQ(recorder->completed.size(), 1u);

  EXPECT_EQ(tasks->IsInvoking(TaskManager::kTaskCompletionAdCall), c.interstitialScheduled);
  // Four seconds outlast either kind of ad, so the counts below are final.
  engine().RunSeconds(4.0);
  EXPECT_EQ(recorder->bannerShown, c.bannerShown ? 1 : 0);
  // Input must be given back as often as it was taken; with no banner this holds as zero against
  // zero.
  EXPECT_EQ(recorder->disableInput, recorder->enableInput);
  EXPECT_EQ(recorder->nativeEvents,
            c.bannerShown ? std::vector<std::string>{"OrvCore:GoogleMobileAds:Native:Show"} : std::vector<std::string>{});
  EXPECT_FALSE(tasks->IsInvoking(TaskManager::kTaskCompletionAdCall));
}

// The other cases each differ from SquareBannerOtherwise in one input: the ready timer, day one or
// the switch. In the first case both ads are possible, and the interstitial wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMoment,
    ::testing::Values(AdMomentCase{"InterstitialWhenTheTimerIsReady", 2, true, true, true, false},
                      AdMomentCase{"SquareBannerOtherwise", 2, true, false, false, true},
                      AdMomentCase{"NoSquareBannerOnDayOne", 1, true, false, false, false},
                      AdMomentCase{"NoSquareBannerWhenSwitchedOff", 2, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskCompletionFlow, TheSquareBannerHidesTheIndicatorsAndGivesInputBack) {
  OrvCoreWrapper::canShowSquareBanner = true;
  Task& a = AddTask("a");
  StartDayWith(2, {&a, &AddTask("b")});
  Force(a);
  engine().RunSeconds(1.0 + kFrame * 2);
  // Input and indicators go at the moment of completion, before the banner is up, so the player
  // cannot act in the gap.
  EXPECT_EQ(recorder->disableInput, 1);
  EXPECT_TRUE(engine::WaypointIndicators::Of(engine()).AllHidden());
  engine().RunSeconds(1.5);
  EXPECT_EQ(recorder->bannerShown, 1);
  // At about 1.5 s the banner is showing and input is still off; two seconds later the banner is
  // gone and input and indicators are back together.
  EXPECT_EQ(recorder->enableInput, 0);
  engine().RunSeconds(2.0);
  EXPECT_EQ(recorder->enableInput, 1);
  EXPECT_EQ(recorder->bannerHidden, 1);
  EXPECT_FALSE(engine::WaypointIndicators::Of(engine()).AllHidden());
}

TEST_F(TaskCompletionFlow, ASecondCompletionRestartsTheInterstitialWait) {
  services().AddComponent<AdsStandIn>();
  Task& a = AddTask("a");
  Task& b = AddTask("b");
  StartDayWith(2, {&a, &b, &AddTask("c")});
  Force(a);
  engine().RunSeconds(1.0 + kFrame * 2);  // a completes, b activates
  engine().RunSeconds(1.5);
  Force(b);
  engine().RunSeconds(1.0 + kFrame * 2);  // b completes 2.5 s after a: the first wait would be over
  // Still pending only because b's completion started the wait afresh. Without that, a's call
  // would have fired already, and an ad would follow b at once.
  EXPECT_TRUE(tasks->IsInvoking(TaskManager::kTaskCompletionAdCall));
  // Counted from b, another 2.5 s is enough for the restarted wait to run out, and no second call
  // is left behind.
  engine().RunSeconds(2.5);
  EXPECT_FALSE(tasks->IsInvoking(TaskManager::kTaskCompletionAdCall));
}

}  // namespace
}  // namespace Game::testing

// The onboarding: its run through the prompts, the joystick lesson and the
// first day, its stored completion, and how each asker reads its answer.

#include <optional>

#include "game/core/task_assets.h"
#include "game/meta/pop_up_manager.h"
#include "game/tasks/day_manager.h"
#include "tutorial_test_scene.h"

namespace Game::testing {
namespace {

using Onboarding = OnboardingScene;

TEST_F(Onboarding, PromptsAreTypedTappedThroughAndTheJoystickLessonStartsTheFirstDay) {
  TutorialOnboarding& t = Build({"Good morning!", "The <b>kids</b> wake up soon.", "Let's go!"});
  // Long enough for the onboarding to start and hide the HUD, but well before the first card
  // appears.
  RunSeconds(0.1);
  EXPECT_EQ(probe->started, 1);
  EXPECT_EQ(probe->disableInput, 1);
  EXPECT_FALSE(t.tasksCanvas->activeSelf());
  EXPECT_FALSE(t.cashIcon->activeSelf());
  EXPECT_FALSE(t.staticBtnsCanvas->gameObject().activeSelf());
  EXPECT_FALSE(t.tutorialUIParent->activeSelf());
  // The answer is optional: an explicit false from a running onboarding is not the same as nobody
  // answering, and the askers tested at the end of this file treat the two differently.
  EXPECT_EQ(EventManager::TutorialOnboarding::IsTutorialCompleted.Ask(), std::optional<bool>(false));

  RunSeconds(2.5);  // the first prompt shows and types out over 2.5 s
  EXPECT_TRUE(t.tutorialUIParent->activeSelf());
  // This makes 5.2 s since the build: 2.6 s by which the card is up, then 2.6 s to cover the 2.5 s
  // of typing. Another test below waits the same total in one go.
  RunSeconds(2.6);
  EXPECT_EQ(t.promptTxt->text, "Good morning!");

  Tap();  // cuts the typing of the second prompt short at once
  RunSeconds(1.0);
  // The index counts from zero, and Build names the pictures by the same index, so one tap gives 1
  // and "p1".
  EXPECT_EQ(t.earlyPromptIndex(), 1);
  EXPECT_EQ(t.promptImage->sprite, "p1");
  EXPECT_EQ(t.buttonTxt->text, "Next");
  // This tap comes 1.0 s into the second prompt. It has to be enough to reach the third, whose
  // full text is expected 2.6 s later.
  Tap();
  RunSeconds(2.6);
  EXPECT_EQ(t.promptTxt->text, "Let's go!");
  EXPECT_EQ(t.buttonTxt->text, "Start");
  // The button was built 300 by 100, so on the last prompt it has grown by 4000 on both axes, and
  // a tap well outside its drawn place counts too.
  EXPECT_EQ(engine::RectTransform::Of(t.nextPromptBtn->gameObject()).sizeDelta, (engine::Vec2{4300, 4100}));

  Tap();
  // No frame runs after the tap, so the change of state, the hidden card and the returned input
  // must all happen inside the press. The input has to be back before the lesson, which waits for
  // the player to use it.
  EXPECT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Joystick);
  EXPECT_FALSE(t.promptContainer->activeSelf());
  EXPECT_TRUE(t.movementTutObj->activeSelf());
  EXPECT_EQ(probe->enableInput, 1);
  RunSeconds(1.0);  // nobody touches: the lesson waits
  EXPECT_TRUE(t.waitingInput());
  EXPECT_NEAR(t.joystickCanvas->alpha, 1.0f, 1e-5f);
  EXPECT_EQ(probe->startDay, 0);

  Touch();
  EXPECT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Transit);
  EXPECT_FALSE(t.movementTutObj->activeSelf());
  EXPECT_EQ(probe->startDay, 1);
  EXPECT_TRUE(t.tasksCanvas->activeSelf() && t.cashIcon->activeSelf());
  // SetReferences left the door disabled, so it has to be enabled as well as opened.
  EXPECT_TRUE(door->enabled() && door->isOpen);
  EXPECT_EQ(probe->hints, 0);
  // The hint is delayed: none right after the touch, one within 2.1 s, by which time the fixed
  // buttons have faded in as well.
  RunSeconds(2.1);
  EXPECT_EQ(probe->hints, 1);
  EXPECT_NEAR(t.staticBtnsCanvas->alpha, 1.0f, 1e-5f);
  EXPECT_FALSE(t.isTutorialCompleted());  // until the school's test zone says so
}

TEST_F(Onboarding, CompletionIsStoredAtOnceAndASecondRunOnlyAnswersTrue) {
  // Declared before both engine runs because they share its path; the second run must find what
  // the first one stored.
  TempProfile profile("onboarding");
  // SetUp has already started an engine without this profile, so it is stopped first. The probe
  // went with it, which is why a new one is added after every start.
  StopEngine();
  StartEngine(profile.path());
  probe = &services().AddComponent<OnboardingProbe>();
  Build({"Hello"});
  RunSeconds(0.1);
  EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
  EXPECT_EQ(EventManager::TutorialOnboarding::IsTutorialCompleted.Ask(), std::optional<bool>(true));
  EXPECT_EQ(UserPrefs::GetValue(TutorialOnboarding::kDoneKey, 0), 1);
  StopEngine();  // no frame ran after the completion: only the immediate save can have kept it

  StartEngine(profile.path());
  probe = &services().AddComponent<OnboardingProbe>();
  TutorialOnboarding& again = Build({"Hello"});
  // Longer than the 2.6 s by which a first run shows its card, so a missing card here is not just
  // a late one.
  RunSeconds(3.0);
  EXPECT_TRUE(again.isTutorialCompleted());
  EXPECT_EQ(EventManager::TutorialOnboarding::IsTutorialCompleted.Ask(), std::optional<bool>(true));
  // Neither count can go below zero, so a sum of 0 proves that both events stayed silent.
  EXPECT_EQ(probe->started + probe->disableInput, 0);
  EXPECT_FALSE(again.tutorialUIParent->activeSelf());
}

TEST_F(Onboarding, AnEmptyPromptListGoesStraightToTheJoystickLesson) {
  // Created before Build, so that messages logged while the onboarding wakes are caught too.
  LogCapture log;
  TutorialOnboarding& t = Build({});
  // The time by which a card would be up in a normal run; with no prompts the lesson has to have
  // begun by then.
  RunSeconds(2.6);
  EXPECT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Joystick);
  EXPECT_FALSE(t.tutorialUIParent->activeSelf());  // no card to show
  EXPECT_TRUE(log.sink->Contains("no prompts"));
  Touch();
  EXPECT_EQ(probe->startDay, 1);
}

// A desktop player never touches: the first movement key ends the lesson, and reaching the
// homework corner before the lesson ended (or even during the prompts) still starts the day, once.
TEST_F(Onboarding, KeysOrAnEarlyCompletionEndTheLessonsAndTheDayStartsOnce) {
  engine::Input& input = engine::Input::Of(engine());
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "movement key" : "completion in the lesson");
    // Completion in the previous pass stored the key as 1. Without this reset the next Build would
    // give an onboarding that only answers true and never reaches the lesson.
    UserPrefs::SetValue(TutorialOnboarding::kDoneKey, 0);  // a first launch again
    TutorialOnboarding& t = Build({"Hello"});
    RunSeconds(5.2);
    Tap();
    RunSeconds(0.5);
    ASSERT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Joystick);
    // The probe lives through every pass and its counts add up, so the checks compare with the
    // count taken just before the event.
    const int before = probe->startDay;
    if (byKey) {
      input.QueueKey("w", true);
      engine().RunFrames(2);
      // Released before the pass ends; a key still held down could end the next pass's lesson in
      // place of the completion event.
      input.QueueKey("w", false);
      engine().RunFrames(1);
    } else {
      EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
    }
    EXPECT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Transit);
    EXPECT_FALSE(t.waitingInput());
    EXPECT_EQ(probe->startDay, before + 1);
    // In the first pass this is the first completion, after the key has already started the day;
    // in the second it is a repeat. Either way the count must stay at one more than before.
    EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
    RunSeconds(0.5);
    EXPECT_EQ(probe->startDay, before + 1) << "completion never starts a second day";
    // Destroy takes effect with the next frame. The old onboarding has to be gone before another
    // is built, or both would hear the same events.
    engine().Destroy(t.gameObject());
    engine().RunFrames(1);
  }

  UserPrefs::SetValue(TutorialOnboarding::kDoneKey, 0);
  TutorialOnboarding& early = Build({"Hello", "Again"});
  // The completion comes while the input is locked but before any card is up. The 3.0 s run
  // further down passes the moment at which the first card would have appeared.
  RunSeconds(0.1);
  const int before = probe->startDay;
  const int enables = probe->enableInput;
  EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
  EXPECT_EQ(early.currentState(), TutorialOnboarding::TutorialStates::Transit);
  EXPECT_EQ(probe->startDay, before + 1);
  EXPECT_EQ(probe->enableInput, enables + 1) << "the prompts took the input; the day gives it back";
  RunSeconds(3.0);
  EXPECT_FALSE(early.tutorialUIParent->activeSelf()) << "no prompt shows after the onboarding ended";
}

TEST_F(Onboarding, MissingSceneReferencesAreLoggedAndTheirStepsSkipped) {
  LogCapture log;
  // Without references the fixture's own door pointer stays null as well, so this test looks at
  // the state, the log and the probe's counts and never at scene objects.
  TutorialOnboarding& t = Build({"Only one"}, /*withReferences=*/false);
  RunSeconds(0.1);
  EXPECT_TRUE(log.sink->Contains("tutorialUIParent"));
  EXPECT_TRUE(log.sink->Contains("door"));
  RunSeconds(5.0);
  // Tap() can't be used here, as it goes through the button that was left out. With a single
  // prompt, one call is enough to reach the lesson.
  t.OnNextPrompt();  // what the missing button would have done
  EXPECT_EQ(t.currentState(), TutorialOnboarding::TutorialStates::Joystick);
  Touch();
  EXPECT_EQ(probe->startDay, 1);
  RunSeconds(2.1);
  EXPECT_EQ(probe->hints, 1);
}

// --- The three answers, as each asker reads them

enum class Answer { Running, Done, None };

// One column per asker, because they disagree when nobody answers: the day and the door take
// silence as permission, while the popup delay counts down only on a clear yes.
struct AskerCase {
  Answer answer;
  bool dayStartsAtSceneLoad;
  bool doorOpensForThePlayer;
  bool popupDelayCountsDown;
};

class OnboardingAnswers : public OnboardingScene, public ::testing::WithParamInterface<AskerCase> {};

TEST_P(OnboardingAnswers, EachAskerActsOnItsOwnReading) {
  const AskerCase c = GetParam();
  LogCapture quiet;
  if (c.answer != Answer::None) {
    // Stored before Build, since the onboarding decides from this key whether to run or just to
    // answer. For None nothing is built, so the question has no answerer.
    UserPrefs::SetValue(TutorialOnboarding::kDoneKey, c.answer == Answer::Done ? 1 : 0);
    Build({"Hello"}, /*withReferences=*/false);
  }
  DayData day;
  day.dayNumber = 1;
  DayManager& days = engine().CreateObject("Days").AddComponent<DayManager>();
  days.daysData = {&day};
  engine().CreateObject("Popups").AddComponent<PopUpManager>();
  engine::GameObject& doorObject = engine().CreateObject("Door");
  Interactable_SingleDoor& playerDoor = doorObject.AddComponent<Interactable_SingleDoor>();
  playerDoor.hasIdleAction = true;  // an empty-hand use, as the door template sets it
  // One frame lets the components start, which is when the day manager decides whether to begin
  // the day.
  engine().RunFrames(1);

  EXPECT_EQ(days.currentDayData() != nullptr, c.dayStartsAtSceneLoad);
  playerDoor.Interact(nullptr);
  EXPECT_EQ(playerDoor.isOpen, c.doorOpensForThePlayer);
  // The timer is static and outlives a single case, so it is set right before the tick: 5 becomes
  // 4 if the delay counts down and stays 5 if not.
  PopUpManager::popupDelayTimer = 5;
  EventManager::Timer::OnTickGameTime.Raise();
  EXPECT_EQ(PopUpManager::popupDelayTimer, c.popupDelayCountsDown ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Askers, OnboardingAnswers,
                         ::testing::Values(AskerCase{Answer::Running, false, false, false},
                                           AskerCase{Answer::Done, true, true, true},
                                           AskerCase{Answer::None, true, true, false}));

}  // namespace
}  // namespace Game::testing

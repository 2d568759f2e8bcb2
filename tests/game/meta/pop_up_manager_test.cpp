/*
 * Drives the popup rotation, the day-start popups, the review manager and the daily reward dates
 * with fakes that answer on the event bus. Game seconds arrive as ticks; PopUpManager counts them,
 * checks what blocks it and asks for a panel, and FakePanelHost records the request and returns an
 * object whose popup gets its Init. The delay, the turn and the two flags of PopUpManager are
 * static, so they outlive a scene and tests have to reset or restore them. The last tests replace
 * the device clock and check the names registered for scene files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/services/remote_config_source.h"
#include "game/core/emergency_state.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/core/event_manager.h"
#include "game/core/time_manager.h"
#include "game/meta/base_popup.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/game_meta_types.h"
#include "game/meta/in_app_review_manager.h"
#include "game/meta/offer_popups.h"
#include "game/meta/pop_up_manager.h"
#include "game/meta/selfie_mode.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// Answers whether the onboarding is done, as the onboarding tutorial does.
class OnboardingAnswer : public engine::Component {
 public:
  bool done = false;
  bool IsTutorialCompleted() { return done; }

 protected:
  void OnEnable() override {
    Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &OnboardingAnswer::IsTutorialCompleted);
  }
};

// A popup as the rotation sees it: records its Init.
class FakePopup : public engine::Component, public IBasePopup {
 public:
  // Kept so that a test can close the popup itself and watch what the manager does then.
  std::function<void()> onClose;
  bool showAdOnClose = false;
  bool canShowSqBanner = false;
  void Init(std::function<void()> close, bool showAd, bool sqBanner) override {
    onClose = std::move(close);
    showAdOnClose = showAd;
    canShowSqBanner = sqBanner;
  }
};

// The day-start deals as the manager sees them: records its Init.
class FakeDealPopup : public engine::Component, public ISpecialDealPopup {
 public:
  std::size_t offered = 0;
  bool atDayStart = false;
  void Init(std::vector<PopupOfferItem>& allItems, bool dayStart) override {
    // The size is enough to tell how many deals were handed over.
    offered = allItems.size();
    atDayStart = dayStart;
  }
};

// The UI manager as the rotation sees it: opens a popup object per request (or nothing) and
// records the panel, the canvas and the second of game time it opened at.
class FakePanelHost : public engine::Component {
 public:
  bool answer = true;
  std::vector<std::pair<UIPanels, CanvasType>> opened;
  std::vector<int> openedAtTick;
  std::vector<engine::GameObject*> objects;
  std::vector<std::string> templates;  // panels opened by template id
  int waypointHides = 0;
  int waypointShows = 0;
  int ticks = 0;

  engine::GameObject* Open(UIPanels panel, CanvasType canvas) {
    // Returns before anything is recorded, so a refused request leaves opened empty.
    if (!answer) return nullptr;
    opened.emplace_back(panel, canvas);
    openedAtTick.push_back(ticks);
    engine::GameObject& object = engine().CreateObject(std::string(engine::EnumName(panel)));
    // The manager finds its IBasePopup on the returned object; this is where the Init values can
    // be read later.
    object.AddComponent<FakePopup>();
    objects.push_back(&object);
    return &object;
  }
  engine::GameObject* OpenTemplate(std::string_view id, CanvasType canvas) {
    EXPECT_EQ(canvas, CanvasType::Overlay);
    // Kept apart from opened, so a test can tell a day-start deal from a panel opened by its enum
    // value.
    templates.emplace_back(id);
    engine::GameObject& object = engine().CreateObject(std::string(id));
    object.AddComponent<FakeDealPopup>();
    objects.push_back(&object);
    return &object;
  }
  std::vector<UIPanels> panels() const {
    std::vector<UIPanels> out;
    for (const auto& [panel, canvas] : opened) out.push_back(panel);
    return out;
  }

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::OpenPanel, &FakePanelHost::Open);
    Listen(EventManager::UI::OpenPanelTemplate, &FakePanelHost::OpenTemplate);
    // Counted before the rotation's own tick handler sees the same second.
    Listen(EventManager::Timer::OnTickGameTime, [this] { ++ticks; });
    Listen(ServiceLinks::HideWaypointIndicators, [this] { ++waypointHides; });
    Listen(ServiceLinks::ShowWaypointIndicators, [this] { ++waypointShows; });
  }
};

// Answers the customization state of every item as `state`.
class ItemStates : public engine::Component {
 public:
  ItemState state = ItemState::Locked;
  // The id is ignored: one switch makes all deals available or none.
  ItemState Get(std::string_view) { return state; }

 protected:
  void OnEnable() override { Listen(EventManager::Customization::GetItemState, &ItemStates::Get); }
};

class PopUpManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    services().AddComponent<TimeManager>();
    // The host is created before the manager so that it hears each tick first. A popup opened on
    // the 90th second is then noted as 90 and not 89.
    host = &engine().CreateObject("UIManager").AddComponent<FakePanelHost>();
    manager = &engine().CreateObject("PopUpManager").AddComponent<PopUpManager>();
  }
  // Runs whole game seconds (each tick lands inside its frame, not on its edge).
  void RunTicks(int ticks) {
    // Counts from the present tick and runs frame by frame until the host has heard enough of
    // them. It needs game time to move; the test that stops time uses RunSeconds.
    const int target = host->ticks + ticks;
    while (host->ticks < target) RunSeconds(1.0 / 60.0);
  }
  // A fresh engine with the host and the manager, for one case of a table.
  void RestartScene() {
    // The old host and manager end with the engine, so both pointers are set anew. No TimeManager
    // is added here, and the callers measure with RunSeconds, not RunTicks.
    StopEngine();
    StartEngine();
    host = &engine().CreateObject("UIManager").AddComponent<FakePanelHost>();
    manager = &engine().CreateObject("PopUpManager").AddComponent<PopUpManager>();
  }
  // Closes every popup the host opened, as their own close steps would.
  void CloseAll() {
    for (engine::GameObject* object : host->objects) engine().Destroy(*object);
    // The pointers are stale once the objects are destroyed.
    host->objects.clear();
    // The fakes have no close steps of their own, and the flag is static, so it has to be cleared
    // by hand.
    PopUpManager::showingPopUpPanel = false;
    RunSeconds(1.0 / 60.0);
  }
  // Onboarding answers: none (no tutorial in the scene), or done / not done.
  void AnswerOnboarding(std::optional<bool> done) {
    // No component at all leaves the question unanswered, which is a different case from the
    // answer false.
    if (!done) return;
    engine().CreateObject("Onboarding").AddComponent<OnboardingAnswer>().done = *done;
  }
  PopUpManager* manager = nullptr;
  FakePanelHost* host = nullptr;
};

TEST_F(PopUpManagerTest, ADelayIsKeptWithinZeroToTenSeconds) {
  const std::pair<int, int> cases[] = {{25, 10}, {-4, 0}, {3, 3}, {10, 10}, {0, 0}};
  for (const auto& [asked, kept] : cases) {
    // The calls follow each other without a reset, which shows that a delay replaces the old one:
    // after 25 is kept as 10, -4 gives 0, where adding would give 6.
    PopUpManager::AddPopUpDelay(asked);
    EXPECT_EQ(PopUpManager::popupDelayTimer, kept) << asked;
  }
}

TEST_F(PopUpManagerTest, TakingInputOrMovementAwayDisablesPopupsAndGivingItBackEnablesThem) {
  struct Case {
    ActionSlot<>& take;
    ActionSlot<>& give;
  };
  Case cases[] = {{EventManager::InputEvents::DisableInput, EventManager::InputEvents::EnableInput},
                  {EventManager::InputEvents::DisableMovement, EventManager::InputEvents::EnableMovement}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.take.fullName());
    // Each event sets the flag alone and its own counterpart clears it, so the second case starts
    // with popups enabled.
    c.take.Raise();
    EXPECT_TRUE(PopUpManager::PopUpDisabled);
    c.give.Raise();
    EXPECT_FALSE(PopUpManager::PopUpDisabled);
  }
}

TEST_F(PopUpManagerTest, TheDelayCountsDownOncePerGameSecondOnlyAfterTheOnboarding) {
  struct Case {
    std::optional<bool> onboardingDone;
    int delayAfterThreeSeconds;
  };
  // No answer counts as not done, so the delay stays at 10; after the onboarding three ticks take
  // it to 7.
  const Case cases[] = {{std::nullopt, 10}, {false, 10}, {true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onboardingDone ? (*c.onboardingDone ? "done" : "not done") : "no answer");
    // A fresh engine per case, so that the onboarding answer of one case does not reach the next.
    StopEngine();
    StartEngine();
    services().AddComponent<TimeManager>();
    engine().CreateObject("PopUpManager").AddComponent<PopUpManager>();
    AnswerOnboarding(c.onboardingDone);
    PopUpManager::AddPopUpDelay(10);
    // The extra 0.05 s puts the end clear of the third tick's edge.
    RunSeconds(3.05);
    EXPECT_EQ(PopUpManager::popupDelayTimer, c.delayAfterThreeSeconds);
  }
}

TEST_F(PopUpManagerTest, TheDelayStandsStillWhileGameTimeIsStoppedAndStopsAtZero) {
  AnswerOnboarding(true);
  PopUpManager::AddPopUpDelay(2);
  engine().SetTimeScale(0.0f);
  // Three real seconds pass, but with the time scale at 0 no game second does, so the 2 stays.
  RunSeconds(3.05);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 2);
  engine().SetTimeScale(1.0f);
  // Five ticks are more than the 2 left, so a countdown without a floor would end at -3.
  RunSeconds(5.05);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 0);
}

TEST_F(PopUpManagerTest, EnablingTheRotationStartsWithoutADelay) {
  // The delay is static and would otherwise carry over into the newly enabled rotation.
  PopUpManager::AddPopUpDelay(8);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 0);
}

TEST_F(PopUpManagerTest, TheSwitchesOutliveTheScene) {
  EventManager::InputEvents::DisableInput.Raise();
  PopUpManager::showingPopUpPanel = true;
  // The scene loads but builds nothing, so the values read afterwards are the ones carried over.
  scenes_[3] = [](engine::Scene&) { return true; };
  ASSERT_TRUE(engine().LoadSceneNow(3));
  EXPECT_TRUE(PopUpManager::PopUpDisabled);
  EXPECT_TRUE(PopUpManager::showingPopUpPanel);
}

TEST_F(PopUpManagerTest, ThePopupsTakeTurnsOnTheIntervalSkippingDealsWhileNoneIsLocked) {
  AnswerOnboarding(true);
  ItemStates& items = engine().CreateObject("Items").AddComponent<ItemStates>();
  // The one deal is already owned, so slot 0 has nothing to offer and the turn passes to the next
  // slot.
  items.state = ItemState::Unlocked;
  CustomizationItemSO dress;
  dress.itemId = "dress_red";
  manager->deals = {PopupOfferItem{&dress, "Red dress"}};
  RunTicks(89);
  EXPECT_TRUE(host->opened.empty());
  // The 90th tick is the interval itself; 89 were not enough.
  RunTicks(1);
  ASSERT_EQ(host->panels(), std::vector<UIPanels>{UIPanels::UI_PopupWhack}) << "slot 0 (deals) skipped";
  EXPECT_EQ(host->opened[0].second, CanvasType::Overlay);
  EXPECT_TRUE(PopUpManager::showingPopUpPanel);
  // The turn moves on as the popup opens, so this already names the next one.
  EXPECT_EQ(PopUpManager::panelToShow, static_cast<int>(PopUps::SpinWheel));
  CloseAll();
  RunTicks(90);
  CloseAll();
  items.state = ItemState::Locked;  // a deal to offer again: the rotation wraps to it
  // After SpinWheel at 180 the turn wraps round to slot 0, which now has a locked deal, and the
  // third popup opens at 270.
  RunTicks(90);
  EXPECT_EQ(host->panels(),
            (std::vector<UIPanels>{UIPanels::UI_PopupWhack, UIPanels::UI_PopupSpinWheel, UIPanels::UI_Popup_SpecialDeals}));
  EXPECT_EQ(host->openedAtTick, (std::vector<int>{90, 180, 270}));
}

TEST_F(PopUpManagerTest, AnOfferPopupHidesTheWaypointsAndItsCloseShowsThemAgain) {
  AnswerOnboarding(true);
  // Starts at Whack, so the test needs no deals and no item states.
  PopUpManager::panelToShow = static_cast<int>(PopUps::Whack);
  RunTicks(90);
  ASSERT_EQ(host->objects.size(), 1u);
  auto* popup = host->objects[0]->GetComponent<FakePopup>();
  EXPECT_TRUE(popup->showAdOnClose);
  EXPECT_TRUE(popup->canShowSqBanner);
  EXPECT_EQ(host->waypointHides, 1);
  // An assert, because calling an empty std::function throws.
  ASSERT_TRUE(popup->onClose);
  popup->onClose();
  EXPECT_EQ(host->waypointShows, 1);
}

TEST_F(PopUpManagerTest, AStepShortlyBeforeTheIntervalHoldsThePopupTenSeconds) {
  AnswerOnboarding(true);
  RunTicks(87);
  // At tick 90 the popup is due but 7 s of delay are left. At 96 there is 1 left, and at 97 it
  // reaches 0 and the popup opens without waiting for a new interval.
  PopUpManager::AddPopUpDelay(10);  // the task manager after a completed step
  RunTicks(9);
  EXPECT_TRUE(host->opened.empty());
  RunTicks(1);
  EXPECT_EQ(host->openedAtTick, std::vector<int>{97}) << "on the tick the delay reaches 0";
  EXPECT_EQ(PopUpManager::popupDelayTimer, 10) << "a popup holds the next one (and the emergency offers) back";
}

TEST_F(PopUpManagerTest, ABlockedAttemptComesBackHalfAnIntervalLater) {
  AnswerOnboarding(true);
  struct Case {
    const char* name;
    // Called with true and later with false, so each case undoes its own block and the next one
    // starts without it.
    std::function<void(bool)> block;
  };
  const Case cases[] = {
      {"an open panel", [this](bool on) { engine().State<ShellState>().openPanels = on ? 1 : 0; }},
      {"a completed day", [](bool on) { GameManager::isDayCompleted = on; }},
      {"popups disabled", [](bool on) { PopUpManager::PopUpDisabled = on; }},
      {"an emergency", [this](bool on) { engine().State<EmergencyRunState>().isEmergencyTaskActive = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts from 0, whatever the one before left on the timer.
    manager->ResetTimer();
    c.block(true);
    RunTicks(90);
    // The failed attempt sets the timer back to half the interval: 45 of 90 are already counted,
    // so 45 more ticks bring the next try.
    EXPECT_EQ(manager->currentTime(), 45.0f);
    c.block(false);
    const int before = host->ticks;
    RunTicks(45);
    // Exactly one entry also shows that nothing opened during the 90 blocked ticks.
    ASSERT_EQ(host->openedAtTick.size(), 1u);
    EXPECT_EQ(host->openedAtTick[0] - before, 45);
    CloseAll();
    host->opened.clear();
    host->openedAtTick.clear();
    RunTicks(10);  // the popup's own 10 s hold
  }
}

TEST_F(PopUpManagerTest, DuringTheOnboardingNoRotationTimeIsCounted) {
  AnswerOnboarding(false);
  RunTicks(200);
  // 200 ticks are more than two intervals, yet none are saved up, so no popup is due the moment
  // the onboarding ends.
  EXPECT_EQ(manager->currentTime(), 0.0f);
  EXPECT_TRUE(host->opened.empty());
}

TEST_F(PopUpManagerTest, APanelThatDoesNotOpenStillTurnsTheRotationAndLeavesNoFlag) {
  AnswerOnboarding(true);
  host->answer = false;
  PopUpManager::panelToShow = static_cast<int>(PopUps::Whack);
  RunTicks(90);
  EXPECT_EQ(PopUpManager::panelToShow, static_cast<int>(PopUps::SpinWheel));
  // A full interval starts again here, unlike a blocked attempt, which comes back after half.
  EXPECT_EQ(manager->currentTime(), 0.0f);
  // With no popup on screen nothing would be there to clear the flag later.
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
}

// The day-start rule: the rate-us popup on due days, else the daily reward at the first day start.
TEST_F(PopUpManagerTest, ADayStartOffersTheRateUsPopupOnDueDaysAndElseTheDailyReward) {
  struct Case {
    const char* name;
    std::optional<bool> onboardingDone;
    // A level of 3 makes days 3 and 6 due and day 4 not; 0 means no day is.
    int reviewLvl;
    bool rateDone;
    bool firstLoad;
    int day;
    std::optional<UIPanels> opens;
  };
  const Case cases[] = {
      {"due day 3", true, 3, false, true, 3, UIPanels::UI_Popup_RateUs},
      {"due day 6, not the first start", true, 3, false, false, 6, UIPanels::UI_Popup_RateUs},
      {"day 4: the reward", true, 3, false, true, 4, UIPanels::UI_DailyRewards},
      {"rated: the reward", true, 3, true, true, 3, UIPanels::UI_DailyRewards},
      {"never rate-us", std::nullopt, 0, false, true, 3, UIPanels::UI_DailyRewards},
      {"a later start", true, 3, false, false, 4, std::nullopt},
      {"during the onboarding", false, 3, false, true, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartScene();
    AnswerOnboarding(c.onboardingDone);
    // Set in every case, so in the case during the onboarding it is the false answer on the bus
    // that holds the popup back. A missing answer does not hold it back, as the case with level 0
    // shows.
    UserPrefs::SetValue("OnBoardingDone", 1);
    UserPrefs::SetIsRateDone(c.rateDone);
    manager->reviewFormLevel = c.reviewLvl;
    manager->firstLoad = c.firstLoad;
    DayData day;
    day.dayNumber = c.day;
    EventManager::Day::OnDayStart.Raise(day);
    // Cleared during the event itself, even in the cases that open nothing, so the daily reward is
    // tied to the first day start and not to the first popup.
    EXPECT_FALSE(manager->firstLoad);
    RunSeconds(1.1);
    EXPECT_TRUE(host->opened.empty()) << "1.15 s after the start";
    // The two waits, 1.1 s and 0.1 s, lie on either side of the 1.15 s delay.
    RunSeconds(0.1);
    if (!c.opens) {
      EXPECT_TRUE(host->opened.empty());
      continue;
    }
    ASSERT_EQ(host->panels(), std::vector<UIPanels>{*c.opens});
    EXPECT_EQ(host->opened[0].second,
              *c.opens == UIPanels::UI_Popup_RateUs ? CanvasType::ScreenSpace : CanvasType::Overlay);
  }
}

// The shipped rule: day 6 and every third day after it, when begun in play (not at the scene's first start).
TEST_F(PopUpManagerTest, TheDayStartDealsOpenOnTheDaysTheirRuleNamesWhileADealIsLocked) {
  struct Case {
    const char* name;
    int day;
    int reviewLvl;
    ItemState deals;
    bool firstLoad;
    bool opens;
  };
  const Case cases[] = {
      {"day 5: before the first", 5, 0, ItemState::Locked, false, false},
      {"day 6: the first", 6, 0, ItemState::Locked, false, true},
      {"day 7", 7, 0, ItemState::Locked, false, false},
      {"day 9", 9, 0, ItemState::Locked, false, true},
      {"day 12", 12, 0, ItemState::Locked, false, true},
      {"day 9, nothing left to offer", 9, 0, ItemState::Unlocked, false, false},
      {"day 6, the rate-us popup is due", 6, 3, ItemState::Locked, false, false},
      {"day 6 as the scene's first day start", 6, 0, ItemState::Locked, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartScene();
    // Answers for the one deal below, so a case can take away the last thing to offer.
    engine().CreateObject("Items").AddComponent<ItemStates>().state = c.deals;
    AnswerOnboarding(true);
    UserPrefs::SetValue("OnBoardingDone", 1);
    manager->firstLoad = c.firstLoad;
    manager->reviewFormLevel = c.reviewLvl;
    // First day 6, then steps of 3: day 9 fits because 9 - 6 = 3, day 7 does not because 1 is left
    // over, and day 5 lies before the first.
    manager->dayStartDeals = DayStartDeals{engine::TemplateRef{"ui/UI_Popup_DayStartDeals"}, 6, 3};
    CustomizationItemSO dress;
    dress.itemId = "dress_red";
    manager->deals = {PopupOfferItem{&dress, "Red dress"}};
    // The turn is static and may hold any value here, so it is noted and compared rather than
    // expected to be a fixed number.
    const int turn = PopUpManager::panelToShow;
    DayData day;
    day.dayNumber = c.day;
    EventManager::Day::OnDayStart.Raise(day);
    RunSeconds(1.1);
    EXPECT_TRUE(host->templates.empty()) << "1.15 s after the start";
    RunSeconds(0.1);
    if (!c.opens) {
      // On day 6 with a review level of 3 the rate-us popup takes the place of the deals; it is
      // opened as a panel and does not appear in templates.
      EXPECT_TRUE(host->templates.empty());
      continue;
    }
    ASSERT_EQ(host->templates, std::vector<std::string>{"ui/UI_Popup_DayStartDeals"});
    const FakeDealPopup* popup = host->objects.back()->GetComponent<FakeDealPopup>();
    EXPECT_TRUE(popup->atDayStart);
    EXPECT_EQ(popup->offered, 1u);
    EXPECT_TRUE(PopUpManager::showingPopUpPanel);
    EXPECT_EQ(PopUpManager::panelToShow, turn) << "not a turn of the rotation";
    EXPECT_EQ(manager->currentTime(), 0.0f);
  }
  // A rule without a template shows on no day, so a manager left at its defaults opens no deals.
  EXPECT_FALSE(DayStartDeals{}.ShowsOn(6)) << "no panel, no day";
}

TEST_F(PopUpManagerTest, RemoteValuesThatAreNoWholeNumberInRangeKeepThePreviousOnes) {
  auto& remote = engine().AddSystem<engine::RemoteConfigSource>();
  manager->SetEnabled(false);
  manager->SetEnabled(true);  // subscribes to the source now there is one
  // The order of the rows matters: a refused text keeps what the rows above left, so abc, 1.5, 0
  // and the number too large for an int all leave the 45 from the second row.
  const std::pair<const char*, float> intervals[] = {
      {"30", 30.0f}, {" 45 ", 45.0f}, {"abc", 45.0f}, {"1.5", 45.0f}, {"99999999999", 45.0f}, {"0", 45.0f}, {"120", 120.0f}};
  for (const auto& [text, kept] : intervals) {
    // Both keys get the same text, so one table covers both settings; the level is checked once at
    // the end.
    remote.SetServerValue("popupInterval", text);
    remote.SetServerValue("reviewLvl", text);
    remote.Fetch();
    // Gives the fetched values time to reach the manager before they are read.
    RunSeconds(0.05);
    EXPECT_EQ(manager->displayInterval, kept) << text;
  }
  EXPECT_EQ(manager->reviewFormLevel, 120);
  // A number in exponent form is refused too, so 120 stays.
  remote.SetServerValue("reviewLvl", "1e9");
  remote.Fetch();
  RunSeconds(0.05);
  EXPECT_EQ(manager->reviewFormLevel, 120);
}

TEST_F(PopUpManagerTest, TheReviewManagerOpensTheRateUsPopupOnDueDaysUnlessRated) {
  auto& review = engine().CreateObject("InAppReview").AddComponent<InAppReviewManager>();
  // With a level of 2, days 2 and 4 are due out of the four started here.
  review.reviewFormLevel = 2;
  DayData day;
  for (int number : {1, 2, 3, 4}) {
    day.dayNumber = number;
    EventManager::Day::OnDayStart.Raise(day);
    RunSeconds(0.15);
  }
  UserPrefs::SetIsRateDone(true);
  // Day 6 would be due as well, so just the rated mark can keep the popup away.
  day.dayNumber = 6;
  EventManager::Day::OnDayStart.Raise(day);
  RunSeconds(0.15);
  // The five waits add up to 0.75 s, less than the 1.15 s the PopUpManager takes before its own
  // day-start popup, so both entries come from the review manager.
  EXPECT_EQ(host->panels(), (std::vector<UIPanels>{UIPanels::UI_Popup_RateUs, UIPanels::UI_Popup_RateUs}));
  EXPECT_EQ(PopUpManager::panelToShow, 0) << "the rotation is not touched";
}

// The daily reward's dates.
class DailyRewardDatesTest : public testing::GameScene {
 protected:
  void SetNow(std::int64_t ticks) {
    // The clock stands still at the captured value until the next SetNow, so no test depends on
    // the real date.
    engine().State<DeviceClockState>().localNow = [ticks] { return ticks; };
  }
};

TEST_F(DailyRewardDatesTest, StoredClaimDatesParseStrictlyAndAnythingElseCountsAsNoClaim) {
  // Zero is a valid claim date, but an empty text is none. Signs, spaces and fractions are refused
  // as a whole, not read up to the first odd character. The twenty-digit number does not fit 64
  // bits; the last one does and is still refused, so the limit lies below that of the type.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"638000000000000000", 638000000000000000}, {"0", 0},
      {"", std::nullopt}, {"abc", std::nullopt}, {"-5", std::nullopt}, {"12 ", std::nullopt},
      {"1.5", std::nullopt}, {"+12", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"3155378976000000000", std::nullopt}};
  for (const auto& [text, ticks] : cases) EXPECT_EQ(DailyRewardDates::ParseTicks(text), ticks) << text;
}

TEST_F(DailyRewardDatesTest, TheRewardIsOpenOncePerLocalCalendarDayAfterTheOnboarding) {
  const std::int64_t lateEvening = DailyRewardDates::Ticks(2026, 3, 14, 23, 59, 0);
  SetNow(lateEvening);
  EXPECT_FALSE(DailyRewardDates::CanShowReward()) << "before the onboarding";
  UserPrefs::SetValue("OnBoardingDone", 1);
  EXPECT_TRUE(DailyRewardDates::CanShowReward()) << "nothing stored counts as yesterday";
  EXPECT_EQ(DailyRewardDates::LastClaimDate(), DailyRewardDates::Ticks(2026, 3, 13));
  DailyRewardDates::StoreClaim(1);
  // The full time is stored, so the comparison has to reduce it to its date.
  EXPECT_EQ(UserPrefs::GetValue("REWARD_CLAIM_DATE", ""), std::to_string(lateEvening));
  EXPECT_FALSE(DailyRewardDates::CanShowReward());
  // One minute after the claim the date is a different one, so the rule goes by calendar days and
  // not by 24 hours.
  SetNow(DailyRewardDates::Ticks(2026, 3, 15, 0, 0, 0));
  EXPECT_TRUE(DailyRewardDates::CanShowReward()) << "midnight opens the next one";
  // The 10th lies before the claim on the 14th and still opens the reward: the dates need to
  // differ, not to grow.
  SetNow(DailyRewardDates::Ticks(2026, 3, 10, 12, 0, 0));
  EXPECT_TRUE(DailyRewardDates::CanShowReward()) << "a clock set back: another date";
  // Text that does not parse counts as no claim, so a damaged entry does not lock the reward.
  UserPrefs::SetValue("REWARD_CLAIM_DATE", "garbage");
  EXPECT_TRUE(DailyRewardDates::CanShowReward());
}

TEST_F(DailyRewardDatesTest, TheCyclePositionWrapsAfterTheSeventhDay) {
  // Stored values from 0 to 6 are kept and anything outside becomes 0. It is a range check and no
  // remainder: 99 gives 0, where 99 % 7 would give 1.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {6, 6}, {7, 0}, {99, 0}, {-3, 0}};
  for (const auto& [stored, next] : cases) {
    UserPrefs::SetValue("CLAIMED_REWARD_DAY", stored);
    EXPECT_EQ(DailyRewardDates::NextRewardDay(), next) << stored;
  }
}

TEST(GameMetaTypes, TheRotationAndSelfieModeCanBeNamedInSceneFiles) {
  engine::ComponentRegistry registry;
  RegisterGameMetaComponents(registry);
  EXPECT_NE(registry.Find("PopUpManager"), nullptr);
  EXPECT_NE(registry.Find("SelfieMode"), nullptr);
  // Both texts are pinned letter for letter, odd spelling included, since a value stored under one
  // key is not found under another.
  EXPECT_EQ(SelfieMode::SelfieTutorial, "SelfieTuturialDone");
  EXPECT_EQ(SelfieMode::kRemainingSelfiesKey, "RemainingSelfies");
}

}  // namespace
}  // namespace Game

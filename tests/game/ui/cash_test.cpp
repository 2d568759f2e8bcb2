/*
 * Checks how cash requests on the bus become a stored total, counter text, sounds and a coin
 * flight, also when the wait for a credit is cut short. BuildScene sets up a UI manager, a bus
 * recorder and a counter; tests with gains add a CashManager per canvas, raise requests through
 * Gain and read the store, the label and the recorder. A gain is credited after two seconds of
 * real time, a spend at once. A test that restarts the engine and still needs the scene must call
 * BuildScene again, as the old objects went with the old engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_flight.h"
#include "game/core/cash_manager.h"
#include "game/core/cash_text.h"
#include "game/core/game_manager.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/bus_recorder.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

class CashTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    BuildScene();
  }

  // A canvas with a cash counter (and its shop button), a UI manager and a recorder of the bus.
  void BuildScene() {
    engine().CreateObject("UI").AddComponent<UIManager>();  // counts panels; the recorder answers OpenPanel
    recorder_ = &engine().CreateObject("Recorder").AddComponent<testing::BusRecorder>();
    canvas_ = &engine().CreateObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();

    engine::GameObject& counter = Inactive("Counter");
    counter.AddComponent<engine::RectTransform>();
    auto& label = engine().CreateObject("Label", &counter.transform()).AddComponent<engine::Text>();
    auto& button = counter.AddComponent<engine::Button>();
    auto& text = counter.AddComponent<CashText>();
    text.container = &counter;
    text.cashText = &label;
    text.cashBtn = &button;
    counter.SetActive(true);
    counter_ = &counter;
    cashText_ = &text;
  }
  // Children of the canvas are built inactive, so their references are set before they wake.
  engine::GameObject& Inactive(const std::string& name) {
    engine::GameObject& object = engine().CreateObject(name, &canvas_->transform());
    object.SetActive(false);
    return object;
  }
  // Adds the manager that credits requests raised for this canvas; a request naming another canvas
  // is left to that canvas's own manager.
  CashManager& AddCashManager(CanvasType canvas) {
    engine::GameObject& object = Inactive("Coins" + engine::EnumToString(canvas));
    object.AddComponent<engine::RectTransform>();
    auto& manager = object.AddComponent<CashManager>();
    manager._particles = &object.AddComponent<engine::UIParticleFlight>();
    manager.canvas = canvas;
    object.SetActive(true);
    return manager;
  }

  void Gain(int amount, CanvasType canvas = CanvasType::ScreenSpace) {
    EventManager::Economy::AddCash.Raise(amount, {540, 200, 0}, &counter_->transform(), canvas);
  }
  // An untouched store reads as 10, which is where the expected sums start: a gain of 50 gives 60.
  int storedCash() { return static_cast<int>(store().GetInt("cash", 10)); }
  std::string shown() { return cashText_->cashText->text; }

  testing::BusRecorder* recorder_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* counter_ = nullptr;
  CashText* cashText_ = nullptr;
};

// --- Gains

class CashGainTest : public CashTest, public ::testing::WithParamInterface<float> {};

// At time scale 0 game time stands still, so a wait counted in game time would never end and the
// credit would be missing.
TEST_P(CashGainTest, CreditsAfterTwoSecondsOfRealTimeWhateverTheTimeScale) {
  AddCashManager(CanvasType::ScreenSpace);
  engine().SetTimeScale(GetParam());
  Gain(50);
  // The checks at 1.9 s and 2.1 s enclose the two-second wait, so neither depends on the exact
  // frame of the credit.
  RunSeconds(1.9);
  EXPECT_EQ(storedCash(), 10) << "not before the coins have flown";
  EXPECT_EQ(shown(), "10");
  EXPECT_EQ(recorder_->Count(SoundEffect::GemsCollect), 0);

  RunSeconds(0.2);
  EXPECT_EQ(storedCash(), 60);
  EXPECT_EQ(shown(), "60");
  // A single entry also shows that the counter was told once, with the new total and not the
  // amount gained.
  EXPECT_EQ(recorder_->cashTexts, std::vector<int>{60});
  EXPECT_EQ(recorder_->Count(SoundEffect::GemsCollect), 1);
}
INSTANTIATE_TEST_SUITE_P(TimeScales, CashGainTest, ::testing::Values(1.0f, 0.0f));

// Each gain keeps its own wait: the first is due at 2.0 s and the second at 3.0 s, and the run
// ends at 3.1 s. The totals go from 10 to 15 and then 22; one shared wait would lose a gain or
// merge the two updates.
TEST_F(CashTest, OverlappingGainsAllCount) {
  AddCashManager(CanvasType::ScreenSpace);
  Gain(5);
  RunSeconds(1.0);
  Gain(7);
  RunSeconds(2.1);
  EXPECT_EQ(storedCash(), 22);
  EXPECT_EQ(recorder_->cashTexts, (std::vector<int>{15, 22}));
}

TEST_F(CashTest, AGainWithoutACoinTargetStillCredits) {
  CashManager& manager = AddCashManager(CanvasType::ScreenSpace);
  EventManager::Economy::AddCash.Raise(30, {0, 0, 0}, nullptr, CanvasType::ScreenSpace);
  // Removed after the first request, so a missing target and a missing effect are each met by a
  // gain of their own: 10 + 30 + 5 = 45.
  manager._particles = nullptr;  // and one without any effect at all
  EventManager::Economy::AddCash.Raise(5, {0, 0, 0}, nullptr, CanvasType::ScreenSpace);
  RunSeconds(2.1);
  EXPECT_EQ(storedCash(), 45);
}

// Both managers hear the request, but just the one whose canvas matches may act on it. If both
// did, the total would be 60 instead of 35 and the sound would play twice.
TEST_F(CashTest, OneManagerPerCanvasCreditsARequestOnce) {
  AddCashManager(CanvasType::ScreenSpace);
  AddCashManager(CanvasType::Overlay);
  Gain(25, CanvasType::Overlay);
  RunSeconds(2.1);
  EXPECT_EQ(storedCash(), 35);
  EXPECT_EQ(recorder_->Count(SoundEffect::GemsCollect), 1);
  EXPECT_EQ(recorder_->cashTexts.size(), 1u);
}

TEST_F(CashTest, TheCoinFlightStartsAtTheGivenPointAndTheEmitterGoesBack) {
  CashManager& manager = AddCashManager(CanvasType::ScreenSpace);
  engine::UIParticleFlight& coins = *manager._particles;
  Gain(1);
  EXPECT_TRUE(coins.isPlaying());
  EXPECT_EQ(coins.target.get(), counter_->GetComponent<engine::RectTransform>());
  // The request moves the emitter within the same call, so its position can be read before a frame
  // has run.
  EXPECT_NEAR(coins.gameObject().GetComponent<engine::RectTransform>()->screenPosition().x, 540.0f, 1e-3);
  RunSeconds(3.1);
  EXPECT_EQ(coins.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition, engine::Vec2(0, 0));
}

// --- Spending

TEST_F(CashTest, SpendingTakesTheAmountAtOnceAndMayGoBelowZero) {
  AddCashManager(CanvasType::ScreenSpace);
  // 30 - 50 = -20: the spend is neither refused nor stopped at zero.
  UserPrefs::SetTotalCash(30);
  EventManager::Economy::ConsumeCash.Raise(50, {0, 0, 0}, nullptr, CanvasType::ScreenSpace);
  EXPECT_EQ(storedCash(), -20);
  EXPECT_EQ(shown(), "-20");
  EXPECT_EQ(recorder_->Count(SoundEffect::GemsCollect), 0);
  // The sound comes later than the deduction; the total is read again to show that nothing more is
  // taken with it.
  RunSeconds(1.8);
  EXPECT_EQ(recorder_->Count(SoundEffect::GemsCollect), 1);
  EXPECT_EQ(storedCash(), -20);
}

// --- A credit that is still waiting is never lost

enum class Interruption { DestroyManager, PauseApp, QuitApp };

class PendingCreditTest : public CashTest, public ::testing::WithParamInterface<Interruption> {};

// The gain is cut short 0.5 s into its two-second wait. The credit must be in the store straight
// after the interruption, 10 + 40 = 50, instead of being dropped with the wait.
TEST_P(PendingCreditTest, IsMadeAtOnceAndOnlyOnce) {
  CashManager& manager = AddCashManager(CanvasType::ScreenSpace);
  Gain(40);
  RunSeconds(0.5);
  switch (GetParam()) {
    case Interruption::DestroyManager:
      engine().Destroy(manager.gameObject());
      // One frame is far less than the 1.5 s left of the wait, so a credit seen after it comes
      // from the destruction.
      engine().RunFrames(1);
      break;
    case Interruption::PauseApp:
      engine().SetPaused(true);
      break;
    case Interruption::QuitApp:
      engine().Quit();
      break;
  }
  EXPECT_EQ(storedCash(), 50);
  EXPECT_EQ(shown(), "50");
  // Resumed so that the next 3 s run past the moment the credit was first due; a wait left over
  // from before the pause would then make the total 90.
  if (GetParam() == Interruption::PauseApp) engine().SetPaused(false);
  RunSeconds(3.0);
  EXPECT_EQ(storedCash(), 50) << "credited twice";
}
INSTANTIATE_TEST_SUITE_P(Ways, PendingCreditTest,
                         ::testing::Values(Interruption::DestroyManager, Interruption::PauseApp,
                                           Interruption::QuitApp));

TEST_F(CashTest, APauseWritesTheCreditToDisk) {
  testing::TempProfile profile;
  // The fixture's engine is replaced by one whose store belongs to the temporary profile, so there
  // is a file for the pause to write to.
  StopEngine();
  StartEngine(profile.path());
  BuildScene();
  AddCashManager(CanvasType::ScreenSpace);
  Gain(40);
  engine().RunFrames(2);
  engine().SetPaused(true);
  EXPECT_EQ(storedCash(), 50);
  EXPECT_FALSE(store().HasPendingChanges()) << "the process may never come back from the pause";
}

TEST_F(CashTest, ACreditWaitingWhenTheGameClosesIsThereNextTime) {
  testing::TempProfile profile;
  StopEngine();
  StartEngine(profile.path());
  BuildScene();
  AddCashManager(CanvasType::ScreenSpace);
  Gain(40);
  // Two frames leave the gain far from due, so the shutdown that follows has to make the credit
  // and save it.
  engine().RunFrames(2);
  StopEngine();

  StartEngine(profile.path());
  // Read straight from the stored prefs; this second engine needs no scene for that.
  EXPECT_EQ(UserPrefs::totalCash(), 50);
}

// --- Counter

TEST_F(CashTest, TheCounterShowsTheStoredTotalWhenEnabled) {
  UserPrefs::SetTotalCash(321);
  counter_->SetActive(false);
  counter_->SetActive(true);
  EXPECT_EQ(shown(), "321");
}

TEST_F(CashTest, ACounterMissingItsElementsLetsTheOtherHandlersRun) {
  engine().CreateObject("BareCounter").AddComponent<CashText>();  // no frame, text or button
  // Created after the bare counter, so its handler is one that the bare counter's handler must not
  // keep from running.
  auto& later = engine().CreateObject("LaterRecorder").AddComponent<testing::BusRecorder>();
  EventManager::UI::UpdateCashText.Raise(12);
  EXPECT_EQ(later.cashTexts, std::vector<int>{12});
  EXPECT_EQ(shown(), "12");
}

class CashPulseTest : public CashTest, public ::testing::WithParamInterface<float> {};

// The pulse has to run in real time, as one of the two time scales is 0.
TEST_P(CashPulseTest, ThePulseEndsAtScaleOne) {
  engine().SetTimeScale(GetParam());
  EventManager::UI::UpdateCashText.Raise(77);
  EXPECT_EQ(shown(), "77");
  RunSeconds(0.1);
  EXPECT_GT(counter_->transform().localScale().x, 1.0f);
  EventManager::UI::UpdateCashText.Raise(78);  // a second change during the pulse
  // This is 0.3 s after the first change but 0.2 s after the second, and the counter is still
  // enlarged. By 0.5 s after the second it must be back at exactly one, so the repeated pulse may
  // not take the enlarged scale as its resting size.
  RunSeconds(0.2);
  EXPECT_GT(counter_->transform().localScale().x, 1.0f);
  RunSeconds(0.3);
  EXPECT_EQ(counter_->transform().localScale(), engine::Vec3::One());
  EXPECT_EQ(shown(), "78");
}
INSTANTIATE_TEST_SUITE_P(TimeScales, CashPulseTest, ::testing::Values(1.0f, 0.0f));

TEST_F(CashTest, TheCashButtonOpensTheShopOnTheOverlayCanvas) {
  cashText_->cashBtn->Press();
  EXPECT_EQ(recorder_->openedPanels, std::vector<UIPanels>{UIPanels::UI_Shop});
  EXPECT_EQ(recorder_->Count(SoundEffect::Click), 1);
}

// The states in which a press on the cash button must open nothing and make no click sound.
enum class Blocker { PanelOpen, DayCompleted, PopUpsDisabled };

class CashButtonBlockedTest : public CashTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(CashButtonBlockedTest, DoesNothing) {
  switch (GetParam()) {
    case Blocker::PanelOpen: UIManager::CountOpenedPanel(); break;
    case Blocker::DayCompleted: GameManager::isDayCompleted = true; break;
    case Blocker::PopUpsDisabled: PopUpManager::PopUpDisabled = true; break;
  }
  cashText_->cashBtn->Press();
  EXPECT_TRUE(recorder_->openedPanels.empty());
  EXPECT_EQ(recorder_->Count(SoundEffect::Click), 0);
  // The panel was counted without being opened, so its close is announced by hand to take the
  // count back down.
  if (GetParam() == Blocker::PanelOpen) EventManager::UI::OnUIClose.Raise();
}
INSTANTIATE_TEST_SUITE_P(Blockers, CashButtonBlockedTest,
                         ::testing::Values(Blocker::PanelOpen, Blocker::DayCompleted, Blocker::PopUpsDisabled));

}  // namespace
}  // namespace Game

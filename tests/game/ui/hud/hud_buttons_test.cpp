// The HUD's buttons through the bus: the panels they ask for, the guard of the
// day's end and of disabled popups, the input events, the day layout and the
// remote fill length.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/ui_helpers.h"
#include "game/core/user_prefs.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/ui_hud.h"
#include "tests/game/ui/hud/hud_test_scene.h"

namespace Game::testing {
namespace {

// Builds a HUD by hand on top of the shell scene. A press on a button goes through the HUD to the
// bus, where PanelRequests notes it and the scene's GameManager sets the time scale.
class HudButtons : public HudShellScene {
 protected:
  void SetUp() override {
    HudShellScene::SetUp();
    requests = &engine().CreateObject("Requests").AddComponent<PanelRequests>();
    engine::GameObject& root = engine().CreateObject("HUD");
    root.SetActive(false);  // wired once every reference is set
    hud = &root.AddComponent<UI_HUD>();
    hud->pauseBtn = &AddButton(root, "Pause");
    hud->shopBtn = &AddButton(root, "Shop");
    hud->hintBtn = &AddButton(root, "Hint");
    hud->selfieBtn = &AddButton(root, "Selfie");
    hud->energyDrinkBtn = &AddButton(root, "Energy");
    hud->customizationBtn = &AddButton(root, "Customization");
    engine::GameObject& icon = engine().CreateObject("HintIcon", &hud->hintBtn->transform());
    icon.AddComponent<engine::Image>();
    hud->hintBtnIcon = &icon;
    hud->interactionButton = &AddPointerDown(root, "Interact");
    hud->secondInteractionBtn = &AddPointerDown(root, "Second");
    hud->dropButton = &AddPointerDown(root, "Drop");
    engine::GameObject& countLabel = engine().CreateObject("SelfieCount", &root.transform());
    hud->selfieCount = &countLabel.AddComponent<engine::Text>();
    root.SetActive(true);
  }

  engine::Button& AddButton(engine::GameObject& root, const char* name) {
    engine::GameObject& object = engine().CreateObject(name, &root.transform());
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }
  // These buttons answer the pointer going down and are driven with OnPointerDown, unlike the
  // engine's Button, which the tests drive with Press.
  ButtonPointerDownListener& AddPointerDown(engine::GameObject& root, const char* name) {
    engine::GameObject& object = engine().CreateObject(name, &root.transform());
    object.AddComponent<engine::Image>();
    return object.AddComponent<ButtonPointerDownListener>();
  }

  PanelRequests* requests = nullptr;
  UI_HUD* hud = nullptr;
};

TEST_F(HudButtons, PauseAsksForThePausePanelOnTheScreenSpaceCanvasAndStopsTime) {
  requests->build = true;
  hud->pauseBtn->Press();
  ASSERT_EQ(requests->requests.size(), 1u);
  EXPECT_EQ(requests->requests[0].first, UIPanels::UI_PausePanel);
  EXPECT_EQ(requests->requests[0].second, CanvasType::ScreenSpace);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_EQ(requests->clicks, 1);
  // An object came back for the request, so the HUD leaves the game paused.
  EXPECT_EQ(requests->resumes, 0);
}

TEST_F(HudButtons, PauseWithoutAPanelGivesGameTimeBack) {
  // With null as the answer nothing would be there to end the pause, so the HUD asks for a resume.
  // The hub grants it because the panel count is 0.
  requests->build = false;
  hud->pauseBtn->Press();
  EXPECT_EQ(requests->requests.size(), 1u);
  EXPECT_EQ(requests->resumes, 1);
  EXPECT_EQ(engine().timeScale(), 1.0f) << "the hub resumes: no panel is open";
}

TEST_F(HudButtons, ShopAsksForTheShopOnTheOverlayUnlessAPanelIsOpen) {
  hud->shopBtn->Press();
  ASSERT_EQ(requests->requests.size(), 1u);
  EXPECT_EQ(requests->requests[0], std::make_pair(UIPanels::UI_Shop, CanvasType::Overlay));

  UIManager::CountOpenedPanel();
  hud->shopBtn->Press();
  // The count goes back down at once, since the base scene expects zero when the engine ends. The
  // list still holds one request, the one from the first press.
  UIManager::CountClosedPanel();
  EXPECT_EQ(requests->requests.size(), 1u);
}

// Names the static flag that the parameterised test sets, so both guards run through the same
// expectations.
enum class Guard { DayCompleted, PopUpsDisabled };

class GuardedButtons : public HudButtons, public ::testing::WithParamInterface<Guard> {};

TEST_P(GuardedButtons, IgnorePressesWithoutSoundOrRequest) {
  if (GetParam() == Guard::DayCompleted) GameManager::isDayCompleted = true;
  if (GetParam() == Guard::PopUpsDisabled) PopUpManager::PopUpDisabled = true;
  // The loop has to be running first, or the last expectation could not tell a refused hint press
  // from one that stopped it.
  hud->StartShakeLoop();
  int hints = 0;
  struct HintProbe : engine::Component {
    int* count = nullptr;
    void OnHint(engine::GameObject*) { ++*count; }
  };
  auto& probe = engine().CreateObject("HintProbe").AddComponent<HintProbe>();
  // The probe stays in the engine after the test body and its local counter have ended, so no hint
  // press may follow the body.
  probe.count = &hints;
  probe.Listen(UI_HUD::OnHintPressed, &HintProbe::OnHint);

  for (engine::Button* button : {hud->pauseBtn.get(), hud->shopBtn.get(), hud->hintBtn.get(), hud->selfieBtn.get(),
                                 hud->energyDrinkBtn.get()})
    button->Press();

  EXPECT_TRUE(requests->requests.empty());
  EXPECT_EQ(requests->clicks, 0);
  EXPECT_EQ(hints, 0);
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_TRUE(hud->isShakeLoopRunning()) << "a refused hint press leaves the loop running";
}

INSTANTIATE_TEST_SUITE_P(Guards, GuardedButtons, ::testing::Values(Guard::DayCompleted, Guard::PopUpsDisabled));

// The tutorial disables popups and points at the selfie button: pressing it must still open selfie mode,
// or the selfie task can never be done once the player walks onto the spot.
TEST_F(HudButtons, TheSelfieTutorialsPressIsTakenThoughPopupsAreDisabled) {
  hud->StartSelfieTutorial();
  ASSERT_TRUE(PopUpManager::PopUpDisabled);
  ASSERT_NE(hud->selfieBtn->gameObject().GetComponent<engine::Canvas>(), nullptr) << "lifted above the overlay";
  // The extra canvas serves as the marker for the rest of the test: a press that is taken removes
  // it by the next frame, and a refused press leaves it.
  hud->selfieBtn->Press();
  engine().RunFrames(1);
  EXPECT_EQ(hud->selfieBtn->gameObject().GetComponent<engine::Canvas>(), nullptr) << "selfie mode was set up";

  // Once the tutorial's press is spent, disabled popups refuse the button again.
  hud->selfieBtn->gameObject().AddComponent<engine::Canvas>();
  // PopUpDisabled has not been cleared here, and the tutorial's one exempt press is used up. The
  // canvas put back by hand is still there a frame later, which shows that the press did nothing.
  hud->selfieBtn->Press();
  engine().RunFrames(1);
  EXPECT_NE(hud->selfieBtn->gameObject().GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(HudButtons, InputButtonsReportOnPressDown) {
  std::vector<std::string> seen;
  engine::Connection heard1 =
      hud->OnInteractPressed.Connect([&](bool canDrop) { seen.push_back(canDrop ? "interact" : "second"); });
  engine::Connection heard2 = hud->OnDropPressed.Connect([&] { seen.push_back("drop"); });
  engine::PointerEventData down;
  hud->interactionButton->OnPointerDown(down);
  hud->secondInteractionBtn->OnPointerDown(down);
  hud->dropButton->OnPointerDown(down);
  EXPECT_EQ(seen, (std::vector<std::string>{"interact", "second", "drop"}));
}

TEST_F(HudButtons, HintPressStopsTheLoopAndReportsTheButton) {
  hud->StartShakeLoop();
  ASSERT_TRUE(hud->isShakeLoopRunning());
  engine::GameObject* reported = nullptr;
  struct HintProbe : engine::Component {
    // A pointer to the test's own pointer, so the handler can hand the reported object out of the
    // probe.
    engine::GameObject** out = nullptr;
    void OnHint(engine::GameObject* button) { *out = button; }
  };
  auto& probe = engine().CreateObject("HintProbe").AddComponent<HintProbe>();
  probe.out = &reported;
  probe.Listen(UI_HUD::OnHintPressed, &HintProbe::OnHint);
  hud->hintBtn->Press();
  EXPECT_EQ(reported, &hud->hintBtn->gameObject());
  EXPECT_FALSE(hud->isShakeLoopRunning());
  // Angles read back between 0 and 360, so 345 stands for a tilt of -15 degrees. Stopping the loop
  // must restore that pose and not leave the icon in the middle of a shake.
  EXPECT_NEAR(hud->hintBtnIcon->transform().localEulerAngles().z, 345.0f, 0.01f) << "back at its rest pose";
}

TEST_F(HudButtons, DayLayoutShowsTheDayTwoButtonsFromDayTwo) {
  struct Case {
    int day;
    bool shown;
  };
  for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.day);
    // Day 1 does not touch this button, so its state before the call decides the result. Hiding it
    // first gives day 1 the expected false and makes days 2 and 3 show it themselves.
    hud->customizationBtn->gameObject().SetActive(false);
    hud->SetBottomButtonsState(HudDayFacts{c.day, 4});
    EXPECT_EQ(hud->selfieBtn->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(hud->energyDrinkBtn->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(hud->customizationBtn->gameObject().activeSelf(), c.shown) << "day 1 keeps the authored state";
  }
}

TEST_F(HudButtons, DayTwoPopsTheSelfieButtonInAfterEightSeconds) {
  hud->SetBottomButtonsState(HudDayFacts{2, 3});
  // At 7.9 seconds the button still has scale 0, and at 8.6 it has reached 1, so the pop takes
  // less than 0.6 seconds after the eighth. The energy drink button is below half its size by
  // then, so the two come in one after the other.
  RunSeconds(7.9);
  EXPECT_FLOAT_EQ(hud->selfieBtn->transform().localScale().x, 0.0f);
  RunSeconds(0.7);
  EXPECT_FLOAT_EQ(hud->selfieBtn->transform().localScale().x, 1.0f);
  EXPECT_LT(hud->energyDrinkBtn->transform().localScale().x, 0.5f);
}

TEST_F(HudButtons, SelfieLabelCountsTheRemainingSelfies) {
  UserPrefs::SetValue("RemainingSelfies", 2);
  hud->UpdateSelfieUI();
  // The space before the slash is part of the expected text.
  EXPECT_EQ(hud->selfieCount->text, "2 /3");
}

TEST_F(HudButtons, RemoteFillLengthTakesOnlyFiniteValuesInRange) {
  struct Case {
    const char* text;
    float expected;
  };
  for (Case c : {Case{"5", 5.0f}, Case{" 2.5 ", 2.5f}, Case{"abc", 3.0f}, Case{"NaN", 3.0f}, Case{"inf", 3.0f},
                 Case{"1e999", 3.0f}, Case{"-1", 3.0f}, Case{"0", 3.0f}, Case{"100000", 3.0f}}) {
    SCOPED_TRACE(c.text);
    // Each case starts from 3, so a refused text shows as 3 again. Spaces around a number are
    // accepted. "1e999" is too large to be a finite value, "0" and "-1" are not positive, and
    // "100000" lies above the upper limit.
    hud->_rAdFillTime = 3.0f;
    hud->ApplyAdFillTimer(c.text);
    EXPECT_FLOAT_EQ(hud->_rAdFillTime, c.expected);
  }
}

TEST_F(HudButtons, PowerupFillRunsItsCallbackAfterTheFillTimeOnly) {
  engine::GameObject& container = engine().CreateObject("Fill");
  hud->_fillContainer = &container;
  hud->_fillImage = &container.AddComponent<engine::Image>();
  hud->_fillImage->fillAmount = 0.0f;
  int done = 0;
  hud->_rAdFillTime = 2.0f;
  EventManager::Powerups::StartCountdown.Raise([&] { ++done; });
  // The callback is still waiting at 1.9 of 2 seconds and has run once by 2.1.
  RunSeconds(1.9);
  EXPECT_EQ(done, 0);
  RunSeconds(0.2);
  EXPECT_EQ(done, 1);
  // Stopping also tidies up after a finished fill: the image goes back to empty and its container
  // is hidden.
  EventManager::Powerups::StopCountdown.Raise();
  EXPECT_FLOAT_EQ(hud->_fillImage->fillAmount, 0.0f);
  EXPECT_FALSE(container.activeSelf());

  EventManager::Powerups::StartCountdown.Raise([&] { ++done; });
  RunSeconds(1.0);
  EventManager::Powerups::StopCountdown.Raise();
  // One second before the stop and two after it add up to three, past the two-second fill time, so
  // a callback that was still pending would have run by now.
  RunSeconds(2.0);
  EXPECT_EQ(done, 1) << "stepping off before the end never runs the callback";
}

}  // namespace
}  // namespace Game::testing

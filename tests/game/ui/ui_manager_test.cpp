/*
 * Drives the UI manager over the event bus and checks the open-panel count, the time scale, the
 * fade and the draw order. Opening a panel raises the count, and closing it reports once on the
 * bus, which lowers the count. A panel destroyed without a close makes that report as it goes. The
 * count is read through static calls and has to come back to zero even when a scene unloads with
 * panels open. Reports and time changes take effect at once, while the tests run a frame before
 * they expect a closed panel's object to be gone.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_event_system.h"
#include "tests/game/ui/ui_test_scene.h"

namespace Game {
namespace {

using testing::LogCapture;

class UIManagerTest : public testing::UIScene {};

TEST_F(UIManagerTest, OpensPanelsByNameOnTheirCanvasAndCountsThemUntilTheyClose) {
  engine::GameObject* pause = Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  engine::GameObject* shop = Open(UIPanels::UI_Shop, CanvasType::Overlay);
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(pause->name(), "UI_PausePanel");
  EXPECT_EQ(pause->transform().parent(), &safeScreen->transform());
  EXPECT_EQ(shop->transform().parent(), &safeOverlay->transform());
  // Badge and Fade were created after SafeArea, so finding it last shows that the manager moved it
  // when the shop opened.
  EXPECT_EQ(overlayCanvas->transform().children().back(), &safeOverlay->transform())
      << "the overlay's safe area moves above its authored siblings";
  EXPECT_EQ(UIManager::OpenPanelCount(), 2);

  // The UI_Shop template lists no components, so this UIPanel was added while opening. Without it
  // nothing could report the close.
  UIPanel* bare = shop->GetComponent<UIPanel>();
  ASSERT_NE(bare, nullptr) << "a panel without a panel component of its own gets one";
  EXPECT_TRUE(bare->isCounted());

  // The count drops from 2 to 1 inside Close, and the shop keeps the UI open. The object's removal
  // in the next frame must not lower it again.
  pause->GetComponent<UIPanel>()->Close();
  EXPECT_TRUE(UIManager::IsUIOpen());
  engine().RunFrames(1);
  EXPECT_EQ(engine().activeScene().Find("ScreenSpaceCanvas/SafeArea/UI_PausePanel"), nullptr);
  EXPECT_EQ(UIManager::OpenPanelCount(), 1) << "the destruction after the close counts nothing";

  bare->Close();
  engine().RunFrames(1);
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_EQ(probe->closes, 2);
}

TEST_F(UIManagerTest, APanelDestroyedWithoutClosingIsCountedDownOnce) {
  engine::GameObject* pause = Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  engine::GameObject* shop = Open(UIPanels::UI_Shop, CanvasType::Overlay);
  ASSERT_TRUE(pause && shop);

  // No Close here: the destruction itself makes the report, so the probe hears it like any other
  // close.
  engine().Destroy(*shop);
  engine().RunFrames(1);
  EXPECT_EQ(UIManager::OpenPanelCount(), 1);
  EXPECT_EQ(probe->closes, 1);

  // Reporting by hand, then going with the parent: still one report.
  UIPanel& panel = *pause->GetComponent<UIPanel>();
  // The first call reports and the second does nothing. The panel then goes as a child of the safe
  // area, a third chance to report that must also stay silent, so the probe ends at 1 + 1 = 2.
  panel.ReportClosed();
  panel.ReportClosed();
  engine().Destroy(*safeScreen);
  engine().RunFrames(1);
  EXPECT_EQ(UIManager::OpenPanelCount(), 0);
  EXPECT_EQ(probe->closes, 2);
}

TEST_F(UIManagerTest, EachCloseIsReportedBeforeTheResumeSoTheLastCloseRestartsTime) {
  // The same panel may be open twice. Each copy is a PausingPanel, which stops game time as it
  // wakes.
  Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  engine::GameObject* second = Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  std::vector<UIPanel*> panels = safeScreen->GetComponentsInChildren<UIPanel>();
  ASSERT_EQ(panels.size(), 2u);

  panels[0]->Close();
  EXPECT_EQ(engine().timeScale(), 0.0f) << "the other panel is still open";
  engine().RunSeconds(0.5);
  panels[1]->Close();
  EXPECT_EQ(engine().timeScale(), 1.0f);
  // The first close lowers the count from 2 to 1 and its resume leaves time stopped; the second
  // lowers it to 0 and time runs. With the resume ahead of the report, the two would see 2 and 1,
  // and time would stay at zero.
  EXPECT_EQ(probe->countSeenByResume, (std::vector<int>{1, 0})) << "each resume sees its panel closed";
  EXPECT_EQ(probe->closes, 2);
}

TEST_F(UIManagerTest, HidingACanvasKeepsItsPanelsOpen) {
  ASSERT_NE(Open(UIPanels::UI_Shop, CanvasType::Overlay), nullptr);
  // Hiding switches the canvas off without destroying the panels under it, so it must not pass for
  // a close.
  EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
  EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
  EXPECT_EQ(UIManager::OpenPanelCount(), 1);
  EXPECT_EQ(probe->closes, 0);

  // A panel opened on the hidden canvas has not woken; it is still counted down when it goes.
  EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
  // Its parent is inactive, so the count has to go up on opening, without waiting for the panel to
  // wake.
  engine::GameObject* asleep = Open(UIPanels::UI_Shop, CanvasType::Overlay);
  ASSERT_NE(asleep, nullptr);
  EXPECT_FALSE(asleep->activeInHierarchy());
  EXPECT_EQ(UIManager::OpenPanelCount(), 2);
  engine().Destroy(*asleep);
  engine().RunFrames(1);
  // From 2 to 1: the first shop is still open under the hidden canvas.
  EXPECT_EQ(UIManager::OpenPanelCount(), 1);
  EXPECT_EQ(probe->closes, 1);
}

TEST_F(UIManagerTest, PanelsOpenWhenTheSceneUnloadsAreCountedDown) {
  ASSERT_NE(Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace), nullptr);
  ASSERT_NE(Open(UIPanels::UI_Shop, CanvasType::Overlay), nullptr);
  manager->transform().SetAsFirstSibling();  // the manager goes before the panels do
  LogCapture log;
  ASSERT_TRUE(engine().LoadSceneNow(2));
  // The count-down must work without the manager, and must not run twice, which would take the
  // count below zero and log it.
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_FALSE(log.sink->Contains("Negative UI Count!"));

  // Back in the gameplay scene, a pause and a resume work as on the first visit.
  ASSERT_TRUE(engine().LoadSceneNow(3));
  engine::GameObject* pause = Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  pause->GetComponent<UIPanel>()->Close();
  EXPECT_EQ(engine().timeScale(), 1.0f);
}

TEST_F(UIManagerTest, AMissingOrBrokenPanelOpensNothingAndCountsNothing) {
  struct Case {
    UIPanels panel;
    const char* logged;
  };
  const Case cases[] = {
      {UIPanels::UI_Customization, "UI_Customization"},  // no template
      {UIPanels::UI_BuildMode, "NoSuchPanel"},           // a template that does not build
      {static_cast<UIPanels>(11), "11"},                 // not a panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_EQ(Open(c.panel, CanvasType::ScreenSpace), nullptr);
    EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, c.logged));
    EXPECT_FALSE(UIManager::IsUIOpen());
    // A template that fails to build must not leave a half-made object under the safe area.
    EXPECT_EQ(safeScreen->transform().childCount(), 0u);
  }
}

TEST_F(UIManagerTest, ClosesBeyondTheOpensStopAtZeroAndTheCountIsCutToAHundred) {
  LogCapture log;
  // A close with nothing open is logged and leaves the count at zero.
  EventManager::UI::OnUIClose.Raise();
  EXPECT_TRUE(log.sink->Contains("Negative UI Count!"));
  EXPECT_EQ(UIManager::OpenPanelCount(), 0);

  // The cut comes after the subtraction: 105 opens less one close is 104, cut to 100. A cap
  // applied while opening would leave 99 instead.
  for (int i = 0; i < 105; ++i) UIManager::CountOpenedPanel();
  EventManager::UI::OnUIClose.Raise();
  EXPECT_EQ(UIManager::OpenPanelCount(), 100);
  for (int i = 0; i < 100; ++i) EventManager::UI::OnUIClose.Raise();
  EXPECT_FALSE(UIManager::IsUIOpen());
}

TEST_F(UIManagerTest, ShowsAndHidesOneCanvasAndLogsAnUnknownCanvasType) {
  struct Case {
    CanvasType canvas;
    bool screenActive, overlaySafeAreaActive, overlayActive;  // after HideCanvas
  };
  // Hiding the overlay switches off both its safe area and the canvas object. The value 7 is not a
  // declared canvas, so it changes nothing and logs an error.
  const Case cases[] = {
      {CanvasType::Overlay, true, false, false},
      {CanvasType::ScreenSpace, false, true, true},
      {static_cast<CanvasType>(7), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.canvas));
    LogCapture log;
    EventManager::UI::HideCanvas.Raise(c.canvas);
    EXPECT_EQ(safeScreen->activeSelf(), c.screenActive);
    EXPECT_EQ(safeOverlay->activeSelf(), c.overlaySafeAreaActive);
    EXPECT_EQ(overlayCanvas->activeSelf(), c.overlayActive);
    EventManager::UI::ShowCanvas.Raise(c.canvas);
    // Showing brings back whatever was hidden, so the next case starts with all three active.
    EXPECT_TRUE(safeScreen->activeSelf() && safeOverlay->activeSelf() && overlayCanvas->activeSelf());
    EXPECT_EQ(log.sink->Contains(engine::LogLevel::Error, "canvasType"), !engine::IsDeclared(c.canvas));
  }
}

TEST_F(UIManagerTest, HidingTheHudLetsTouchesThroughAndStopsItsShakeLoop) {
  EventManager::UI::HideHUD.Raise();
  EXPECT_EQ(hudGroup->alpha, 0.0f);
  // A fully transparent group can still catch touches, so the alpha alone is not enough.
  EXPECT_FALSE(hudGroup->blocksRaycasts);
  EXPECT_EQ(hud->stops, 1);
  EventManager::UI::ShowHUD.Raise();
  EXPECT_EQ(hudGroup->alpha, 1.0f);
  EXPECT_TRUE(hudGroup->blocksRaycasts);
  // One start in total: the loop is started by ShowHUD and not by the manager when the scene
  // loads.
  EXPECT_EQ(hud->starts, 1);
  EXPECT_TRUE(hud->gameObject().activeSelf()) << "the HUD stays active, so its handlers keep working";
}

TEST_F(UIManagerTest, AnswersTheCameraAndCashQueriesAndShowsTheCashCounter) {
  // Ask gives an optional, so the comparison also fails when nobody answers.
  EXPECT_EQ(EventManager::UI::GetUICamera.Ask(), uiCamera);
  EXPECT_EQ(EventManager::UI::GetCashTransform.Ask(), &cash->transform());
  EventManager::UI::SetCashUI.Raise(false);
  EXPECT_FALSE(cash->activeSelf());
  EventManager::UI::SetCashUI.Raise(true);
  EXPECT_TRUE(cash->activeSelf());
}

TEST_F(UIManagerTest, TheSceneFadesInOverOneSecondOfRealTime) {
  // With game time stopped, the fade can only advance on real time.
  engine().SetTimeScale(0.0f);
  engine().RunSeconds(0.5);
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_GT(fade->color.a, 0.0f);
  EXPECT_LT(fade->color.a, 1.0f);
  // 0.5 + 0.55 = 1.05 s, just past the end of the one-second fade.
  engine().RunSeconds(0.55);
  EXPECT_EQ(fade->color.a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(UIManagerTest, AFadeCoversTheScreenInTheMiddleAndARepeatStartsOver) {
  engine().RunSeconds(1.1);  // the start fade is done
  engine().SetTimeScale(0.0f);
  // A fade of 2 s takes 1 s to opaque, holds for 0.2 s and takes 1 s back to clear, 2.2 s in all.
  // The checks fall at 1.05, 1.15 and 2.25 s.
  EventManager::UI::DoFadeAnim.Raise(2.0f);
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_EQ(fade->color.a, 0.0f);
  engine().RunSeconds(1.05);
  EXPECT_EQ(fade->color.a, 1.0f) << "opaque after half the time";
  engine().RunSeconds(0.1);
  EXPECT_EQ(fade->color.a, 1.0f) << "held for 0.2 s";
  engine().RunSeconds(1.1);
  EXPECT_EQ(fade->color.a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());

  EventManager::UI::DoFadeAnim.Raise(2.0f);
  engine().RunSeconds(1.5);
  // The first fade is 1.5 s in, with 0.7 s left. If it kept running beside the new one, it would
  // pull the image towards clear and switch it off too early.
  EventManager::UI::DoFadeAnim.Raise(2.0f);
  EXPECT_EQ(fade->color.a, 0.0f) << "a new fade starts from clear";
  engine().RunSeconds(1.05);
  EXPECT_EQ(fade->color.a, 1.0f);
  engine().RunSeconds(1.25);
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(UIManagerTest, AnOverlayPanelDrawsAboveScreenSpacePanels) {
  // The shop opens first, so it cannot come out on top merely by being the later one.
  engine::GameObject* shop = Open(UIPanels::UI_Shop, CanvasType::Overlay);
  engine::GameObject* pause = Open(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
  ASSERT_TRUE(shop && pause);
  // The test templates hold no graphics, so each object gets an image to appear in the draw list.
  engine::Image& shopImage = shop->AddComponent<engine::Image>();
  engine::Image& pauseImage = pause->AddComponent<engine::Image>();
  engine::Image& badgeImage = overlayBadge->AddComponent<engine::Image>();
  fade->gameObject().SetActive(false);

  const engine::UIDrawList& list = engine::UIEventSystem::Of(engine()).BuildDrawList();
  // Gives the place in the draw list, where a later item is drawn on top, or -1 for an image that
  // is not in it.
  auto order = [&list](const engine::Image* image) {
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].image == image) return static_cast<int>(i);
    return -1;
  };
  // Needed before the comparison: a missing pause image would give -1, and any listed shop image
  // would pass as above it.
  ASSERT_GE(order(&pauseImage), 0);
  EXPECT_GT(order(&shopImage), order(&pauseImage));
  EXPECT_GT(order(&shopImage), order(&badgeImage));
}

}  // namespace
}  // namespace Game

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/ui_base_popup.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

// The ads layer's square banner and the spin wheel, as the popups see them.
class BannerAndWheel : public engine::Component {
 public:
  // Read again at each query, so a test can change it between two popups.
  bool bannerLoaded = false;
  std::vector<engine::AdPosition> bannerShown;
  int bannerHidden = 0;
  int spins = 0;
  std::vector<Powerups::PowerupType> powerups;

  bool IsLoaded() { return bannerLoaded; }

 protected:
  // The banner query takes its answer from IsLoaded; the other handlers just record what they were
  // told.
  void OnEnable() override {
    Listen(EventManager::AdEvents::IsSquareBannerLoaded, &BannerAndWheel::IsLoaded);
    Listen(EventManager::AdEvents::ShowSquareBanner, [this](engine::AdPosition at) { bannerShown.push_back(at); });
    Listen(EventManager::AdEvents::HideSquareBanner, [this] { ++bannerHidden; });
    Listen(InteractableSpinWheelLinks::StartSpinWheel, [this] { ++spins; });
    Listen(EventManager::Powerups::OnPowerupStart, [this](Powerups::PowerupType type) { powerups.push_back(type); });
  }
};

class BasePopupTest : public testing::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    services_ = &services().AddComponent<BannerAndWheel>();
  }
  // Opens a popup as the rotation does: through ShowPanel's flag and the panel system, then Init.
  UI_BasePopup* OpenPopup(UIPanels panel) {
    PopUpManager::showingPopUpPanel = true;
    // An unanswered request and a null panel both end as a null popup, which the tests catch
    // before they use it.
    engine::GameObject* root = EventManager::UI::OpenPanel.Ask(panel, CanvasType::Overlay).value_or(nullptr);
    UI_BasePopup* popup = root ? root->GetComponent<UI_BasePopup>() : nullptr;
    if (popup) popup->Init([this] { ++onCloseRuns; }, true, true);
    return popup;
  }
  void FinishClosing() { RunSeconds(0.55); }  // the body scales away in real time

  BannerAndWheel* services_ = nullptr;
  int onCloseRuns = 0;
};

TEST_F(BasePopupTest, ClosingWithTheAdTimerReadyWaitsForTheInterstitialThenLeavesNothingSet) {
  // A ready timer puts an interstitial between the press and the close, and holding it keeps the
  // ad unfinished until CloseInterstitials.
  ads->aggressiveReady = true;
  ads->holdInterstitials = true;
  UI_BasePopup* popup = OpenPopup(UIPanels::UI_PopupWhack);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f) << "the popup pauses the game";
  popup->closeBtn->Press();
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"UI_PopupWhack"});
  FinishClosing();
  ASSERT_FALSE(popup->isClosing()) << "the popup stays until the ad is done";
  ads->CloseInterstitials();
  // The body starts to scale away after the ad has closed, so this second wait is needed before
  // the panel counts as closed.
  FinishClosing();
  EXPECT_EQ(probe->closes, 1);
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
  EXPECT_EQ(onCloseRuns, 1);
  // The banner is hidden on close even though none was loaded here.
  EXPECT_EQ(services_->bannerHidden, 1);
}

TEST_F(BasePopupTest, WithoutTheAdTimerTheCloseIsImmediateAndAnotherPanelKeepsTheGamePaused) {
  // Opened first, so one panel remains after the popup has gone and the time scale must stay at 0.
  ASSERT_NE(Open(UIPanels::UI_PausePanel), nullptr);
  UI_BasePopup* popup = OpenPopup(UIPanels::UI_PopupSpinWheel);
  ASSERT_NE(popup, nullptr);
  popup->closeBtn->Press();
  FinishClosing();
  EXPECT_TRUE(ads->interstitials.empty());
  EXPECT_EQ(probe->closes, 1);
  EXPECT_TRUE(UIManager::IsUIOpen());
  EXPECT_EQ(engine().timeScale(), 0.0f) << "the pause panel is still open";
}

TEST_F(BasePopupTest, ARewardedVideoStartsTheOfferOnlyWhenItPays) {
  struct Case {
    UIPanels panel;
    std::string placement;
    int spins;
    std::vector<Powerups::PowerupType> powerups;
  };
  // Each row names the one effect its offer has and leaves the other empty, so starting the wrong
  // offer fails too.
  const Case cases[] = {{UIPanels::UI_PopupSpinWheel, "UI_PopupSpinWheel", 1, {}},
                        {UIPanels::UI_PopupWhack, "UI_PopupWhack", 0, {Powerups::PowerupType::WhackAToy}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    // The recorders live through both rounds and are compared exactly, so the first round's
    // entries must go.
    services_->spins = 0;
    services_->powerups.clear();
    ads->rewarded.clear();
    UI_BasePopup* popup = OpenPopup(c.panel);
    ASSERT_NE(popup, nullptr);
    popup->rewadedBtn->Press();
    EXPECT_EQ(ads->rewarded, std::vector<std::string>{c.placement});
    FinishClosing();
    EXPECT_FALSE(popup->isClosing()) << "no reward yet: the popup stays";
    // The offer starts with the reward itself, before the popup has scaled away.
    ads->Reward();
    EXPECT_EQ(services_->spins, c.spins);
    EXPECT_EQ(services_->powerups, c.powerups);
    FinishClosing();
    EXPECT_FALSE(UIManager::IsUIOpen());
    EXPECT_FALSE(PopUpManager::showingPopUpPanel);
  }
}

TEST_F(BasePopupTest, ALoadedSquareBannerPinsTheBodyToTheRightEdge) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "not loaded");
    services_->bannerLoaded = loaded;
    services_->bannerShown.clear();
    UI_BasePopup* popup = OpenPopup(UIPanels::UI_PopupWhack);
    ASSERT_NE(popup, nullptr);
    const engine::RectTransform& body = *popup->popupContainer;
    if (loaded) {
      EXPECT_EQ(services_->bannerShown, std::vector<engine::AdPosition>{engine::AdPosition::BottomLeft});
      EXPECT_EQ(body.anchorMin, (engine::Vec2{1.0f, 0.5f}));
      // A pivot of 1.15 lies 0.15 of the body's width beyond its right edge. With the anchor at x
      // = 1 and no horizontal offset, a body 400 wide keeps a gap of 60 to that edge.
      EXPECT_EQ(body.pivot, (engine::Vec2{1.15f, 0.5f}));
      EXPECT_EQ(body.anchoredPosition, (engine::Vec2{0.0f, -50.0f}));
    } else {
      EXPECT_TRUE(services_->bannerShown.empty());
      EXPECT_EQ(body.anchorMin, (engine::Vec2{0.5f, 0.5f})) << "centred";
    }
    // Closed in each round, so the next one opens its popup afresh under the other banner state.
    popup->closeBtn->Press();
    FinishClosing();
  }
}

}  // namespace
}  // namespace Game

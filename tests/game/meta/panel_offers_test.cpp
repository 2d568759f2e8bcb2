/*
 * Runs PanelOffers on three tiles with a video service that pays inside the request itself. The
 * fixture builds the tiles and the reward preview, answers item states from the single owned id,
 * and collects selected ids and credited cash from the bus. Control goes from SetOffers, which
 * fills the tiles, through SetListeners, which connects the buttons and the host's two callbacks,
 * to a press that asks for a video and pays out. A second test follows the entry animation alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/meta/panel_offers.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// Pays every rewarded video inside the request, before the caller's next line runs.
class PaysAtOnce : public engine::Component {
 public:
  std::vector<std::string> placements;
  // The attempt-over callback is ignored, so nothing tested here may wait for it.
  bool Show(const PanelCallback& onReward, const PanelCallback&, std::string_view placement) {
    placements.emplace_back(placement);
    onReward();
    return true;
  }

 protected:
  void OnEnable() override { Listen(PanelServices::ShowRewardedVideo, &PaysAtOnce::Show); }
};

// An empty component to pass to SetListeners as the panel; the checks need no behaviour from it.
class Host : public engine::Component {};

class PanelOffersTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    ads = &services().AddComponent<PaysAtOnce>();
    host = &engine().CreateObject("Panel").AddComponent<Host>();
    // This text comes back as the placement of the video request.
    offers.LOGSTRING = "PausePanel";
    // Three tiles for at most two offers, one item and one cash, so there is a spare one to be
    // hidden.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& slot = engine().CreateObject("Offer" + std::to_string(i));
      auto& tile = slot.AddComponent<OfferItem>();
      tile.rewardedBtn = engine::Ref<engine::Button>(&engine().CreateObject("Btn").AddComponent<engine::Button>());
      tile.titleText = engine::Ref<engine::Text>(&engine().CreateObject("Title").AddComponent<engine::Text>());
      offers.customizationOffers.emplace_back(&tile);
    }
    parent = &engine().CreateObject("RewardParent");
    preview = &engine().CreateObject("RewardPreview");
    offers.rewardParent = engine::Ref<engine::GameObject>(parent);
    offers.rewardPreview = engine::Ref<engine::GameObject>(preview);
    offers.rewardIcon = engine::Ref<engine::Image>(&engine().CreateObject("Icon").AddComponent<engine::Image>());
    // Just the id equal to owned counts as had already; every other id is reported Locked and can
    // be offered.
    connections.push_back(EventManager::Customization::GetItemState.Connect(
        [this](std::string_view id) { return id == owned ? ItemState::Unlocked : ItemState::Locked; }));
    connections.push_back(EventManager::Customization::SelectItem.Connect(
        [this](std::string_view id) { selected.emplace_back(id); }));
    connections.push_back(EventManager::Economy::AddCash.Connect(
        [this](int cash, engine::Vec3, engine::Transform*, CanvasType canvas) {
          EXPECT_EQ(canvas, CanvasType::Overlay);
          // Summed up rather than stored, so a reward paid twice would show as twice kCashReward.
          credited += cash;
        }));
  }
  void TearDown() override {
    // The handlers write to this fixture, so they go before the scene is taken down.
    connections.clear();
    GameScene::TearDown();
  }
  engine::Button& ButtonOf(int slot) { return *offers.customizationOffers[static_cast<size_t>(slot)]->rewardedBtn; }
  OfferItem& Tile(int slot) { return *offers.customizationOffers[static_cast<size_t>(slot)]; }

  PaysAtOnce* ads = nullptr;
  Host* host = nullptr;
  PanelOffers offers;
  engine::GameObject *parent = nullptr, *preview = nullptr;
  std::string owned = "Owned";
  std::vector<std::string> selected;
  int credited = 0;
  std::vector<engine::Connection> connections;
};

TEST_F(PanelOffersTest, AVideoThatPaysAtOnceDisablesTheSlotItPaidAndNoOther) {
  CustomizationItemSO ownedDress, redNails;
  ownedDress.itemId = "Owned";
  redNails.itemId = "Red";
  redNails.previewImage = "customization/Red";
  offers.customizationItems = {{&ownedDress, "Owned dress"}, {&redNails, "Red nails"}};
  offers.SetOffers(offers.customizationItems, offers.customizationOffers, 5);
  // Owned is filtered out, so Red moves up to slot 0 and the cash offer follows in slot 1. These
  // are asserts because the presses below rely on which slot is which.
  ASSERT_EQ(Tile(0).itemId, "Red");  // the owned one is not offered
  ASSERT_TRUE(Tile(1).isCash());
  EXPECT_FALSE(Tile(2).gameObject().activeSelf());  // spare slots hidden
  int first = 0, second = 0;
  offers.SetListeners(*host, {[&] { ++first; }, [&] { ++second; }});

  ButtonOf(1).Press();  // the cash slot: paid inside the request, before the strip notes its button
  EXPECT_EQ(credited, OfferItem::kCashReward);
  // The reward ran before Show returned, so the button to disable must be the one of this very
  // request, not one noted afterwards.
  EXPECT_FALSE(ButtonOf(1).interactable);
  EXPECT_TRUE(ButtonOf(0).interactable);
  EXPECT_TRUE(offers.isRewarded);
  EXPECT_EQ(ads->placements, std::vector<std::string>{"PausePanel"});
  EXPECT_EQ(first, 1);
  // 2.9 s and then 0.2 s more bracket the 3 s delay without landing on its edge.
  RunSeconds(2.9);
  EXPECT_EQ(second, 0);
  RunSeconds(0.2);
  EXPECT_EQ(second, 1);  // the host's second callback, 3 s later

  // The other slot still works after the first reward: isRewarded does not lock the strip.
  ButtonOf(0).Press();  // the item slot: selected, worn, previewed
  EXPECT_EQ(selected, std::vector<std::string>{"Red"});
  EXPECT_FALSE(ButtonOf(0).interactable);
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(offers.rewardIcon->sprite, "customization/Red");
  // After 0.6 s the preview has its full size. The next wait brings the total to 3.2 s, which
  // leaves 1.2 s for growing and shrinking around the 2 s pause.
  RunSeconds(0.6);
  EXPECT_NEAR(preview->transform().localScale().x, PanelOffers::kPreviewScale, 1e-3);
  RunSeconds(2.6);
  EXPECT_FALSE(parent->activeSelf()) << "the preview grows, waits 2 s, shrinks and goes";
}

TEST_F(PanelOffersTest, TilesFlyInFromTheCentreAndSettleWherePlaced) {
  engine::GameObject& center = engine().CreateObject("Center");
  center.transform().SetPosition({0, 0, 0});
  Tile(0).transform().SetPosition({100, 0, 0});
  // Centre, delay and resting position are set before SetOffers, because the tile is already moved
  // when that call returns.
  Tile(0)._center = engine::Ref<engine::GameObject>(&center);
  Tile(0)._animDelay = 0.2f;
  offers.SetOffers({}, offers.customizationOffers, 1);  // nothing locked: slot 0 is the cash offer
  EXPECT_TRUE(Tile(0).isCash());
  // From 100 towards 0, 92 % of the way leaves 100 - 92 = 8.
  EXPECT_NEAR(Tile(0).transform().position().x, 8.0f, 1e-3);  // 92 % of the way to the centre
  EXPECT_EQ(Tile(0).transform().localScale().x, 0.0f);
  engine().SetTimeScale(0.0f);  // a paused panel animates all the same
  // 1.2 s covers the 0.2 s start delay and leaves 1 s for the flight.
  RunSeconds(1.2);
  EXPECT_NEAR(Tile(0).transform().position().x, 100.0f, 1e-3);
  EXPECT_NEAR(Tile(0).transform().localScale().x, 1.0f, 1e-3);
}

}  // namespace
}  // namespace Game

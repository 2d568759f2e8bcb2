// The rotation's single-reward offers on their shipped templates: the special
// deals, the special outfit and the quick task, with the stand-in ad layer.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/core/task_assets.h"
#include "game/ui/objective_special_deals.h"
#include "game/ui/ui_popup_quick_task.h"
#include "game/ui/ui_popup_special_deal.h"
#include "game/ui/ui_popup_special_outfits.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

using ResourceEvent = OrvCore::Analytics::Internal::ResourceEventParameters;

// The customization save, the economy's spending, the power-ups and the analytics, as the popups see them.
class OfferServices : public engine::Component {
 public:
  // The transparent comparator lets State look up a string_view without building a string first.
  std::map<std::string, ItemState, std::less<>> states;  // absent: Locked
  std::vector<std::string> selected;
  int saveReloads = 0;
  int dressings = 0;
  std::vector<int> spent;
  std::vector<Powerups::PowerupType> powerups;
  std::vector<ResourceEvent> resources;
  std::vector<std::string> events;
  bool bannerLoaded = false;
  int bannerShown = 0;
  int bannerHidden = 0;

  ItemState State(std::string_view id) {
    auto it = states.find(id);
    return it == states.end() ? ItemState::Locked : it->second;
  }
  // Matches an event anywhere in the history, so it proves that the event was logged but not when
  // or how often.
  bool Logged(std::string_view event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

 protected:
  void OnEnable() override {
    Listen(EventManager::Customization::GetItemState, &OfferServices::State);
    Listen(EventManager::Customization::SelectItem, [this](std::string_view id) {
      selected.emplace_back(id);
      // Selecting an item changes its state here too, so a later State call no longer reports it
      // as Locked and it drops out of the next offer.
      states[std::string(id)] = ItemState::Selected;
    });
    Listen(EventManager::Save::UpdateSaveSystem, [this] { ++saveReloads; });
    Listen(EventManager::Customization::ApplyCustomization, [this] { ++dressings; });
    // Records the amount without lowering the stored cash, so a test that needs another balance
    // sets it through UserPrefs.
    Listen(EventManager::Economy::ConsumeCash,
           [this](int amount, engine::Vec3, engine::Transform*, CanvasType) { spent.push_back(amount); });
    Listen(EventManager::Powerups::OnPowerupStart, [this](Powerups::PowerupType type) { powerups.push_back(type); });
    Listen(OrvCore::Analytics::OrvAnalyticsManager::OnLogResourceEvent,
           [this](const ResourceEvent& event) { resources.push_back(event); });
    Listen(ServiceLinks::LogDesignEvent, [this](std::string_view e) { events.emplace_back(e); });
    Listen(EventManager::AdEvents::IsSquareBannerLoaded, [this] { return bannerLoaded; });
    Listen(EventManager::AdEvents::ShowSquareBanner, [this](engine::AdPosition) { ++bannerShown; });
    Listen(EventManager::AdEvents::HideSquareBanner, [this] { ++bannerHidden; });
  }
};

class OfferPopupsTest : public testing::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    offers = &services().AddComponent<OfferServices>();
  }
  template <typename T>
  T* OpenPopup(UIPanels panel) {
    PopUpManager::showingPopUpPanel = true;  // as ShowPanel leaves it
    engine::GameObject* root = EventManager::UI::OpenPanel.Ask(panel, CanvasType::Overlay).value_or(nullptr);
    return root ? root->GetComponent<T>() : nullptr;
  }
  UI_PopUp_SpecialDeal* OpenDeals(std::vector<PopupOfferItem>& deals) {
    UI_PopUp_SpecialDeal* popup = OpenPopup<UI_PopUp_SpecialDeal>(UIPanels::UI_Popup_SpecialDeals);
    // Init receives the caller's own vector and trims it to the locked items, so after this call
    // `deals` describes what the popup offers, not what was passed in.
    if (popup) popup->Init(deals, false);
    return popup;
  }
  UI_PopUp_QuickTask* OpenQuickTask(int currentDay, int cash) {
    // The day and cash must be in place before the popup opens and draws its task. The stored day
    // counts from 0, so 0 means day 1.
    UserPrefs::SetValue("CurrentDay", currentDay);
    UserPrefs::SetTotalCash(cash);
    UI_PopUp_QuickTask* popup = OpenPopup<UI_PopUp_QuickTask>(UIPanels::UI_Popup_QuickTask);
    engine().RunFrames(1);  // the task is drawn on the popup's first frame
    return popup;
  }
  // Offers of catalogue items made for the test (kept by id, so each offer's item outlives it).
  std::vector<PopupOfferItem> Deals(std::initializer_list<const char*> ids) {
    std::vector<PopupOfferItem> out;
    for (const char* id : ids) out.push_back(PopupOfferItem{&Item(id), std::string(id) + " title"});
    return out;
  }
  // Outfit offers of test catalogue items: {itemId, uiSprite, rewardPreview} each.
  std::vector<PopupOutfitItem> Outfits(std::initializer_list<std::array<const char*, 3>> rows) {
    std::vector<PopupOutfitItem> out;
    for (const auto& [id, sprite, preview] : rows) out.push_back(PopupOutfitItem{&Item(id), sprite, preview});
    return out;
  }
  // Finds a panel of any kind, so it answers for the popup only while no other UIPanel is in the
  // scene.
  bool IsOpen() { return engine().FindObjectOfType<UIPanel>() != nullptr; }
  void ExpectGone() {
    ExpectClosedCleanly();
    EXPECT_FALSE(IsOpen());
  }

  OfferServices* offers = nullptr;

 private:
  CustomizationItemSO& Item(const char* id) {
    // Creates the entry on first use and returns the same object for a repeated id, so tests that
    // build their deals anew in a loop keep referring to the same items.
    CustomizationItemSO& item = catalogue_[id];
    item.itemId = id;
    return item;
  }
  // Offers hold pointers into this map. A std::map never moves its elements when others are
  // inserted, so earlier pointers stay valid as the catalogue grows; a vector here could leave
  // them dangling.
  std::map<std::string, CustomizationItemSO> catalogue_;
};

// ---- special deals ----

TEST_F(OfferPopupsTest, DealsShowLockedItemsInRandomSlotsAndFillSpareSlotsWithCash) {
  struct Case {
    const char* name;
    std::vector<std::string> unlocked;
    std::size_t keptInList;
    std::vector<std::string> cashTitles;  // of the slots after the items
  };
  const Case cases[] = {{"five locked, three slots", {}, 5, {}},
                        {"one locked", {"b", "c", "d", "e"}, 1, {"50 Cash", "100 Cash"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both passes share one engine, so states left by the previous case would change which items
    // count as locked.
    offers->states.clear();
    for (const std::string& id : c.unlocked) offers->states[id] = ItemState::Unlocked;
    std::vector<PopupOfferItem> deals = Deals({"a", "b", "c", "d", "e"});
    UI_PopUp_SpecialDeal* popup = OpenDeals(deals);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(deals.size(), c.keptInList) << "the caller's list keeps only the locked items";
    // In the second case 3 - 2 leaves one item slot, so slot 0 holds the item and slots 1 and 2
    // hold cash.
    const std::size_t itemSlots = 3 - c.cashTitles.size();
    for (std::size_t i = 0; i < 3; ++i) {
      const OfferItem& slot = *popup->offers[i];
      if (i < itemSlots) {
        // The order is random, so the slot is compared with the trimmed list at the same index,
        // not with a fixed id.
        EXPECT_EQ(slot.itemId, deals[i].itemId());
        EXPECT_EQ(offers->State(slot.itemId), ItemState::Locked);
      } else {
        EXPECT_TRUE(slot.isCash());
        EXPECT_EQ(slot.titleText->text, c.cashTitles[i - itemSlots]);
        // The slot index sets the price: 50 in slot 1 and 100 in slot 2.
        EXPECT_EQ(slot.price, 50 * static_cast<int>(i));
      }
    }
    EXPECT_EQ(engine().timeScale(), 0.0f) << "the popup pauses the game";
    popup->closeBtn->Press();
    // Long enough for the popup to scale away, so the next pass does not open over the old one.
    RunSeconds(0.4);
    probe->closes = 0;
  }
}

TEST_F(OfferPopupsTest, ACashDealCreditsAndReportsTheAmountTakenAndClosesAtOnce) {
  // Only "a" stays locked, which puts cash in slots 1 and 2, the two this test presses.
  offers->states = {{"b", ItemState::Unlocked}, {"c", ItemState::Unlocked}};
  for (std::size_t slotIndex : {1u, 2u}) {
    SCOPED_TRACE(slotIndex);
    std::vector<PopupOfferItem> deals = Deals({"a", "b", "c"});
    UI_PopUp_SpecialDeal* popup = OpenDeals(deals);
    ASSERT_NE(popup, nullptr);
    // The records are cleared on each pass because the expectations below compare whole lists and
    // exact counts, and the engine is not restarted in between.
    probe->cashAdded.clear();
    offers->resources.clear();
    probe->closes = 0;
    popup->offers[slotIndex]->rewardedBtn->Press();
    EXPECT_EQ(ads->rewarded, std::vector<std::string>{"SpecialDeal"});
    ads->rewarded.clear();
    ads->Reward();
    const int cash = 50 * static_cast<int>(slotIndex);
    EXPECT_EQ(probe->cashAdded, std::vector<int>{cash});
    ASSERT_EQ(offers->resources.size(), 1u);
    EXPECT_TRUE(offers->resources[0].isSource);
    EXPECT_EQ(offers->resources[0].amount, cash) << "the amount credited, not a constant";
    EXPECT_EQ(offers->resources[0].currency, "Coin");
    EXPECT_EQ(offers->resources[0].itemName, "UI_PopUp_SpecialDeals");
    EXPECT_TRUE(offers->Logged("Gameplay:UI:SpecialDeals:Rewarded:Claim"));
    ExpectGone();
    EXPECT_GE(offers->bannerHidden, 1);
  }
}

TEST_F(OfferPopupsTest, AWonItemIsWornShownAtDoubleSizeAndThePopupClosesAtThreeSeconds) {
  std::vector<PopupOfferItem> deals = Deals({"a"});
  UI_PopUp_SpecialDeal* popup = OpenDeals(deals);
  ASSERT_NE(popup, nullptr);
  popup->offers[0]->rewardedBtn->Press();
  RunSeconds(1.0);
  EXPECT_TRUE(IsOpen()) << "no reward yet: the popup stays";
  // The closing delay counts from this reward, not from the press a second earlier.
  ads->Reward();
  EXPECT_EQ(offers->selected, std::vector<std::string>{"a"});
  EXPECT_EQ(offers->saveReloads, 1);
  EXPECT_EQ(offers->dressings, 1);
  EXPECT_FALSE(popup->container->gameObject().activeSelf());
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(popup->rewardPreview->transform().localScale().x, 2.0f);
  // Slot 1 would be worth 50 cash, so an empty cashAdded shows that the popup ignores a second
  // offer after its first reward.
  popup->offers[1]->rewardedBtn->Press();  // a second offer: one reward per popup
  ads->Reward();
  EXPECT_EQ(probe->cashAdded, std::vector<int>{});
  // Together with the second run above this makes 2.9 s since the reward, just short of the close;
  // the next 0.2 s passes it.
  RunSeconds(1.9);
  EXPECT_TRUE(IsOpen());
  RunSeconds(0.2);
  ExpectGone();
}

TEST_F(OfferPopupsTest, ClosingTheDealsShowsTheSkipAdWhenItIsDueElseScalesAway) {
  for (bool adReady : {true, false}) {
    SCOPED_TRACE(adReady ? "ad ready" : "no ad");
    ads->aggressiveReady = adReady;
    ads->interstitials.clear();
    probe->closes = 0;
    std::vector<PopupOfferItem> deals = Deals({"a", "b", "c"});
    UI_PopUp_SpecialDeal* popup = OpenDeals(deals);
    ASSERT_NE(popup, nullptr);
    popup->closeBtn->Press();
    if (adReady) {
      EXPECT_EQ(ads->interstitials, std::vector<std::string>{"SpecialDealSkip"});
      ExpectGone();  // the ad's continuation closes it at once, with no scale-out
    } else {
      EXPECT_TRUE(ads->interstitials.empty());
      // The scale-out is bracketed: still open after 0.2 s, gone after 0.35 s in total.
      RunSeconds(0.2);
      EXPECT_TRUE(IsOpen()) << "still scaling away";
      RunSeconds(0.15);
      ExpectGone();
    }
  }
}

// The day-start variant: the day's objective on top, the close button only after 2.5 s, no banner,
// no skip ad, its own events and placement; the close lifts the objective away with the body.
TEST_F(OfferPopupsTest, TheDayStartDealsShowTheObjectiveAndCloseWithoutAnAdAfterTheirDelay) {
  // A banner is loaded and a skip ad is due, so their absence below comes from the day-start
  // variant, not from having nothing to show.
  offers->bannerLoaded = true;
  ads->aggressiveReady = true;
  DayData today;
  today.objective = "Breakfast at the island";
  // The handler returns the address of `today`, which is declared first and therefore destroyed
  // after this connection.
  engine::Connection day = EventManager::Day::GetCurrentDay.Connect([&today] { return &today; });
  PopUpManager::showingPopUpPanel = true;
  engine::GameObject* root =
      EventManager::UI::OpenPanelTemplate.Ask("ui/UI_Popup_DayStartDeals", CanvasType::Overlay).value_or(nullptr);
  auto* popup = root ? root->GetComponent<Objective_SpecialDeals>() : nullptr;
  ASSERT_NE(popup, nullptr);
  std::vector<PopupOfferItem> deals = Deals({"a", "b"});
  popup->Init(deals, true);
  engine().RunFrames(1);
  EXPECT_EQ(popup->objectiveTxt->text, "Breakfast at the island");
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_TRUE(offers->Logged("Gameplay:UI:DayStartDeals:Show"));
  EXPECT_EQ(offers->bannerShown, 0);
  EXPECT_TRUE(popup->offers[2]->isCash()) << "two locked looks, then cash";

  popup->offers[0]->rewardedBtn->Press();
  EXPECT_EQ(ads->rewarded, std::vector<std::string>{"DayStartDeals"});
  ads->rewarded.clear();
  ads->heldRewards.clear();  // the video never pays

  engine::Button& close = *popup->closeBtn;
  // The button is still off after 2.9 s and must be on by 3.1 s; pressing it before then would not
  // test the close.
  RunSeconds(2.9);
  EXPECT_FALSE(close.interactable) << "the objective is read first";
  RunSeconds(0.2);
  ASSERT_TRUE(close.interactable);
  // Taken before the press, so the check below measures the rise alone, wherever the layout put
  // the objective.
  const float objectiveY = popup->objectiveContainer->transform().localPosition().y;
  close.Press();
  EXPECT_TRUE(ads->interstitials.empty()) << "no skip ad at a day start";
  RunSeconds(0.25);
  // The move is sampled 0.25 s after the press, so the tolerance accepts a rise of 440 to 560
  // rather than one exact value.
  EXPECT_NEAR(popup->objectiveContainer->transform().localPosition().y - objectiveY, 500.0f, 60.0f);
  RunSeconds(0.1);
  ExpectGone();
  EXPECT_TRUE(offers->Logged("Gameplay:PopUp:DayStartDeals:Close:Click"));
}

TEST_F(OfferPopupsTest, BuyingADealNeedsTheCash) {
  std::vector<PopupOfferItem> deals = Deals({"a"});
  UI_PopUp_SpecialDeal* popup = OpenDeals(deals);
  ASSERT_NE(popup, nullptr);
  OfferItem& slot = *popup->offers[0];
  // Sets a price that lies between the two balances: 60 cannot pay 90, 100 can.
  slot.price = 90;
  UserPrefs::SetTotalCash(60);
  popup->OnClickBuy(slot);
  EXPECT_TRUE(Toast::current(engine()).isShowing()) << "Out Of Cash";
  EXPECT_TRUE(offers->spent.empty());
  EXPECT_TRUE(offers->selected.empty());
  UserPrefs::SetTotalCash(100);
  // The same slot is bought again after the refusal, which shows that a failed purchase does not
  // use up the popup's one reward.
  popup->OnClickBuy(slot);
  EXPECT_EQ(offers->spent, std::vector<int>{90});
  EXPECT_EQ(offers->selected, std::vector<std::string>{"a"});
  // A bought item follows the same three-second close as one won through an ad.
  RunSeconds(3.1);
  ExpectGone();
}

// ---- special outfit ----

TEST_F(OfferPopupsTest, TheOutfitOfferedIsTheLockedOneAndWinningItClosesAfterFourAndAHalfSeconds) {
  // One outfit is Unlocked and one Selected, so both states must be filtered out, leaving o2 as
  // the single choice and making the result certain.
  offers->states = {{"o1", ItemState::Unlocked}, {"o3", ItemState::Selected}};
  std::vector<PopupOutfitItem> outfits = Outfits({{"o1", "s1", "p1"}, {"o2", "s2", "p2"}, {"o3", "s3", "p3"}});
  auto* popup = OpenPopup<UI_PopUp_SpecialOutfits>(UIPanels::UI_Popup_SpecialOutfits);
  ASSERT_NE(popup, nullptr);
  popup->Init(outfits);
  ASSERT_EQ(outfits.size(), 1u) << "the list given keeps only the locked outfit";
  EXPECT_EQ(popup->sprite->sprite, "s2");
  EXPECT_FALSE(popup->closeBtn->interactable) << "the close button grows in first";
  RunSeconds(2.8);
  EXPECT_TRUE(popup->closeBtn->interactable);
  popup->rAdBtn->Press();
  EXPECT_EQ(ads->rewarded, std::vector<std::string>{"SpecialOutfits"});
  ads->Reward();
  EXPECT_EQ(offers->selected, std::vector<std::string>{"o2"});
  EXPECT_EQ(popup->rewardPreviewIcon->sprite, "p2");
  // 4.4 s and then 0.2 s bracket the close at 4.5 s after the reward.
  RunSeconds(4.4);
  EXPECT_TRUE(IsOpen());
  RunSeconds(0.2);
  ExpectGone();
}

TEST_F(OfferPopupsTest, AnOutfitPopupWithNoLockedOutfitLogsAndClosesAtOnce) {
  // Capturing starts before Init, because that call is where the missing outfit is logged.
  testing::LogCapture log;
  offers->states = {{"o1", ItemState::Unlocked}};
  std::vector<PopupOutfitItem> outfits = Outfits({{"o1", "s1", "p1"}});
  auto* popup = OpenPopup<UI_PopUp_SpecialOutfits>(UIPanels::UI_Popup_SpecialOutfits);
  ASSERT_NE(popup, nullptr);
  // Init finds nothing to offer and closes the popup itself, so `popup` is not touched after this
  // line.
  popup->Init(outfits);
  EXPECT_TRUE(log.sink->Contains("no locked outfit"));
  ExpectGone();
}

TEST_F(OfferPopupsTest, ClosingTheOutfitShowsItsSkipAdWhenDue) {
  ads->aggressiveReady = true;
  std::vector<PopupOutfitItem> outfits = Outfits({{"o1", "s1", "p1"}});
  auto* popup = OpenPopup<UI_PopUp_SpecialOutfits>(UIPanels::UI_Popup_SpecialOutfits);
  ASSERT_NE(popup, nullptr);
  popup->Init(outfits);
  // Waits until the close button has grown in and can be pressed, as the previous outfit test
  // establishes.
  RunSeconds(2.8);
  popup->closeBtn->Press();
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"SpecialOutfitSkip"});
  EXPECT_TRUE(offers->selected.empty());
  ExpectGone();
}

// ---- quick task ----

TEST_F(OfferPopupsTest, AQuickTaskIsSoldForCashWhenAffordableElseForAnAdAndStartsAfterTheClose) {
  struct Case {
    const char* name;
    // 500 covers both possible costs and 30 covers neither, so the expected button does not depend
    // on which task is drawn.
    int cash;
    bool byAd;
  };
  // Day 1 offers the two tasks of unlock level 1 (costs 40 and 60 in quick_tasks.json).
  const Case cases[] = {{"affordable", 500, false}, {"too little cash", 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offers->powerups.clear();
    offers->spent.clear();
    probe->closes = 0;
    UI_PopUp_QuickTask* popup = OpenQuickTask(0, c.cash);
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->selectedTask, 0);
    // Refers to the task itself, not to the popup's list entry, because its type is still read
    // after the popup has closed.
    const QuickTask& task = *popup->tasks[static_cast<std::size_t>(popup->selectedTask)];
    EXPECT_EQ(task.unlockLevel, 1);
    EXPECT_EQ(popup->headingTxt->text, task.heading);
    EXPECT_EQ(popup->buyBtn->gameObject().activeSelf(), !c.byAd);
    EXPECT_EQ(popup->rAdBtn->gameObject().activeSelf(), c.byAd);
    if (c.byAd) {
      popup->rAdBtn->Press();
      EXPECT_EQ(ads->rewarded.back(), "QuickTask");
      ads->Reward();
    } else {
      EXPECT_EQ(popup->buyPrice->text, std::to_string(task.cost));
      popup->buyBtn->Press();
      EXPECT_EQ(offers->spent, std::vector<int>{task.cost});
    }
    // After one frame the popup is gone and time runs again, but the power-up has not started. It
    // starts within the next 0.12 s, so a check made here for the power-up would come too early.
    engine().RunFrames(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(offers->powerups.empty()) << "the task starts once time has resumed";
    EXPECT_EQ(engine().timeScale(), 1.0f);
    RunSeconds(0.12);
    EXPECT_EQ(offers->powerups, std::vector<Powerups::PowerupType>{task.type});
  }
}

TEST_F(OfferPopupsTest, AQuickTaskPopupWithNoTaskForTheDayLogsAndClosesAtOnce) {
  testing::LogCapture log;
  // OpenQuickTask is not used because it runs the first frame, on which the task is drawn; the
  // list has to be emptied before that.
  UI_PopUp_QuickTask* popup = OpenPopup<UI_PopUp_QuickTask>(UIPanels::UI_Popup_QuickTask);
  ASSERT_NE(popup, nullptr);
  // Iterates by reference to the pointers, so setting one to null changes the popup's own list.
  // Entries that are already null are passed over.
  for (const QuickTask*& task : popup->tasks) {
    if (task && task->unlockLevel <= 1) task = nullptr;  // nothing left for day 1
  }
  engine().RunFrames(1);
  EXPECT_TRUE(log.sink->Contains("no task for day 1"));
  ExpectGone();  // and with it the popup's state: nothing was selected
}

TEST_F(OfferPopupsTest, AStripOfferTakenInTheQuickTaskSkipsTheCloseAd) {
  // A close ad is due in both passes, so the taken offer is the one thing that can explain its
  // absence.
  ads->aggressiveReady = true;
  for (bool tookOffer : {false, true}) {
    SCOPED_TRACE(tookOffer ? "offer taken" : "no offer");
    ads->interstitials.clear();
    probe->closes = 0;
    UI_PopUp_QuickTask* popup = OpenQuickTask(0, 500);
    ASSERT_NE(popup, nullptr);
    if (tookOffer) {
      popup->offers.customizationOffers[0]->rewardedBtn->Press();
      ads->Reward();
      ASSERT_TRUE(popup->offers.isRewarded);
    }
    // Gives the close button time to become usable, so the press below reaches the ad decision.
    RunSeconds(2.8);
    popup->closeBtn->Press();
    // Checked straight after the press: one ad if nothing was taken, none if the strip offer
    // already paid.
    EXPECT_EQ(ads->interstitials.size(), tookOffer ? 0u : 1u);
    RunSeconds(0.3);
    ExpectGone();
  }
}

}  // namespace
}  // namespace Game

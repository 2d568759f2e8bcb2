/*
 * Exercises CustomizationManager against a small catalogue held in memory: one character with a
 * category of five items and one of two. The fixture hands that catalogue to the manager and
 * records the shown name, the pet event, the resource events and the order of worn and pause.
 * Tests first set cash or saved states, then act through a click, a bus event or an ad callback,
 * and read the saved states back. Cash and states are reached through static helpers shared by
 * manager and test, so they must be set before the action that reads them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/cash_manager.h"
#include "game/core/customization_save.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_manager.h"
#include "game/meta/panel_offers.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// Pays every rewarded video at once, or takes none; with `hold`, the attempt
// stays on screen until Finish() (paying when `pays`, then ending it).
class RewardedAnswer : public engine::Component {
 public:
  bool pays = true;
  bool hold = false;
  std::vector<std::string> placements;
  bool Show(const PanelCallback& onReward, const PanelCallback& onAttemptOver, std::string_view placement) {
    placements.emplace_back(placement);
    if (hold) {
      // Copies both callbacks, because they arrive by reference and Finish() runs after the
      // request has returned.
      held_.emplace_back(onReward, onAttemptOver);
      return true;
    }
    // The reward comes before the end of the attempt, the same order Finish() keeps; both run
    // before Show returns.
    if (pays) onReward();
    if (onAttemptOver) onAttemptOver();
    return true;
  }
  void Finish() {
    // The list is moved out first, so a callback that asks for another held video appends to an
    // empty held_ and not to the list being walked, and a second Finish() does not pay the same
    // attempt twice.
    auto held = std::move(held_);
    for (auto& [reward, over] : held) {
      if (pays) reward();
      if (over) over();
    }
  }

 private:
  std::vector<std::pair<PanelCallback, PanelCallback>> held_;

 protected:
  void OnEnable() override { Listen(PanelServices::ShowRewardedVideo, &RewardedAnswer::Show); }
};

CustomizationItemSO Item(std::string id, UnlockType type, int price = 0) {
  CustomizationItemSO item;
  item.itemId = std::move(id);
  // Built from item.itemId because id has already been moved from. Item("Blue", ...) gets the name
  // "Blue name", which the label and resource checks compare.
  item.displayName = item.itemId + " name";
  item.unlockType = type;
  item.price = price;
  return item;
}

class CustomizationManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    services().AddComponent<CashManager>().canvas = CanvasType::ScreenSpace;
    // The order matters: Blue stands before Pink here, and the test with two worn items in an old
    // save expects the earlier one to stay worn.
    for (CustomizationItemSO* item : {&plain, &blue, &pink, &red, &soon}) nails.items.push_back(item);
    nails.categoryType = CategoryType::Nails;
    for (CustomizationItemSO* item : {&slim, &gold}) watches.items.push_back(item);
    watches.categoryType = CategoryType::Watches;
    // The catalogue is linked by pointers to fixture members, so the fixture has to outlive the
    // manager, and a test that edits blue.price changes what the manager sees.
    mom.categories = {&nails, &watches};
    manager = &engine().CreateObject("CustomizationManager").AddComponent<CustomizationManager>();
    manager->allCharacters = {&mom};
    manager->currentCharacter = &mom;
    manager->currentCategory = &nails;
    Listen(manager->selectedName, [this](std::string_view name) { label = name; });
    Listen(EventManager::Pet::InstantiateGameplayPet, [this](std::string_view id) { petEvents.emplace_back(id); });
    Listen(ServiceLinks::LogResourceEvent,
           [this](bool source, std::string_view currency, int amount, std::string_view type, std::string_view id) {
             resources.push_back(fmt::format("{} {} {} {} {}", source ? "source" : "sink", currency, amount, type, id));
           });
    // This handler and the next write to one list, so a test can check which of the two events
    // came first.
    Listen(EventManager::Game::PauseTimeScale, [this] { trail.emplace_back("pause"); });
    Listen(EventManager::Customization::ApplyCustomization, [this] { trail.emplace_back("worn"); });
  }
  void TearDown() override {
    // The handlers capture this fixture and some hang on the manager's own signals, so they are
    // dropped while the engine and the manager still exist.
    connections_.clear();
    GameScene::TearDown();
  }
  template <typename Sig, typename F>
  void Listen(engine::Signal<Sig>& signal, F&& handler) {
    connections_.push_back(signal.Connect(std::forward<F>(handler)));
  }
  static ItemState State(const CustomizationItemSO& item) { return UtilityClass::GetItemState(item.itemId); }
  std::string Stored() { return store().GetString(CustomizationSave::kKey); }

  // The prices sit around the balances the tests use: with 20 in cash Blue can just be bought and
  // Pink cannot.
  CustomizationItemSO plain = Item("Plain", UnlockType::Free), blue = Item("Blue", UnlockType::Coin, 20),
                      pink = Item("Pink", UnlockType::Coin, 50), red = Item("Red", UnlockType::Ad),
                      soon = Item("Soon", UnlockType::ComingSoon), slim = Item("Slim", UnlockType::Free),
                      gold = Item("Gold", UnlockType::Coin, 5);
  CustomizationCategorySO nails, watches;
  CharacterCustomizationSO mom;
  // Owned by the engine, so the pointer is good until GameScene::TearDown().
  CustomizationManager* manager = nullptr;
  std::string label;
  std::vector<std::string> petEvents;
  std::vector<std::string> resources;  // "sink Coin 20 Customization Blue name"
  std::vector<std::string> trail;      // worn / pause, in order

 private:
  std::vector<engine::Connection> connections_;
};

TEST_F(CustomizationManagerTest, LockedItemsShowTheirWayToBeHadAgainstTheBalance) {
  UserPrefs::SetTotalCash(20);
  struct Case {
    const CustomizationItemSO& item;
    ItemState shown;
    UnlockType path;
  } cases[] = {{plain, ItemState::Unlocked, UnlockType::Free},
               {blue, ItemState::Locked, UnlockType::Coin},  // the price equals the balance
               {pink, ItemState::Locked, UnlockType::Ad},    // cannot be afforded: one ad instead
               {red, ItemState::Locked, UnlockType::Ad},
               {soon, ItemState::Locked, UnlockType::ComingSoon}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.itemId);
    // Both questions are static and get just the item, so the answer comes from the saved state
    // and the balance, whatever the screen has selected.
    EXPECT_EQ(CustomizationManager::ShownState(c.item), c.shown);
    EXPECT_EQ(CustomizationManager::UnlockPath(c.item), c.path);
  }
}

TEST_F(CustomizationManagerTest, OnAFirstRunTheFreeFirstItemIsWornAndSaved) {
  manager->SetDefaultSelection();
  EXPECT_EQ(State(plain), ItemState::Selected);
  // Items that were not touched are not written: one entry for Plain, where state 0 is Selected.
  EXPECT_EQ(Stored(), R"({"items":[{"itemId":"Plain","state":0}]})");
  EXPECT_EQ(label, "Plain name");
  EXPECT_EQ(petEvents, std::vector<std::string>{"Plain"});  // a non-pet id only clears the preview
}

TEST_F(CustomizationManagerTest, BuyingAtTheExactBalanceSpendsItOnceAndWearsTheItemAlone) {
  UserPrefs::SetTotalCash(20);
  manager->SetDefaultSelection();
  int redraws = 0;
  // Connected after the default selection, so redraws counts what the purchase causes and not the
  // setup.
  Listen(manager->itemsChanged, [&redraws] { ++redraws; });
  EXPECT_EQ(manager->OnItemClicked(blue, {}, nullptr), CustomizationManager::ClickResult::Bought);
  EXPECT_EQ(UserPrefs::totalCash(), 0);
  EXPECT_EQ(State(blue), ItemState::Selected);
  // Plain was worn until the purchase; it falls back to Unlocked, so it stays owned and one item
  // of the category is worn.
  EXPECT_EQ(State(plain), ItemState::Unlocked);
  EXPECT_GE(redraws, 1);
  // The path follows the new balance: 50 against 0 leaves the ad.
  EXPECT_EQ(CustomizationManager::UnlockPath(pink), UnlockType::Ad);
  // A second press on the worn item buys nothing more.
  EXPECT_EQ(manager->OnItemClicked(blue, {}, nullptr), CustomizationManager::ClickResult::Nothing);
  EXPECT_EQ(UserPrefs::totalCash(), 0);
  // AdAsked tells which path the click took, not that a video paid: no RewardedAnswer exists in
  // this test.
  EXPECT_EQ(manager->OnItemClicked(pink, {}, nullptr), CustomizationManager::ClickResult::AdAsked);
  // One purchase, one resource event: the cash spent, named by the item's display name.
  EXPECT_EQ(resources, std::vector<std::string>{"sink Coin 20 Customization Blue name"});
}

TEST_F(CustomizationManagerTest, WithoutTheCashNothingChanges) {
  UserPrefs::SetTotalCash(19);
  // Called directly, because a click at 19 against a price of 20 would turn to the ad path and not
  // reach the cash refusal.
  EXPECT_FALSE(manager->TryUnlockWithCoins(blue, {}, nullptr));
  EXPECT_EQ(UserPrefs::totalCash(), 19);
  UserPrefs::SetTotalCash(20);
  // One above the balance is enough to change the path: 21 against 20 asks for an ad, where 20
  // against 20 buys.
  blue.price = 21;
  EXPECT_EQ(manager->OnItemClicked(blue, {}, nullptr), CustomizationManager::ClickResult::AdAsked);
  blue.price = 20;
  EXPECT_EQ(State(blue), ItemState::Locked);
  // Red has the default price 0, so a comparison of price and balance alone would let it through;
  // the unlock type has to refuse it.
  EXPECT_FALSE(manager->TryUnlockWithCoins(red, {}, nullptr));  // not a cash item
  EXPECT_TRUE(resources.empty());
}

TEST_F(CustomizationManagerTest, OneRewardedAdUnlocksAndWearsAnItemAndNoAdChangesNothing) {
  RewardedAnswer& ads = engine().CreateObject("Ads").AddComponent<RewardedAnswer>();
  // The video is still shown and the attempt still ends; just the reward is left out.
  ads.pays = false;
  manager->OnItemClicked(red, {}, nullptr);
  EXPECT_EQ(State(red), ItemState::Locked);
  ads.pays = true;
  // With 0 in cash Pink at 50 cannot take the coin path, and the later check for 0 shows that the
  // ad path charges nothing.
  UserPrefs::SetTotalCash(0);
  manager->OnItemClicked(pink, {}, nullptr);  // unaffordable: the ad path
  EXPECT_EQ(State(pink), ItemState::Selected);
  EXPECT_EQ(UserPrefs::totalCash(), 0);
  manager->OnItemClicked(red, {}, nullptr);
  EXPECT_EQ(State(red), ItemState::Selected);
  EXPECT_EQ(State(pink), ItemState::Unlocked);
  // Three entries, because the first request counts although it paid nothing.
  EXPECT_EQ(ads.placements, (std::vector<std::string>{"Customization", "Customization", "Customization"}));
  EXPECT_TRUE(resources.empty());  // an ad unlock spends no cash
}

// The screen runs paused: the pause is raised when the ad attempt is over (the
// ad gave the time scale back), not when it is asked for, and also when no ad paid.
TEST_F(CustomizationManagerTest, TheAdAttemptPausesTheGameAgainWhenItEnds) {
  RewardedAnswer& ads = engine().CreateObject("Ads").AddComponent<RewardedAnswer>();
  ads.hold = true;
  manager->UnlockItemWithAd(red);
  // Neither event may come while the video is on screen: a pause raised at the request would show
  // up here.
  EXPECT_TRUE(trail.empty());
  ads.Finish();
  EXPECT_EQ(trail, (std::vector<std::string>{"worn", "pause"}));
  EXPECT_EQ(State(red), ItemState::Selected);

  trail.clear();
  ads.pays = false;
  manager->UnlockItemWithAd(pink);
  EXPECT_TRUE(trail.empty());
  ads.Finish();
  // Without a reward nothing is worn, but the end of the attempt still has to pause the game.
  EXPECT_EQ(trail, std::vector<std::string>{"pause"});
  EXPECT_EQ(State(pink), ItemState::Locked);

  // Without any ad layer the attempt is over at once.
  trail.clear();
  engine().Destroy(ads.gameObject());
  // One frame runs after Destroy, so the next request does not depend on the component being gone
  // at once.
  engine().RunFrames(1);
  manager->UnlockItemWithAd(pink);
  EXPECT_EQ(trail, std::vector<std::string>{"pause"});
}

TEST_F(CustomizationManagerTest, ARewardOnTheBusBecomesTheOnlyWornItemOfItsCategory) {
  manager->currentCategory = &watches;  // the reward's category is found in the catalogue, not the screen's
  // States are written straight to the save, which gives each category a worn item before the
  // reward arrives.
  UtilityClass::SetItemState(plain.itemId, ItemState::Selected);
  UtilityClass::SetItemState(gold.itemId, ItemState::Selected);
  EventManager::Customization::SelectItem.Raise("Blue");
  EXPECT_EQ(State(blue), ItemState::Selected);
  EXPECT_EQ(State(plain), ItemState::Unlocked);
  EXPECT_EQ(State(gold), ItemState::Selected);  // another category keeps its worn item
  // Entries keep the order of their first write, and Plain is changed in place: state 1 is
  // Unlocked, 0 is Selected.
  EXPECT_EQ(Stored(), R"({"items":[{"itemId":"Plain","state":1},{"itemId":"Gold","state":0},{"itemId":"Blue","state":0}]})");
  EventManager::Customization::SaveItemEvent.Raise("Pink");
  // Saving an item makes it owned without wearing it, unlike SelectItem above.
  EXPECT_EQ(EventManager::Customization::GetItemState.Ask("Pink"), ItemState::Unlocked);
}

TEST_F(CustomizationManagerTest, AnItemTheTutorialFreesIsTakenFreeAndKeptForGood) {
  CustomizationManager::MakeFreeForTutorial(blue);
  EXPECT_EQ(CustomizationManager::ShownState(blue), ItemState::Unlocked);
  // With no cash at all the click can succeed just through the free path, and the result is
  // Selected, not Bought.
  UserPrefs::SetTotalCash(0);
  EXPECT_EQ(manager->OnItemClicked(blue, {}, nullptr), CustomizationManager::ClickResult::Selected);
  EXPECT_EQ(State(blue), ItemState::Selected);
  EXPECT_EQ(UserPrefs::totalCash(), 0);
}

TEST_F(CustomizationManagerTest, AnOldSaveWithTwoWornItemsKeepsTheFirstInCatalogueOrder) {
  // Pink comes first in the saved text but second in the catalogue, so Blue staying worn shows
  // which order decides.
  store().SetString(CustomizationSave::kKey,
                    R"({"items":[{"itemId":"Pink","state":0},{"itemId":"Blue","state":0}]})");
  // The text was written past the save code, so the event is raised before anything reads the
  // states.
  EventManager::Save::UpdateSaveSystem.Raise();
  manager->SetDefaultSelection();
  EXPECT_EQ(State(blue), ItemState::Selected);
  EXPECT_EQ(State(pink), ItemState::Unlocked);
  EXPECT_EQ(label, "Blue name");
}

}  // namespace
}  // namespace Game

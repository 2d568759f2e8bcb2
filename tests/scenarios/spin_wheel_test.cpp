// The living room's prize wheel and the level-complete panel's offers strip in the shipped
// gameplay scene, through real presses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/household/interactable_spin_wheel.h"
#include "game/ui/ui_level_complete.h"
#include "scenario_support.h"
#include "tests/support/temp_dir.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// The script supplies the input; the test only places the player and then follows the manager's
// state in order: active, spinning, a landed segment, the use event. Each wait has its own limit,
// so a failure shows which stage stalled.
TEST(SpinWheel, TheFirstUseIsAFreeSpinThatPaysAndGivesTheViewBack) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 0);
  GameRun run(profile.path(), {}, Script("spin_wheel.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& e = run.engine();
  auto* wheel = e.FindObjectOfType<Game::InteractableSpinWheel>();
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(wheel->wheelManager.get(), nullptr);
  Game::SpinWheelManager& manager = *wheel->wheelManager;
  int uses = 0;
  // Both the item and the target must be the wheel, so using anything else in the house leaves the
  // count at 0.
  engine::Connection used = Game::EventManager::Interactions::ItemUseEvent.Connect(
      [&](Game::ItemType item, Game::InteractionTarget target) {
        if (item == Game::ItemType::SpinWheel && target == Game::InteractionTarget::SpinWheel) ++uses;
      });
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 12.0; }, 20.0));
  engine::GameObject* player = e.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  // Before the wheel, facing it (its front looks east into the room).
  player->transform().SetPositionAndRotation({-7.7f, 0.0f, 8.6f}, engine::Quat::Euler({0, -90, 0}));
  // Asked before the press, because the spin uses up the free turn and the same wheel reports a
  // cooldown further down.
  EXPECT_TRUE(wheel->IsFreeSpinAvailable());

  ASSERT_TRUE(run.RunUntil([&] { return manager.isWheelActive; }, 3.0)) << "the press never opened the wheel";
  EXPECT_TRUE(wheel->wheelCamera->enabled());
  EXPECT_FALSE(wheel->mainCamera->enabled());
  // Read while the wheel is open but not yet turning, so a rise in the balance can only be
  // measured against the amount before the prize.
  const int cash = Game::UserPrefs::totalCash();
  ASSERT_TRUE(run.RunUntil([&] { return manager.isSpinning; }, 2.0)) << "the tap never spun it";
  // The segment stays negative until a result exists; waiting for 0 or more is also what makes the
  // cast to an index below valid.
  ASSERT_TRUE(run.RunUntil([&] { return manager.lastSegment() >= 0; }, 6.0));
  const Game::SpinWheelRewardData& won = manager.rewards[static_cast<size_t>(manager.lastSegment())];
  // The test does not choose the segment, so the balance is compared only for a cash prize. No
  // frame runs in between: the money must be there as soon as the segment is known.
  if (won.rewardType == Game::SpinWheelRewardType::Cash) {
    EXPECT_GT(Game::UserPrefs::totalCash(), cash);
  }
  ASSERT_TRUE(run.RunUntil([&] { return uses == 1; }, 6.0)) << "the wheel closes and reports its use";
  EXPECT_FALSE(manager.isWheelActive);
  EXPECT_TRUE(wheel->mainCamera->enabled());
  EXPECT_FALSE(wheel->wheelCamera->enabled());
  EXPECT_TRUE(wheel->isOnCooldown()) << "the next free spin is a day away";
  EXPECT_TRUE(wheel->ShouldShowAdIcon());

  // A separate store reads the profile while the game is still running, so both keys must already
  // be written out. The fallback of 1 makes a missing first-time key fail instead of passing as 0.
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile.path()));
  EXPECT_EQ(store.GetInt(Game::InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 1), 0);
  EXPECT_FALSE(store.GetString(Game::InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY).empty());
}

// Day 1 from a fresh profile: the strip offers locked catalogue items; one claimed by a rewarded video is worn
// at once, its tile is spent, and the panel's own reward and the next day follow 3 s later.
TEST(OffersStrip, AnOfferClaimedOnTheLevelCompletePanelIsWornAndTheDayGoesOn) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, Script("day1.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& e = run.engine();
  Game::UI_LevelComplete* panel = nullptr;
  // The predicate also stores the pointer it finds, so the panel is set once the wait succeeds.
  ASSERT_TRUE(run.RunUntil([&] { return (panel = e.FindObjectOfType<Game::UI_LevelComplete>()) != nullptr; }, 40.0));
  ASSERT_FALSE(panel->offers.customizationOffers.empty());
  // This reference is good only while the panel exists; its last use comes before the wait for the
  // panel to go.
  Game::OfferItem& tile = *panel->offers.customizationOffers[0];
  ASSERT_FALSE(tile.isCash()) << "locked items are offered first";
  const std::string item = tile.itemId;
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(e);
  // The press is retried until the tile accepts it, and the wait ends on that first accepted
  // press.
  ASSERT_TRUE(run.RunUntil([&] { return ui.PressAsPointer(*tile.rewardedBtn); }, 5.0)) << "the tile takes a tap";
  ASSERT_TRUE(run.RunUntil([&] { return panel->offers.isRewarded; }, 5.0)) << "the video paid";
  EXPECT_FALSE(tile.rewardedBtn->interactable) << "the paid tile is spent";
  // Selected means worn; an item that is merely owned would be Unlocked.
  EXPECT_EQ(Game::UtilityClass::GetItemState(item), Game::ItemState::Selected) << item << " is worn";
  // Searches afresh each time, since the old panel pointer must not be followed once the panel is
  // destroyed.
  ASSERT_TRUE(run.RunUntil([&] { return e.FindObjectOfType<Game::UI_LevelComplete>() == nullptr; }, 10.0))
      << "the panel's own reward and the next day follow";
  const std::vector<std::string> events = DesignEvents(profile.path());
  const int click = IndexOf(events, "Gameplay:UI:LevelComplete:Offer:Click");
  // A missing event has index -1, so without this check a claim at index 0 would pass as later
  // than a click that never happened.
  EXPECT_GE(click, 0);
  EXPECT_GT(IndexOf(events, "Gameplay:UI:LevelComplete:Offer:Claim"), click);
}

}  // namespace
}  // namespace scenarios

// The house's spin wheel: the free spin's 24-hour cooldown as stored across
// relaunches, and the stored times it must not trust.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/household/interactable_spin_wheel.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/spin_wheel_times.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

constexpr std::int64_t kHour = SpinWheelTimes::kTicksPerHour;
constexpr std::int64_t kMinute = kHour / 60;

class SpinWheelCooldown : public testing::GameScene {
 protected:
  void SetUp() override { Launch(); }

  // A launch of the game: the stored preferences of the profile, the clock at `now`.
  InteractableSpinWheel& Launch() {
    StartEngine(profile.path());
    engine().State<DeviceClockState>().localNow = [this] { return now; };
    auto& object = engine().CreateObject("SpinWheel");
    wheel = &object.AddComponent<InteractableSpinWheel>();
    wheel->hasIdleAction = true;
    wheel->interactableType = InteractionTarget::SpinWheel;
    return *wheel;
  }
  InteractableSpinWheel& Relaunch() {
    StopEngine();
    return Launch();
  }
  std::string Stored() { return store().GetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY); }

  testing::TempProfile profile{"spin_wheel_cooldown"};
  std::int64_t now = DailyRewardDates::Ticks(2026, 12, 28, 9, 0, 0);
  InteractableSpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelCooldown, TheFreeSpinComesBackTwentyFourHoursAfterTheLastOneAcrossRelaunches) {
  EXPECT_TRUE(wheel->IsFreeSpinAvailable());  // first use: free with no time stored
  EXPECT_FALSE(wheel->ShouldShowAdIcon());
  wheel->Interact(nullptr);
  EXPECT_EQ(store().GetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 1), 0);
  EXPECT_EQ(Stored(), "2026-12-28T09:00:00.0000000");
  RunSeconds(6.0);  // the wheel opens and is left again

  now += 23 * kHour + 59 * kMinute;
  Relaunch();
  EXPECT_FALSE(wheel->isFirstTimeFree);
  EXPECT_TRUE(wheel->isOnCooldown());
  EXPECT_TRUE(wheel->ShouldShowAdIcon());
  EXPECT_EQ(wheel->Name(), "Spin Wheel: free spin in 00:01:00");
  wheel->Interact(nullptr);  // asks for an ad (none here): the stored time stays
  EXPECT_EQ(Stored(), "2026-12-28T09:00:00.0000000");
  EXPECT_TRUE(wheel->canInteract());  // the ad attempt ended: usable again

  // The label counts down once a second and turns free at zero.
  now += 30 * DailyRewardDates::kTicksPerSecond;
  RunSeconds(1.05);
  EXPECT_EQ(wheel->Name(), "Spin Wheel: free spin in 00:00:30");
  now += 30 * DailyRewardDates::kTicksPerSecond;
  RunSeconds(1.05);
  EXPECT_FALSE(wheel->isOnCooldown());
  EXPECT_EQ(wheel->Name(), "Spin Wheel: FREE SPIN");

  Relaunch();
  EXPECT_TRUE(wheel->IsFreeSpinAvailable());
  wheel->Interact(nullptr);
  EXPECT_EQ(Stored(), "2026-12-29T09:00:00.0000000");
  EXPECT_TRUE(wheel->isOnCooldown());
}

TEST_F(SpinWheelCooldown, StoredTimesItReadsAndTheOnesItDoesNotTrust) {
  const struct {
    const char* name;
    std::string stored;
    bool onCooldown;
  } cases[] = {
      {"an hour ago", SpinWheelTimes::Format(now - kHour), true},
      {"the old culture form, an hour ago", "12/28/2026 8:00:00 AM", true},
      {"two hours ahead (clock set back)", SpinWheelTimes::Format(now + 2 * kHour), true},
      {"more than a day ahead", SpinWheelTimes::Format(now + 25 * kHour), false},
      {"a day ago", SpinWheelTimes::Format(now - 24 * kHour), false},
      {"unreadable (another language)", "28.12.2026 08:00:00", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    store().SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 0);
    store().SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, c.stored);
    Relaunch();
    EXPECT_EQ(wheel->isOnCooldown(), c.onCooldown) << c.name;
    EXPECT_EQ(wheel->IsFreeSpinAvailable(), !c.onCooldown) << c.name;
  }
  wheel->ResetCooldown();
  EXPECT_TRUE(wheel->isFirstTimeFree);
  EXPECT_FALSE(store().HasKey(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY));
}

}  // namespace
}  // namespace Game

/*
 * Drives the prize wheel from its arithmetic up to its display. The first tests call plain
 * functions for angles, seeded spins and stored times; the later ones share a fixture that hangs
 * eight segments on a disc and puts the payout and the wheel manager on one object. A spin turns
 * the disc, the resting angle names a segment, and the reward at that index is paid as an item, a
 * powerup or cash. Item states and the cash total outlive a single payout, so tests set the states
 * they need and measure cash as a difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/spin_wheel_manager.h"
#include "game/meta/spin_wheel_reward_manager.h"
#include "game/meta/spin_wheel_segment_labels.h"
#include "game/meta/spin_wheel_times.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// Segments are 45 degrees wide, centred on multiples of 45, and their numbers fall as the angle
// grows, so the result is (8 - round(angle / 45)) mod 8. For 90 that is 8 - 2 = 6; for -3690 it is
// 8 + 82 = 90, which leaves 2. The values 22.4 and 22.6 lie on either side of a border at 22.5.
TEST(SpinWheelMath, WinningSegmentOfAngles) {
  const struct {
    float angle;
    int segment;
  } cases[] = {{0, 0},    {360, 0},  {720, 0}, {22.4f, 0}, {-22.4f, 0}, {22.6f, 7}, {45, 7},
               {90, 6},   {315, 1},  {-45, 1}, {337.6f, 0}, {180, 4},   {-3600 - 90, 2}};
  for (const auto& c : cases) EXPECT_EQ(SpinWheelMath::WinningSegment(c.angle), c.segment) << c.angle;
}

TEST(SpinWheelMath, SeededSpinsStayInRangeAndLandOnWholeSegments) {
  for (std::uint64_t seed : {1ULL, 2ULL, 42ULL, 1234567ULL, 0xffffffffULL}) {
    SeededRandom random(seed);
    for (int n = 0; n < 50; ++n) {
      const SpinWheelMath::Spin spin = SpinWheelMath::Draw(random, 3.0f, 5.0f);
      EXPECT_GE(spin.duration, 3.0f);
      EXPECT_LE(spin.duration, 5.0f);
      EXPECT_GE(spin.turns, 4);
      EXPECT_LE(spin.turns, 9);
      ASSERT_GE(spin.steps, 0);
      ASSERT_LE(spin.steps, 7);
      // The starts step through the eight resting positions, because a wheel that was spun before
      // does not begin at 0.
      const float start = 45.0f * static_cast<float>(n % 8);
      EXPECT_FLOAT_EQ(SpinWheelMath::AngleAt(start, spin, spin.duration), start + spin.target());
      // Eased out: moving forward, and past half way in the first quarter of the time.
      EXPECT_GT(SpinWheelMath::AngleAt(start, spin, spin.duration / 4), start + spin.target() / 2);
      // Whole turns drop out, and the + 16 keeps the sum positive (at worst 8 - 7 - 7 + 16 = 10).
      // With n = 3 and 6 steps the disc starts at 135 and rests at 405 plus whole turns, which is
      // 45 past the top: segment 7, the same as (8 - 3 - 6 + 16) % 8.
      EXPECT_EQ(SpinWheelMath::WinningSegment(start + spin.target()),
                (8 - (n % 8) - spin.steps + 16) % 8);
    }
  }
  // The same seed draws the same spin.
  SeededRandom a(7), b(7);
  const auto first = SpinWheelMath::Draw(a, 3, 5), second = SpinWheelMath::Draw(b, 3, 5);
  EXPECT_EQ(first.duration, second.duration);
  EXPECT_EQ(first.target(), second.target());
}

TEST(SpinWheelTimes, StoredTimeForms) {
  // A tick is 100 nanoseconds, so the added 1234567 ticks are 0.1234567 s, and all seven decimals
  // have to survive the round trip.
  const std::int64_t t = DailyRewardDates::Ticks(2026, 12, 28, 21, 5, 9) + 1234567;
  EXPECT_EQ(SpinWheelTimes::Format(t), "2026-12-28T21:05:09.1234567");
  EXPECT_EQ(SpinWheelTimes::Parse(SpinWheelTimes::Format(t)), t);
  const std::int64_t whole = DailyRewardDates::Ticks(2026, 12, 28, 21, 5, 9);
  // A short fraction is scaled to ticks, so ".5" is 5,000,000 and not 5. On the 12-hour clock 12
  // AM is hour 0 while 12 PM stays 12. Days, months and hours that do not exist give no time
  // instead of rolling over, and so does text left over after a valid time.
  const struct {
    const char* text;
    std::optional<std::int64_t> ticks;
  } cases[] = {
      {"2026-12-28T21:05:09", whole},
      {"2026-12-28T21:05:09.5", whole + 5'000'000},
      {"12/28/2026 9:05:09 PM", whole},                                     // what older builds wrote
      {"1/2/2026 12:00:00 AM", DailyRewardDates::Ticks(2026, 1, 2, 0, 0, 0)},
      {"1/2/2026 12:30:00 PM", DailyRewardDates::Ticks(2026, 1, 2, 12, 30, 0)},
      {"28.12.2026 21:05:09", std::nullopt},                                // another culture: not ours
      {"2026-02-30T10:00:00", std::nullopt},
      {"2026-12-28T24:00:00", std::nullopt},
      {"13/1/2026 1:00:00 AM", std::nullopt},
      {"2026-12-28T21:05:09Z junk", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SpinWheelTimes::Parse(c.text), c.ticks) << c.text;
}

TEST(SpinWheelTimes, NextFreeTimeIgnoresTimesFarAhead) {
  const std::int64_t now = DailyRewardDates::Ticks(2026, 12, 28, 12, 0, 0);
  const std::int64_t hour = SpinWheelTimes::kTicksPerHour;
  // The next free spin comes 24 hours after the stored one: stored an hour ago, it is due in 23
  // hours.
  EXPECT_EQ(SpinWheelTimes::NextFreeTime(SpinWheelTimes::Format(now - hour), now), now + 23 * hour);
  EXPECT_EQ(SpinWheelTimes::NextFreeTime(SpinWheelTimes::Format(now + 2 * hour), now), now + 26 * hour);
  EXPECT_EQ(SpinWheelTimes::NextFreeTime(SpinWheelTimes::Format(now + 24 * hour), now), now + 48 * hour);
  // The limit is inclusive: exactly 24 hours ahead still counts, one tick more makes the stored
  // time void.
  EXPECT_EQ(SpinWheelTimes::NextFreeTime(SpinWheelTimes::Format(now + 24 * hour + 1), now), std::nullopt);
  EXPECT_EQ(SpinWheelTimes::NextFreeTime("", now), std::nullopt);
  EXPECT_EQ(SpinWheelTimes::NextFreeTime("garbage", now), std::nullopt);
}

// The display name differs from the id, so a notice that showed the id by mistake would fail its
// comparison.
CustomizationItemSO Item(std::string id) {
  CustomizationItemSO item;
  item.itemId = id;
  item.displayName = id + " name";
  item.previewImage = "customization/" + id;
  return item;
}

SpinWheelRewardData Reward(SpinWheelRewardType type, float amount = 0, bool converts = false) {
  SpinWheelRewardData reward;
  reward.rewardType = type;
  reward.amount = amount;
  reward.canConvertToCash = converts;
  return reward;
}

class SpinWheelTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    wheel = &engine().CreateObject("Wheel");
    disc = &engine().CreateObject("Disc");
    disc->transform().SetParent(&wheel->transform(), false);
    for (int i = 0; i < 8; ++i) {
      segments.push_back(&engine().CreateObject("Segment" + std::to_string(i)));
      segments.back()->transform().SetParent(&disc->transform(), false);
    }
    notice = &engine().CreateObject("Notice");
    notice->transform().SetParent(&wheel->transform(), false);
    text = &engine().CreateObject("Text").AddComponent<engine::Text>();
    payout = &wheel->AddComponent<SpinWheelRewardManager>();
    payout->rewardNotificationPanel = engine::Ref<engine::GameObject>(notice);
    payout->rewardDescriptionText = engine::Ref<engine::Text>(text);
    payout->cashSprite = "ui/cash";
    // Two watches and one pet are the whole stock; accessories and vases get no pool, which the
    // payout tests rely on for the cash fallback.
    payout->availableWatches = {&blue, &brown};
    payout->availablePets = {&dog};
    manager = &wheel->AddComponent<SpinWheelManager>();
    manager->wheelDisc = engine::Ref<engine::GameObject>(disc);
    // The order matters: rewardMeshes[i] belongs to rewards[i], and converting a reward to cash
    // hides the mesh at the same index.
    for (engine::GameObject* segment : segments) manager->rewardMeshes.emplace_back(segment);
    Listen(EventManager::Powerups::OnPowerupStart, [this](Powerups::PowerupType type) { powerups.push_back(type); });
  }
  void TearDown() override {
    // The handler writes to powerups through this, so the connections go first, while the fixture
    // and the scene are still whole.
    connections_.clear();
    GameScene::TearDown();
  }
  template <typename Sig, typename F>
  void Listen(engine::Signal<Sig>& signal, F&& handler) {
    connections_.push_back(signal.Connect(std::forward<F>(handler)));
  }

  CustomizationItemSO blue = Item("Watch_Blue"), brown = Item("Watch_Brown"), dog = Item("DogB");
  engine::GameObject *wheel = nullptr, *disc = nullptr, *notice = nullptr;
  std::vector<engine::GameObject*> segments;
  engine::Text* text = nullptr;
  SpinWheelRewardManager* payout = nullptr;
  SpinWheelManager* manager = nullptr;
  std::vector<Powerups::PowerupType> powerups;

 private:
  std::vector<engine::Connection> connections_;
};

TEST_F(SpinWheelTest, PayoutsByRewardType) {
  struct Case {
    const char* name;
    SpinWheelRewardData reward;
    std::vector<std::string> owned;  // watches and pets already Unlocked
    int cash;                        // paid
    std::string notice;
    int unlocked;                    // pool items that became Unlocked
  };
  const Case cases[] = {
      {"cash truncated", Reward(SpinWheelRewardType::Cash, 150.9f), {}, 150, "You won <color=yellow>150</color> Cash", 0},
      {"watch from the pool", Reward(SpinWheelRewardType::Watch), {"Watch_Blue"}, 0,
       "You unlocked <color=yellow>Watch_Brown name</color> Watch", 1},
      {"every watch owned", Reward(SpinWheelRewardType::Watch), {"Watch_Blue", "Watch_Brown"}, 200,
       "You won <color=yellow>200</color> Cash", 0},
      {"pet", Reward(SpinWheelRewardType::Pet), {}, 0, "You unlocked <color=yellow>DogB name</color> Pet", 1},
      {"no accessory pool", Reward(SpinWheelRewardType::Accessories), {}, 200, "You won <color=yellow>200</color> Cash", 0},
      {"vase", Reward(SpinWheelRewardType::Vase), {}, 200, "You won <color=yellow>200</color> Cash", 0},
      {"energy drink", Reward(SpinWheelRewardType::EnergyDrink), {}, 0, "You got an <color=yellow>Energy Drink</color>", 0},
  };
  for (const Case& c : cases) {
    // States are kept by item id and carry over from one case to the next, so each case locks
    // everything before it unlocks what it lists as owned.
    for (const auto* item : {&blue, &brown, &dog}) UtilityClass::SetItemState(item->itemId, ItemState::Locked);
    for (const std::string& id : c.owned) UtilityClass::SetItemState(id, ItemState::Unlocked);
    powerups.clear();
    const int before = UserPrefs::totalCash();
    // The seed cannot change the outcome here, because no case leaves more than one locked item in
    // the pool it draws from.
    SeededRandom random(3);
    payout->GiveReward(c.reward, random);
    EXPECT_EQ(UserPrefs::totalCash() - before, c.cash) << c.name;
    EXPECT_EQ(text->text, c.notice) << c.name;
    EXPECT_TRUE(payout->isNoticeShown()) << c.name;
    int unlocked = 0;
    for (const auto* item : {&blue, &brown, &dog})
      unlocked += UtilityClass::GetItemState(item->itemId) == ItemState::Unlocked ? 1 : 0;
    // The items that were owned beforehand are taken off: with both watches owned, 2 - 2 = 0 new
    // ones.
    EXPECT_EQ(unlocked - static_cast<int>(c.owned.size()), c.unlocked) << c.name;
    EXPECT_EQ(powerups.size(), c.reward.rewardType == SpinWheelRewardType::EnergyDrink ? 1u : 0u) << c.name;
  }
}

TEST_F(SpinWheelTest, TheDrawAmongLockedItemsIsUniformAndSeeded) {
  CustomizationItemSO pink = Item("WatchPink");
  payout->availableWatches = {&blue, &brown, &pink};
  UtilityClass::SetItemState("Watch_Brown", ItemState::Unlocked);
  int blues = 0;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    // Each round locks the two candidates again; otherwise the second win would empty the pool and
    // later rounds would pay cash.
    UtilityClass::SetItemState("Watch_Blue", ItemState::Locked);
    UtilityClass::SetItemState("WatchPink", ItemState::Locked);
    SeededRandom random(seed);
    payout->GiveReward(Reward(SpinWheelRewardType::Watch), random);
    EXPECT_EQ(UtilityClass::GetItemState("Watch_Brown"), ItemState::Unlocked);  // never the owned one again
    blues += UtilityClass::GetItemState("Watch_Blue") == ItemState::Unlocked ? 1 : 0;
  }
  // About 100 of 200 wins are expected, with a standard deviation near 7, so the bounds leave
  // roughly four deviations on both sides. The seeds are fixed, so the count does not vary between
  // runs.
  EXPECT_GT(blues, 70);
  EXPECT_LT(blues, 130);
}

TEST_F(SpinWheelTest, TheLastLockedWatchTurnsItsSegmentsIntoCash) {
  manager->rewards = {Reward(SpinWheelRewardType::Watch, 0, true), Reward(SpinWheelRewardType::Cash, 50),
                      Reward(SpinWheelRewardType::Watch, 0, false), Reward(SpinWheelRewardType::Watch, 0, true),
                      Reward(SpinWheelRewardType::Pet, 0, true), Reward(SpinWheelRewardType::Vase, 0, true),
                      Reward(SpinWheelRewardType::Cash, 10), Reward(SpinWheelRewardType::EnergyDrink)};
  // With the blue watch gone, the brown one is the last that can be won, and the watch segments
  // still hold a real prize.
  UtilityClass::SetItemState("Watch_Blue", ItemState::Unlocked);
  RunSeconds(0.05);  // Start: the vase has no pool, so it converts at once
  EXPECT_EQ(manager->rewards[5].rewardType, SpinWheelRewardType::Cash);
  EXPECT_EQ(manager->rewards[0].rewardType, SpinWheelRewardType::Watch);

  const int before = UserPrefs::totalCash();
  manager->ShowReward(0);  // wins the last locked watch
  EXPECT_EQ(UtilityClass::GetItemState("Watch_Brown"), ItemState::Unlocked);
  // Segment 0 becomes cash as a result of this win, but the win itself has been paid with the
  // watch and must not bring the 200 on top.
  EXPECT_EQ(UserPrefs::totalCash(), before);
  // These are the two watch segments that allow conversion; both change, although just segment 0
  // was won.
  for (int i : {0, 3}) {
    EXPECT_TRUE(manager->isConvertedToCash[static_cast<size_t>(i)]);
    EXPECT_EQ(manager->rewards[static_cast<size_t>(i)].rewardType, SpinWheelRewardType::Cash);
    EXPECT_EQ(manager->rewards[static_cast<size_t>(i)].rewardName, "200 Cash");
    EXPECT_FALSE(segments[static_cast<size_t>(i)]->activeSelf());  // the watch model is hidden
  }
  EXPECT_EQ(manager->rewards[2].rewardType, SpinWheelRewardType::Watch);  // may not convert
  EXPECT_EQ(manager->rewards[4].rewardType, SpinWheelRewardType::Pet);    // a pet is still locked
  manager->ShowReward(3);
  EXPECT_EQ(UserPrefs::totalCash(), before + 200);
  // The type of this segment stays Watch, so the 200 comes from the payout finding an empty pool,
  // not from a conversion.
  manager->ShowReward(2);  // a watch segment with nothing left pays 200 as well
  EXPECT_EQ(UserPrefs::totalCash(), before + 400);
}

TEST_F(SpinWheelTest, ATapSpinsOnceAndTheWheelClosesFourSecondsAfterPaying) {
  manager->rewards.assign(8, Reward(SpinWheelRewardType::Cash, 10));
  // One segment pays a different sum, so that a payout from the wrong index can show up in the
  // cash total.
  manager->rewards[3] = Reward(SpinWheelRewardType::Cash, 1000);
  RunSeconds(0.05);
  manager->random = SeededRandom(11);
  SeededRandom same(11);
  // Repeats the draw that the manager will make, so the limits 3 and 5 must match the ones it
  // uses. The refused TrySpin below comes after seeding and must not take numbers from the
  // generator, or the real spin would no longer be this one.
  const SpinWheelMath::Spin expected = SpinWheelMath::Draw(same, 3, 5);
  EXPECT_FALSE(manager->TrySpin());  // not opened yet
  manager->ActivateWheel();
  const int before = UserPrefs::totalCash();
  ASSERT_TRUE(manager->TrySpin());
  EXPECT_FALSE(manager->TrySpin());  // never a second spin while one runs
  RunSeconds(expected.duration + 0.1);
  EXPECT_FALSE(manager->isSpinning);
  // The target alone is enough, as the disc has not been turned before and starts at 0.
  const int segment = SpinWheelMath::WinningSegment(expected.target());
  EXPECT_EQ(manager->lastSegment(), segment);
  EXPECT_EQ(SpinWheelMath::WinningSegment(disc->transform().localEulerAngles().z), segment);
  EXPECT_EQ(UserPrefs::totalCash() - before, segment == 3 ? 1000 : 10);  // paid before the display
  EXPECT_TRUE(manager->isWheelActive);
  // The spin ended about 0.1 s ago, so this wait ends just past the four seconds.
  RunSeconds(4.0);
  EXPECT_FALSE(manager->isWheelActive);
  EXPECT_FALSE(manager->TrySpin());  // closed: taps no longer spin it
}

// The prizes drawn on the open wheel: each label sits over its segment as seen by the wheel
// camera, turns with the disc, reads as the prize (a cash segment by its amount, also once a
// segment became cash) and goes with the wheel camera.
TEST_F(SpinWheelTest, TheSegmentLabelsFollowTheirSegmentsAndShowThePrizes) {
  manager->rewards.assign(8, Reward(SpinWheelRewardType::Vase));
  // The label has to cut the amount down to "100", the same truncation as in the payout, and leave
  // out the "Cash" of rewardName.
  manager->rewards[0] = Reward(SpinWheelRewardType::Cash, 100.7f);
  manager->rewards[0].rewardName = "100 Cash";
  manager->rewards[1] = Reward(SpinWheelRewardType::Watch, 0, true);
  manager->rewards[1].rewardName = "Watch";
  manager->rewards[2] = Reward(SpinWheelRewardType::EnergyDrink);
  manager->rewards[2].rewardName = "Energy Drink";
  for (int i = 0; i < 8; ++i) {  // segment i 45 x i degrees round from the top, as on the shipped wheel
    const float a = 45.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    // The minus sign sets segment 1 to the left of the top and segment 7 to the right. A turn by
    // +45 then brings 7 to the top, which agrees with WinningSegment(45) == 7.
    segments[static_cast<size_t>(i)]->transform().SetLocalPosition({-0.42f * std::sin(a), 0.42f * std::cos(a), 0});
  }
  disc->transform().SetPosition({0, 1.3f, 0});
  engine::GameObject& cameraObject = engine().CreateObject("WheelCamera");
  cameraObject.transform().SetPosition({0, 1.3f, -1.9f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetEnabled(false);
  manager->wheelCamera = engine::Ref<engine::Camera>(&camera);

  engine::GameObject& canvas = engine().CreateObject("SegmentLabels");
  canvas.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(canvas);
  auto& labels = canvas.AddComponent<SpinWheelSegmentLabels>();
  labels.wheelManager = engine::Ref<SpinWheelManager>(manager);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& label = engine().CreateObject("Label" + std::to_string(i));
    label.transform().SetParent(&canvas.transform(), false);
    // labels, icons and amounts are parallel lists filled in segment order, so one index reaches
    // all three parts of a segment's label.
    labels.labels.emplace_back(&engine::RectTransform::Of(label));
    engine::GameObject& icon = engine().CreateObject("Icon");
    icon.transform().SetParent(&label.transform(), false);
    labels.icons.emplace_back(&icon.AddComponent<engine::Text>());
    engine::GameObject& amount = engine().CreateObject("Amount");
    amount.transform().SetParent(&label.transform(), false);
    labels.amounts.emplace_back(&amount.AddComponent<engine::Text>());
  }
  // The canvas starts hidden, so finding it active later shows that opening the wheel brought it
  // up.
  canvas.SetActive(false);
  manager->segmentLabels = engine::Ref<engine::GameObject>(&canvas);
  // Segment 1 may convert to cash, so a watch must still be locked for it to read "Watch" at
  // first.
  UtilityClass::SetItemState(blue.itemId, ItemState::Locked);
  UtilityClass::SetItemState(brown.itemId, ItemState::Locked);

  manager->ActivateWheel();
  RunSeconds(0.05);
  ASSERT_TRUE(canvas.activeSelf());
  const auto label = [&](int i) -> engine::RectTransform& { return *labels.labels[static_cast<size_t>(i)]; };
  const auto over = [&](int i) {
    const engine::Vec3 p = camera.WorldToScreenPoint(segments[static_cast<size_t>(i)]->transform().position());
    return engine::Vec2{p.x, p.y};
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(label(i).screenPosition().x, over(i).x, 0.5f) << i;
    EXPECT_NEAR(label(i).screenPosition().y, over(i).y, 0.5f) << i;
  }
  // The comparison above uses the camera's own projection on both axes; this one checks directly
  // that a larger y is higher up.
  EXPECT_GT(label(0).screenPosition().y, label(4).screenPosition().y) << "segment 0 at the top";
  const struct {
    int segment;
    const char* icon;
    const char* text;
  } shown[] = {{0, "cash", "100"}, {1, "watch", "Watch"}, {2, "energy", "Energy Drink"}};
  for (const auto& c : shown) {
    EXPECT_EQ(labels.icons[static_cast<size_t>(c.segment)]->icon, c.icon) << c.segment;
    EXPECT_EQ(labels.amounts[static_cast<size_t>(c.segment)]->text, c.text) << c.segment;
  }

  // The disc turns half way: label 0 goes where label 4 was.
  const engine::Vec2 fourWas = label(4).screenPosition();
  // Half a turn is four segments of 45 degrees, which puts segment 0 in the place of segment 4.
  // The labels need frames to run before they follow.
  disc->transform().SetLocalEulerAngles({0, 0, 180});
  RunSeconds(0.05);
  EXPECT_NEAR(label(0).screenPosition().x, fourWas.x, 1.0f);
  EXPECT_NEAR(label(0).screenPosition().y, fourWas.y, 1.0f);

  // The last watches owned: the watch segment reads as the cash it now pays.
  UtilityClass::SetItemState(blue.itemId, ItemState::Unlocked);
  UtilityClass::SetItemState(brown.itemId, ItemState::Unlocked);
  // The states were set directly and not won through a payout, so the manager has to be told
  // before it looks for segments to convert.
  manager->OnItemUnlocked();
  RunSeconds(0.05);
  EXPECT_EQ(labels.icons[1]->icon, "cash");
  EXPECT_EQ(labels.amounts[1]->text, "200");

  camera.SetEnabled(false);  // the wheel was left
  RunSeconds(0.05);
  EXPECT_FALSE(canvas.activeSelf());
}

}  // namespace
}  // namespace Game

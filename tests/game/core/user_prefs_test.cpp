/*
 * Tests the typed settings of UserPrefs against the key-value store beneath them. Most cases write
 * through one side and read through the other, so both the key and the stored form are pinned
 * down. The fixture starts an engine with a UserPrefs instance; cases about files or a missing
 * instance stop that engine first and, where needed, start another on a temporary profile.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/utility_class.h"
#include "game_test_support.h"

namespace Game {
namespace {

using UserPrefsTest = testing::GameScene;

TEST_F(UserPrefsTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(UserPrefs::totalCash(), 10);
  EXPECT_EQ(UserPrefs::musicVolume(), 1.0f);
  EXPECT_EQ(UserPrefs::soundVolume(), 1.0f);
  EXPECT_TRUE(UserPrefs::isHaptics());
  EXPECT_FALSE(UserPrefs::isRateDone());
  EXPECT_FALSE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area1));
  EXPECT_EQ(store().KeyCount(), 0u) << "reading writes nothing";
}

TEST_F(UserPrefsTest, BooleansAreStoredAsOneAndZero) {
  UserPrefs::SetValue("SelfieTuturialDone", true);
  UserPrefs::SetIsHaptics(false);
  // The default of -1 differs from both stored forms, so a key that was never written can't pass
  // for false.
  EXPECT_EQ(store().GetInt("SelfieTuturialDone", -1), 1);
  EXPECT_EQ(store().GetInt("HAPTICS", -1), 0);
  EXPECT_TRUE(UserPrefs::GetValue("SelfieTuturialDone", false));
  EXPECT_FALSE(UserPrefs::isHaptics());
}

struct StoredBool {
  std::int64_t stored;
  bool reads;
};
class StoredBooleans : public testing::GameScene, public ::testing::WithParamInterface<StoredBool> {};

TEST_P(StoredBooleans, ReadTrueOnlyForExactlyOne) {
  store().SetInt("HAPTICS", GetParam().stored);
  EXPECT_EQ(UserPrefs::isHaptics(), GetParam().reads);
  // The default passed here is true, so a false result for 0, 2 and -1 must come from the stored
  // number and not from the default.
  EXPECT_EQ(UserPrefs::GetValue("HAPTICS", true), GetParam().reads);
}
INSTANTIATE_TEST_SUITE_P(Numbers, StoredBooleans,
                         ::testing::Values(StoredBool{1, true}, StoredBool{0, false}, StoredBool{2, false},
                                           StoredBool{-1, false}));

// One stored number, what a read limited to 1..1000 returns for it, and whether that read logs a
// warning. The stored side is 64 bits wide and the result is an int.
struct RangedRead {
  std::int64_t stored;
  int reads;
  bool warns;
};
class RangedReads : public testing::GameScene, public ::testing::WithParamInterface<RangedRead> {};

TEST_P(RangedReads, ClampToTheRangeWithAWarning) {
  testing::LogCapture log;
  store().SetInt("PlayerLevel", GetParam().stored);
  // The arguments after the key are the default, the lowest and the highest value. A number on
  // either limit passes unchanged and without a warning.
  EXPECT_EQ(UserPrefs::GetValue("PlayerLevel", 1, 1, 1000), GetParam().reads);
  EXPECT_EQ(log.sink->Contains(engine::LogLevel::Warning, "stored \"PlayerLevel\""), GetParam().warns);
  EXPECT_EQ(store().GetInt("PlayerLevel"), GetParam().stored) << "reading leaves the stored value";
}
// The 64-bit extremes show that clamping comes before narrowing: the largest value cut to 32 bits
// would be -1 and clamp to 1, not to 1000.
INSTANTIATE_TEST_SUITE_P(Numbers, RangedReads,
                         ::testing::Values(RangedRead{1, 1, false}, RangedRead{1000, 1000, false},
                                           RangedRead{85899343, 1000, true}, RangedRead{0, 1, true},
                                           RangedRead{std::numeric_limits<std::int64_t>::max(), 1000, true},
                                           RangedRead{std::numeric_limits<std::int64_t>::min(), 1, true}));

TEST_F(UserPrefsTest, PropertiesUseTheirKeys) {
  UserPrefs::SetTotalCash(250);
  UserPrefs::SetMusicVolume(0.5f);
  UserPrefs::SetSoundVolume(0.25f);
  UserPrefs::SetIsRateDone(true);
  UserPrefs::SetAreaUnlocked(AreaName::Kitchen_Area1);
  EXPECT_EQ(store().GetInt("cash"), 250);
  EXPECT_DOUBLE_EQ(store().GetFloat("musicVolume"), 0.5);
  EXPECT_DOUBLE_EQ(store().GetFloat("soundVolume"), 0.25);
  EXPECT_EQ(store().GetInt("isRateDone"), 1);
  // The key is the area's enumerator name followed by "_isUnlocked", so renaming an enumerator
  // would lose the unlocks players already have.
  EXPECT_EQ(store().GetInt("Kitchen_Area1_isUnlocked"), 1);
  EXPECT_TRUE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area1));
  EXPECT_FALSE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area2));
}

TEST_F(UserPrefsTest, TextValuesAndLiteralDefaultsStayText) {
  // A string literal converts to bool more readily than to std::string, so without an overload for
  // text this default would be taken as true.
  EXPECT_EQ(UserPrefs::GetValue("name", "nobody"), "nobody");
  UserPrefs::SetValue("name", "Mom");
  EXPECT_EQ(UserPrefs::GetValue("name", "nobody"), "Mom");
  EXPECT_EQ(store().GetString("name"), "Mom");
  // A literal 0 is also a null pointer constant; it has to pick the integer read and not the text
  // one.
  EXPECT_EQ(UserPrefs::GetValue("CurrentDay", 0), 0);
}

TEST_F(UserPrefsTest, SaveInPrefsWritesThroughToTheFile) {
  testing::TempProfile profile;
  StopEngine();
  StartEngine(profile.path());
  UtilityClass::SaveInPrefs("BabyCot1", 1);
  // No pending changes right after the call means that the value is already written out, without
  // waiting for the engine to stop.
  EXPECT_FALSE(store().HasPendingChanges());
  EXPECT_EQ(store().GetInt("BabyCot1"), 1);
}

TEST_F(UserPrefsTest, ASecondInstanceDestroysItself) {
  engine::GameObject& other = engine().CreateObject("OtherPrefs");
  other.AddComponent<UserPrefs>();
  engine::Ref<engine::GameObject> otherRef(&other);
  engine().RunFrames(1);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(UserPrefs::Instance.get(), services().GetComponent<UserPrefs>());
}

TEST_F(UserPrefsTest, WithoutAnInstanceReadsAnswerDefaultsAndWritesAreDropped) {
  StopEngine();
  testing::LogCapture log;
  EXPECT_EQ(UserPrefs::totalCash(), 10);
  // With the engine stopped there is no instance to write to, so the 99 is lost and the next read
  // gives the default of 10 again.
  UserPrefs::SetTotalCash(99);
  EXPECT_EQ(UserPrefs::totalCash(), 10);
  EXPECT_EQ(UtilityClass::GetItemState("Nail_Blue"), ItemState::Locked);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "no UserPrefs"));
}

TEST_F(UserPrefsTest, ValuesSurviveARestartOnTheSameProfile) {
  testing::TempProfile profile;
  StopEngine();
  StartEngine(profile.path());
  UserPrefs::SetTotalCash(42);
  UserPrefs::SetIsHaptics(false);
  // Nothing is saved explicitly after the two setters, so the values must have reached the profile
  // by the time the engine has stopped.
  StopEngine();
  StartEngine(profile.path());
  EXPECT_EQ(UserPrefs::totalCash(), 42);
  EXPECT_FALSE(UserPrefs::isHaptics());
}

}  // namespace
}  // namespace Game

/*
 * Tests how item states are kept as JSON text in the preferences store. UtilityClass holds a
 * working copy: LoadData fills it from the store, SetItemState and GetItemState use it, and
 * SaveData writes it back. The scene tests put text under the save key and compare what is read or
 * rewritten, including damaged text, which is copied to a second key. The later tests call
 * SaveText directly, without an engine. The stored numbers are 0 for Selected, 1 for Unlocked, 2
 * for Locked and 3 for Default.
 */
#include <gtest/gtest.h>

#include "game/core/customization_save.h"
#include "game/core/utility_class.h"
#include "game_test_support.h"

namespace Game {
namespace {

constexpr std::string_view kKey = "CustomizationSave";
constexpr std::string_view kCorruptKey = "CustomizationSave_corrupt";

using CustomizationSaveTest = testing::GameScene;

TEST_F(CustomizationSaveTest, RoundTripKeepsOneEntryPerItemInFirstSeenOrder) {
  testing::TempProfile profile;
  // SetUp has already started an engine with an in-memory store. It is stopped first because
  // StartEngine creates the new engine before the old pointer is released, so the two would
  // briefly exist together.
  StopEngine();
  StartEngine(profile.path());
  UtilityClass::LoadData();
  UtilityClass::SetItemState("Nail_Blue", ItemState::Unlocked);
  UtilityClass::SetItemState("DogA", ItemState::Selected);
  // The second change to Nail_Blue replaces its state in place. The entry stays first and goes
  // from 1 to 0, and no third entry appears.
  UtilityClass::SetItemState("Nail_Blue", ItemState::Selected);
  UtilityClass::SaveData();
  EXPECT_EQ(store().GetString(kKey),
            R"({"items":[{"itemId":"Nail_Blue","state":0},{"itemId":"DogA","state":0}]})");
  EXPECT_FALSE(store().HasPendingChanges()) << "saving flushes";

  // A new engine on the same folder shows that the states come back from disk and not from memory.
  StopEngine();
  StartEngine(profile.path());
  UtilityClass::LoadData();
  EXPECT_EQ(UtilityClass::GetItemState("Nail_Blue"), ItemState::Selected);
  EXPECT_EQ(UtilityClass::GetItemState("DogA"), ItemState::Selected);
  // CatA was never stored, and an item without an entry counts as Locked.
  EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Locked);
}

// With nothing stored, loading must still succeed, and the empty id is treated like any other
// unknown item.
TEST_F(CustomizationSaveTest, AnEmptySaveAnswersLockedForEveryItem) {
  UtilityClass::LoadData();
  EXPECT_EQ(UtilityClass::GetItemState("Nail_Blue"), ItemState::Locked);
  EXPECT_EQ(UtilityClass::GetItemState(""), ItemState::Locked);
}

TEST_F(CustomizationSaveTest, ChangesBeforeTheFirstLoadKeepWhatWasStored) {
  store().SetString(kKey, R"({"items":[{"itemId":"Pig","state":1}]})");
  // No LoadData yet: the change must not start from an empty record.
  UtilityClass::SetItemState("DogB", ItemState::Selected);
  // Had the change started from an empty record, this save would have erased Pig. The stored entry
  // has to be loaded first, which also keeps it ahead of DogB.
  UtilityClass::SaveData();
  EXPECT_EQ(store().GetString(kKey), R"({"items":[{"itemId":"Pig","state":1},{"itemId":"DogB","state":0}]})");
}

TEST_F(CustomizationSaveTest, ReadsBeforeTheFirstLoadSeeTheStoredSave) {
  store().SetString(kKey, R"({"items":[{"itemId":"Pig","state":3}]})");
  // State 3 is Default. Locked here would mean that the read had not loaded the store.
  EXPECT_EQ(UtilityClass::GetItemState("Pig"), ItemState::Default);
}

TEST_F(CustomizationSaveTest, SavingBeforeTheFirstLoadRewritesTheStoredSaveUnchanged) {
  store().SetString(kKey, R"({"items":[{"itemId":"Pig","state":1}]})");
  // Saving without a prior load must not write an empty list over the stored one.
  UtilityClass::SaveData();
  EXPECT_EQ(store().GetString(kKey), R"({"items":[{"itemId":"Pig","state":1}]})");
}

TEST_F(CustomizationSaveTest, AnUnreadableSaveIsKeptAsideBeforeItIsOverwritten) {
  testing::LogCapture log;
  const std::string broken = R"({"items":[{"itemId":"Pig","state":1})";  // cut short
  store().SetString(kKey, broken);
  // The text lacks its closing brackets, so nothing can be parsed from it. Loading logs an error,
  // copies the text to the second key and carries on with an empty record, which is why Pig reads
  // as Locked.
  UtilityClass::LoadData();
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "CustomizationSave_corrupt"));
  EXPECT_EQ(store().GetString(kCorruptKey), broken);
  EXPECT_EQ(UtilityClass::GetItemState("Pig"), ItemState::Locked);

  UtilityClass::SetItemState("DogA", ItemState::Unlocked);
  UtilityClass::SaveData();
  EXPECT_EQ(store().GetString(kKey), R"({"items":[{"itemId":"DogA","state":1}]})");
  EXPECT_EQ(store().GetString(kCorruptKey), broken) << "the broken text is still there";
}

TEST_F(CustomizationSaveTest, EntriesOfTheWrongShapeAreSkippedAndTheTextKept) {
  testing::LogCapture log;
  // Two of the seven entries are usable, Pig and ChickA. The five skipped ones have a numeric id,
  // no id, a bare string instead of an object, a state out of range (9) and a fractional state
  // (2.5).
  const std::string stored =
      R"({"items":[{"itemId":"Pig","state":1},{"itemId":5,"state":1},{"state":2},"DogA",)"
      R"({"itemId":"CatA","state":9},{"itemId":"WolfA","state":2.5},{"itemId":"ChickA","state":2}]})";
  store().SetString(kKey, stored);
  UtilityClass::LoadData();
  EXPECT_EQ(UtilityClass::GetItemState("Pig"), ItemState::Unlocked);
  // ChickA is stored as 2, which is Locked, the same answer a missing item gives. Only the
  // rewritten text at the end proves that its entry was kept.
  EXPECT_EQ(UtilityClass::GetItemState("ChickA"), ItemState::Locked);
  EXPECT_EQ(UtilityClass::GetItemState("CatA"), ItemState::Locked);
  EXPECT_EQ(store().GetString(kCorruptKey), stored);
  EXPECT_TRUE(log.sink->Contains("5 entries of the wrong shape"));
  UtilityClass::SaveData();
  EXPECT_EQ(store().GetString(kKey), R"({"items":[{"itemId":"Pig","state":1},{"itemId":"ChickA","state":2}]})");
}

TEST_F(CustomizationSaveTest, ReloadingPicksUpARewardWrittenMeanwhile) {
  UtilityClass::LoadData();
  store().SetString(kKey, R"({"items":[{"itemId":"TigerA","state":1}]})");  // a reward saved elsewhere
  // Reads use the working copy, so a direct write to the store stays unseen until LoadData runs
  // again. Saving before that reload would write the old copy.
  EXPECT_EQ(UtilityClass::GetItemState("TigerA"), ItemState::Locked);
  UtilityClass::LoadData();
  EXPECT_EQ(UtilityClass::GetItemState("TigerA"), ItemState::Unlocked);
}

// A stand-in for the customization screen's manager: it wires the save to the bus.
class SaveOwner : public engine::Component {
 protected:
  // Connecting in OnEnable ties both static functions to this component, so they leave the bus
  // when it is disabled.
  void OnEnable() override {
    Listen(EventManager::Save::UpdateSaveSystem, &UtilityClass::LoadData);
    Listen(EventManager::Customization::GetItemState, &UtilityClass::GetItemState);
  }
};

TEST_F(CustomizationSaveTest, TheBusReachesTheSaveWhileItsOwnerIsEnabled) {
  // No answer at all is different from Locked: nullopt means that nobody owns the question.
  EXPECT_EQ(EventManager::Customization::GetItemState.Ask("Pig"), std::nullopt);
  auto& owner = engine().CreateObject("Customization").AddComponent<SaveOwner>();
  store().SetString(kKey, R"({"items":[{"itemId":"Pig","state":0}]})");
  EventManager::Save::UpdateSaveSystem.Raise();
  EXPECT_EQ(EventManager::Customization::GetItemState.Ask("Pig"), ItemState::Selected);
  owner.SetEnabled(false);
  EXPECT_EQ(EventManager::Customization::GetItemState.Ask("Pig"), std::nullopt);
}

// The expected result of reading one text. The item count is compared only when the text is
// readable, while the skipped count is compared in both cases and is 0 for unreadable text.
struct TextCase {
  const char* name;
  const char* text;
  bool readable;
  size_t items;
  int skipped;
};
class SaveTextRead : public ::testing::TestWithParam<TextCase> {};

TEST_P(SaveTextRead, ReadsWhatItCanAndCountsTheRest) {
  SaveText::Parsed parsed = SaveText::Read(GetParam().text);
  ASSERT_EQ(parsed.data.has_value(), GetParam().readable);
  if (parsed.data) {
    EXPECT_EQ(parsed.data->items.size(), GetParam().items);
  }
  EXPECT_EQ(parsed.skippedEntries, GetParam().skipped);
}
// A missing or null list counts as an empty save, but a list of another type makes the whole text
// unreadable. A bad entry inside a proper list only raises the skipped count.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveTextRead,
    ::testing::Values(TextCase{"Empty", R"({"items":[]})", true, 0, 0},
                      TextCase{"NoItemsMember", R"({})", true, 0, 0},
                      TextCase{"NullItems", R"({"items":null})", true, 0, 0},
                      TextCase{"ExtraMembersIgnored", R"({"items":[{"itemId":"a","state":1,"x":0}],"v":2})", true,
                               1, 0},
                      TextCase{"ItemsNotAList", R"({"items":{"itemId":"a"}})", false, 0, 0},
                      TextCase{"NotAnObject", R"([1,2])", false, 0, 0},
                      TextCase{"NotJson", "CustomizationSave", false, 0, 0},
                      TextCase{"NegativeState", R"({"items":[{"itemId":"a","state":-1}]})", true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Member order and spacing are compared exactly. The quotes in the second id must be escaped, or
// reading the text back would not give equal data.
TEST(SaveTextWrite, WritesTheStoredFormat) {
  PlayerSaveData data{{{"Nail_Blue", ItemState::Unlocked}, {"Ring \"Pink\"", ItemState::Default}}};
  const std::string text = SaveText::Write(data);
  EXPECT_EQ(text, R"({"items":[{"itemId":"Nail_Blue","state":1},{"itemId":"Ring \"Pink\"","state":3}]})");
  EXPECT_EQ(SaveText::Read(text).data, data);
  EXPECT_EQ(SaveText::Write({}), R"({"items":[]})");
}

}  // namespace
}  // namespace Game

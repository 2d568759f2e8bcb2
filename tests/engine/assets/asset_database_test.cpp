/*
 * Reads back, by id, type, address and name, what the fixture's SetUp has already loaded from the
 * test data folder. The expected ids, orders and counts are therefore tied to the data that
 * WriteTestData writes, and a change there has to be matched here. One test adds a further asset
 * through LoadAssetText, to its own database only, since each test gets a new fixture.
 */
#include "engine/assets/asset_database.h"

#include <gtest/gtest.h>

#include "data_fixture.h"

namespace engine::test {
namespace {

using DataAssets = DataTest;

TEST_F(DataAssets, AreFoundByTypeAndIdWithReferencesAcrossFiles) {
  const AssetDatabase& db = data.assets();
  const DayData* day2 = db.Get<DayData>("day2");
  const TaskData* feed = db.Get<TaskData>("feed");
  const TaskData* wash = db.Get<TaskData>("wash");
  ASSERT_TRUE(day2 && feed && wash);
  EXPECT_EQ(day2->number, 2);
  // Compares addresses: the day points at the very objects Get returns. The order is the day's
  // own, feed then wash, though the tasks file has wash first.
  EXPECT_EQ(day2->tasks, (std::vector<const TaskData*>{feed, wash}));
  EXPECT_EQ(day2->reward.id, "crate");
  EXPECT_EQ(wash->title, "Wash up");
  ASSERT_EQ(feed->steps.size(), 2u);
  EXPECT_EQ(feed->steps[0].fruit, Fruit::Pear);  // by number
  EXPECT_EQ(feed->steps[1].fruit, Fruit::Plum);  // by name
  EXPECT_EQ(feed->steps[1].count, 1);            // not written: the default

  // Ids are per type, and the lookups by id and by address agree.
  EXPECT_EQ(db.Get<TaskData>("day2"), nullptr);
  EXPECT_EQ(db.IdOf(feed), "feed");
  EXPECT_EQ(db.FileOf(typeid(TaskData), "feed"), Label("data/assets/tasks/tasks.json"));
  EXPECT_EQ(db.Load<DayData>("day1"), db.Get<DayData>("day1"));
  // Two days and two tasks; templates such as "crate" are not counted.
  EXPECT_EQ(db.size(), 4u);
}

TEST_F(DataAssets, ListInFileOrderThenAsWritten) {
  const AssetDatabase& db = data.assets();
  std::vector<std::string_view> days, tasks;
  for (const DayData* d : db.All<DayData>()) days.push_back(db.IdOf(d));
  for (const TaskData* t : db.All<TaskData>()) tasks.push_back(db.IdOf(t));
  // Day2 before day1 shows that the listing is not sorted by id.
  EXPECT_EQ(days, (std::vector<std::string_view>{"day2", "day1"}));
  EXPECT_EQ(tasks, (std::vector<std::string_view>{"wash", "feed"}));
}

TEST_F(DataAssets, LaterLoadsAddAssetsThatReferToEarlierOnes) {
  AssetDatabase& db = data.assets();
  ASSERT_TRUE(db.LoadAssetText("more.json", R"({"type": "DayData", "id": "day3", "fields": {"tasks": ["feed"]}})"));
  ASSERT_NE(db.Get<DayData>("day3"), nullptr);
  EXPECT_EQ(db.Get<DayData>("day3")->tasks.front(), db.Get<TaskData>("feed"));
  // A later load goes to the end of the listing.
  EXPECT_EQ(db.All<DayData>().back(), db.Get<DayData>("day3"));
}

TEST_F(DataAssets, ResourcesAndTemplatesAreFoundByName) {
  const AssetDatabase& db = data.assets();
  std::optional<std::filesystem::path> click = db.ResourceFile("audio/click");
  // The name is the path below the resources folder without the extension.
  ASSERT_TRUE(click);
  EXPECT_EQ(click->filename(), "click.wav");
  EXPECT_FALSE(db.ResourceFile("audio/clack"));
  EXPECT_EQ(db.ResourceNames(), (std::vector<std::string_view>{"audio/click"}));

  EXPECT_EQ(db.templates().Ids(), (std::vector<std::string_view>{"crate", "gate", "shed"}));
  ASSERT_NE(db.LoadTemplate("gate"), nullptr);
  EXPECT_EQ(db.LoadTemplate("gate")->file, Label("data/templates/gate.json"));
  EXPECT_EQ(db.LoadTemplate("fence"), nullptr);
}

}  // namespace
}  // namespace engine::test

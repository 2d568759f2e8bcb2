// The start-up checks run once for a data folder and a program: a later start-up with the same files
// skips them, and any edit brings them back.

#include <gtest/gtest.h>

#include <string>

#include "data_fixture.h"
#include "engine/assets/data_check_stamp.h"

namespace engine::test {
namespace {

struct Start {
  LoadResult result = LoadResult::Ok();
  int scenesChecked = 0;
};

// A new engine loading `root`/data with `root`/profile as its cache folder.
Start LoadWithCache(const TempDir& root) {
  Engine engine;
  AssetSystem& data = engine.AddSystem<AssetSystem>(engine);
  RegisterTestTypes(data);
  Start start;
  data.AddSceneCheck([&start](std::string_view, std::span<GameObject* const>) {
    ++start.scenesChecked;
    return LoadResult::Ok();
  });
  data.SetCacheFolder(root / "profile");
  start.result = data.Load(root / "data");
  return start;
}

TEST(DataCheckStamp, ChecksRunAgainOnlyWhenTheDataChanges) {
  TempDir root;
  WriteTestData(root);
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard{log};

  Start first = LoadWithCache(root);
  ASSERT_TRUE(first.result) << first.result.error();
  EXPECT_EQ(first.scenesChecked, 3);
  Start second = LoadWithCache(root);
  ASSERT_TRUE(second.result) << second.result.error();
  EXPECT_EQ(second.scenesChecked, 0);
  EXPECT_TRUE(log->Contains("(checked before, unchanged)"));

  // An edit anywhere in the folder, a resource included, is new data.
  root.Write("data/resources/audio/click.wav", "RIFX");
  EXPECT_EQ(LoadWithCache(root).scenesChecked, 3);

  // A broken edit fails the start-up though the data passed before, and leaves no stamp of itself.
  root.Write("data/scenes/broken.json", R"({"objects": [{"id": "x", "components": [{"type": "Lamp"}]}]})");
  Start broken = LoadWithCache(root);
  EXPECT_FALSE(broken.result);
  EXPECT_NE(broken.result.error().find("unknown component type \"Lamp\""), std::string::npos);
  EXPECT_FALSE(LoadWithCache(root).result);
}

TEST(DataCheckStamp, AStampOfOtherDataOrAnUnreadableOneIsNoStamp) {
  TempDir root;
  WriteTestData(root);
  const std::optional<uint64_t> key = DataCheckKey(root / "data");
  ASSERT_TRUE(key);
  const std::filesystem::path stamp = root / "profile" / "stamp";
  EXPECT_FALSE(DataCheckStamped(stamp, *key));  // missing
  StampDataCheck(stamp, *key);
  EXPECT_TRUE(DataCheckStamped(stamp, *key));
  EXPECT_FALSE(DataCheckStamped(stamp, *key + 1));
  root.Write("profile/stamp", "garbage");
  EXPECT_FALSE(DataCheckStamped(stamp, *key));
  // Moving a file is an edit, though no byte changed.
  std::filesystem::rename(root / "data/resources/audio/click.wav", root / "data/resources/audio/clack.wav");
  EXPECT_NE(DataCheckKey(root / "data"), key);
}

}  // namespace
}  // namespace engine::test

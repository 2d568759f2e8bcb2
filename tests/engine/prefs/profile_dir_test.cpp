/*
 * Runs ResolveProfileDir against real folders in a scratch directory, with the environment values
 * handed in as a struct instead of being set on the process. A success is judged by the returned
 * path and by what is on disk, a failure by an empty path together with an Error line in the
 * captured log. The two tables run their rows inside a single test, so folders and log lines left
 * by one row have to be cleared before they can satisfy the next.
 */
#include "engine/prefs/profile_dir.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

class ProfileDirTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
  // Declared after log_, because members are built in order and the guard needs the sink to exist.
  ScopedLogSink logGuard_{log_};
};

TEST_F(ProfileDirTest, PicksTheFirstUsableSourceAndCreatesIt) {
  const std::string xdg = (dir_ / "xdg").string();
  const std::string home = (dir_ / "home").string();
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    ProfileEnvironment environment;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"override wins", dir_ / "given" / "deep", {xdg, home}, dir_ / "given" / "deep"},
      {"xdg data home", std::nullopt, {xdg, home}, dir_ / "xdg" / "house"},
      {"home when xdg unset", std::nullopt, {std::nullopt, home}, dir_ / "home" / ".local" / "share" / "house"},
      {"home when xdg empty", std::nullopt, {"", home}, dir_ / "home" / ".local" / "share" / "house"},
      {"home when xdg relative", std::nullopt, {"relative/data", home}, dir_ / "home" / ".local" / "share" / "house"},
      {"empty override ignored", fs::path(), {xdg, home}, dir_ / "xdg" / "house"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows expect xdg/house and three expect the folder under home. Without this, a later row
    // would find the folder an earlier one made and the is_directory check would prove nothing.
    fs::remove_all(dir_ / "xdg");
    fs::remove_all(dir_ / "home");
    const fs::path resolved = ResolveProfileDir(c.override, "house", c.environment);
    EXPECT_EQ(resolved, c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // The sink is not cleared between rows, so this one check covers the whole table.
  EXPECT_FALSE(log_->Contains(LogLevel::Error, ""));
}

TEST_F(ProfileDirTest, ExistingFolderIsFine) {
  fs::create_directories(dir_ / "xdg" / "house");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // call.
  std::ofstream(dir_ / "xdg" / "house" / "prefs.db") << "kept";
  EXPECT_EQ(ResolveProfileDir(std::nullopt, "house", {(dir_ / "xdg").string(), std::nullopt}), dir_ / "xdg" / "house");
  EXPECT_TRUE(fs::exists(dir_ / "xdg" / "house" / "prefs.db"));
}

TEST_F(ProfileDirTest, FailuresLogAndReturnEmpty) {
  std::ofstream(dir_ / "a-file") << "not a folder";
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    ProfileEnvironment environment;
    std::string_view game;
    const char* logged;
  };
  // The last two rows supply a usable data root, which leaves the game name as the only reason to
  // fail.
  const std::vector<Case> cases = {
      {"no variables", std::nullopt, {}, "house", "HOME"},
      {"only relative variables", std::nullopt, {"data", "home"}, "house", "HOME"},
      {"file in the way", dir_ / "a-file", {}, "house", "a-file"},
      {"file where a parent should be", dir_ / "a-file" / "profile", {}, "house", "a-file"},
      {"empty game name", std::nullopt, {(dir_ / "xdg").string(), std::nullopt}, "", "folder name"},
      {"game name with a slash", std::nullopt, {(dir_ / "xdg").string(), std::nullopt}, "../escape", "folder name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first two rows both look for "HOME"; an old message would let the second pass.
    log_->Clear();
    EXPECT_TRUE(ResolveProfileDir(c.override, c.game, c.environment).empty());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, c.logged));
  }
}

}  // namespace
}  // namespace engine

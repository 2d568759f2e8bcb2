// The same start-up through the `house` executable, as a script or CI runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// Appends to `output` without clearing it, so text from successive launches piles up. Returns the
// exit code, or -1 if the pipe could not be opened or the process did not exit normally, for
// instance when a signal ended it.
int RunHouse(const std::string& args, std::string& output) {
  const std::string command = std::string(HOUSE_BINARY_DIR) + "/house " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  // Reads to the end of the stream before `pclose`, so the child is not left blocked on a full
  // pipe.
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HouseStartUp, SecondLaunchPressesPlayThroughTheLoadingAdIntoGameplay) {
  TempDir profile("house-profile");
  TempDir files("house-files");
  files.Write("services.json", R"({"remote": {"loadingAd": "1"}})");
  files.Write("input.txt", "# the menu is up after about 12 s\n14 press playBtn\n");
  const std::string common = "--headless --data " + ShippedData().string() + " --profile " + profile.path().string() +
                             " --services " + (files / "services.json").string();

  std::string output;
  ASSERT_EQ(RunHouse(common + " --seconds 14", output), 0) << output;  // the first launch: straight into the house
  std::vector<std::string> first = DesignEvents(profile.path());
  EXPECT_NE(IndexOf(first, "Splash"), -1);
  // Since the menu has not opened by now, the opening found after the second launch on this
  // profile must belong to that launch.
  EXPECT_EQ(IndexOf(first, "MainMenu:Open"), -1);

  // The press at 14 s leaves 3 s for the ad and the change to gameplay.
  ASSERT_EQ(RunHouse(common + " --seconds 17 --input " + (files / "input.txt").string(), output), 0) << output;
  std::vector<std::string> events = DesignEvents(profile.path());
  const int open = IndexOf(events, "MainMenu:Open");
  const int start = IndexOf(events, "MainMenu:LoadingAd:Start");
  const int complete = IndexOf(events, "MainMenu:LoadingAd:Complete");
  const int close = IndexOf(events, "MainMenu:Close");  // the menu goes when gameplay replaces it
  // IndexOf gives -1 for a missing event, which would satisfy a "less than" check below, so
  // presence is settled before order.
  ASSERT_NE(open, -1);
  ASSERT_NE(start, -1) << output;
  ASSERT_NE(complete, -1);
  ASSERT_NE(close, -1) << "gameplay did not replace the menu";
  EXPECT_LT(open, start);
  EXPECT_LT(start, complete);
  EXPECT_LT(complete, close);
}

}  // namespace
}  // namespace scenarios

// The `house` executable's window mode, run as a player would: on a virtual
// display (xvfb-run), and without any display at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/png_file.h"
#include "run_command.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::FindOnPath;
using test::RunCommand;
using test::RunUnderXvfb;

class HouseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("house-window-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The shipped game on a profile of its own.
  std::string House(const std::string& args) const {
    return std::string(HOUSE_BINARY_DIR) + "/house " + args + " --data " + HOUSE_SOURCE_DIR + "/data --profile " +
           (dir_ / "profile").string();
  }
  std::string LogText() const { return FileText(dir_ / "profile" / "house.log"); }
  static std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A first launch goes straight into the house; after it the game starts in the menu (up at about 12 s).
  void LaunchOnce() const {
    CommandResult first = RunCommand("timeout 60 " + House("--headless --seconds 14"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
  }

  fs::path dir_;
};

TEST_F(HouseWindow, ScreenshotShowsTheSplash) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  const fs::path shot = dir_ / "shot.png";
  // The splash is up from about 8.3 s.
  CommandResult run = RunUnderXvfb(xvfb, House("--seconds 9.5 --screenshot " + shot.string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto image = ReadPng(shot);
  ASSERT_TRUE(image) << run.output;
  EXPECT_EQ(image->width, 540);
  EXPECT_EQ(image->height, 960);
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < image->height; y += 7)
    for (int x = 0; x < image->width; x += 7) {
      auto p = image->At(x, y);
      colours.insert({p.r, p.g, p.b});
    }
  EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one flat colour";
}

// A first launch draws the splash's art from its first frames, while the services start, and a
// machine without a sound card says so in one line instead of the audio library's probing.
TEST_F(HouseWindow, FirstLaunchShowsTheSplashArtAtOneSecond) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  const std::string script = std::string(HOUSE_SOURCE_DIR) + "/tests/scenarios/scripts/shot_first_launch.txt";
  // The script writes its picture into the working folder.
  CommandResult run =
      RunUnderXvfb(xvfb, "sh -c 'cd " + dir_.string() + " && timeout 60 " + House("--input " + script) + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto image = ReadPng(dir_ / "first_launch_1s.png");
  ASSERT_TRUE(image) << run.output;
  std::map<std::tuple<int, int, int>, int> colours;
  int samples = 0;
  for (int y = 0; y < image->height; y += 3)
    for (int x = 0; x < image->width; x += 3, ++samples) {
      auto p = image->At(x, y);
      ++colours[{p.r, p.g, p.b}];
    }
  int commonest = 0;
  for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
  EXPECT_GT(colours.size(), 8u) << "the first second is (nearly) one flat colour";
  EXPECT_LT(commonest, samples * 97 / 100) << "the art covers more than a few pixels";
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
  size_t audioLines = 0;
  for (size_t at = run.output.find("Audio:"); at != std::string::npos; at = run.output.find("Audio:", at + 1))
    ++audioLines;
  EXPECT_LE(audioLines, 1u) << run.output;
}

TEST_F(HouseWindow, ScriptedRunPressesTakesAScreenshotAndQuits) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  LaunchOnce();
  const fs::path shot = dir_ / "scripted.png";
  std::ofstream(dir_ / "script.txt") << "13 screenshot " << shot.string() << "\n13.2 press playBtn\n13.6 quit\n";
  // Without the furniture library the house draws as shapes: this run tests the press and the screenshot, and a
  // cold model conversion would take most of its time limit in the sanitizer build.
  CommandResult run = RunUnderXvfb(xvfb, "timeout 60 " + House("--size 360x640 --furniture " +
                                                               (dir_ / "no-furniture").string() + " --input " +
                                                               (dir_ / "script.txt").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LogText().find("no active interactable button"), std::string::npos) << run.output;
  EXPECT_NE(FileText(dir_ / "profile" / "analytics.jsonl").find("MainMenu:Close"), std::string::npos)
      << "the press left the menu for the house";
  auto image = ReadPng(shot);
  ASSERT_TRUE(image) << run.output;
  EXPECT_EQ(image->width, 360);
  EXPECT_EQ(image->height, 640);
}

// The shipped house drawn with the furniture library: a first launch, seen from above the kitchen table.
TEST_F(HouseWindow, GameplayShowsTheFurnishedHouseInTexturedDetail) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  if (!fs::is_directory("/usr/share/sweethome3d/furniture")) GTEST_SKIP() << "sweethome3d-furniture is not installed";
  const fs::path shot = dir_ / "kitchen.png";
  // The gameplay scene is up from about 13 s; its first frame converts the models (a cold cache) before it is drawn.
  std::ofstream(dir_ / "script.txt") << "13.4 view 1.0 2.3 1.0 40 20\n13.6 screenshot " << shot.string() << "\n14 quit\n";
  CommandResult run = RunUnderXvfb(xvfb, "timeout 300 " + House("--input " + (dir_ / "script.txt").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LogText().find("draw as shapes"), std::string::npos) << "every model of models.json is in the library";
  EXPECT_TRUE(fs::is_directory(dir_ / "profile" / "cache" / "models")) << "converted models are kept";
  auto image = ReadPng(shot);
  ASSERT_TRUE(image) << run.output;

  // The 3D view between the HUD's top rows and its buttons: lit, textured surfaces give thousands of colours,
  // and no patch of it is one flat colour (a primitive's face or an untextured wall under flat light would be).
  constexpr int kLeft = 0, kRight = 370, kTop = 280, kBottom = 640, kPatch = 24;
  std::set<std::tuple<int, int, int>> colours;
  int flatPatches = 0;
  for (int py = kTop; py + kPatch <= kBottom; py += kPatch)
    for (int px = kLeft; px + kPatch <= kRight; px += kPatch) {
      std::set<std::tuple<int, int, int>> patch;
      for (int y = py; y < py + kPatch; ++y)
        for (int x = px; x < px + kPatch; ++x) {
          auto p = image->At(x, y);
          patch.insert({p.r, p.g, p.b});
        }
      if (patch.size() == 1) ++flatPatches;
      colours.insert(patch.begin(), patch.end());
    }
  EXPECT_GT(colours.size(), 2000u);
  EXPECT_EQ(flatPatches, 0) << "patches of " << kPatch << " pixels in one flat colour";
}

TEST_F(HouseWindow, HeadlessScriptPressesTheButtonByName) {
  LaunchOnce();
  std::ofstream(dir_ / "script.txt") << "# press the menu's play button, then stop\n13 press playBtn\n13.5 quit\n";
  // No frame limit: only the script's quit ends this run (the timeout guards a hang).
  CommandResult run = RunCommand("timeout 30 " + House("--headless --input " + (dir_ / "script.txt").string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no active interactable button"), std::string::npos) << run.output;
  EXPECT_NE(FileText(dir_ / "profile" / "analytics.jsonl").find("MainMenu:Close"), std::string::npos);
}

TEST_F(HouseWindow, WithoutADisplayItAsksForHeadless) {
  CommandResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + House("--frames 1"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("no display; run with --headless"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine

// The `house` executable's window mode, run as a player would: on a virtual
// display (xvfb-run), and without any display at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "app/demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/png_file.h"
#include "engine/render/window_events.h"
#include "engine/ui/rect_transform.h"
#include "pixel_print.h"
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
    fs::create_directories(dir_ / "data");  // a data folder without scenes: the demo scene shows
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string House(const std::string& args) const {
    return std::string(HOUSE_BINARY_DIR) + "/house " + args + " --data " + (dir_ / "data").string() + " --profile " +
           (dir_ / "profile").string();
  }
  std::string LogText() const {
    std::ifstream in(dir_ / "profile" / "house.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

// Where the demo's play button lies on a screen of that size (screen pixels, origin bottom left).
Rect PlayButtonRect(int width, int height) {
  Engine engine;
  SetScreenSize(engine, width, height);
  house::BuildDemoScene(engine);
  GameObject* button = engine.Find(house::kDemoPlayButton);
  return button ? button->GetComponent<RectTransform>()->screenRect() : Rect{};
}

RgbaImage::Pixel AtScreenPoint(const RgbaImage& image, float x, float y) {
  return image.At(int(x), image.height - 1 - int(y));  // the file's rows run from the top
}

TEST_F(HouseWindow, ScreenshotShowsTheDemoSceneWithItsButton) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  const fs::path shot = dir_ / "shot.png";
  CommandResult run = RunUnderXvfb(xvfb, House("--seconds 2 --screenshot " + shot.string()));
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

  // The upper part of the button (its label sits lower) shows the button's own colour.
  Rect button = PlayButtonRect(540, 960);
  ASSERT_GT(button.width, 0);
  const RgbaImage::Pixel red{255, 0, 0, 255};
  for (float fx : {0.2f, 0.5f, 0.8f})
    for (float fy : {0.55f, 0.7f, 0.85f}) {
      auto p = AtScreenPoint(*image, button.x + button.width * fx, button.y + button.height * fy);
      EXPECT_EQ(p, red) << "at " << fx << ", " << fy << " of the button";
    }
  auto outside = AtScreenPoint(*image, button.x - 10, button.center().y);
  EXPECT_NE(outside, red);
}

TEST_F(HouseWindow, ScriptedRunPressesTakesAScreenshotAndQuits) {
  fs::path xvfb = FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the window is not tested";
  const fs::path shot = dir_ / "scripted.png";
  std::ofstream(dir_ / "script.txt") << "0.2 press playBtn\n0.4 screenshot " << shot.string() << "\n0.6 quit\n";
  CommandResult run =
      RunUnderXvfb(xvfb, "timeout 30 " + House("--size 360x640 --input " + (dir_ / "script.txt").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(LogText().find("playBtn pressed"), std::string::npos) << run.output;
  auto image = ReadPng(shot);
  ASSERT_TRUE(image) << run.output;
  EXPECT_EQ(image->width, 360);
  EXPECT_EQ(image->height, 640);
}

TEST_F(HouseWindow, HeadlessScriptPressesTheButtonByName) {
  std::ofstream(dir_ / "script.txt") << "# press the demo's button, then stop\n0.25 press playBtn\n0.5 quit\n";
  // No frame limit: only the script's quit ends this run (the timeout guards a hang).
  CommandResult run = RunCommand("timeout 30 " + House("--headless --input " + (dir_ / "script.txt").string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("playBtn pressed"), std::string::npos) << run.output;
  EXPECT_NE(LogText().find("playBtn pressed"), std::string::npos);
}

TEST_F(HouseWindow, WithoutADisplayItAsksForHeadless) {
  CommandResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + House("--frames 1"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("no display; run with --headless"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine

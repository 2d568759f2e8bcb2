// The controls kit's settings components: default actions, drop-down options
// and the slider's value shown as a whole number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/player/settings_components.h"

namespace Game::test {
namespace {

class SettingsComponents : public ::testing::Test {
 protected:
  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logGuard{log};
  engine::GameObject& screen = engine.CreateObject("Settings");
};

TEST_F(SettingsComponents, DefaultRunsEverySetActionInOrderAndAnOptionRunsOnlyItsOwn) {
  std::vector<std::string> calls;
  // Each action keeps its own copy of the name but writes to the shared list, so the list shows
  // both which actions ran and in what order.
  auto call = [&](std::string name) { return [&calls, name] { calls.push_back(name); }; };
  auto& setting = screen.AddComponent<Setting>();
  setting.Default_Values = {call("joystick"), nullptr, call("look")};
  setting.Default();
  EXPECT_EQ(calls, (std::vector<std::string>{"joystick", "look"}));

  calls.clear();
  auto& dropDown = screen.AddComponent<DropDownManager>();
  dropDown.OnChangedValue = {call("All"), call("LastTouch"), nullptr};
  dropDown.HandleInput(1);
  // Option 2 exists but has no action, while 3 and -1 lie outside the list of three. None of them
  // may run anything or disturb the single call recorded above.
  for (int missing : {2, 3, -1}) dropDown.HandleInput(missing);
  EXPECT_EQ(calls, (std::vector<std::string>{"LastTouch"}));
  EXPECT_TRUE(log->Contains("no action for option 3"));
}

TEST_F(SettingsComponents, TheSliderValueShowsRoundedToTheNearestWholeNumberMidpointsToEven) {
  auto& slider = screen.AddComponent<engine::Slider>();
  // The maximum is raised first, so that 41.6 lies inside the slider's range when it is set.
  slider.maxValue = 100;
  slider.SetValue(41.6f);
  auto& label = engine.CreateObject("Value", &screen.transform()).AddComponent<engine::Text>();
  engine::GameObject& shown = engine.CreateObject("SliderValue");
  shown.SetActive(false);  // set up before it wakes, as a scene file does
  auto& display = shown.AddComponent<DisplaySliderValue>();
  display.slider = &slider;
  display.Text = &label;
  shown.SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(label.text, "42") << "the slider's value at start";

  struct Case {
    float value;
    const char* shown;
  };
  // 0.5 to 0 and 2.5 to 2 rule out rounding midpoints away from zero, and -1.5 to -2 rules out
  // adding a half and rounding down, which would give -1. The values go straight to the display,
  // not through the slider.
  for (const Case& c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{7.49f, "7"}, Case{0.5f, "0"}, Case{-1.5f, "-2"}}) {
    display.Set_Value(c.value);
    EXPECT_EQ(label.text, c.shown) << c.value;
  }
  // Set on the slider and not on the display, so the label changes only if the display listens to
  // it.
  slider.SetValue(12.2f);
  EXPECT_EQ(label.text, "12") << "it follows the slider";

  // A missing label must end in a log message and not in a crash.
  display.Text = nullptr;
  display.Set_Value(5);
  EXPECT_TRUE(log->Contains("No TextmeshproUGUI"));
}

}  // namespace
}  // namespace Game::test

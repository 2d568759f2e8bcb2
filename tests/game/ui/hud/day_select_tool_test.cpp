// The day select tool moves the stored zero-based day and shows it one-based.

#include <gtest/gtest.h>

#include "engine/prefs/prefs_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/day_select_tool.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {
namespace {

class DaySelect : public GameScene {
 protected:
  // The stored values and the references must be in place before the root turns active, because
  // the tool decides during activation whether to hide itself. The caller can therefore read
  // activeSelf as soon as this returns, without running a frame.
  UI_LevelSelect& MakeTool(bool testing, bool onboardingDone, int storedDay) {
    store().SetInt("OnBoardingDone", onboardingDone ? 1 : 0);
    store().SetInt("CurrentDay", storedDay);
    engine::GameObject& root = engine().CreateObject("LevelSelect");
    root.SetActive(false);
    auto& tool = root.AddComponent<UI_LevelSelect>();
    tool.enableTesting = testing;
    // The loop walks over the addresses of the two button fields, so one body builds a button and
    // stores it in the tool.
    for (auto* slot : {&tool.addBtn, &tool.subBtn}) {
      engine::GameObject& b = engine().CreateObject("Btn", &root.transform());
      b.AddComponent<engine::Image>();
      *slot = &b.AddComponent<engine::Button>();
    }
    tool.lvlTxt = &engine().CreateObject("Label", &root.transform()).AddComponent<engine::Text>();
    root.SetActive(true);
    return tool;
  }
};

TEST_F(DaySelect, HidesItselfUnlessTestingIsOnAndTheOnboardingIsDone) {
  struct Case {
    bool testing, onboarded, shown;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    UI_LevelSelect& tool = MakeTool(c.testing, c.onboarded, 0);
    EXPECT_EQ(tool.gameObject().activeSelf(), c.shown);
    // Removes this case's tool and runs a frame, so the next case starts without it.
    engine().Destroy(tool.gameObject());
    engine().RunFrames(1);
  }
}

TEST_F(DaySelect, PlusAndMinusMoveTheStoredDay) {
  UI_LevelSelect& tool = MakeTool(true, true, 4);
  // The store counts from zero and the label from one: a stored 4 reads "5", and a press on plus
  // makes them 5 and "6".
  EXPECT_EQ(tool.lvlTxt->text, "5");
  tool.addBtn->Press();
  EXPECT_EQ(store().GetInt("CurrentDay"), 5);
  EXPECT_EQ(tool.lvlTxt->text, "6");
  tool.subBtn->Press();
  EXPECT_EQ(store().GetInt("CurrentDay"), 4);
  EXPECT_EQ(tool.lvlTxt->text, "5");
}

TEST_F(DaySelect, MinusStopsAtTheFirstDay) {
  UI_LevelSelect& tool = MakeTool(true, true, 0);
  tool.subBtn->Press();
  // Zero is the lowest stored day, so the press leaves both the store and the label as they were.
  EXPECT_EQ(store().GetInt("CurrentDay"), 0);
  EXPECT_EQ(tool.lvlTxt->text, "1");
}

}  // namespace
}  // namespace Game::testing

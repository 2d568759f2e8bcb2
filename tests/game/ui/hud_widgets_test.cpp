/*
 * Tests three widgets and their use in templates. The progress bar and the toggle are called
 * directly and checked by which objects are active. The process bar is driven by ShowProcessUI on
 * the bus: a request hides the bottom button row, places the bar and runs a fill on game time, and
 * the end of the fill or of the bar gives the row back. BottomRowProbe counts those hides and
 * shows, so a row given back twice or too early is noticed. The last test looks the widgets up by
 * name and builds one from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/progress_bar.h"
#include "game/ui/toggle_button.h"
#include "game/ui/ui_process_bar.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

using testing::GameScene;
using testing::LogCapture;

// --- Progress bar

class ProgressBarTest : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::GameObject& object = engine().CreateObject("ProgressBar");
    bar = &object.AddComponent<ProgressBar>();
    bar->dayName = &engine().CreateObject("Day", &object.transform()).AddComponent<engine::Text>();
    // Slot and marker go into the two lists in the same order, so one index means the same task in
    // both. The marker is a child of its slot.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& slot = engine().CreateObject("Slot" + std::to_string(i), &object.transform());
      engine::GameObject& marker = engine().CreateObject("Done", &slot.transform());
      bar->fillObjs.push_back(&slot);
      bar->fills.push_back(&marker);
    }
  }
  // Reads each object's own flag, so a marker under a hidden slot is reported by its own state and
  // not by its parent's.
  std::vector<bool> Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) const {
    std::vector<bool> out;
    for (const auto& o : objects) out.push_back(o->activeSelf());
    return out;
  }
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ADayShowsOneSlotPerTaskAndMarksThemInOrder) {
  bar->SetupProgress(3, 7);
  EXPECT_EQ(bar->dayName->text, "07");
  EXPECT_EQ(Shown(bar->fillObjs), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(Shown(bar->fills), (std::vector<bool>(5, false)));
  // Three tasks share the whole bar, so one of them is worth a third.
  EXPECT_FLOAT_EQ(bar->perLevelFill(), 1.0f / 3.0f);

  const std::vector<std::vector<bool>> afterEach = {
      {true, false, false, false, false}, {true, true, false, false, false}, {true, true, true, false, false}};
  for (const auto& expected : afterEach) {
    bar->CompleteTask();
    EXPECT_EQ(Shown(bar->fills), expected);
  }
  EXPECT_EQ(bar->taskDone, 3);
}

TEST_F(ProgressBarTest, ANewDayClearsTheMarkersAndExtraCompletionsAreIgnored) {
  bar->SetupProgress(5, 1);
  // Seven completions meet five markers: the first five light them in turn, and the last two leave
  // taskDone at 5.
  for (int i = 0; i < 7; ++i) bar->CompleteTask();
  EXPECT_EQ(bar->taskDone, 5) << "completions after the last marker change nothing";
  EXPECT_EQ(Shown(bar->fills), (std::vector<bool>(5, true)));

  bar->SetupProgress(2, 2);
  EXPECT_EQ(bar->taskDone, 0);
  EXPECT_EQ(Shown(bar->fills), (std::vector<bool>(5, false)));
  EXPECT_EQ(Shown(bar->fillObjs), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(ProgressBarTest, TheDayNumberHasAtLeastTwoDigits) {
  // The number is padded to two digits but not cut, so 104 keeps its three.
  const std::pair<int, const char*> cases[] = {{1, "01"}, {7, "07"}, {12, "12"}, {104, "104"}};
  for (const auto& [day, shown] : cases) {
    bar->SetupProgress(1, day);
    EXPECT_EQ(bar->dayName->text, shown);
  }
}

TEST_F(ProgressBarTest, ADayWithMoreTasksThanSlotsIsLoggedAndShowsEverySlot) {
  LogCapture log;
  bar->SetupProgress(6, 4);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "only 5 slots"));
  EXPECT_EQ(Shown(bar->fillObjs), (std::vector<bool>(5, true)));
}

// --- Process bar

// Counts how often the bottom button row is hidden and shown.
class BottomRowProbe : public engine::Component {
 public:
  int hides = 0;
  int shows = 0;
  void OnHide() { ++hides; }
  void OnShow() { ++shows; }

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::HideBottomButtons, &BottomRowProbe::OnHide);
    Listen(EventManager::UI::ShowBottomButtons, &BottomRowProbe::OnShow);
  }
};

class ProcessBarTest : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::TweenRunner::Of(engine());
    engine::GameObject& cameraObject = engine().CreateObject("Main Camera");
    // The bar finds its camera through this tag, so the camera has to be set up before MakeBar is
    // called.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({0, 1.6f, -3});
    camera = &cameraObject;
    probe = &engine().CreateObject("Probe").AddComponent<BottomRowProbe>();
  }
  // The component sits on the parent and the visible part is a hidden child, so the bar can hear a
  // request while nothing is shown. Its references are set after the component is added, so a
  // request may be raised only once this has returned.
  UIProcessBar& MakeBar() {
    engine::GameObject& object = engine().CreateObject("ProcessBar");
    engine::GameObject& visible = engine().CreateObject("Bar", &object.transform());
    visible.SetActive(false);
    auto& bar = object.AddComponent<UIProcessBar>();
    bar.processBar = &visible;
    bar.fillBar = &engine().CreateObject("Fill", &visible.transform()).AddComponent<engine::Image>();
    return bar;
  }
  // The dot product of two unit vectors: 1 when the bar's forward points straight at the camera, 0
  // when it is side on and -1 when it points away.
  static float FacingCamera(const UIProcessBar& bar, const engine::GameObject& camera) {
    engine::Vec3 toCamera = (camera.transform().position() - bar.transform().position()).Normalized();
    return engine::Dot(bar.transform().forward(), toCamera);
  }
  engine::GameObject* camera = nullptr;
  BottomRowProbe* probe = nullptr;
};

TEST_F(ProcessBarTest, FillsAboveThePointFacingTheCameraWhileTheBottomRowIsHidden) {
  UIProcessBar& bar = MakeBar();
  EventManager::UI::ShowProcessUI.Raise({1, 0, 2}, 4.0f);
  EXPECT_EQ(probe->hides, 1);
  EXPECT_TRUE(bar.processBar->activeSelf());
  // The default offset lifts the bar by 0.4: the point (1, 0, 2) gives (1, 0.4, 2).
  EXPECT_EQ(bar.transform().position(), (engine::Vec3{1, 0.4f, 2}));
  EXPECT_NEAR(FacingCamera(bar, *camera), 1.0f, 1e-4f);

  RunSeconds(2.0);
  EXPECT_GT(bar.fillBar->fillAmount, 0.0f);
  EXPECT_LT(bar.fillBar->fillAmount, 1.0f);
  EXPECT_EQ(probe->shows, 0);
  // Brings the total to 4.05 seconds, just past the four that were asked for.
  RunSeconds(2.05);
  EXPECT_EQ(bar.fillBar->fillAmount, 1.0f);
  EXPECT_FALSE(bar.processBar->activeSelf());
  EXPECT_EQ(probe->shows, 1);
}

TEST_F(ProcessBarTest, ASecondRequestMovesTheBarRestartsTheFillAndShowsTheRowOnceAtItsEnd) {
  UIProcessBar& bar = MakeBar();
  EventManager::UI::ShowProcessUI.Raise({1, 0, 2}, 4.0f);
  RunSeconds(2.0);
  const float firstFill = bar.fillBar->fillAmount;
  EventManager::UI::ShowProcessUI.Raise({-2, 1, 0}, 4.0f);
  EXPECT_EQ(bar.transform().position(), (engine::Vec3{-2, 1.4f, 0}));
  // The fill is back at zero as soon as the event returns, before a frame has run.
  EXPECT_EQ(bar.fillBar->fillAmount, 0.0f);
  RunSeconds(0.1);
  EXPECT_LT(bar.fillBar->fillAmount, firstFill);

  // The first request would have ended at 4 seconds, and this reaches 4.1. The second began at 2
  // and ends at 6, so the row must still be hidden here and comes back in the next step, at 6.1.
  RunSeconds(2.0);  // past the first request's end
  EXPECT_EQ(probe->shows, 0);
  EXPECT_TRUE(bar.processBar->activeSelf());
  RunSeconds(2.0);
  EXPECT_EQ(probe->shows, 1);
  EXPECT_FALSE(bar.processBar->activeSelf());
}

TEST_F(ProcessBarTest, TheFillStandsStillWhileGameTimeIsStopped) {
  UIProcessBar& bar = MakeBar();
  EventManager::UI::ShowProcessUI.Raise({0, 0, 0}, 2.0f);
  RunSeconds(1.0);
  const float reached = bar.fillBar->fillAmount;
  engine().SetTimeScale(0.0f);
  // Five seconds of frames at time scale 0 add nothing to the fill. With one of its two seconds
  // done, it needs only the 1.1 that follow the restart.
  RunSeconds(5.0);
  EXPECT_EQ(bar.fillBar->fillAmount, reached);
  EXPECT_EQ(probe->shows, 0);
  engine().SetTimeScale(1.0f);
  RunSeconds(1.1);
  EXPECT_EQ(probe->shows, 1);
}

TEST_F(ProcessBarTest, ABarDestroyedWhileFillingGivesTheBottomRowBack) {
  UIProcessBar& bar = MakeBar();
  EventManager::UI::ShowProcessUI.Raise({0, 0, 0}, 4.0f);
  RunSeconds(1.0);
  engine().Destroy(bar.gameObject());
  // Runs past the fourth second, when the fill would have ended, to show that the row given back
  // on destruction is not given back again.
  RunSeconds(4.0);
  EXPECT_EQ(probe->hides, 1);
  EXPECT_EQ(probe->shows, 1);
}

TEST_F(ProcessBarTest, WithoutAMainCameraTheBarIsLoggedAndStillFills) {
  // Removes the camera at once, without waiting for a frame, so the bar made next cannot find it.
  // The warning comes while the bar is being made, so the log capture has to start before MakeBar.
  engine().DestroyImmediate(*camera);
  LogCapture log;
  UIProcessBar& bar = MakeBar();
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "no main camera"));
  EventManager::UI::ShowProcessUI.Raise({0, 0, 0}, 1.0f);
  RunSeconds(1.1);
  EXPECT_EQ(bar.fillBar->fillAmount, 1.0f);
  EXPECT_EQ(probe->shows, 1);
}

// --- Toggle

TEST_F(GameScene, AToggleShowsExactlyOneOfItsStates) {
  engine::GameObject& object = engine().CreateObject("Haptics");
  auto& toggle = object.AddComponent<ToggleButton>();
  toggle.onState = &engine().CreateObject("On", &object.transform());
  toggle.offState = &engine().CreateObject("Off", &object.transform());
  // Goes from false to true and back, so both changes are seen as well as the first setting.
  for (bool state : {false, true, false}) {
    toggle.SetState(state);
    EXPECT_EQ(toggle.onState->activeSelf(), state);
    EXPECT_EQ(toggle.offState->activeSelf(), !state);
  }
}

// --- Scene files

TEST_F(GameScene, TheWidgetsAndTheManagerCanBeNamedInTemplates) {
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  RegisterGameUiComponents(data.components());
  for (const char* type : {"UIManager", "UIPanel", "ProgressBar", "UIProcessBar", "ToggleButton"})
    EXPECT_NE(data.components().Find(type), nullptr) << type;

  // The field processBar holds the child's id, "bar", which is resolved to the object named "Bar".
  // The offset in the JSON takes the place of the default one.
  ASSERT_TRUE(data.assets()
                  .templates()
                  .AddText("processBar.json", R"({"name": "ProcessBar",
                     "components": [{"type": "UIProcessBar", "fields": {"processBar": "bar", "offset": [0, 1, 0]}}],
                     "children": [{"id": "bar", "name": "Bar"}]})",
                           "processBar")
                  .ok());
  engine::GameObject* instance = data.Instantiate("processBar");
  ASSERT_NE(instance, nullptr);
  auto* bar = instance->GetComponent<UIProcessBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->offset, (engine::Vec3{0, 1, 0}));
  EXPECT_EQ(bar->processBar->name(), "Bar");
}

}  // namespace
}  // namespace Game

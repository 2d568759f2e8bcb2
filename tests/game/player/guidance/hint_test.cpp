// The hint line: its path over the navigation mesh, how it is bought and
// given, and how it goes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "engine/world/line_renderer.h"
#include "engine/world/material.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/player/hint_manager.h"

namespace Game::test {
namespace {

// Answers the day-number question.
class DayAnswer : public engine::Component {
 public:
  // Starts on a day that gives no free hint, so tests that never set it see just the hints they
  // ask for.
  int day = 1;
  int Answer() { return day; }

 protected:
  void OnEnable() override { Listen(EventManager::Day::GetDayNum, &DayAnswer::Answer); }
};

// The order of the members matters: scope is built from sink, so sink must come first, and it is
// released last.
struct LogCapture {
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope{sink};
};

// An L-shaped floor (top at y = 0): an arm along z (x 0..4, z 0..20) and one
// along x (x 4..20, z 0..4). The player stands at the end of one arm, the
// target at the end of the other, so the path turns once at the inner corner.
class HintScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Position is the centre of the box. Here y = -0.5 with height 1 puts the top at 0, x runs 2 ±
    // 2 = 0..4 and z runs 10 ± 10 = 0..20. The second box starts at x = 4, where this one ends, so
    // the two arms join.
    Box({2, -0.5f, 10}, {4, 1, 20});
    Box({12, -0.5f, 2}, {16, 1, 4});

    engine::GameObject& player = engine.CreateObject("Hints");
    player.SetActive(false);  // references first, then it wakes
    player.transform().SetPosition({2, 0, 18});
    line = &player.AddComponent<engine::LineRenderer>();
    // Off from the start, so a test that finds the line enabled knows the hint did it.
    line->SetEnabled(false);
    line->material = std::make_shared<engine::Material>("HintLine");
    hint = &player.AddComponent<HintManager>();
    hint->lineRenderer = line;
    hint->materialOffsetter = MaterialOffsetter{};
    player.SetActive(true);

    target = &engine.CreateObject("Target").transform();
    target->SetPosition({18, 0, 2});
    button = &engine.CreateObject("HintButton");
    day = &engine.CreateObject("Days").AddComponent<DayAnswer>();
  }
  // Hints and Days both listen to events, so they are destroyed first; a handler still registered
  // after that was left behind and fails the test. DestroyImmediate is needed because no further
  // frame runs.
  void TearDown() override {
    for (const char* name : {"Hints", "Days"})
      if (engine::GameObject* o = engine.Find(name)) engine.DestroyImmediate(*o);
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  }
  void Box(engine::Vec3 position, engine::Vec3 size) {
    engine::GameObject& o = engine.CreateObject("Floor");
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
  }
  void Frame() { engine.RunFrames(1); }

  engine::Engine engine;
  // Bound to the engine member, so it has to be declared after it.
  engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(engine);
  engine::LineRenderer* line = nullptr;
  HintManager* hint = nullptr;
  engine::Transform* target = nullptr;
  engine::GameObject* button = nullptr;
  DayAnswer* day = nullptr;
  Task task;
};

TEST_F(HintScene, TheLineFollowsAThreeCornerPathInTenStepsPerSegmentLiftedAboveIt) {
  engine::NavMeshSettings settings;
  settings.agentRadius = 0.0f;  // a sharp inner corner: one turn, not a rounded one
  ASSERT_TRUE(nav.Build(settings));
  // Checks the floor itself before the hint is involved: the point count below holds just for a
  // path of three corners.
  ASSERT_EQ(nav.CalculatePath({2, 0, 18}, {18, 0, 2}).corners.size(), 3u) << "the floor should turn the path once";
  // Holds on to the original material, because showing the hint replaces the one on the line.
  const std::shared_ptr<engine::Material> shared = line->material;

  EventManager::Hints::AssignHintTarget.Raise(target);
  EventManager::Hints::ShowHint.Raise();
  ASSERT_TRUE(hint->isHintActive());
  EXPECT_TRUE(line->enabled());
  EXPECT_NE(line->material, shared) << "the line scrolls a copy of its material";
  Frame();

  const std::vector<engine::Vec3>& corners = hint->path().corners;
  ASSERT_EQ(corners.size(), 3u);
  // Two segments of ten steps give 20 points, and the last corner adds one more.
  ASSERT_EQ(line->positionCount(), 21);
  for (int i = 0; i < 21; ++i) {
    // Point 13 lies on segment 1 at t = 0.3, and point 10 on segment 1 at t = 0, the inner corner.
    // Point 20 would ask for segment 2, which does not exist, so it is held to segment 1 with t =
    // 1.
    const int segment = std::min(i / 10, 1);
    const float t = i == 20 ? 1.0f : float(i % 10) / 10.0f;
    const engine::Vec3 expected = engine::Lerp(corners[segment], corners[segment + 1], t) + engine::Vec3{0, 0.1f, 0};
    EXPECT_TRUE(engine::ApproxEqual(line->GetPosition(i), expected, 1e-4f)) << "point " << i;
  }
  // The ends are checked loosely against the player's x and the target's z, since the path may
  // begin and end slightly off the requested places.
  EXPECT_NEAR(line->GetPosition(0).x, 2.0f, 0.35f);
  EXPECT_NEAR(line->GetPosition(20).z, 2.0f, 0.35f);

  // Off the walkable mesh: no points this frame, the hint stays on and comes back.
  target->SetPosition({18, 0, 40});
  Frame();
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_TRUE(hint->isHintActive());
  target->SetPosition({18, 0, 2});
  Frame();
  EXPECT_EQ(line->positionCount(), 21);
}

TEST_F(HintScene, DayTwoGivesAFreeHintAtEveryTaskActivation) {
  EventManager::Hints::AssignHintTarget.Raise(target);
  // Day 2 comes last because no task is completed between the rounds, so a hint it starts is not
  // there to disturb the checks for days 1 and 3. The completion after the loop ends that hint.
  for (int d : {1, 3, 2}) {
    day->day = d;
    EventManager::Tasks::OnTaskActivated.Raise(task);
    EXPECT_EQ(hint->isHintActive(), d == 2) << "day " << d;
    EXPECT_EQ(line->enabled(), d == 2) << "day " << d;
  }
  EventManager::Tasks::OnTaskCompleted.Raise(task);
  EXPECT_FALSE(hint->isHintActive());
  EXPECT_FALSE(line->enabled());
}

TEST_F(HintScene, DayTwosFirstTaskGetsItsFreeHintOnceItsWaypointNamesTheTarget) {
  LogCapture log;
  day->day = 2;
  // No target is known at this point. The free hint has to wait for one instead of trying at once,
  // which would log the warning checked below; the two frames give a postponed start time to
  // happen.
  EventManager::Tasks::OnTaskActivated.Raise(task);  // the activation, then its waypoint
  EventManager::Hints::AssignHintTarget.Raise(target);
  Frame();
  Frame();
  EXPECT_TRUE(hint->isHintActive());
  EXPECT_TRUE(line->enabled());
  EXPECT_FALSE(log.sink->Contains("Cannot activate hint"));
}

TEST_F(HintScene, ABoughtHintThatCannotStartLeavesTheButton) {
  LogCapture log;
  hint->HandleHintButtonPressed(button);  // no ad layer here: only the click
  // Called directly in place of a finished video. The attempt fails with a warning, and the button
  // must stay visible since the player got nothing for it.
  hint->OnRewardedAdCompleted();          // the reward, with no target yet
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "Cannot activate hint: Missing LineRenderer or Target"));
  EXPECT_FALSE(hint->isHintActive());
  EXPECT_TRUE(button->activeSelf()) << "the player can still buy one";

  EventManager::Hints::AssignHintTarget.Raise(target);
  // There is no second press, so hiding the button here shows that the manager still remembers it
  // from the first one.
  hint->OnRewardedAdCompleted();
  EXPECT_TRUE(hint->isHintActive());
  EXPECT_FALSE(button->activeSelf()) << "a running hint takes the button away";

  EventManager::Tasks::OnTaskCompleted.Raise(task);
  EXPECT_TRUE(button->activeSelf()) << "and the next task completion gives it back";
}

// Whether a hint is running and whether its line is drawn are separate states: hiding the HUD
// switches off the line alone, which is how ShowHUD knows to bring it back. A completed task ends
// the hint itself, so the later request to show it has nothing to restore.
TEST_F(HintScene, HiddenWithTheHudItKeepsRunningAndComesBackWithIt) {
  EventManager::Hints::AssignHintTarget.Raise(target);
  EventManager::Hints::ShowHint.Raise();
  EventManager::UI::HideHUD.Raise();
  EXPECT_FALSE(line->enabled());
  EXPECT_TRUE(hint->isHintActive());
  EventManager::UI::ShowHUD.Raise();
  EXPECT_TRUE(line->enabled());

  EventManager::Tasks::OnTaskCompleted.Raise(task);
  EventManager::Hints::ShowHintIfAlreadyActive.Raise();
  EXPECT_FALSE(line->enabled()) << "once completed, showing the HUD again does not bring it back";
}

// Does without the fixture, which would assign the references. The object is already active, so
// the component wakes inside AddComponent with nothing set, and the log capture has to be in place
// before that.
TEST(HintReferences, MissingReferencesAreReportedWhenCreated) {
  LogCapture log;
  engine::Engine engine;
  engine::GameObject& o = engine.CreateObject("Bare Hints");
  o.AddComponent<HintManager>();
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "LineRenderer is not assigned on Bare Hints"));
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "MaterialOffsetter is not assigned on Bare Hints"));
  engine.DestroyImmediate(o);
}

}  // namespace
}  // namespace Game::test

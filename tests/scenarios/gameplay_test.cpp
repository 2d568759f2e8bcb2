// The gameplay scene as a player meets it: the HUD's pause button, the pause
// panel's buttons and settings, through the real scenes and scripted presses.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/world/waypoint_indicator.h"
#include "game/core/user_prefs.h"
#include "game/ui/ui_manager.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr int kGameplay = 3;

// A first launch goes straight into gameplay; the onboarding's prompts are pressed through (they hold input and
// with it the popup-guarded HUD buttons) and its lesson begun, then the pause button is pressed at `pauseAt` seconds.
std::string PauseScript(double pauseAt, const std::string& more = {}) {
  return "14.5 press NextButton\n15 press NextButton\n15.5 press NextButton\n16.5 tap 0.5 0.6\n" +
         std::to_string(pauseAt) + " press PauseButton\n" + more;
}

TEST(Gameplay, PauseStopsGameTimeAndResumeRestartsIt) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, PauseScript(18.5, "19.5 press pauseResume\n"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 18.0; }));
  EXPECT_EQ(run.engine().timeScale(), 1.0f);
  EXPECT_FALSE(Game::UIManager::IsUIOpen());

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 19.0; }));
  EXPECT_EQ(run.engine().timeScale(), 0.0f) << "the pause panel stops game time";
  EXPECT_TRUE(Game::UIManager::IsUIOpen());
  const double gameTime = run.engine().time().time;
  run.RunSeconds(0.3);
  EXPECT_EQ(run.engine().time().time, gameTime);

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 20.0; }));
  EXPECT_EQ(run.engine().timeScale(), 1.0f) << "resume restarts it";
  EXPECT_FALSE(Game::UIManager::IsUIOpen());
  EXPECT_EQ(run.scene(), kGameplay);
}

TEST(Gameplay, ThePausePanelHidesTheWaypointMarkersAndResumeShowsThem) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, PauseScript(18.5, "19.5 press pauseResume\n"));
  ASSERT_TRUE(run.ok());
  engine::WaypointIndicators& markers = engine::WaypointIndicators::Of(run.engine());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 18.0; }));
  EXPECT_FALSE(markers.AllHidden());

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 19.0; }));
  ASSERT_TRUE(Game::UIManager::IsUIOpen());
  EXPECT_TRUE(markers.AllHidden()) << "no marker over the pause panel";
  EXPECT_TRUE(markers.Markers(run.engine()).empty());

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 20.0; }));
  ASSERT_FALSE(Game::UIManager::IsUIOpen());
  EXPECT_FALSE(markers.AllHidden()) << "resume shows them again";
}

TEST(Gameplay, SettingsChangedInThePausePanelSurviveARestart) {
  TempDir profile{"house-profile"};
  {
    GameRun run(profile.path(), {}, PauseScript(18.5));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 19.5; }));
    engine::GameObject* music = run.engine().Find("pauseMusic");
    engine::GameObject* sound = run.engine().Find("pauseSound");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    music->GetComponent<engine::Slider>()->SetValue(0.25f);
    sound->GetComponent<engine::Slider>()->SetValue(0.6f);
    run.RunSeconds(0.5);
  }
  GameRun again(profile.path());
  ASSERT_TRUE(again.ok());
  again.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(Game::UserPrefs::musicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Game::UserPrefs::soundVolume(), 0.6f);
}

}  // namespace
}  // namespace scenarios

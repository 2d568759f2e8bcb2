// The shipped gameplay scene wires the player and the onboarding: on a fresh profile the joystick
// lesson shows the HUD's joystick and the guide line to the homework corner, the first touch opens
// the door the scene kept shut, the homework corner closes it again, and walking plays the
// footstep clips. Once the onboarding is done the player starts at the scene's start point.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/line_renderer.h"
#include "engine/world/render_world.h"
#include "game/core/event_manager.h"
#include "game/core/scene_effects.h"
#include "game/player/door.h"
#include "game/player/joystick.h"
#include "game/player/movement_controller.h"
#include "game/player/player_body.h"
#include "game/player/player_reference_manager.h"
#include "game/tasks/tutorial_onboarding.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// The prompts by their button; the lesson waits from 15.5 s until the first step at 18 s, which
// walks through the homework corner up to the counter; then a walk back across the kitchen.
constexpr std::string_view kScript = R"(14.5 press NextButton
15 press NextButton
15.5 press NextButton
18 key W 1.0
19.5 key S 1.0
)";

using engine::Distance;

TEST(OnboardingWiring, TheLessonShowsTheJoystickAndTheGuideLineAndTheDoorFollowsTheOnboarding) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, kScript);
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& engine = run.engine();

  auto* onboarding = engine.FindObjectOfType<Game::TutorialOnboarding>();
  auto* player = engine.FindObjectOfType<Game::PlayerReferenceManager>();
  ASSERT_TRUE(onboarding && player);
  Game::Interactable_SingleDoor* door = onboarding->door.get();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->gameObject().transform().parent()->gameObject().name(), "BabyRoomDoor");
  EXPECT_FALSE(door->enabled()) << "the door waits for the first day";
  const engine::Vec3 spawn = player->transform().position();

  // The joystick lesson, before its first touch.
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 17.5; }, 30.0));
  ASSERT_EQ(onboarding->currentState(), Game::TutorialOnboarding::TutorialStates::Joystick);
  EXPECT_FALSE(run.log().Contains(engine::LogLevel::Warning, "scene references not set"));

  auto* joystick = engine.FindObjectOfType<Game::Joystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(player->playerMovement->m_Joystick.get(), joystick);
  ASSERT_TRUE(onboarding->joystickCanvas);
  EXPECT_EQ(&onboarding->joystickCanvas->gameObject(), &joystick->gameObject());
  EXPECT_TRUE(joystick->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(onboarding->joystickCanvas->alpha, 1.0f) << "faded in";
  ASSERT_TRUE(onboarding->joystickHandle);
  EXPECT_EQ(onboarding->joystickHandle.get(), joystick->m_HandleRectTransform.get());
  EXPECT_NE(onboarding->joystickHandle->anchoredPosition, engine::Vec2{}) << "the knob plays its drag";

  ASSERT_TRUE(onboarding->lineToPoint);
  auto* line = onboarding->lineToPoint->gameObject().GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isActiveAndEnabled());
  const auto& drawn = engine::RenderWorld::Of(engine).lineRenderers();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << "the 3D view draws it";
  ASSERT_EQ(line->positionCount(), 2);
  const engine::Vec3 corner = engine.Find("HomeworkCorner")->transform().position();
  EXPECT_LT(Distance(line->GetPosition(0), spawn), 0.1f) << "from the player's feet";
  EXPECT_LT(std::abs(line->GetPosition(1).x - corner.x) + std::abs(line->GetPosition(1).z - corner.z), 0.01f);
  EXPECT_LT(line->GetPosition(1).y, 0.1f) << "on the floor at the homework corner";
  EXPECT_FALSE(door->enabled());

  // The first step ends the lesson: the day starts and the door opens.
  ASSERT_TRUE(run.RunUntil([&] { return onboarding->currentState() ==
                                        Game::TutorialOnboarding::TutorialStates::Transit; }, 2.0));
  EXPECT_TRUE(door->enabled() && door->isOpen);

  // The walk crosses the homework corner (the onboarding ends, the door closes, the line goes)
  // and goes back across the kitchen, with footsteps.
  std::set<uint64_t> footsteps;
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine);
  ASSERT_TRUE(run.RunUntil(
      [&] {
        for (const engine::VoiceState& voice : audio.CollectVoices())
          if (voice.clip && voice.clip->name().starts_with("footstep_") && voice.gain > 0) footsteps.insert(voice.id);
        return run.now() >= 21.0;
      },
      5.0));
  EXPECT_TRUE(onboarding->isTutorialCompleted());
  EXPECT_FALSE(door->isOpen);
  EXPECT_FALSE(line->isActiveAndEnabled());
  auto* steps = player->gameObject().GetComponent<Game::PlayerFootstep>();
  ASSERT_NE(steps, nullptr);
  EXPECT_GT(Distance(player->transform().position(), spawn), 2.0f);
  EXPECT_GE(steps->footstepsPlayed(), 2);
  EXPECT_EQ(footsteps.size(), size_t(steps->footstepsPlayed())) << "each footstep sounds";
  EXPECT_FALSE(audio.clips().IsPlaceholder("footstep_1") || audio.clips().IsPlaceholder("footstep_2"));
}

TEST(OnboardingWiring, ADoneOnboardingStartsAtTheStartPointWithTheDoorInService) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3, 40.0));
  run.RunSeconds(0.5);
  engine::Engine& engine = run.engine();
  auto* player = engine.FindObjectOfType<Game::PlayerReferenceManager>();
  auto* position = player ? player->gameObject().GetComponent<Game::PlayerPosition>() : nullptr;
  ASSERT_TRUE(position && position->playerStartingPos);
  const engine::Transform& start = position->playerStartingPos->transform();
  EXPECT_LT(Distance(player->transform().position(), start.position()), 0.05f);
  EXPECT_TRUE(engine::ApproxEqual(player->transform().rotation(), start.rotation()));

  auto* onboarding = engine.FindObjectOfType<Game::TutorialOnboarding>();
  ASSERT_TRUE(onboarding && onboarding->door);
  EXPECT_TRUE(onboarding->door->enabled()) << "a done onboarding leaves the door to the house";
  EXPECT_FALSE(onboarding->lineToPoint->gameObject().activeInHierarchy());
  auto* joystick = engine.FindObjectOfType<Game::Joystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_TRUE(joystick->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace scenarios

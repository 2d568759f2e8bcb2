// The school's classroom beyond the backyard in the shipped gameplay scene: the hosts find its six students
// by character, the room is reached on foot through its doorway (and only there: the house's outside stays
// shut), and a player walking in by input gets one line from the student there, who turns to look.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_system.h"
#include "game/characters/ai_dialogues.h"
#include "game/characters/character_body.h"
#include "game/characters/interactable_student.h"
#include "game/core/event_manager.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::TaskCharacter;

constexpr TaskCharacter kStudents[] = {TaskCharacter::Student1, TaskCharacter::Student2, TaskCharacter::Student3,
                                       TaskCharacter::Student4, TaskCharacter::Student5, TaskCharacter::Student6};

bool InClassroom(engine::Vec3 at) { return at.x > 11.0f && at.x < 20.0f && at.z > 10.0f && at.z < 17.0f; }

bool Reaches(engine::Engine& engine, engine::Vec3 from, engine::Vec3 to) {
  engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(engine);
  const auto start = nav.SamplePosition(from, 1.0f);
  const auto goal = nav.SamplePosition(to, 1.0f);
  return start && goal && nav.CalculatePath(start->position, goal->position).status == engine::NavPathStatus::Complete;
}

TEST(Classroom, TheHostsFindTheStudentsAndThePlayerWalksInToALine) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), DayIndex("day7"));  // the backyard opens on day 6
  GameRun run(profile.path(), {}, Script("classroom.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  run.RunSeconds(0.5);  // the scene's components enabled

  std::set<engine::GameObject*> bodies;
  for (TaskCharacter who : kStudents) {
    const std::optional<Game::InteractableStudent*> found = Game::EventManager::Character::GetAIByName.Ask(who);
    ASSERT_TRUE(found.has_value()) << "nobody answers for " << engine::EnumName(who);
    ASSERT_NE(*found, nullptr) << engine::EnumName(who);
    Game::InteractableStudent& student = **found;
    EXPECT_EQ(student.character, who);
    EXPECT_EQ(student.gameObject().name(), engine::EnumName(who));
    EXPECT_TRUE(InClassroom(student.transform().position())) << engine::EnumName(who);
    EXPECT_NE(student.aiDialogues.get(), nullptr) << engine::EnumName(who);
    bodies.insert(&student.gameObject());
  }
  EXPECT_EQ(bodies.size(), std::size(kStudents)) << "one body each";
  EXPECT_EQ(Game::EventManager::Character::GetAIByName.Ask(TaskCharacter::Teacher),
            std::optional<Game::InteractableStudent*>(nullptr));
  EXPECT_EQ(Game::EventManager::Character::GetAIByName.Ask(TaskCharacter::Son),
            std::optional<Game::InteractableStudent*>(nullptr));

  // On foot from the garden to every student; the ground outside the house and the garden (east of the fence,
  // north of the house) is still out of reach.
  const engine::Vec3 garden{13.0f, 0.0f, -2.0f};
  for (engine::GameObject* body : bodies)
    EXPECT_TRUE(Reaches(run.engine(), garden, body->transform().position())) << body->name();
  EXPECT_FALSE(Reaches(run.engine(), garden, {22.5f, 0.0f, 0.0f}));
  EXPECT_FALSE(Reaches(run.engine(), garden, {5.0f, 0.0f, 19.0f}));

  // classroom.txt walks the player north from the garden through the doorway at 16 s.
  std::vector<std::string> lines;
  const Game::StudentDialogueSounds* asset = nullptr;
  for (engine::GameObject* body : bodies) asset = body->GetComponent<Game::AIDialogues>()->dialogueSounds;
  ASSERT_NE(asset, nullptr);
  engine::Connection sounds = Game::EventManager::Sounds::PlaySoundOneShotClip.Connect(
      [&](const engine::AudioClipPtr& clip, float) {
        for (const std::string& line : asset->dialogueClips)
          if (clip && clip->name() == line) lines.push_back(line);
      });
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 15.5; }, 15.0));
  StandAt(run, {15.5f, 0.0f, 7.5f}, 0.0f);
  engine::GameObject* player = run.engine().FindWithTag("Player");
  ASSERT_TRUE(run.RunUntil([&] { return !lines.empty(); }, 6.0)) << "no line on walking in";
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(InClassroom(player->transform().position())) << "walked through the doorway";
  engine::GameObject* talker = nullptr;
  for (engine::GameObject* body : bodies) {
    engine::LookAtConstraint* look = body->GetComponent<Game::LookAtHandler>()->constraint();
    if (look && look->target()) talker = body;
  }
  ASSERT_NE(talker, nullptr) << "nobody turned to look";
  EXPECT_TRUE(talker->name() == "Student4" || talker->name() == "Student5") << talker->name() << " by the door";

  run.RunSeconds(3.0);  // the walk goes on past more students: the shared delay keeps them quiet
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace scenarios

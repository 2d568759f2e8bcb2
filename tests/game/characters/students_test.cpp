/*
 * Covers what students offer to other code: lookup by character through an event, injury points,
 * expression voices and spoken lines. The tests call the components directly and read the results
 * from return values, from captured log lines and from a recorder that lists the clips played.
 * Time matters only for the spoken lines, whose delay belongs to the line set and not to the one
 * who talks.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "game/characters/ai_dialogues.h"
#include "game/characters/interactable_student.h"
#include "game/core/shell_state.h"
#include "tests/game/characters/character_test_scene.h"

namespace Game::testing {
namespace {

class StudentsTest : public CharacterScene {
 protected:
  void SetUp() override {
    CharacterScene::SetUp();
    engine::AudioSystem::Of(engine);  // a silent mixer: the clips are named, not played
  }
  InteractableStudent& Student(TaskCharacter who) {
    engine::GameObject& body = engine.CreateObject(std::string(engine::EnumName(who)));
    auto& student = body.AddComponent<InteractableStudent>();
    student.character = who;
    return student;
  }
};

TEST_F(StudentsTest, TheHostsFindTheirStudentsByCharacter) {
  InteractableStudent& first = Student(TaskCharacter::Student1);
  InteractableStudent& sixth = Student(TaskCharacter::Student6);
  auto& registry = engine.CreateObject("AIManager").AddComponent<AIManager>();
  registry.allStudents = {{TaskCharacter::Student1, engine::Ref<InteractableStudent>(&first)},
                          {TaskCharacter::Student6, engine::Ref<InteractableStudent>(&sixth)}};
  // Ask returns an optional around a pointer, which keeps two cases apart: a null pointer means
  // the registry answered but doesn't know the character, and an empty optional means nobody
  // answered.
  EXPECT_EQ(EventManager::Character::GetAIByName.Ask(TaskCharacter::Student6), std::optional(&sixth));
  EXPECT_EQ(EventManager::Character::GetAIByName.Ask(TaskCharacter::Student1), std::optional(&first));
  EXPECT_EQ(EventManager::Character::GetAIByName.Ask(TaskCharacter::Dad),
            std::optional<InteractableStudent*>(nullptr)) << "the family is not registered";
  registry.SetEnabled(false);
  EXPECT_FALSE(EventManager::Character::GetAIByName.Ask(TaskCharacter::Student1).has_value())
      << "a disabled registry answers nothing";
}

TEST_F(StudentsTest, InjuryPointsAndExpressionVoices) {
  InteractableStudent& student = Student(TaskCharacter::Student2);
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scoped(sink);
  EXPECT_EQ(student.GetInjuryPos(InjuryType::Spray), nullptr);
  EXPECT_EQ(sink->Count("Student Does Not Have"), 0u) << "no injuries at all: quiet";
  engine::GameObject& knee = engine.CreateObject("Knee");
  // Once the student has any injury, asking for a different kind is logged as well as returning
  // null.
  student.injuries = {{InjuryType::Stitch, engine::Ref<engine::GameObject>(&knee)}};
  EXPECT_EQ(student.GetInjuryPos(InjuryType::Stitch), &knee.transform());
  EXPECT_EQ(student.GetInjuryPos(InjuryType::GlassShard), nullptr);
  EXPECT_EQ(sink->Count("Student Does Not Have: GlassShard Injury"), 1u);

  auto& clips = engine.CreateObject("Sounds").AddComponent<ClipRecorder>();
  student.expressionSounds = {{ExpressionSounds::Celebrate, {"son_yay"}}, {ExpressionSounds::Failure, {}}};
  student.GiveExpression(Expression::Laugh, ExpressionSounds::Celebrate, 2.0f);
  student.GiveExpression(Expression::Sad, ExpressionSounds::Failure, 2.0f);  // an empty list: the face only
  student.GiveExpression(Expression::Sad, ExpressionSounds::Scold, 2.0f);    // no list: the face only
  // Three expressions but one clip: a missing or empty sound list still changes the face, which
  // ends as Sad.
  EXPECT_EQ(clips.played, std::vector<std::string>{"son_yay"});
  EXPECT_EQ(student.expression(), Expression::Sad);
}

TEST_F(StudentsTest, LinesComeInShuffledPassesAfterTheSharedDelay) {
  StudentDialogueSounds lines;
  lines.dialogueClips = {"a", "b", "c"};
  lines.timeDelayForNextDialogue = 5.0f;
  std::set<std::string> pass;
  // Three draws from three lines must fill the set, so a repeat within the pass would leave it
  // short.
  for (int i = 0; i < 3; ++i) pass.insert(*lines.GetNextClip(engine));
  EXPECT_EQ(pass, (std::set<std::string>{"a", "b", "c"})) << "every line once a pass";
  {
    // The passes draw from the engine's seeded generator: a fresh run deals them in the same order.
    StudentDialogueSounds first, second;
    first.dialogueClips = second.dialogueClips = {"a", "b", "c", "d", "e"};
    engine::Engine one, two;
    // Ten draws from five lines make two passes, so the second shuffle is compared too.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*first.GetNextClip(one), *second.GetNextClip(two)) << i;
  }
  StudentDialogueSounds silent;
  EXPECT_EQ(silent.GetNextClip(engine), nullptr);

  auto& clips = engine.CreateObject("Sounds").AddComponent<ClipRecorder>();
  auto& talker = Student(TaskCharacter::Student3).gameObject().AddComponent<AIDialogues>();
  talker.dialogueSounds = &lines;
  talker.PlaySound();
  EXPECT_TRUE(clips.played.empty()) << "no line before the delay has passed since the start";
  // Just over the 5 s delay, so the first call plays and the second, made at once, is refused.
  RunSeconds(5.1);
  talker.PlaySound();
  talker.PlaySound();  // the shared delay starts again
  EXPECT_EQ(clips.played.size(), 1u);
  // The delay runs out while the panel is open, so the panel is the only reason left to refuse the
  // line.
  engine.State<ShellState>().openPanels = 1;
  RunSeconds(5.1);
  talker.PlaySound();
  EXPECT_EQ(clips.played.size(), 1u) << "a panel is open";
  engine.State<ShellState>().openPanels = 0;
  // No time passes between closing the panel and this call, so the line can play only if the
  // refusal left the delay alone.
  talker.PlaySound();
  EXPECT_EQ(clips.played.size(), 2u) << "the refused line did not restart the delay";
}

}  // namespace
}  // namespace Game::testing

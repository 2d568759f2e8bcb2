/*
 * Builds the shipped character templates from a cut-down copy of the game's data and checks that
 * they arrive with their components and references filled in. The component and asset types are
 * registered first, so that loading can resolve them; then the files are copied to a temporary
 * folder, loaded from there and instantiated by id. The test runs no frame itself, so the checks
 * see what instantiation alone leaves behind, including the state a character starts in.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_types.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_types.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/physics_components.h"
#include "engine/world/world_types.h"
#include "game/characters/ai_animator.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/ai_daughter.h"
#include "game/characters/pet_controller.h"
#include "game/characters/character_types.h"
#include "game/characters/ai_dialogues.h"
#include "game/characters/expressions_handler.h"
#include "game/characters/interactable_student.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/meta/customization_catalogue.h"
#include "tests/support/temp_dir.h"

namespace Game::testing {
namespace {

// The family's templates build with their components (the lead places them in the house).
TEST(CharacterTemplatesTest, EachTemplateBuildsItsCharacter) {
  engine::Engine engine;
  auto& data = engine.AddSystem<engine::AssetSystem>(engine);
  engine::RegisterWorldComponents(data.components());
  engine::RegisterWorldAssetTypes(data.assets());
  engine::RegisterPhysicsComponents(data.components());
  engine::RegisterNavComponents(data.components());
  engine::RegisterAnimComponents(data.components());
  engine::RegisterAudioComponents(data.components());
  RegisterCharacterComponents(data.components());
  RegisterCharacterAssetTypes(data.assets());
  RegisterCustomizationAssetTypes(data.assets());  // the children's and the baby's clothes catalogues
  // A data folder with the layers, the materials and the family's templates only.
  engine::testing::TempDir dir("characters");
  // The source folder is a string macro joined to the literal at compile time. The shipped data is
  // only read here; the copies go to the temporary folder.
  const std::filesystem::path source = HOUSE_SOURCE_DIR "/data";
  // copy_file does not create folders, so both targets must exist first. A missing source file
  // makes it throw, which ends the test here rather than in Load.
  std::filesystem::create_directories(dir.path() / "assets");
  std::filesystem::create_directories(dir.path() / "templates");
  std::filesystem::copy_file(source / "layers.json", dir.path() / "layers.json");
  std::filesystem::copy_file(source / "assets/materials.json", dir.path() / "assets/materials.json");
  std::filesystem::copy_file(source / "assets/outfit_materials.json", dir.path() / "assets/outfit_materials.json");
  std::filesystem::copy_file(source / "assets/customization.json", dir.path() / "assets/customization.json");
  std::filesystem::copy_file(source / "assets/character_states.json", dir.path() / "assets/character_states.json");
  std::filesystem::copy_file(source / "assets/student_lines.json", dir.path() / "assets/student_lines.json");
  std::filesystem::copy_file(source / "assets/character_tuning.json", dir.path() / "assets/character_tuning.json");
  // Without the recursive option only the files directly in the characters folder are copied, not
  // its subfolders; the folder itself is created. The resources below go with all their
  // subfolders.
  std::filesystem::copy(source / "templates/characters", dir.path() / "templates/characters");
  std::filesystem::copy(source / "resources", dir.path() / "resources", std::filesystem::copy_options::recursive);
  // Nothing can be instantiated from data that failed to load, so the test stops here.
  ASSERT_TRUE(data.Load(dir.path()).ok());

  struct Case {
    const char* id;
    TaskCharacter character;
  };
  const Case people[] = {{"characters/dad", TaskCharacter::Dad},
                         {"characters/son", TaskCharacter::Son},
                         {"characters/daughter", TaskCharacter::Daughter}};
  for (const Case& c : people) {
    SCOPED_TRACE(c.id);
    engine::GameObject* object = data.Instantiate(c.id);
    // A failed ASSERT leaves the whole test, not just this round, because the lines below use the
    // pointer; the remaining people are then not checked.
    ASSERT_NE(object, nullptr);
    auto* character = object->GetComponent<InteractableCharacter>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->character, c.character);
    auto* machine = object->GetComponent<BaseStateMachine>();
    EXPECT_EQ(machine->character, c.character);
    // The shipped graph and body: it starts patrolling, with a face to express on and a prop to show.
    ASSERT_NE(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentState()->state, FSM::AIStates::Patrol);
    EXPECT_NE(object->GetComponent<AI_Animator>()->animator(), nullptr);
    // A shape that was found has an index of 0 or more, so this asks whether the face has a smile.
    EXPECT_GE(object->GetComponent<ExpressionsHandler>()->ShapeIndex(ExpressionsHandler::BlendShapes::Smile), 0);
    EXPECT_FALSE(object->GetComponent<AI_ItemRefrences>()->_itemsData.empty());
  }
  // A second daughter in the same engine, apart from the one the loop made.
  engine::GameObject* daughter = data.Instantiate("characters/daughter");
  ASSERT_NE(daughter, nullptr);
  EXPECT_NE(daughter->GetComponent<AI_Daughter>(), nullptr);
  // The school's students: a student of the hosts, with its chatter.
  engine::GameObject* pupil = data.Instantiate("characters/student");
  ASSERT_NE(pupil, nullptr);
  auto* student = pupil->GetComponent<InteractableStudent>();
  ASSERT_NE(student, nullptr);
  EXPECT_EQ(student->character, TaskCharacter::Student1);
  // Compares addresses: the template's reference must resolve to the component on this very pupil,
  // not to another dialogue component.
  EXPECT_EQ(student->aiDialogues.get(), pupil->GetComponent<AIDialogues>());
  // The clips are reached through this reference, so it must be set before the next line follows
  // it.
  ASSERT_NE(pupil->GetComponent<AIDialogues>()->dialogueSounds, nullptr);
  EXPECT_FALSE(pupil->GetComponent<AIDialogues>()->dialogueSounds->dialogueClips.empty());
  engine::GameObject* baby = data.Instantiate("characters/baby");
  ASSERT_NE(baby, nullptr);
  EXPECT_NE(baby->GetComponent<BabyAIController>(), nullptr);
  EXPECT_NE(baby->GetComponent<BabyPositioner>(), nullptr);
  engine::GameObject* dog = data.Instantiate("characters/dog");
  ASSERT_NE(dog, nullptr);
  EXPECT_NE(dog->GetComponent<PetController>(), nullptr);
}

}  // namespace
}  // namespace Game::testing

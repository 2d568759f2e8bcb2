/*
 * Builds the player from the shipped template and checks that the result is wired up and can walk.
 * The fixture registers the component and asset types, copies the few data files the player needs
 * into a temporary folder, loads that folder and instantiates the template. The test then lets the
 * body settle, follows the references in PlayerReferenceManager and holds W for a second. The
 * GameManager is made before the player, and must end up pointing to that player's reference
 * manager.
 */
#include <filesystem>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_components.h"
#include "engine/world/render_world.h"
#include "engine/world/world_types.h"
#include "game/core/game_core_types.h"
#include "game/core/game_manager.h"
#include "game/player/player_body.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/player_reference_manager.h"
#include "game/player/pickup_types.h"
#include "game/player/player_types.h"
#include "player_test_scene.h"
#include "tests/support/temp_dir.h"

namespace Game::test {
namespace {

class Template : public PlayerScene {
 protected:
  engine::AssetSystem& data = engine.AddSystem<engine::AssetSystem>(engine);
  engine::testing::TempDir folder{"player-template"};

  // The types are registered before the load, so that the names in the files can be resolved. A
  // failed load is reported with EXPECT, since ASSERT cannot be used in a function that returns a
  // value; the caller therefore checks the result for null.
  engine::GameObject* Instantiate() {
    engine::RegisterWorldComponents(data.components());
    engine::RegisterWorldAssetTypes(data.assets());  // the hands' materials
    engine::RegisterAnimComponents(data.components());  // the hands' and the full-body model's animators
    engine::RegisterPhysicsComponents(data.components());
    engine::RegisterAudioComponents(data.components());
    RegisterPlayerComponents(data.components());
    RegisterPlayerAssetTypes(data.assets());
    RegisterPickupComponents(data.components());
    RegisterGameCoreComponents(data.components());  // the camera's resolution scaler
    // The shipped template with the shipped layer names and the walk and look it names, and nothing else
    // of the data folder.
    const std::filesystem::path shipped = std::filesystem::path(HOUSE_SOURCE_DIR) / "data";
    // copy_file does not create missing folders, so each target folder is made first.
    std::filesystem::create_directories(folder / "templates");
    std::filesystem::create_directories(folder / "resources");
    std::filesystem::copy_file(shipped / "layers.json", folder / "layers.json");
    std::filesystem::copy_file(shipped / "templates/player.json", folder / "templates/player.json");
    std::filesystem::create_directories(folder / "assets");
    std::filesystem::copy_file(shipped / "assets/player_settings.json", folder / "assets/player_settings.json");
    std::filesystem::copy_file(shipped / "assets/materials.json", folder / "assets/materials.json");  // the hands' colours
    // Without the recursive option this copies the files directly in the folder, but not those in
    // its subfolders.
    std::filesystem::copy(shipped / "resources/anim", folder / "resources/anim");  // the hands' controllers
    const engine::LoadResult loaded = data.Load(folder.path());
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return data.Instantiate("player");
  }
};

TEST_F(Template, BuildsAWalkingPlayerWithItsCameraAtEyeHeight) {
  auto& hub = engine.CreateObject("GameManager").AddComponent<GameManager>();
  engine::GameObject* player = Instantiate();
  ASSERT_NE(player, nullptr);
  // Starts 5 cm above the floor; the 30 frames are half a second in which the capsule can land, as
  // isGrounded confirms further down.
  player->transform().SetPosition({0, 0.05f, 0});
  engine.RunFrames(30, kFrame);

  auto* refs = player->GetComponent<PlayerReferenceManager>();
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(hub.PlayerReferenceManager.get(), refs);  // the hub learns its player
  ASSERT_TRUE(refs->mainCamera);
  EXPECT_EQ(refs->mainCamera.get(), engine::MainCamera(engine));
  // Pins the order of children in the template: the camera has to stay child 0 of the player.
  EXPECT_EQ(&refs->mainCamera->transform(), player->transform().GetChild(0));  // the first child
  // Measured from the player's root, so the height at which the body settles does not matter.
  EXPECT_NEAR(refs->mainCamera->transform().position().y - player->transform().position().y, 1.6f, 1e-4f);
  EXPECT_TRUE(refs->playerMovement && refs->cameraLook && refs->anim && refs->handPropHolder && refs->player3D);
  EXPECT_EQ(refs->playerInteractionHandler.get(), player->GetComponent<PlayerInteractionHandler>());
  ASSERT_TRUE(refs->playerRigBuilder && refs->twoBoneIKConstraint);
  EXPECT_EQ(refs->twoBoneIKConstraint->EffectiveWeight(), 0.0f) << "the reach is off until a use raises it";
  for (const auto& hand : {refs->anim->animatorRightHand, refs->anim->animatorLeftHand, refs->anim->animatorUpDown})
    EXPECT_TRUE(hand && hand->HasParameter("isMoving"));
  auto* steps = player->GetComponent<PlayerFootstep>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->footstepClips.size(), 2u);
  EXPECT_EQ(steps->audioSource.get(), player->GetComponent<engine::AudioSource>());

  auto* capsule = player->GetComponent<engine::CharacterController>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_TRUE(capsule->isGrounded());
  // The key is never released, so the player walks for the whole second. Ending beyond z = 3 means
  // an average of more than 3 units per second along +Z.
  input.QueueKey("w", true);
  engine.RunSeconds(1.0, kFrame);
  EXPECT_GT(player->transform().position().z, 3.0f);
  // The sink has been capturing since the fixture was built, so this covers loading and waking as
  // well as the walk.
  EXPECT_FALSE(log->Contains("main camera"));
}

}  // namespace
}  // namespace Game::test

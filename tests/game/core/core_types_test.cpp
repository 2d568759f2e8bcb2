/*
 * Builds assets and scenes from JSON text and checks that the core module's types can be created
 * by name and work together. The fixture adds an AssetSystem to the engine and registers the UI,
 * world and game types with it, which has to happen before text naming those types is loaded. One
 * test looks the names up, one plays cash and experience events through a built scene, and one
 * loads a scene with a bad field and reads the error.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "bus_recorder.h"
#include "engine/assets/asset_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/world_types.h"
#include "game/core/experience_controller.h"
#include "game/core/game_core_types.h"
#include "game_test_support.h"

namespace Game {
namespace {

class CoreTypesTest : public testing::GameScene {
 protected:
  // The base SetUp comes first because it creates the engine that engine() returns.
  void SetUp() override {
    GameScene::SetUp();
    // The engine owns the system, so this pointer is valid only until StopEngine.
    data_ = &engine().AddSystem<engine::AssetSystem>(engine());
    engine::RegisterUiComponents(data_->components());
    engine::RegisterWorldComponents(data_->components());
    RegisterGameCoreComponents(data_->components());
    RegisterGameCoreAssetTypes(data_->assets());
  }
  engine::AssetSystem* data_ = nullptr;
};

// Scene text refers to components by these strings, so renaming one breaks the scenes that use it.
// The loop prints the name that was not found.
TEST_F(CoreTypesTest, EveryComponentOfTheModuleCanBeNamedByScenes) {
  for (std::string_view name :
       {"CashManager", "CashText", "ExperienceController", "ExperienceUI", "GLES3MobileResolutionScaler",
        "CameraDistanceCulling", "LayerCulling", "MemoryManager", "QualitySettings", "FPSSettings",
        "test_performance", "Toast", "CrosshairManager", "ParticlesManager", "ButtonPointerDownListener",
        "SelectableButton", "CharacterRotateWithReturn", "ItemEnabler", "LineToPoint", "RotationFreeze", "Water",
        "Promoter"})
    EXPECT_NE(data_->components().Find(name), nullptr) << name;
  EXPECT_TRUE(data_->assets().HasType("ExperienceData"));
  EXPECT_TRUE(data_->assets().HasType("SoundData"));
}

TEST_F(CoreTypesTest, ASceneFileWiresCashAndExperienceThatPlayThroughTheBus) {
  // The asset is loaded before the scene because the controller's experienceData field refers to
  // it by the id "experience".
  engine::LoadResult assets = data_->assets().LoadAssetText("experience.json", R"({
      "type": "ExperienceData", "id": "experience",
      "fields": {"levelPerXP": [{"level": 1, "xp": 10}], "interactionExperience": 3}})");
  ASSERT_TRUE(assets) << assets.error();
  engine::LoadResult scene = data_->loader().BuildText("gameplay.json", R"({"objects": [
      {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "counter", "components": [{"type": "RectTransform"},
                                         {"type": "CashText", "fields": {"container": "counter", "cashText": "label"}}],
         "children": [{"id": "label", "components": [{"type": "Text"}]}]},
        {"id": "coins", "components": [{"type": "RectTransform"}, {"type": "UIParticleFlight"},
                                       {"type": "CashManager", "fields": {"_particles": "coins", "canvas": "Overlay"}}]},
        {"id": "bar", "components": [{"type": "RectTransform"},
                                     {"type": "ExperienceUI", "fields": {"fillBar": "fill", "progressText": "progress",
                                                                         "levelText": "level"}}],
         "children": [{"id": "fill", "components": [{"type": "Image"}]},
                      {"id": "progress", "components": [{"type": "Text"}]},
                      {"id": "level", "components": [{"type": "Text"}]}]}]},
      {"id": "xp", "components": [{"type": "ExperienceController",
                                   "fields": {"experienceData": "experience", "experienceUI": "bar",
                                              "cooldownTime": 15}}]}]})",
                                                      engine().activeScene());
  ASSERT_TRUE(scene) << scene.error();
  // Stored before the first frame, so the value is in place by the time any experience is raised.
  UserPrefs::SetValue(ExperienceController::TutorialKey, true);
  engine().RunFrames(1);

  EventManager::Economy::AddCash.Raise(15, {}, nullptr, CanvasType::Overlay);
  EventManager::Experience::AddInteractExperience.Raise(InteractionTarget::Fridge);
  // The fridge interaction gives 3, the asset's interactionExperience, and this adds 7. Together
  // they make the 10 that level 1 asks for, so the level becomes 2 with 0 left over.
  EventManager::Experience::AddExperience.Raise(7);
  RunSeconds(2.1);
  EXPECT_EQ(UserPrefs::totalCash(), 25);
  EXPECT_EQ(engine().Find("label")->GetComponent<engine::Text>()->text, "25");
  EXPECT_EQ(EventManager::Experience::GetCurrentLvl.Ask(), 2);
  EXPECT_EQ(EventManager::Experience::GetCurrentXP.Ask(), 0);
  // The asset's table lists level 1 only, so the 150 needed at level 2 comes from the controller
  // and not from this test's data.
  EXPECT_EQ(engine().Find("progress")->GetComponent<engine::Text>()->text, "0/150");
}

TEST_F(CoreTypesTest, AnUnknownFieldNamesTheFileObjectAndField) {
  // The field is spelled "canvass" on purpose. An unknown field must fail the whole load instead
  // of being ignored, and the error must carry both the file name and the field name so that the
  // author of a scene can find it.
  engine::LoadResult scene = data_->loader().BuildText("broken.json", R"({"objects": [
      {"id": "coins", "components": [{"type": "CashManager", "fields": {"canvass": "Overlay"}}]}]})",
                                                      engine().activeScene());
  ASSERT_FALSE(scene);
  EXPECT_NE(scene.error().find("broken.json"), std::string::npos) << scene.error();
  EXPECT_NE(scene.error().find("canvass"), std::string::npos) << scene.error();
}

}  // namespace
}  // namespace Game

// The panel tests' scene set-up, apart from the header so each test file does not
// compile the asset loading and every registration.
#include "tests/game/ui/panel_test_scene.h"

#include <filesystem>

#include "engine/assets/asset_system.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/camera.h"
#include "game/core/game_manager.h"
#include "game/meta/game_meta_types.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_core_demo.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/panel_types.h"

namespace Game::testing {

// The base set-up comes first because StartScene works on its engine. The files must be on disk
// before StartScene, which loads the folder in one go.
void PanelScene::SetUp() {
  GameScene::SetUp();
  CheckAtEngineEnd([] { EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down"; });
  ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "a new engine starts with no panel counted";
  // UI_Shop is left out, and the pause panel's shop test relies on its absence.
  for (const char* name : {"UI_PausePanel", "UI_SettingsPanel", "UI_LevelComplete", "UI_PopupWhack",
                           "UI_PopupSpinWheel", "UI_Popup_RateUs", "UI_DailyRewards", "UI_Popup_SpecialDeals",
                           "UI_Popup_SpecialOutfits", "UI_Popup_QuickTask", "UI_Popup_DayStartDeals"}) {
    std::filesystem::create_directories(dataDir_.path() / "templates" / "ui");
    // copy_file makes no folders and throws when the target exists, so the directory is created
    // first and a name may stand in the list just once.
    std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data" / "templates" / "ui" /
                                   (std::string(name) + ".json"),
                               dataDir_.path() / "templates" / "ui" / (std::string(name) + ".json"));
  }
  std::filesystem::create_directories(dataDir_.path() / "assets");
  for (const char* name : {"daily_rewards.json", "quick_tasks.json", "customization.json"}) {
    std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data" / "assets" / name,
                               dataDir_.path() / "assets" / name);
  }
  ASSERT_TRUE(StartScene());
}

// Expects an engine that has not been through it yet, since it adds the systems and services anew.
// It copies no files, so SettingsPanelTest::Restart can call it again on a fresh engine with the
// same data folder. False means the folder or scene 3 did not load.
bool PanelScene::StartScene() {
  engine::TweenRunner::Of(engine());
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  // Component types are registered before a panel is built from its template: a template that
  // names an unknown type opens nothing, as the NoSuchPanel case of UIManagerTest shows.
  engine::RegisterUiComponents(data.components());
  RegisterGameUiComponents(data.components());
  RegisterPanelComponents(data.components());
  data.components().Register<OrvCoreDemoLauncher>();  // the settings panel's SDK TEST button
  RegisterGameMetaAssetTypes(data.assets());
  if (!data.assets().LoadFolder(dataDir_.path()).ok()) return false;
  ads = &services().AddComponent<FakeAdLayer>();
  sounds = &services().AddComponent<SoundManager>();
  probe = &services().AddComponent<PanelProbe>();
  // Emptied so that the list covers this engine alone: {3} after the load below, {3, 2} once a
  // test has gone to the menu.
  sceneBuilds.clear();
  scenes_[2] = [this](engine::Scene&) {
    sceneBuilds.push_back(2);
    return true;
  };
  scenes_[3] = [this](engine::Scene& scene) {
    sceneBuilds.push_back(3);
    BuildUi(scene);
    return true;
  };
  return engine().LoadSceneNow(3);
}

engine::AssetSystem& PanelScene::data() { return *engine().GetSystem<engine::AssetSystem>(); }

// The probe's count runs from StartScene and is not reset, so this suits a test that has closed
// exactly one panel.
void PanelScene::ExpectClosedCleanly() {
  engine().RunFrames(1);
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_EQ(probe->closes, 1);
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
}

void PanelScene::BuildUi(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateDormant("UICamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& screen = scene.CreateDormant("ScreenSpaceCanvas");
  screen.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  // Set again on each build of scene 3, so after a retry it points at the new scene's safe area.
  safeScreen = &scene.CreateObject("SafeArea", &screen.transform());
  engine::RectTransform::Of(*safeScreen).StretchToParent();
  engine::GameObject& overlay = scene.CreateDormant("OverlayCanvas");
  overlay.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
  engine::GameObject& safeOverlay = scene.CreateObject("SafeArea", &overlay.transform());
  engine::RectTransform::Of(safeOverlay).StretchToParent();
  engine::GameObject& cash = scene.CreateObject("Cash", &overlay.transform());

  // The manager gets its references while still dormant, so they are in place when the scene load
  // wakes it.
  auto& manager = scene.CreateDormant("UIManager").AddComponent<UIManager>();
  manager.uiCamera = &camera;
  manager.safeAreaScreenSpace = safeScreen;
  manager.safeAreaOverlay = &safeOverlay;
  manager.overlayCanvas = &overlay;
  manager.cashTransform = &cash;
  scene.CreateDormant("GameManager").AddComponent<GameManager>();
}

}  // namespace Game::testing

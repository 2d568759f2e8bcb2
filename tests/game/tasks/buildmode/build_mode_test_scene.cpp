// The build-mode scene's set-up, apart from the header so each test file does not
// compile the asset loading, the service stand-ins and every registration.
#include "build_mode_test_scene.h"

#include <filesystem>

#include "engine/assets/asset_system.h"
#include "engine/physics/physics_components.h"
#include "engine/services/service_stand_ins.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/camera.h"
#include "engine/world/world_types.h"
#include "game/core/cash_manager.h"
#include "game/core/game_core_types.h"
#include "game/core/game_manager.h"
#include "game/sdk/game_sdk_types.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/tasks/build_mode_types.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/hud_types.h"

namespace Game::testing {

// The order matters: engine, optional ad services, type registration, data files, scene, then the
// build-mode template, which needs the loaded assets and the scene's camera. It returns void
// because the ASSERT_ macros require that.
void BuildModeScene::Start(BuildModeOptions options) {
  // Registered ahead of the engine so that it covers the whole test; it runs when the engine ends
  // and catches a panel that went without lowering the count.
  CheckAtEngineEnd([] { EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down"; });
  StartEngine();
  ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "a new engine starts with no panel counted";
  engine::TweenRunner::Of(engine());
  if (options.ads) {
    engine::ServicesSettings settings;
    settings.ad(engine::AdFormat::Rewarded).fill = options.rewardedFills;
    // Interstitials never fill, so a rewarded ad is the only kind that can play in these tests.
    settings.ad(engine::AdFormat::Interstitial).fill = false;
    const engine::Engine* clock = &engine();
    engine::AddServiceStandIns(engine(), settings,
                               {.profileDir = profile_.path(),
                                .headless = true,
                                .clock = [clock] { return clock->time().unscaledTime; }});
    services().AddComponent<OrvCoreSDK>();
    OrvCoreWrapper& wrapper = engine().CreateObject("Ads").AddComponent<OrvCoreWrapper>();
    // Toasts land in the fixture's list, where a test can read them.
    wrapper.showToast = [this](std::string_view text, float) { toasts.emplace_back(text); };
  }
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  // Types have to be registered before the folder is loaded and the template instantiated, as the
  // data files refer to them.
  engine::RegisterUiComponents(data.components());
  engine::RegisterWorldComponents(data.components());
  engine::RegisterWorldAssetTypes(data.assets());
  engine::RegisterPhysicsComponents(data.components());
  RegisterGameCoreComponents(data.components());
  RegisterGameUiComponents(data.components());
  RegisterHudComponents(data.components());
  RegisterBuildModeComponents(data.components());
  RegisterBuildModeAssetTypes(data.assets());
  OrvCore::RegisterGameSdkAssetTypes(data.assets());
  // Only the files listed here reach the scratch folder. If the template or the catalogue comes to
  // need another one, it has to be added.
  for (const char* file : {"templates/ui/UI_BuildMode.json", "templates/house/build_mode_objects.json",
                           "assets/build_mode.json", "assets/materials.json", "assets/build_materials.json",
                           "assets/orv_core_settings.json"}) {
    const std::filesystem::path to = dataDir_.path() / file;
    // copy_file does not create folders, so the nested target folder is made first. Both calls
    // throw on failure.
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data" / file, to);
  }
  ASSERT_TRUE(data.assets().LoadFolder(dataDir_.path()).ok());

  // Scene 3 is built in code by Build instead of being read from data; loading it fills in camera,
  // hud and recorder.
  scenes_[3] = [this](engine::Scene& scene) {
    Build(scene);
    return true;
  };
  ASSERT_TRUE(engine().LoadSceneNow(3));
  engine::GameObject* buildMode = data.Instantiate("house/build_mode_objects");
  ASSERT_NE(buildMode, nullptr);
  controller = buildMode->GetComponent<BuildModeController>();
  ASSERT_NE(controller, nullptr);
  // Handed over before the first frame runs, since the template cannot know a camera made by the
  // test's scene.
  controller->_camera = camera;
  for (BuildModeObject* spot : buildMode->GetComponentsInChildren<BuildModeObject>()) spots.push_back(spot);
  engine().RunFrames(1);
  if (options.ads) {
    // Waits for at most 1200 frames, 20 s at 60 frames a second, and stops as soon as the SDK is
    // ready. The assertion after it reports a wait that ran out.
    for (int frame = 0; frame < 60 * 20 && !OrvCoreSDK::isInitialized(); ++frame) engine().RunFrames(1);
    ASSERT_TRUE(OrvCoreSDK::isInitialized());
    RunSeconds(1.0);  // the first ads load
  }
}

// The root objects are created dormant so that their components can be added and wired together
// before they wake.
void BuildModeScene::Build(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateDormant("UICamera");
  auto& uiCamera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& screen = scene.CreateDormant("ScreenSpaceCanvas");
  screen.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  engine::GameObject& safeScreen = SafeAreaUnder(scene, screen);
  engine::GameObject& hudObject = scene.CreateObject("HUD", &screen.transform());
  hud = &hudObject.AddComponent<UI_HUD>();
  engine::GameObject& cash = scene.CreateObject("Cash", &hudObject.transform());
  engine::GameObject& overlay = scene.CreateDormant("OverlayCanvas");
  overlay.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
  engine::GameObject& safeOverlay = SafeAreaUnder(scene, overlay);

  engine::GameObject& managerObject = scene.CreateDormant("UIManager");
  auto& manager = managerObject.AddComponent<UIManager>();
  // The manager gets all its references here, while its object still sleeps.
  manager.uiCamera = &uiCamera;
  manager.safeAreaScreenSpace = &safeScreen;
  manager.safeAreaOverlay = &safeOverlay;
  manager.overlayCanvas = &overlay;
  manager.cashTransform = &cash;
  scene.CreateDormant("OverlayCash").AddComponent<CashManager>().canvas = CanvasType::Overlay;
  scene.CreateDormant("GameManager").AddComponent<GameManager>();

  // A bare object without a camera component is enough, since the tests look only at where its
  // transform goes.
  camera = &scene.CreateDormant("PlayerCamera");
  camera->transform().SetPosition(kCameraStart);
  // Part of the scene itself, so it is listening before a test opens its first panel.
  recorder = &scene.CreateDormant("Recorder").AddComponent<BuildModeRecorder>();
}

// Adds a child that fills the canvas and carries the safe area; the manager is given one for each
// canvas.
engine::GameObject& BuildModeScene::SafeAreaUnder(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& area = scene.CreateObject("SafeArea", &canvas.transform());
  engine::RectTransform::Of(area).StretchToParent();
  area.AddComponent<engine::SafeArea>();
  return area;
}

}  // namespace Game::testing

#pragma once
// The build-mode tests' scene: scene 3 with the two canvases, the UI manager,
// the overlay's cash manager, a HUD, a player camera, and the shipped build
// mode (the template "house/build_mode_objects" with the shipped catalogue and
// panel, copied into a scratch data folder). With ads, the SDK stand-ins and
// the ad adapter are there too, scripted by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/services/service_stand_ins.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/camera.h"
#include "engine/world/world_types.h"
#include "game/core/cash_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game_core_types.h"
#include "game/core/game_manager.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/build_mode_assets.h"
#include "game/tasks/build_mode_controller.h"
#include "game/tasks/build_mode_object.h"
#include "game/tasks/build_mode_types.h"
#include "game/tasks/ui_build_mode.h"
#include "game/tasks/ui_build_mode_items.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/hud_types.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_hud_links.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// Writes down what build mode raises.
class BuildModeRecorder : public engine::Component {
 public:
  std::vector<BuildItemType> purchases;
  int enableInput = 0, disableInput = 0, showHud = 0, hideHud = 0;

  void OnPurchase(BuildItemType item) { purchases.push_back(item); }
  void OnEnableInput() { ++enableInput; }
  void OnDisableInput() { ++disableInput; }
  void OnShowHud() { ++showHud; }
  void OnHideHud() { ++hideHud; }

 protected:
  void OnEnable() override {
    Listen(EventManager::BuildMode::OnPurchase, &BuildModeRecorder::OnPurchase);
    Listen(EventManager::InputEvents::EnableInput, &BuildModeRecorder::OnEnableInput);
    Listen(EventManager::InputEvents::DisableInput, &BuildModeRecorder::OnDisableInput);
    Listen(EventManager::UI::ShowHUD, &BuildModeRecorder::OnShowHud);
    Listen(EventManager::UI::HideHUD, &BuildModeRecorder::OnHideHud);
  }
};

struct BuildModeOptions {
  bool ads = false;                  // the SDK and the ad adapter, initialised
  bool rewardedFills = true;
};

class BuildModeScene : public GameScene {
 protected:
  static inline const engine::Vec3 kCameraStart{0.0f, 1.6f, -3.0f};

  void SetUp() override {}  // each test starts the scene it needs (Start)

  void Start(BuildModeOptions options = {}) {
    CheckAtEngineEnd([] { EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down"; });
    StartEngine();
    ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "a new engine starts with no panel counted";
    engine::TweenRunner::Of(engine());
    if (options.ads) {
      engine::ServicesSettings settings;
      settings.ad(engine::AdFormat::Rewarded).fill = options.rewardedFills;
      settings.ad(engine::AdFormat::Interstitial).fill = false;
      const engine::Engine* clock = &engine();
      engine::AddServiceStandIns(engine(), settings,
                                 {.profileDir = profile_.path(),
                                  .headless = true,
                                  .clock = [clock] { return clock->time().unscaledTime; }});
      services().AddComponent<OrvCoreSDK>();
      OrvCoreWrapper& wrapper = engine().CreateObject("Ads").AddComponent<OrvCoreWrapper>();
      wrapper.showToast = [this](std::string_view text, float) { toasts.emplace_back(text); };
    }
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    engine::RegisterUiComponents(data.components());
    engine::RegisterWorldComponents(data.components());
    engine::RegisterWorldAssetTypes(data.assets());
    engine::RegisterPhysicsComponents(data.components());
    RegisterGameCoreComponents(data.components());
    RegisterGameUiComponents(data.components());
    RegisterHudComponents(data.components());
    RegisterBuildModeComponents(data.components());
    RegisterBuildModeAssetTypes(data.assets());
    for (const char* file : {"templates/ui/UI_BuildMode.json", "templates/house/build_mode_objects.json",
                             "assets/build_mode.json", "assets/materials.json", "assets/build_materials.json"}) {
      const std::filesystem::path to = dataDir_.path() / file;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data" / file, to);
    }
    ASSERT_TRUE(data.assets().LoadFolder(dataDir_.path()).ok());

    scenes_[3] = [this](engine::Scene& scene) {
      Build(scene);
      return true;
    };
    ASSERT_TRUE(engine().LoadSceneNow(3));
    engine::GameObject* buildMode = data.Instantiate("house/build_mode_objects");
    ASSERT_NE(buildMode, nullptr);
    controller = buildMode->GetComponent<BuildModeController>();
    ASSERT_NE(controller, nullptr);
    controller->_camera = camera;
    for (BuildModeObject* spot : buildMode->GetComponentsInChildren<BuildModeObject>()) spots.push_back(spot);
    engine().RunFrames(1);
    if (options.ads) {
      for (int frame = 0; frame < 60 * 20 && !OrvCoreSDK::isInitialized(); ++frame) engine().RunFrames(1);
      ASSERT_TRUE(OrvCoreSDK::isInitialized());
      RunSeconds(1.0);  // the first ads load
    }
  }

  // Opens the panel as the HUD does, on a category.
  UI_BuildMode* Open(BuildModeCategoryType category) {
    engine::GameObject* object =
        EventManager::UI::OpenPanel.Ask(UIPanels::UI_BuildMode, CanvasType::Overlay).value_or(nullptr);
    if (!object) return nullptr;
    HudLinks::InitBuildMode.Raise(*object, category);
    return object->GetComponent<UI_BuildMode>();
  }
  // The open panel, or null.
  UI_BuildMode* Panel() {
    for (UI_BuildMode* p : engine().FindObjectsOfType<UI_BuildMode>())
      if (!p->gameObject().isDestroying()) return p;
    return nullptr;
  }
  static void Tap(BuildModeCategoryItem& tile) { tile.button->onClick.Raise(); }

  BuildModeObject* SpotOf(BuildItemType item) const {
    for (BuildModeObject* spot : spots)
      if (spot->Holds(item)) return spot;
    return nullptr;
  }
  static ItemState State(BuildItemType item) { return BuildItemStates::Read(item); }

  BuildModeController* controller = nullptr;
  std::vector<BuildModeObject*> spots;
  engine::GameObject* camera = nullptr;
  UI_HUD* hud = nullptr;
  BuildModeRecorder* recorder = nullptr;
  std::vector<std::string> toasts;

 private:
  void Build(engine::Scene& scene) {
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
    manager.uiCamera = &uiCamera;
    manager.safeAreaScreenSpace = &safeScreen;
    manager.safeAreaOverlay = &safeOverlay;
    manager.overlayCanvas = &overlay;
    manager.cashTransform = &cash;
    scene.CreateDormant("OverlayCash").AddComponent<CashManager>().canvas = CanvasType::Overlay;
    scene.CreateDormant("GameManager").AddComponent<GameManager>();

    camera = &scene.CreateDormant("PlayerCamera");
    camera->transform().SetPosition(kCameraStart);
    recorder = &scene.CreateDormant("Recorder").AddComponent<BuildModeRecorder>();
  }
  static engine::GameObject& SafeAreaUnder(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& area = scene.CreateObject("SafeArea", &canvas.transform());
    engine::RectTransform::Of(area).StretchToParent();
    area.AddComponent<engine::SafeArea>();
    return area;
  }

  TempProfile dataDir_;
  TempProfile profile_;
};

}  // namespace Game::testing

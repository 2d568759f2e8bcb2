/*
 * Holds the base fixture of the HUD tests and a recording listener for the bus. SetUp registers
 * the component types, loads the one copied template, names Build as the maker of scene 3 and
 * loads that scene, so a derived fixture calls it before using manager or safeOverlay.
 * PanelRequests notes what arrives on the bus and can hand out an object or nothing. The panel
 * count must be zero at the start and at engine end, so a test has to close, destroy or count down
 * what it opened.
 */
#pragma once
// The HUD tests' scene: scene 3 with the two canvases and their safe areas,
// the UI manager and the scene hub, built from a scratch data folder that
// holds the shipped connectivity panel. PanelRequests stands in for the UI
// manager when a test wants to see the requests themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/camera.h"
#include "engine/world/world_types.h"
#include "game/core/event_manager.h"
#include "game/core/game_core_types.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/hud_types.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// Answers OpenPanel (attached after the UI manager, so it is asked instead) and notes each request.
class PanelRequests : public engine::Component {
 public:
  std::vector<std::pair<UIPanels, CanvasType>> requests;
  bool build = false;  // true: answer with a fresh object; false: with nothing
  int resumes = 0;
  int clicks = 0;

  // Notes the request before answering, so one that gets nothing is listed too. The object it
  // hands out is not added to the UIManager's count, which stays at 0 even when build is true.
  engine::GameObject* Open(UIPanels panel, CanvasType canvas) {
    requests.emplace_back(panel, canvas);
    return build ? &engine().CreateObject("RequestedPanel") : nullptr;
  }
  void OnResume() { ++resumes; }
  // Counts the click sound alone; other effects arrive here as well and add nothing.
  void OnSound(SoundEffect effect, float /*volume*/) { clicks += effect == SoundEffect::UI_Click ? 1 : 0; }

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::OpenPanel, &PanelRequests::Open);
    Listen(EventManager::Game::ResumeTimeScale, &PanelRequests::OnResume);
    Listen(EventManager::Sounds::PlaySoundOneShotEnum, &PanelRequests::OnSound);
  }
};

class HudShellScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    // Registered here but run when the engine ends, after the test body and the removal of its
    // objects have had their chance to lower the count.
    CheckAtEngineEnd([] { EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down"; });
    ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "a new engine starts with no panel counted";
    engine::TweenRunner::Of(engine());
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    // The types are registered before the folder is loaded, because templates refer to components
    // by name.
    engine::RegisterUiComponents(data.components());
    engine::RegisterWorldComponents(data.components());
    RegisterGameCoreComponents(data.components());
    RegisterGameUiComponents(data.components());
    RegisterHudComponents(data.components());
    const auto shipped = std::filesystem::path(HOUSE_SOURCE_DIR) / "data/templates/ui/UI_InternetConnectivity.json";
    // copy_file does not create missing folders, so the target path is made first.
    std::filesystem::create_directories(dataDir_.path() / "templates" / "ui");
    std::filesystem::copy_file(shipped, dataDir_.path() / "templates" / "ui" / "UI_InternetConnectivity.json");
    ASSERT_TRUE(data.assets().LoadFolder(dataDir_.path()).ok());

    // The builder runs inside LoadSceneNow below and fills the fixture's fields, which is why it
    // captures this. Returning true reports the scene as built.
    scenes_[3] = [this](engine::Scene& scene) {
      Build(scene);
      return true;
    };
    ASSERT_TRUE(engine().LoadSceneNow(3));
  }

  UIManager* manager = nullptr;
  engine::GameObject* safeOverlay = nullptr;

 private:
  // Objects are created dormant so that the UIManager has its camera, safe areas and overlay
  // before it starts.
  void Build(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateDormant("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& screen = scene.CreateDormant("ScreenSpaceCanvas");
    screen.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    engine::GameObject& safeScreen = SafeAreaUnder(scene, screen);
    engine::GameObject& overlay = scene.CreateDormant("OverlayCanvas");
    overlay.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    // Kept as a member because tests look for opened panels under this area.
    safeOverlay = &SafeAreaUnder(scene, overlay);

    engine::GameObject& managerObject = scene.CreateDormant("UIManager");
    manager = &managerObject.AddComponent<UIManager>();
    manager->uiCamera = &camera;
    manager->safeAreaScreenSpace = &safeScreen;
    manager->safeAreaOverlay = safeOverlay;
    manager->overlayCanvas = &overlay;
    scene.CreateDormant("GameManager").AddComponent<GameManager>();
  }
  // The area is stretched over its whole canvas before SafeArea is added.
  static engine::GameObject& SafeAreaUnder(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& area = scene.CreateObject("SafeArea", &canvas.transform());
    engine::RectTransform::Of(area).StretchToParent();
    area.AddComponent<engine::SafeArea>();
    return area;
  }

  TempProfile dataDir_;
};

}  // namespace Game::testing

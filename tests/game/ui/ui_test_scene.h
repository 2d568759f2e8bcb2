#pragma once
// The gameplay scene's UI for the UI tests: the UI camera, the screen-space
// and overlay canvases with their safe areas, the fade image, the HUD with its
// cash counter, the UI manager and the scene hub, built as scene 3 from a data
// folder whose panel templates each test can add to. Scene 2 is empty.
// Roots are built dormant (the scene load wakes them), children under them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_panel.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// The HUD's hint shake loop, as the UI manager drives it.
class FakeHud : public engine::Component, public IHudShakeLoop {
 public:
  void StartShakeLoop() override { ++starts; }
  void StopShakeLoop() override { ++stops; }
  int starts = 0;
  int stops = 0;
};

// A panel that stops game time when it opens, as the pause panel does.
class PausingPanel : public UIPanel {
  HOUSE_COMPONENT(PausingPanel)

 protected:
  void Awake() override { EventManager::Game::PauseTimeScale.Raise(); }
};

// Listens to the close reports and the resumes, noting the open count each resume saw.
class CloseProbe : public engine::Component {
 public:
  int closes = 0;
  std::vector<int> countSeenByResume;

  void OnClose() { ++closes; }
  void OnResume() { countSeenByResume.push_back(UIManager::OpenPanelCount()); }

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::OnUIClose, &CloseProbe::OnClose);
    Listen(EventManager::Game::ResumeTimeScale, &CloseProbe::OnResume);
  }
};

class UIScene : public GameScene {
 protected:
  void SetUp() override {
    ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "an earlier test left a panel counted";
    GameScene::SetUp();
    engine::TweenRunner::Of(engine());
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    RegisterGameUiComponents(data.components());
    data.components().Register<PausingPanel>();
    AddTemplate("UI_PausePanel", R"({"name": "UI_PausePanel", "components": [{"type": "PausingPanel"}]})");
    AddTemplate("UI_Shop", R"({"name": "UI_Shop"})");  // no panel component of its own
    AddTemplate("UI_BuildMode", R"({"name": "UI_BuildMode", "components": [{"type": "NoSuchPanel"}]})");
    ASSERT_TRUE(data.assets().LoadFolder(dataDir_.path()).ok());

    scenes_[2] = [](engine::Scene&) { return true; };
    scenes_[3] = [this](engine::Scene& scene) {
      BuildUi(scene);
      return true;
    };
    ASSERT_TRUE(engine().LoadSceneNow(3));
  }
  void TearDown() override {
    GameScene::TearDown();
    EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down";
  }

  // A panel template file under data/templates/ui/.
  void AddTemplate(const std::string& panel, const std::string& json) {
    std::filesystem::create_directories(dataDir_.path() / "templates" / "ui");
    std::ofstream(dataDir_.path() / "templates" / "ui" / (panel + ".json")) << json;
  }

  engine::GameObject* Open(UIPanels panel, CanvasType canvas) {
    return EventManager::UI::OpenPanel.Ask(panel, canvas).value_or(nullptr);
  }

  // The scene's objects.
  UIManager* manager = nullptr;
  engine::Camera* uiCamera = nullptr;
  engine::GameObject* safeScreen = nullptr;
  engine::GameObject* safeOverlay = nullptr;
  engine::GameObject* overlayCanvas = nullptr;
  engine::GameObject* overlayBadge = nullptr;  // drawn after the overlay's safe area as authored
  engine::Image* fade = nullptr;
  engine::CanvasGroup* hudGroup = nullptr;
  FakeHud* hud = nullptr;
  engine::GameObject* cash = nullptr;
  CloseProbe* probe = nullptr;

 private:
  void BuildUi(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateDormant("UICamera");
    uiCamera = &cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& screen = scene.CreateDormant("ScreenSpaceCanvas");
    screen.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    screen.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& hudObject = scene.CreateObject("HUD", &screen.transform());
    engine::RectTransform::Of(hudObject).StretchToParent();
    hudGroup = &hudObject.AddComponent<engine::CanvasGroup>();
    hud = &hudObject.AddComponent<FakeHud>();
    cash = &scene.CreateObject("Cash", &hudObject.transform());
    safeScreen = &SafeAreaUnder(scene, screen);

    overlayCanvas = &scene.CreateDormant("OverlayCanvas");
    overlayCanvas->AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    overlayCanvas->AddComponent<engine::GraphicRaycaster>();
    safeOverlay = &SafeAreaUnder(scene, *overlayCanvas);
    overlayBadge = &scene.CreateObject("Badge", &overlayCanvas->transform());
    engine::GameObject& fadeObject = scene.CreateObject("Fade", &overlayCanvas->transform());
    engine::RectTransform::Of(fadeObject).StretchToParent();
    fade = &fadeObject.AddComponent<engine::Image>();
    fade->color = engine::Color{0, 0, 0, 1};  // authored opaque: the scene fades in

    engine::GameObject& managerObject = scene.CreateDormant("UIManager");
    manager = &managerObject.AddComponent<UIManager>();
    manager->uiCamera = uiCamera;
    manager->fadeImage = fade;
    manager->safeAreaScreenSpace = safeScreen;
    manager->safeAreaOverlay = safeOverlay;
    manager->overlayCanvas = overlayCanvas;
    manager->cashTransform = cash;
    manager->hud = engine::Ref<IHudShakeLoop>(hud, *hud);
    manager->hudCanvasGroup = hudGroup;

    scene.CreateDormant("GameManager").AddComponent<GameManager>();
    probe = &scene.CreateDormant("Probe").AddComponent<CloseProbe>();
  }

  static engine::GameObject& SafeAreaUnder(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& area = scene.CreateObject("SafeArea", &canvas.transform());
    engine::RectTransform::Of(area).StretchToParent();
    area.AddComponent<engine::SafeArea>();
    return area;
  }

  TempProfile dataDir_;
};

}  // namespace Game::testing

#pragma once
// The gameplay scene for the panel tests: the two canvases, the UI manager,
// the scene hub, and the shipped pause, settings and level-complete
// templates copied into a scratch data folder. A stand-in ad layer on the
// persistent services object answers the panels' ad requests as each test
// scripts it, and a probe counts what the panels raise on the bus.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/panel_offers.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/panel_types.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// The ad layer as the panels see it. Interstitials run their continuation at
// once unless `holdInterstitials`; rewarded videos are held until Reward().
class FakeAdLayer : public engine::Component {
 public:
  bool holdInterstitials = false;
  bool aggressiveReady = false;
  std::vector<std::string> interstitials;    // placements asked for
  std::vector<std::string> rewarded;
  std::vector<PanelCallback> heldInterstitials;
  std::vector<PanelCallback> heldRewards;

  bool ShowInterstitial(const PanelCallback& then, std::string_view placement) {
    interstitials.emplace_back(placement);
    if (holdInterstitials) {
      heldInterstitials.push_back(then);
    } else {
      then();
    }
    return true;
  }
  bool ShowRewardedVideo(const PanelCallback& onReward, std::string_view placement) {
    rewarded.emplace_back(placement);
    heldRewards.push_back(onReward);
    return true;
  }
  bool IsAggressiveAdReady() { return aggressiveReady; }
  void CloseInterstitials() {
    auto held = std::move(heldInterstitials);
    for (auto& then : held) then();
  }
  void Reward() {
    auto held = std::move(heldRewards);
    for (auto& pay : held) pay();
  }

 protected:
  void OnEnable() override {
    Listen(PanelServices::ShowInterstitial, &FakeAdLayer::ShowInterstitial);
    Listen(PanelServices::ShowRewardedVideo, &FakeAdLayer::ShowRewardedVideo);
    Listen(PanelServices::IsAggressiveAdReady, &FakeAdLayer::IsAggressiveAdReady);
  }
};

// Counts the bus traffic of the panels.
class PanelProbe : public engine::Component {
 public:
  int closes = 0;
  int dayStarts = 0;
  std::vector<int> cashAdded;

  void OnClose() { ++closes; }
  void OnStartDay() { ++dayStarts; }
  void OnAddCash(int amount, engine::Vec3, engine::Transform*, CanvasType) { cashAdded.push_back(amount); }

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::OnUIClose, &PanelProbe::OnClose);
    Listen(EventManager::Day::StartDay, &PanelProbe::OnStartDay);
    Listen(EventManager::Economy::AddCash, &PanelProbe::OnAddCash);
  }
};

class PanelScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    CheckAtEngineEnd([] { EXPECT_EQ(UIManager::OpenPanelCount(), 0) << "a panel went without being counted down"; });
    ASSERT_EQ(UIManager::OpenPanelCount(), 0) << "a new engine starts with no panel counted";
    for (const char* name : {"UI_PausePanel", "UI_SettingsPanel", "UI_LevelComplete"}) {
      std::filesystem::create_directories(dataDir_.path() / "templates" / "ui");
      std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data" / "templates" / "ui" /
                                     (std::string(name) + ".json"),
                                 dataDir_.path() / "templates" / "ui" / (std::string(name) + ".json"));
    }
    ASSERT_TRUE(StartScene());
  }

  // Systems, services and scene 3 of a (new) engine.
  bool StartScene() {
    engine::TweenRunner::Of(engine());
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    engine::RegisterUiComponents(data.components());
    RegisterGameUiComponents(data.components());
    RegisterPanelComponents(data.components());
    if (!data.assets().LoadFolder(dataDir_.path()).ok()) return false;
    ads = &services().AddComponent<FakeAdLayer>();
    sounds = &services().AddComponent<SoundManager>();
    probe = &services().AddComponent<PanelProbe>();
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

  engine::GameObject* Open(UIPanels panel) {
    return EventManager::UI::OpenPanel.Ask(panel, CanvasType::ScreenSpace).value_or(nullptr);
  }
  template <typename T>
  T* Find(engine::GameObject& root, const std::string& path) {
    engine::Transform* child = root.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
  }
  engine::AssetSystem& data() { return *engine().GetSystem<engine::AssetSystem>(); }

  FakeAdLayer* ads = nullptr;
  SoundManager* sounds = nullptr;
  PanelProbe* probe = nullptr;
  engine::GameObject* safeScreen = nullptr;
  std::vector<int> sceneBuilds;      // scenes built, in order
  TempProfile dataDir_;

 private:
  void BuildUi(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateDormant("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& screen = scene.CreateDormant("ScreenSpaceCanvas");
    screen.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    safeScreen = &scene.CreateObject("SafeArea", &screen.transform());
    engine::RectTransform::Of(*safeScreen).StretchToParent();
    engine::GameObject& overlay = scene.CreateDormant("OverlayCanvas");
    overlay.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    engine::GameObject& safeOverlay = scene.CreateObject("SafeArea", &overlay.transform());
    engine::RectTransform::Of(safeOverlay).StretchToParent();
    engine::GameObject& cash = scene.CreateObject("Cash", &overlay.transform());

    auto& manager = scene.CreateDormant("UIManager").AddComponent<UIManager>();
    manager.uiCamera = &camera;
    manager.safeAreaScreenSpace = safeScreen;
    manager.safeAreaOverlay = &safeOverlay;
    manager.overlayCanvas = &overlay;
    manager.cashTransform = &cash;
    scene.CreateDormant("GameManager").AddComponent<GameManager>();
  }
};

}  // namespace Game::testing

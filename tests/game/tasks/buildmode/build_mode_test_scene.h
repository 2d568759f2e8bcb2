#pragma once
// The build-mode tests' scene: scene 3 with the two canvases, the UI manager,
// the overlay's cash manager, a HUD, a player camera, and the shipped build
// mode (the template "house/build_mode_objects" with the shipped catalogue and
// panel, copied into a scratch data folder). With ads, the SDK stand-ins and
// the ad adapter are there too, scripted by the test.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/build_mode_assets.h"
#include "game/tasks/build_mode_controller.h"
#include "game/tasks/build_mode_object.h"
#include "game/tasks/ui_build_mode.h"
#include "game/tasks/ui_build_mode_items.h"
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

  void Start(BuildModeOptions options = {});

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
  void Build(engine::Scene& scene);
  static engine::GameObject& SafeAreaUnder(engine::Scene& scene, engine::GameObject& canvas);

  TempProfile dataDir_;
  TempProfile profile_;
};

}  // namespace Game::testing

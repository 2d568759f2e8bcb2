#pragma once
// The gameplay scene for the panel tests: the two canvases, the UI manager,
// the scene hub, and the shipped pause, settings and level-complete
// templates copied into a scratch data folder. A stand-in ad layer on the
// persistent services object answers the panels' ad requests as each test
// scripts it, and a probe counts what the panels raise on the bus.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/event_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace engine {
class AssetSystem;
}  // namespace engine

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
  bool ShowRewardedVideo(const PanelCallback& onReward, const PanelCallback&, std::string_view placement) {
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
  void SetUp() override;

  // Systems, services and scene 3 of a (new) engine.
  bool StartScene();

  engine::GameObject* Open(UIPanels panel) {
    return EventManager::UI::OpenPanel.Ask(panel, CanvasType::ScreenSpace).value_or(nullptr);
  }
  template <typename T>
  T* Find(engine::GameObject& root, const std::string& path) {
    engine::Transform* child = root.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
  }
  engine::AssetSystem& data();
  // A frame later nothing of a popup is left set: no panel counted open, closed once, time
  // running again, PopUpManager::showingPopUpPanel clear.
  void ExpectClosedCleanly();

  FakeAdLayer* ads = nullptr;
  SoundManager* sounds = nullptr;
  PanelProbe* probe = nullptr;
  engine::GameObject* safeScreen = nullptr;
  std::vector<int> sceneBuilds;      // scenes built, in order
  TempProfile dataDir_;

 private:
  void BuildUi(engine::Scene& scene);
};

}  // namespace Game::testing

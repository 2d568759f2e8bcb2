#pragma once
// The services SDK's test scene: an engine with the preferences store and the
// SDK stand-ins (analytics lines into a scratch profile folder, timed by the
// engine's real-time clock), the boot objects (UserPrefs, OrvCoreSDK, the
// CoreSceneLoader) and the ad adapter, whose toasts are captured. Scene 1 is
// a stand-in splash. When the engine goes, the static bus must be empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_system.h"
#include "engine/services/service_stand_ins.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/sdk/core_scene_loader.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "tests/support/temp_dir.h"

namespace sdk_testing {

// Counts EventManager::AdEvents::OnAdShown.
class AdShownCounter : public engine::Component {
 public:
  int count = 0;
  void OnAdShown() { ++count; }

 protected:
  void OnEnable() override { Listen(Game::EventManager::AdEvents::OnAdShown, &AdShownCounter::OnAdShown); }
};

class SdkScene : public ::testing::Test {
 protected:
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(Game::EventManager::SlotsWithHandlers(), std::vector<std::string>{}) << "a component did not detach";
  }

  void StartEngine(const engine::ServicesSettings& settings = {}) {
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem<engine::PrefsSystem>();
    const engine::Engine* clock = engine_.get();
    engine::AddServiceStandIns(*engine_, settings,
                               {.profileDir = profile_.path(),
                                .headless = true,
                                .clock = [clock] { return clock->time().unscaledTime; }});
    engine_->SetSceneSource([](int index) -> engine::SceneBuilder {
      if (index != 1) return {};
      return [](engine::Scene& scene) {
        scene.CreateObject("Splash");
        return true;
      };
    });
    engine::GameObject& services = engine_->CreateObject("Services");
    services.AddComponent<Game::UserPrefs>();
    services.AddComponent<OrvCoreSDK>();
    engine_->CreateObject("Boot").AddComponent<CoreSceneLoader>();
    wrapper_ = &engine_->CreateObject("Ads").AddComponent<OrvCoreWrapper>();
    wrapper_->showToast = [this](std::string_view text, float seconds) {
      toasts_.push_back(std::string(text));
      EXPECT_EQ(seconds, 1.5f);
    };
    adShown_ = &services.AddComponent<AdShownCounter>();
  }

  // Runs until the SDK's start-up has finished, then a second more (the first ads have loaded by then).
  void RunUntilInitialised() {
    for (int frame = 0; frame < 60 * 20 && !OrvCoreSDK::isInitialized(); ++frame) engine_->RunFrames(1);
    ASSERT_TRUE(OrvCoreSDK::isInitialized());
    RunSeconds(1.0);
  }
  void RunSeconds(double seconds) { engine_->RunSeconds(seconds, 1.0f / 60.0f); }

  std::vector<nlohmann::json> AnalyticsLines(std::string_view kind = {}) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(profile_.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(value.is_discarded()) << line;
      if (kind.empty() || value["kind"] == kind) out.push_back(std::move(value));
    }
    return out;
  }
  std::vector<std::string> Events(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& line : AnalyticsLines(kind)) out.push_back(line["event"].get<std::string>());
    return out;
  }

  engine::Engine& engine() { return *engine_; }
  OrvCoreWrapper& wrapper() { return *wrapper_; }
  int adShownRaised() const { return adShown_->count; }
  const std::vector<std::string>& toasts() const { return toasts_; }

 private:
  engine::testing::TempDir profile_;  // the profile folder
  std::unique_ptr<engine::Engine> engine_;
  engine::Ref<OrvCoreWrapper> wrapper_;
  engine::Ref<AdShownCounter> adShown_;
  std::vector<std::string> toasts_;
};

struct LogCapture {
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope{sink};
};

}  // namespace sdk_testing

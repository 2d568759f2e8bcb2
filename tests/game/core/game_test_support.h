#pragma once
// Shared pieces of the core tests: a scratch profile folder, and a fixture
// whose engine holds the persistent services and must leave the static bus
// empty when it goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_system.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "tests/support/temp_dir.h"

namespace Game::testing {

// A profile folder for one test, removed afterwards.
using TempProfile = engine::testing::TempDir;

// An engine with a preferences store (in memory, or in a profile folder) and a
// persistent "Services" object holding a UserPrefs.
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override { StartEngine(); }
  void TearDown() override {
    StopEngine();
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{}) << "a component did not detach";
  }

  void StartEngine(const std::filesystem::path& profile = {}) {
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem<engine::PrefsSystem>(profile);
    if (atEngineEnd_) engine_->AddSystem<EngineEndCheck>(atEngineEnd_);
    engine_->SetSceneSource([this](int index) -> engine::SceneBuilder {
      auto it = scenes_.find(index);
      if (it == scenes_.end()) return {};
      return it->second;
    });
    services_ = &engine_->CreateObject("Services");
    services_->AddComponent<UserPrefs>();
  }
  void StopEngine() { engine_.reset(); }
  // Runs `check` as each engine of the test goes: after its objects went, while its run state
  // still lives (a panel that went without being counted down shows there, and nowhere later).
  void CheckAtEngineEnd(std::function<void()> check) {
    atEngineEnd_ = std::move(check);
    if (engine_) engine_->AddSystem<EngineEndCheck>(atEngineEnd_);
  }

  engine::Engine& engine() { return *engine_; }
  engine::PrefsStore& store() { return engine::PrefsSystem::Of(*engine_); }
  engine::GameObject& services() { return *services_; }
  void RunSeconds(double seconds) { engine_->RunSeconds(seconds, 1.0f / 60.0f); }

  std::map<int, engine::SceneBuilder> scenes_;  // what LoadSceneNow builds, by number

 private:
  // Systems go after the engine's scenes and before its run state.
  struct EngineEndCheck : engine::EngineSystem {
    explicit EngineEndCheck(std::function<void()> check) : check_(std::move(check)) {}
    ~EngineEndCheck() override { check_(); }
    std::function<void()> check_;
  };

  std::function<void()> atEngineEnd_;
  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* services_ = nullptr;
};

// Captures the log lines of one test.
struct LogCapture {
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope{sink};
};

}  // namespace Game::testing

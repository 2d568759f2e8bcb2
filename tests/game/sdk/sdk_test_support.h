#pragma once
// The services SDK's test scene: an engine with the preferences store, the shipped
// settings asset and the SDK stand-ins (analytics lines into a scratch profile folder, timed by the
// engine's real-time clock), the application facts (a 4 GB device unless a
// test says otherwise), the boot objects (UserPrefs, OrvCoreSDK, the
// low-memory handler, the CoreSceneLoader) and the ad adapter, whose toasts are captured. Scene 1 is
// a stand-in splash. When the engine goes, the static bus must be empty.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services_settings.h"
#include "engine/world/application.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/sdk/core_scene_loader.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/sdk/orv_low_memory_handler.h"
#include "tests/support/temp_dir.h"

namespace sdk_testing {

// Counts EventManager::AdEvents::OnAdShown.
class AdShownCounter : public engine::Component {
 public:
  int count = 0;
  void OnAdShown() { ++count; }

 protected:
  void OnEnable() override;
};

class SdkScene : public ::testing::Test {
 protected:
  void TearDown() override;

  void StartEngine(const engine::ServicesSettings& settings = {});
  void StopEngine() { engine_.reset(); }  // the profile folder stays, so a later StartEngine is the next run
  // Before the SDK starts: the profile was launched before ("orv_firstLaunch" 0).
  void MarkLaunchedBefore();

  // Runs until the SDK's start-up has finished, then a second more (the first ads have loaded by then).
  void RunUntilInitialised();
  void RunSeconds(double seconds) { engine_->RunSeconds(seconds, 1.0f / 60.0f); }

  // The analytics lines written so far (of one kind, or all); the caller includes the JSON library.
  std::vector<nlohmann::json> AnalyticsLines(std::string_view kind = {}) const;
  std::vector<std::string> Events(std::string_view kind) const;

  engine::Engine& engine() { return *engine_; }
  OrvCoreWrapper& wrapper() { return *wrapper_; }
  OrvCore::Utilities::OrvCLowMemoryHandler& lowMemoryHandler() { return *lowMemoryHandler_; }
  engine::ApplicationInfo& application() { return engine::ApplicationInfo::Of(*engine_); }
  int adShownRaised() const { return adShown_->count; }
  const std::vector<std::string>& toasts() const { return toasts_; }

  engine::ApplicationSettings applicationSettings = FourGigabyteDevice();  // read by StartEngine
  bool withSettingsAsset = true;                                          // read by StartEngine
  bool headlessAds = true;  // read by StartEngine; false: full-screen ads stay up for their showSeconds
  bool prefsOnDisk = false;  // read by StartEngine: prefs.db (and the SDK's files) in the profile folder
  const std::filesystem::path& profileDir() const { return profile_.path(); }
  static constexpr const char* kSettingsAsset = "data/assets/orv_core_settings.json";
  static engine::ApplicationSettings FourGigabyteDevice() {
    engine::ApplicationSettings settings;
    settings.systemMemoryMb = 4096;
    return settings;
  }

 private:
  engine::testing::TempDir profile_;  // the profile folder
  std::unique_ptr<engine::Engine> engine_;
  engine::Ref<OrvCoreWrapper> wrapper_;
  engine::Ref<OrvCore::Utilities::OrvCLowMemoryHandler> lowMemoryHandler_;
  engine::Ref<AdShownCounter> adShown_;
  std::vector<std::string> toasts_;
};

struct LogCapture {
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope{sink};
};

}  // namespace sdk_testing

// The SDK scene's set-up, apart from the header so each test file does not compile the
// service stand-ins and the boot objects; the test programs of other folders that use
// the scene link it too. Reading the analytics lines is in sdk_test_analytics.cpp.
#include "tests/game/sdk/sdk_test_support.h"

#include <fstream>
#include <sstream>

#include "engine/assets/asset_system.h"
#include "engine/prefs/prefs_system.h"
#include "engine/services/service_stand_ins.h"
#include "engine/ui/ui_registration.h"
#include "game/sdk/game_sdk_types.h"
#include "game/sdk/orv_core_prefs.h"

namespace sdk_testing {

namespace {
// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, so it is up to the caller to notice.
std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

void AdShownCounter::OnEnable() { Listen(Game::EventManager::AdEvents::OnAdShown, &AdShownCounter::OnAdShown); }

void SdkScene::TearDown() {
  // The engine goes first because its components detach from the static event bus as they are
  // destroyed. Handlers left over would point at dead components and carry over into the next
  // test.
  engine_.reset();
  EXPECT_EQ(Game::EventManager::SlotsWithHandlers(), std::vector<std::string>{}) << "a component did not detach";
}

// Builds the scene from the bottom up: systems, then assets and component types, then the scene
// source, and the game objects last, since the components may look for all of these as they wake.
// The fixture's public switches are read here, so a test has to set them before this call.
void SdkScene::StartEngine(const engine::ServicesSettings& settings) {
  engine_ = std::make_unique<engine::Engine>();
  engine_->AddSystem<engine::PrefsSystem>(prefsOnDisk ? profile_.path() : std::filesystem::path{});
  engine_->AddSystem<engine::ApplicationInfo>(applicationSettings);
  const engine::Engine* clock = engine_.get();
  engine::AddServiceStandIns(*engine_, settings,
                             {.profileDir = profile_.path(),
                              .headless = headlessAds,
                              .clock = [clock] { return clock->time().unscaledTime; }});
  // The settings asset the game ships with.
  auto& data = engine_->AddSystem<engine::AssetSystem>(*engine_);
  OrvCore::RegisterGameSdkAssetTypes(data.assets());
  if (withSettingsAsset) {
    EXPECT_TRUE(data.assets().LoadAssetFiles({std::filesystem::path(HOUSE_SOURCE_DIR) / kSettingsAsset}));
  }
  // The SDK's own panels (cross-promotion), as the game ships them.
  engine::RegisterUiComponents(data.components());
  OrvCore::RegisterGameSdkComponents(data.components());
  // The id doubles as the path below data/templates: "sdk/CP_AD_Small" is read from
  // data/templates/sdk/CP_AD_Small.json.
  for (const char* id : {"sdk/CP_AD_Large_portrait", "sdk/CP_AD_Large_landscape", "sdk/CP_AD_Small"}) {
    const std::filesystem::path file = std::filesystem::path(HOUSE_SOURCE_DIR) / "data/templates" / (std::string(id) + ".json");
    EXPECT_TRUE(data.assets().templates().AddText(file.string(), ReadWholeFile(file), id));
  }
  engine_->SetSceneSource([](int index) -> engine::SceneBuilder {
    // An empty builder stands for a scene that does not exist; only index 1 can be loaded.
    if (index != 1) return {};
    return [](engine::Scene& scene) {
      scene.CreateObject("Splash");
      return true;
    };
  });
  engine::GameObject& services = engine_->CreateObject("Services");
  services.AddComponent<Game::UserPrefs>();
  services.AddComponent<OrvCoreSDK>();
  lowMemoryHandler_ = &services.AddComponent<OrvCore::Utilities::OrvCLowMemoryHandler>();
  engine_->CreateObject("Boot").AddComponent<CoreSceneLoader>();
  wrapper_ = &engine_->CreateObject("Ads").AddComponent<OrvCoreWrapper>();
  // Capturing the fixture is fine as long as the engine, and the adapter with it, is destroyed in
  // TearDown while the fixture still lives. Each toast is also checked for its 1.5 seconds.
  wrapper_->showToast = [this](std::string_view text, float seconds) {
    toasts_.push_back(std::string(text));
    EXPECT_EQ(seconds, 1.5f);
  };
  // Sits on the Services object, which survives the scene load, so the count covers the whole run.
  adShown_ = &services.AddComponent<AdShownCounter>();
}

void SdkScene::MarkLaunchedBefore() {
  // Needs the engine's preferences store, so it is called after StartEngine but before the first
  // frame is run.
  engine_->GetSystem<engine::PrefsSystem>()->store().SetInt(OrvCore::Utilities::OrvCorePrefs::kFirstLaunchKey, 0);
}

void SdkScene::RunUntilInitialised() {
  // The limit of 60 * 20 = 1200 frames turns a start-up that never finishes into a failed check
  // instead of an endless loop.
  for (int frame = 0; frame < 60 * 20 && !OrvCoreSDK::isInitialized(); ++frame) engine_->RunFrames(1);
  // A fatal check only leaves this function; the calling test goes on after it.
  ASSERT_TRUE(OrvCoreSDK::isInitialized());
  RunSeconds(1.0);
}

}  // namespace sdk_testing

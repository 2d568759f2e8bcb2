/*
 * Turns an empty engine into one with the game's first scene loaded, or returns the first error
 * that prevents it. SetUpGame runs a fixed sequence in which each stage prepares the next: service
 * settings, systems, type registration, the data folder, layer names, then scene 0. The asset
 * system is the hub: it takes the registrations and the scene check, reads the folder, and then
 * supplies the layer names that physics needs. Callbacks installed on the way keep a reference or
 * pointer to the engine, so the engine must stay in place for as long as they can be called.
 */
#include "app/game_setup.h"

#include <string>

#include "engine/anim/anim_types.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs_system.h"
#include "engine/services/service_stand_ins.h"
#include "engine/services/services_settings.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_registration.h"
#include "engine/world/pointer_raycaster_3d.h"
#include "engine/world/touch_pointer_bridge.h"
#include "engine/world/world_types.h"
#include "game/characters/character_types.h"
#include "game/core/game_core_types.h"
#include "game/meta/game_meta_types.h"
#include "game/player/carried_item_types.h"
#include "game/player/door_types.h"
#include "game/player/guidance_types.h"
#include "game/player/interaction_types.h"
#include "game/household/household_components.h"
#include "game/minigames/minigame_components.h"
#include "game/player/pickup_types.h"
#include "game/player/player_types.h"
#include "game/school/interactable_qna_test.h"
#include "game/sdk/game_sdk_types.h"
#include "game/tasks/area_types.h"
#include "game/tasks/build_mode_types.h"
#include "game/tasks/cut_scene_types.h"
#include "game/tasks/task_card_types.h"
#include "game/tasks/task_engine_types.h"
#include "game/tasks/day_scene_check.h"
#include "game/tasks/task_types.h"
#include "game/tasks/tutorial_types.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/hud_types.h"
#include "game/ui/menu_types.h"
#include "game/ui/panel_types.h"

namespace house {

namespace {

// Every system the game uses exists before the first frame, in frame order:
// input, then the UI's routing, then what the UI left to the 3D scene.
void AddSystems(engine::Engine& engine, const GameSetup& setup) {
  // Preferences come first and use the profile folder, the same one that the navigation and asset
  // caches are given.
  engine.AddSystem<engine::PrefsSystem>(setup.profileDir);
  engine::Input::Of(engine);
  engine::UIEventSystem::Of(engine);
  engine.AddSystem<engine::TouchPointerBridge>();
  engine::AddPhysicsSystems(engine);
  engine::AddNavSystems(engine);
  // A launch takes the navigation mesh an earlier one built from the same house.
  engine::NavMeshSystem::Of(engine).SetCacheFolder(setup.profileDir);
  engine::AddWorldSystems(engine);
  engine::AddAnimSystems(engine);
  engine::TweenRunner::Of(engine);
  // A run without a window passes a null backend, so no sound device is opened, yet the audio
  // system still exists for the code that uses it.
  auto& audio = engine.AddSystem<engine::AudioSystem>(setup.window ? engine::OpenDeviceAudioBackend() : nullptr);
  audio.clips().SetFolder(setup.dataDir / "audio");

  // A tap on the scene is a ray from the camera into the physics world.
  engine::PointerRouter3D::Of(engine).SetRaycastProvider(
      [&engine](engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                uint32_t mask) -> std::optional<engine::WorldHit> {
        // The physics world is looked up on each cast rather than captured. A miss becomes
        // nullopt, and a hit is copied field by field into the world layer's own type, which keeps
        // the pointer router independent of physics.
        auto hit = engine::PhysicsWorld::Of(engine).Raycast(origin, direction, maxDistance, mask);
        if (!hit) return std::nullopt;
        return engine::WorldHit{hit->gameObject, hit->point, hit->normal, hit->distance, hit->textureCoord};
      });
}

// Fills two separate registries: components, which scene objects are made of, and asset types,
// held by data.assets(). SetUpGame calls this before Load, so the types are known by the time the
// data is read. A module with both kinds needs both of its calls here.
void RegisterTypes(engine::AssetSystem& data) {
  engine::ComponentRegistry& components = data.components();
  engine::RegisterWorldComponents(components);
  engine::RegisterWorldAssetTypes(data.assets());
  engine::RegisterAnimComponents(components);
  engine::RegisterAudioComponents(components);
  engine::RegisterPhysicsComponents(components);
  engine::RegisterNavComponents(components);
  engine::RegisterUiComponents(components);
  Game::RegisterGameCoreComponents(components);
  Game::RegisterGameCoreAssetTypes(data.assets());
  Game::RegisterGameUiComponents(components);
  Game::RegisterMenuComponents(components);
  Game::RegisterPanelComponents(components);
  Game::RegisterHudComponents(components);
  Game::RegisterPlayerComponents(components);
  Game::RegisterPlayerAssetTypes(data.assets());
  Game::RegisterInteractionComponents(components);
  Game::RegisterPickupComponents(components);
  Game::RegisterPickupAssetTypes(data.assets());
  Game::RegisterTaskAssetTypes(data.assets());
  Game::RegisterTaskComponents(components);
  Game::RegisterTaskCardComponents(components);
  Game::RegisterDoorComponents(components);
  Game::RegisterAreaComponents(components);
  Game::RegisterTaskEngineComponents(components);
  Game::RegisterGuidanceComponents(components);
  Game::RegisterCarriedItemComponents(components);
  Game::RegisterCharacterComponents(components);
  Game::RegisterCharacterAssetTypes(data.assets());
  Game::RegisterBuildModeComponents(components);
  Game::RegisterBuildModeAssetTypes(data.assets());
  Game::RegisterCutSceneComponents(components);
  Game::RegisterCutSceneAssetTypes(data.assets());
  Game::RegisterTutorialComponents(components);
  Game::RegisterSchoolComponents(components);
  Game::RegisterHouseholdComponents(components);
  MiniGames::RegisterMiniGameComponents(components);
  Game::RegisterGameMetaComponents(components);
  Game::RegisterGameMetaAssetTypes(data.assets());
  OrvCore::RegisterGameSdkComponents(components);
  OrvCore::RegisterGameSdkAssetTypes(data.assets());
}

// The scene files name layers; physics answers queries by the same names.
void ShareLayerNames(engine::Engine& engine, const engine::AssetSystem& data) {
  // The names come from the asset loader, so this has to follow a successful Load. It also comes
  // before scene 0 loads, so that components which ask for a layer by name as they start find it.
  // The loader lists name then number, while SetLayerName takes the number first.
  engine::PhysicsLayers& layers = engine::PhysicsWorld::Of(engine).layers();
  for (const auto& [name, layer] : data.loader().layerNames().all()) layers.SetLayerName(layer, name);
}

}  // namespace

// On failure the systems added so far stay in the engine, so the caller should give up on that
// engine rather than call this again. Only a bad services file fails before anything has been
// added.
engine::LoadResult SetUpGame(engine::Engine& engine, const GameSetup& setup) {
  engine::ServicesSettingsLoad services;
  // Without a services file the default-constructed settings are used, and no error is possible at
  // this step.
  if (setup.servicesFile) {
    services = engine::LoadServicesSettings(*setup.servicesFile);
    if (!services.ok()) return engine::LoadResult::Fail(services.error);
  }
  AddSystems(engine, setup);
  // Analytics times are the engine's real time: simulated in headless runs, so a run writes the same file every time.
  const engine::Engine* clock = &engine;
  // The clock callback copies the local pointer, so it stays valid after this function returns,
  // for as long as the engine lives.
  engine::AddServiceStandIns(engine, services.settings,
                             {.profileDir = setup.profileDir,
                              .headless = !setup.window,
                              .clock = [clock] { return clock->time().unscaledTime; }});
  auto& data = engine.AddSystem<engine::AssetSystem>(engine);
  RegisterTypes(data);
  // A shipped day that asks for what its scene lacks could never be finished: it fails the start-up.
  data.AddSceneCheck([&assets = data.assets()](std::string_view file, std::span<engine::GameObject* const> roots) {
    // Captures the asset registry by reference and is installed before any scene is loaded, so
    // scene 0 is covered as well.
    return Game::CheckDaysInScene(assets, file, roots);
  });
  // Set ahead of Load, so that the folder is known before any data is read.
  data.SetCacheFolder(setup.profileDir);
  engine::LoadResult loaded = data.Load(setup.dataDir);
  if (!loaded) return loaded;
  Game::ValidateTaskAssets(data.assets());  // a broken task or day is logged and skipped, not fatal
  ShareLayerNames(engine, data);
  // Without the game's scenes there is nothing to play: a broken data folder like any other.
  const std::filesystem::path sceneList = setup.dataDir / "scenes" / "scenes.json";
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be examined counts as absent and
  // gives the same one-line message. This test is separate because Load can succeed on a folder
  // that has no scene list.
  if (!std::filesystem::exists(sceneList, ec))
    return engine::LoadResult::Fail(sceneList.string() + ": not found (the game's scenes: " + kGameScenes + ")");
  // Must come before scene 0 is requested, since an empty list has no index 0.
  if (data.scenes().size() == 0)
    return engine::LoadResult::Fail(sceneList.string() + ": lists no scenes (the game's scenes: " + kGameScenes + ")");
  if (!engine.LoadSceneNow(0)) return engine::LoadResult::Fail("scene 0 did not load (see the log)");
  // Checked after scene 0 has loaded, so a short list whose first scene is broken reports the
  // scene, not the count. A list of 3 good scenes loads the first and then fails with "lists 3
  // scenes; the game needs 4". Longer lists pass.
  if (data.scenes().size() < kGameSceneCount)
    return engine::LoadResult::Fail(sceneList.string() + ": lists " + std::to_string(data.scenes().size()) +
                                    " scenes; the game needs " + std::to_string(kGameSceneCount) + " (" +
                                    kGameScenes + ")");
  return engine::LoadResult::Ok();
}

}  // namespace house

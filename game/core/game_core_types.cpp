/*
 * Registers this module's component classes and asset types with the engine, so that scene and
 * data files can refer to them. One function fills the component registry, the other the asset
 * database; neither keeps state of its own.
 */
#include "game/core/game_core_types.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "game/core/cash_manager.h"
#include "game/core/cash_text.h"
#include "game/core/character_rotate_with_return.h"
#include "game/core/culling.h"
#include "game/core/diagnostic_overlays.h"
#include "game/core/experience_controller.h"
#include "game/core/experience_data.h"
#include "game/core/experience_ui.h"
#include "game/core/game_manager.h"
#include "game/core/memory_manager.h"
#include "game/core/particles_manager.h"
#include "game/core/resolution_scaler.h"
#include "game/core/scene_effects.h"
#include "game/core/sound_data.h"
#include "game/core/sound_manager.h"
#include "game/core/time_manager.h"
#include "game/core/toast.h"
#include "game/core/ui_helpers.h"
#include "game/core/user_prefs.h"
#include "game/core/vibration_manager.h"

namespace Game {

// A new component needs both its include above and a line here, since the class is passed as a
// template argument. Some entries also pass an explicit name; the others leave it out.
void RegisterGameCoreComponents(engine::ComponentRegistry& r) {
  // Scene hub and the services that survive scene loads.
  r.Register<GameManager>("GameManager");
  r.Register<TimeManager>("TimeManager");
  r.Register<UserPrefs>("UserPrefs");
  r.Register<SoundManager>("SoundManager");
  r.Register<SceneStartMusic>();
  r.Register<VibrationManager>("VibrationManager");
  // Cash and experience.
  r.Register<CashManager>();
  r.Register<CashText>();
  r.Register<ExperienceController>();
  // Qualified because the class sits in a nested namespace, unlike its neighbours, which are found
  // directly in Game.
  r.Register<Scripts::Managers::XPSystem::ExperienceUI>();
  // Performance and quality.
  r.Register<GLES3MobileResolutionScaler>();
  r.Register<CameraDistanceCulling>();
  r.Register<LayerCulling>();
  r.Register<MemoryManager>();
  // This class is outside Game, in the top-level namespace Tosquel, and its Start is defined next
  // to MemoryManager's methods.
  r.Register<Tosquel::QualitySettings>();
  r.Register<FPSSettings>();
  r.Register<test_performance>();
  // Utilities and effects.
  r.Register<Toast>();
  r.Register<CrosshairManager>();
  r.Register<ParticlesManager>();
  r.Register<ButtonPointerDownListener>();
  r.Register<SelectableButton>();
  r.Register<CharacterRotateWithReturn>();
  r.Register<ItemEnabler>();
  r.Register<LineToPoint>();
  r.Register<RotationFreeze>();
  r.Register<Water>();
  r.Register<Promoter>();
}

void RegisterGameCoreAssetTypes(engine::AssetDatabase& database) {
  // The string must equal the "type" value written in the asset files, as in {"type":
  // "ExperienceData", ...}; changing it here alone would leave existing files naming an
  // unregistered type.
  database.RegisterType<ExperienceData>("ExperienceData");
  database.RegisterType<SoundData>("SoundData");
}

}  // namespace Game

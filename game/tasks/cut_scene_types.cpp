/*
 * Registers the cut-scene manager component and the snapshot asset type with the engine; the
 * string given for the latter is the "type" asset files carry.
 */
#include "game/tasks/cut_scene_types.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/tasks/cut_scene_snap.h"

namespace Game {

void RegisterCutSceneComponents(engine::ComponentRegistry& registry) {
  registry.Register<CutScenes::CutsceneManager>();
}

void RegisterCutSceneAssetTypes(engine::AssetDatabase& db) {
  db.RegisterType<CutScenes::CutsceneSnap>("CutsceneSnap");
}

}  // namespace Game

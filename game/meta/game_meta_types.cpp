#include "game/meta/game_meta_types.h"

#include "engine/assets/component_registry.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/customization_manager.h"
#include "game/meta/pop_up_manager.h"
#include "game/meta/selfie_mode.h"

namespace Game {

void RegisterGameMetaComponents(engine::ComponentRegistry& r) {
  r.Register<CustomizationManager>();
  r.Register<PopUpManager>();
  r.Register<SelfieMode>();
}

void RegisterGameMetaAssetTypes(engine::AssetDatabase& db) { RegisterCustomizationAssetTypes(db); }

}  // namespace Game

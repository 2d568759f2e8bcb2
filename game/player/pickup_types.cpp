/*
 * Makes the pick-up components and the item data asset type known to the registry and database the
 * caller passes in; the two functions share no state.
 */
#include "game/player/pickup_types.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/prompt_manager.h"
#include "game/ui/ui_hud.h"

namespace Game {

void RegisterPickupComponents(engine::ComponentRegistry& r) {
  r.Register<BasePickableObject>();
  r.Register<PlayerInteractionHandler>();
  r.Register<PromptManager>();
}

void RegisterPickupAssetTypes(engine::AssetDatabase& database) {
  // Data files refer to the type by this string, so renaming it breaks the ones that use it.
  database.RegisterType<PickableItemData>("PickableItemData");
}

}  // namespace Game

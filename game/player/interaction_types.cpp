/*
 * Adds five component types, two of them from the Powerups namespace, to the registry the caller
 * passes in, one call per type; it keeps no state of its own between calls.
 */
#include "game/player/interaction_types.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "game/player/base_interactable.h"
#include "game/player/interactable_item.h"
#include "game/player/interactable_manager.h"
#include "game/player/item_manager.h"

namespace Game {

void RegisterInteractionComponents(engine::ComponentRegistry& registry) {
  registry.Register<BaseInteractable>();
  registry.Register<ItemManager>();
  registry.Register<InteractableManager>();
  registry.Register<Powerups::InteractableItem>();
  registry.Register<Powerups::InteractableItemsManager>();
}

}  // namespace Game

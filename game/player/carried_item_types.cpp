/*
 * Registers the carried item components with the engine's registry in a single call, one line per
 * concrete type.
 */
#include "game/player/carried_item_types.h"

#include "engine/assets/component_registry.h"
#include "game/player/pickable_baby.h"
#include "game/player/pickable_changeables.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_generic.h"
#include "game/player/pickable_out_of_bounds.h"
#include "game/player/pickable_paper_plane.h"
#include "game/player/pickable_simple.h"
#include "game/player/pickable_water_feeder.h"

namespace Game {

// A new carried item type needs its header included above and a line here, and the list in this
// function's header kept in step. The includes supply the full class definitions, while that
// header gets by with a forward declaration of the registry.
void RegisterCarriedItemComponents(engine::ComponentRegistry& r) {
  r.Register<GenericBasePickable>();
  r.Register<GenericBaseChangeable>();
  r.Register<GenericContainable>();
  r.Register<BoxPickable>();
  r.Register<PickableMilk>();
  r.Register<PickableFood>();
  r.Register<PickablePerfume>();
  r.Register<PickableWatercan>();
  r.Register<PickableBasketball>();
  r.Register<PickableFriedEgg>();
  r.Register<EdibleCookie>();
  r.Register<PickableMug>();
  r.Register<PickableJuiceGlass>();
  r.Register<PickableDishes>();
  r.Register<PickableWrinkledShirt>();
  r.Register<PickableBread>();
  r.Register<PickableBlocks>();
  r.Register<PickableFeeder>();
  r.Register<PickableSushi>();
  r.Register<PickableWaterFeeder>();
  r.Register<DeliveryBox>();
  r.Register<PaperPlane>();
  r.Register<PickableBaby>();
  r.Register<OutOfBounds>();
}

}  // namespace Game

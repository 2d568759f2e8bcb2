/*
 * Enters the household component types in the engine's registry, under one call that also brings
 * in the idle props through their own registration function.
 */
#include "game/household/household_components.h"

#include "engine/assets/component_registry.h"
#include "game/household/interactable_baby.h"
#include "game/household/interactable_baby_containers.h"
#include "game/household/interactable_bath_tub.h"
#include "game/household/interactable_drink_self.h"
#include "game/household/interactable_juicer.h"
#include "game/household/interactable_kettle.h"
#include "game/household/interactable_milk_glass.h"
#include "game/household/interactable_milk_machine.h"
#include "game/household/interactable_oven.h"
#include "game/household/interactable_sink.h"
#include "game/household/interactable_spot.h"
#include "game/household/interactable_toaster.h"
#include "game/household/interactable_water_dispenser.h"
#include "game/household/interactable_pan.h"
#include "game/household/interactable_dishwasher.h"
#include "game/household/interactable_feeder_heater.h"
#include "game/household/interactable_water_tap.h"
#include "game/household/interactable_containers.h"
#include "game/household/interactable_placement_spots.h"
#include "game/household/interactable_dog_bowl.h"
#include "game/household/interactable_letter_box.h"
#include "game/household/interactable_shopping_shelf.h"
#include "game/household/interactable_hoop.h"
#include "game/household/interactable_fire.h"
#include "game/household/interactable_dining_table.h"
#include "game/household/interactable_floor.h"
#include "game/household/interactable_painting.h"
#include "game/household/interactable_sofa.h"
#include "game/household/interactable_iron_table.h"
#include "game/household/interactable_plant.h"
#include "game/household/interactable_plant_field.h"
#include "game/household/interactable_rides.h"
#include "game/household/interactable_spin_wheel.h"
#include "game/household/idle_props.h"
#include "game/household/interactable_guest.h"
#include "game/household/guest_visit.h"
#include "game/household/interactable_phone.h"
#include "game/household/interactable_ring_light.h"
#include "game/household/interactable_piano3d.h"
#include "game/household/interactable_lunchbox.h"
#include "game/household/interactable_zones.h"

namespace Game {

// A new household component needs a Register line here and its header among the includes, since
// the type is passed as a template argument. The header need not carry the class's name:
// InteractableCrib, for instance, has no include of its own and is declared through a header that
// groups several types.
void RegisterHouseholdComponents(engine::ComponentRegistry& registry) {
  registry.Register<InteractableSpot>();
  registry.Register<InteractableKettle>();
  registry.Register<InteractableSink>();
  registry.Register<InteractableWaterTap>();
  registry.Register<InteractableMilkMachine>();
  registry.Register<InteractableMilkGlass>();
  registry.Register<InteractableJuicer>();
  registry.Register<InteractableOven>();
  registry.Register<InteractableToaster>();
  registry.Register<InteractableWaterDispenser>();
  registry.Register<InteractablePan>();
  registry.Register<InteractableDishwasher>();
  registry.Register<InteractableFeederHeater>();
  registry.Register<InteractableGroceryBag>();
  registry.Register<InteractableShoeRack>();
  registry.Register<InteractableToyBox>();
  registry.Register<InteractableBin>();
  registry.Register<InteractableGroceryShelf>();
  registry.Register<InteractableClothesBasket>();
  // The underscore is part of this class's name, unlike the other types registered here, so a
  // search for the usual spelling misses it.
  registry.Register<Interactable_DogBowl>();
  registry.Register<InteractableLetterBox>();
  registry.Register<InteractableShoppingShelf>();
  registry.Register<InteractableHoop>();
  registry.Register<InteractableBaby>();
  registry.Register<InteractableBabyChair>();
  registry.Register<InteractableCrib>();
  registry.Register<InteractableChangingStation>();
  registry.Register<InteractableStroller>();
  registry.Register<InteractableHorse>();
  registry.Register<InteractableBathTub>();
  registry.Register<InteractableDrinkSelf>();
  registry.Register<InteractableFire>();
  registry.Register<InteractableDiningTable>();
  registry.Register<InteractableFloor>();
  registry.Register<InteractablePainting>();
  registry.Register<InteractableSofa>();
  registry.Register<InteractableIronTable>();
  registry.Register<InteractablePlant>();
  registry.Register<InteractablePlantField>();
  registry.Register<InteractableSeesaw>();
  registry.Register<InteractableSwing>();
  registry.Register<InteractablePhone>();
  registry.Register<InteractableTablet>();
  registry.Register<InteractableRingLight>();
  registry.Register<InteractablePiano3d>();
  registry.Register<InteractableLunchbox>();
  registry.Register<InteractableDeliveryZone>();
  registry.Register<InteractableSelfieZone>();
  registry.Register<InteractableTrampoline>();
  registry.Register<InteractableSpinWheel>();
  // Takes the same registry, so a change to the set of idle props belongs in that function and
  // needs no edit here.
  RegisterIdlePropComponents(registry);
  registry.Register<InteractableGuest>();
  // Not something the player uses: it shows or hides the guest's objects at each day start. It is
  // a separate type from InteractableGuest because it has to sit on an object that stays active
  // while the guest is hidden.
  registry.Register<GuestVisit>();
}

}  // namespace Game

// The use timeline of the filling and pouring stations, the appliances that process a placed item and the
// chores with the hand: per row the held item
// and the object's required items, the reports of the use and their times,
// when control comes back, whether the hand is emptied, where the item ends
// and its type afterwards.

#include <functional>
#include <optional>

#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_containers.h"
#include "game/household/interactable_dining_table.h"
#include "game/household/interactable_fire.h"
#include "game/household/interactable_floor.h"
#include "game/household/interactable_iron_table.h"
#include "game/household/interactable_painting.h"
#include "game/household/interactable_plant.h"
#include "game/household/interactable_plant_field.h"
#include "game/household/interactable_sofa.h"
#include "game/household/interactable_dishwasher.h"
#include "game/household/interactable_dog_bowl.h"
#include "game/household/interactable_hoop.h"
#include "game/household/interactable_placement_spots.h"
#include "game/household/interactable_shopping_shelf.h"
#include "game/household/interactable_feeder_heater.h"
#include "game/household/interactable_juicer.h"
#include "game/household/interactable_kettle.h"
#include "game/household/interactable_milk_glass.h"
#include "game/household/interactable_milk_machine.h"
#include "game/household/interactable_pan.h"
#include "game/household/interactable_sink.h"
#include "game/household/interactable_toaster.h"
#include "game/household/interactable_water_dispenser.h"
#include "game/household/interactable_water_tap.h"
#include "game/player/pickable_changeables.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_generic.h"
#include "game/player/pickable_simple.h"
#include "game/player/pickable_water_feeder.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// Builds one station and one held item for each table row, uses the item on the station, steps the
// scene to 9 s, and compares the recorded events with the row's times before checking where the
// item ended and what type it has. Data runs from the table through a builder, which wires the
// station's parts by hand and returns the item, into one parameterised test. Builders add named
// objects to the shared scene, and the tests find them again by that name. Times are seconds from
// the use. The tests at the end reuse the builders but drive the scene themselves, for a task
// start, a repeated request or a late reset.
constexpr double kSlack = 0.08;  // a few frames: each chained tween starts in the frame after the last ended

// Left: out of the hand, shown on the object and ready to be picked up; Kept: shown on the object;
// Lying: shown there but not to be taken (it goes home by itself).
enum class Ends { Hand, Parked, Left, Kept, Lying };

// One expected "use" event. The item is the type the object had when it was reported, which can
// differ from the type it ends with: the sink reports DirtyFeeder although the item is a
// WashedFeeder afterwards.
struct Report {
  double at;
  ItemType item;
  InteractionTarget target;
};

// One case of the table. Rows are filled by position, so the order of the fields is part of the
// format: a field added in the middle shifts the values after it in the rows, while one added at
// the end with a default leaves them valid, as the last two fields do.
struct Row {
  const char* name;
  ItemType held;
  // Handed to the station as its required items. Being listed here is not enough for a use to
  // start: the rows with another item list the held item as required too, and still expect no
  // event at all.
  std::vector<ItemType> required;
  // Builds the station and the held item; returns the held item.
  std::function<BasePickableObject&(StationScene&, const Row&)> build;
  // Compared one by one in the order raised, and the count must match as well. An empty list means
  // no report is expected, which does not imply that nothing happens: the milk machine reports
  // nothing, yet takes control for 3 s and fills the mug.
  std::vector<Report> reports;
  std::optional<double> inputBack;   // empty: control never leaves the player
  // Empty: no "empty hand" event may be raised. That is separate from where the item ends: the
  // grocery shelf, the shirt and the dog food expect no such event, yet nothing may be held at the
  // end.
  std::optional<double> emptyHand;
  Ends ends;
  // Read once, when the run is over, so it says nothing about the moment of the change.
  ItemType after;
  // Something the object shows, and when it appears.
  const char* shown = nullptr;
  // Only read when shown is set. The test notes the first frame in which the object is active, so
  // an object that was active from the start would pass a row with 0.0 without the use doing
  // anything. The builders therefore hide the objects that rows name here.
  double shownAt = 0.0;
};

// For held items that need no parts of their own. The item is registered as "Held" with the row's
// type; items with an effect, a slice or a lid are wired in their station's builder instead.
template <typename Held>
BasePickableObject& HeldItem(StationScene& s, const Row& row) {
  return s.Item<Held>("Held", row.held);
}

// The steps add up to 0.25 + 1 + 0.25 + 2.5 + 0.25 = 4.25 s, when the use is reported and control
// returns. The flag picks the kind of held item, not the station: a water feeder with its parts,
// or a plain changeable.
BasePickableObject& Kettle(StationScene& s, const Row& row, bool feeder) {
  auto& kettle = s.Station<InteractableKettle>("Kettle", InteractionTarget::WaterKettle, row.required);
  kettle.isInteractionEndPoint = false;
  kettle.water = &s.Object("Water", {}, &kettle.transform()).AddComponent<engine::ParticleEffect>();
  kettle.feederPos = &s.Object("FeederPos", {0.3f, 1.2f, 1.2f});
  kettle.interactionPos = &s.Object("InteractionPos", {0, 0.05f, 0.3f});
  kettle.waterPour = &s.Object("WaterPour", {0.2f, 1.4f, 1.2f});
  // The plain item has neither fill nor lid, and its row expects the same times and the same final
  // type as the full bottle. This covers the kettle working with an item that is not a
  // PickableWaterFeeder.
  if (!feeder) return HeldItem<GenericBaseChangeable>(s, row);
  auto& bottle = s.Item<PickableWaterFeeder>("Held", row.held);
  bottle.fill = &s.Object("Fill", {}, &bottle.transform());
  bottle.lid = &s.Object("Lid", {}, &bottle.transform());
  bottle.fill->SetActive(false);
  return bottle;
}

// The report comes when the hand is down again, at 0.7 + 0.5 + 1 + 0.5 = 2.7 s, and control only
// after the step back of 0.3 s, at 3.0 s. The gap is wider than kSlack, so swapping the two events
// would fail the row.
BasePickableObject& Sink(StationScene& s, const Row& row) {
  auto& sink = s.Station<InteractableSink>("Sink", InteractionTarget::KitchenSink, row.required);
  sink.isInteractionEndPoint = false;
  sink.waterParticle = &s.Object("Water", {}, &sink.transform()).AddComponent<engine::ParticleEffect>();
  sink.interactPos = &s.Object("InteractPos", {0, 0.05f, 0.3f});
  sink.targetLookAt = &s.Object("LookAt", {0, 1.0f, 1.2f});
  sink.handTarget = &s.Object("HandTarget", {0.1f, 1.1f, 1.0f});
  return HeldItem<GenericBaseChangeable>(s, row);
}

// Setting down and filling give 0.3 + 2 = 2.3 s for both the report and the return of control. The
// bottle rests on the drop point meanwhile, but has to be back in the hand at the end.
BasePickableObject& Tap(StationScene& s, const Row& row) {
  auto& tap = s.Station<InteractableWaterTap>("Tap", InteractionTarget::WaterTap, row.required);
  tap.isInteractionEndPoint = false;
  tap.waterParticle = &s.Object("Water", {}, &tap.transform()).AddComponent<engine::ParticleEffect>();
  tap.dropPos = &s.Object("DropPos", {0, -0.3f, 0}, &tap.transform());
  return HeldItem<GenericBaseChangeable>(s, row);
}

BasePickableObject& MilkMachine(StationScene& s, const Row& row) {
  auto& machine = s.Station<InteractableMilkMachine>("MilkMachine", InteractionTarget::CoffeeMachine, row.required);
  machine.isInteractionEndPoint = false;
  // The result is set on the station, not derived from the mug, and has to agree with the type the
  // row expects afterwards. The dishwasher and the iron table are set up the same way.
  machine.newItemType = ItemType::FilledMug;
  machine.waterParticle = &s.Object("Stream", {}, &machine.transform()).AddComponent<engine::ParticleEffect>();
  machine.targetTransform = &s.Object("Stand", {0, 0.05f, 0.3f});
  machine.targetLookAt = &s.Object("LookAt", {0, 1.2f, 1.2f});
  machine.handTarget = &s.Object("HandTarget", {0, 1.2f, 1.0f});
  auto& mug = s.Item<PickableMug>("Held", row.held);
  mug.particle = &s.Object("Steam", {}, &mug.transform()).AddComponent<engine::ParticleEffect>();
  return mug;
}

// The only station here with two reports for one use: the first at 0.5 + 1 = 1.5 s, before the
// pour, the second at 1.5 + 0.2 + 2 + 0.5 = 4.2 s, together with control and the emptied hand.
// Both carry the milk box as the item.
BasePickableObject& MilkGlass(StationScene& s, const Row& row) {
  auto& glass = s.Station<InteractableMilkGlass>("MilkGlass", InteractionTarget::EmptyGlass, row.required);
  glass.isInteractionEndPoint = false;
  // The glass is a station and a changeable item at once, so it gets a body as well. Gravity is
  // off so that it stays in place during the seconds the scene is stepped.
  glass.gameObject().AddComponent<engine::Rigidbody>().SetUseGravity(false);
  glass.gameObject().AddComponent<GenericBaseChangeable>().pickableData = s.Data(ItemType::EmptyMilkGlass);
  glass.milkFill = &s.Object("Milk", {}, &glass.transform());
  glass.pourPos = &s.Object("PourPos", {0, 0.05f, 0.3f});
  auto& box = s.Item<PickableMilk>("Held", row.held);
  // No field is set to this effect; being a child of the box is the only link made here, so it has
  // to stay parented to it.
  s.Object("Pour", {}, &box.transform()).AddComponent<engine::ParticleEffect>();
  return box;
}

// The juice glass appears after 0.5 + 1 + 5 = 6.5 s, and one second later, at 7.5 s, the report,
// the return of control and the emptied hand fall together. The row checks the glass on its own,
// so a glass shown only at the end would fail.
BasePickableObject& Juicer(StationScene& s, const Row& row) {
  auto& juicer = s.Station<InteractableJuicer>("Juicer", InteractionTarget::Juicer, row.required);
  juicer.isInteractionEndPoint = false;
  juicer.grind = &s.Object("Grind", {}, &juicer.transform()).AddComponent<engine::ParticleEffect>();
  juicer.jugBody = &s.Object("Jug", {0, 0.1f, 0}, &juicer.transform());
  juicer.juiceFill = &s.Object("Juice", {}, &juicer.transform());
  juicer.juiceFill->SetActive(false);
  juicer.interactionPos = &s.Object("Stand", {0, 0.05f, 0.3f});
  auto& glass = s.Item<PickableJuiceGlass>("JuiceGlass", ItemType::JuiceGlass);
  // Hidden before the use, so that the first active frame the test sees is one the juicer caused.
  // The glass is a separate item with its own name, which is how the row refers to it.
  glass.gameObject().SetActive(false);
  juicer.juiceGlass = &glass;
  return HeldItem<GenericBasePickable>(s, row);
}

// The bread goes in and comes up again after 0.6 + 0.2 + 2 + 1 = 3.8 s. It stays on the toaster as
// Toast with its collider on, while the heat is expected from the first frames, hence the effects
// object hidden below.
BasePickableObject& Toaster(StationScene& s, const Row& row) {
  auto& toaster = s.Station<InteractableToaster>("Toaster", InteractionTarget::Toaster, row.required);
  toaster.breadDropPoint = &s.Object("Slot", {0, 0.1f, 0}, &toaster.transform());
  toaster.slicePoint = &s.Object("SlicePoint", {0.1f, 1.8f, 1.2f});
  toaster.effects = &s.Object("Heat", {}, &toaster.transform());
  toaster.effects->SetActive(false);
  auto& bread = s.Item<PickableBread>("Held", row.held);
  bread.slice = &s.Object("Slice", {}, &bread.transform());
  return bread;
}

// Unlike the toaster, it reports at the start, and the later steps only decide when control
// returns: 1 + 2 + 1 = 4.0 s. The report therefore names the empty bottle, and the filled type is
// checked on the item at the end.
BasePickableObject& BottleWarmer(StationScene& s, const Row& row) {
  auto& warmer = s.Station<InteractableFeederHeater>("Warmer", InteractionTarget::BottleWarmer, row.required);
  warmer.isInteractionEndPoint = false;
  warmer.feederDropPoint = &s.Object("Well", {0, 0.1f, 0}, &warmer.transform());
  warmer.steam = &s.Object("Steam", {}, &warmer.transform()).AddComponent<engine::ParticleEffect>();
  return HeldItem<GenericBaseChangeable>(s, row);
}

// The longest row: 0.35 + 1 + 0.35 + 5 + 0.35 + 0.5 = 7.55 s until control is back, with the
// report already made at the start. The closed rotation keeps its default; only the open one is
// set, and the toggle test compares the door with that default.
BasePickableObject& Dishwasher(StationScene& s, const Row& row) {
  auto& washer = s.Station<InteractableDishwasher>("Dishwasher", InteractionTarget::Dishwasher, row.required);
  washer.isInteractionEndPoint = false;
  washer._newItemType = ItemType::CleanDishes;
  washer._door = &s.Object("Door", {0, 0, 0.2f}, &washer.transform());
  washer._doorOpenRotation = {90, 0, 0};
  washer._dishesPositionInDishwasher = &s.Object("Rack", {0, 0, 0}, &washer.transform());
  return HeldItem<GenericBaseChangeable>(s, row);
}

BasePickableObject& Dispenser(StationScene& s, const Row& row) {
  auto& dispenser = s.Station<InteractableWaterDispenser>("Dispenser", InteractionTarget::WaterDispenser, row.required);
  dispenser.bottleDropPoint = &s.Object("BottleSpot", {0, 0.2f, 0}, &dispenser.transform());
  return HeldItem<GenericBaseChangeable>(s, row);
}

// Returns the pan instead of a held item, because the egg test has to set further fields on it.
// Callers add the held item themselves.
InteractablePan& Pan(StationScene& s, const Row& row, bool withLid) {
  auto& pan = s.Station<InteractablePan>("Pan", InteractionTarget::SushiPan, row.required);
  pan.foodDropPoint = &s.Object("FoodSpot", {0, 0.05f, 0}, &pan.transform());
  pan.steam = &s.Object("Steam", {}, &pan.transform()).AddComponent<engine::ParticleEffect>();
  // The closed position equals the place where the lid is created, so the pan starts closed and
  // the first opening covers the full way from 0.1 to 0.4.
  if (withLid) {
    pan.lid.obj = &s.Object("Lid", {0, 0.1f, 0}, &pan.transform());
    pan.lid.openPos = {0, 0.4f, 0};
    pan.lid.closePos = {0, 0.1f, 0};
  }
  return pan;
}

BasePickableObject& SushiPan(StationScene& s, const Row& row) {
  Pan(s, row, true);
  return s.Item<PickableSushi>("Held", row.held);
}

// Leaves the lid unset, so both lid movements drop out of the times: the hand is empty at 0.0 s
// and the use is reported at 4.0 s. The pan has to work without the lid object.
BasePickableObject& SushiPanWithoutALid(StationScene& s, const Row& row) {
  Pan(s, row, false);
  return s.Item<PickableSushi>("Held", row.held);
}

// The row requires two items but uses only the apple, so it also checks that one of several
// required items is reported by itself, as soon as it lands.
BasePickableObject& GroceryBag(StationScene& s, const Row& row) {
  auto& bag = s.Station<InteractableGroceryBag>("Bag", InteractionTarget::EmptyGroceryBag, row.required);
  bag.itemScale = {0.5f, 0.5f, 0.5f};
  return HeldItem<GenericBasePickable>(s, row);
}

// The shoes stay visible on the rack after the 0.5 s hop. The row ends as Kept, which leaves the
// state of their collider unchecked; the toy box is handled alike.
BasePickableObject& ShoeRack(StationScene& s, const Row& row) {
  auto& rack = s.Station<InteractableShoeRack>("Rack", InteractionTarget::ShoeRack, row.required);
  rack.itemPos = &s.Object("ShoeSpot", {0, 0.1f, 0}, &rack.transform());
  return HeldItem<GenericBasePickable>(s, row);
}

BasePickableObject& ToyBox(StationScene& s, const Row& row) {
  auto& box = s.Station<InteractableToyBox>("ToyBox", InteractionTarget::ToyBox, row.required);
  box.blockDropPos = &s.Object("BlockSpot", {0, 0.1f, 0}, &box.transform());
  return HeldItem<GenericBasePickable>(s, row);
}

// Looking takes 0.5 s before the hop of 0.5 s, so everything falls at 1.0 s instead of the 0.5 s
// of the other containers.
BasePickableObject& Bin(StationScene& s, const Row& row) {
  auto& bin = s.Station<InteractableBin>("Bin", InteractionTarget::DustBin, row.required);
  bin._lid = &s.Object("Lid", {0, 0.2f, 0}, &bin.transform());
  bin.openRot = {-100, 0, 0};
  return HeldItem<GenericBasePickable>(s, row);
}

BasePickableObject& GroceryShelf(StationScene& s, const Row& row) {
  auto& shelf = s.Station<InteractableGroceryShelf>("Shelf", InteractionTarget::GroceryShelf, row.required);
  shelf.groceryDropPoint = &s.Object("BagSpot", {0, 0.1f, 0}, &shelf.transform());
  shelf.plateDropPoint = &s.Object("PlateSpot", {0.2f, 0.1f, 0}, &shelf.transform());
  return HeldItem<GenericContainable>(s, row);
}

// Serves two rows that take different paths. The shirt is left in the basket without control being
// taken. The detergent takes control for 0.35 + 6 x 0.12 = 1.07 s and is then hidden, though both
// are reported at the start.
BasePickableObject& ClothesBasket(StationScene& s, const Row& row) {
  auto& basket = s.Station<InteractableClothesBasket>("Basket", InteractionTarget::ClothesBasket, row.required);
  basket.shirtDropPoint = &s.Object("ShirtSpot", {0, 0.1f, 0}, &basket.transform());
  basket.powder = &s.Object("Powder", {}, &basket.transform()).AddComponent<engine::ParticleEffect>();
  return HeldItem<GenericContainable>(s, row);
}

BasePickableObject& DogBowl(StationScene& s, const Row& row) {
  auto& bowl = s.Station<Interactable_DogBowl>("Bowl", InteractionTarget::DogBowl, row.required);
  bowl.placedFood = &s.Object("Food", {}, &bowl.transform());
  // Hidden first, so that the row proves the use itself brings the food into view.
  bowl.placedFood->SetActive(false);
  return HeldItem<GenericBasePickable>(s, row);
}

// A delivery box of three bought goods (and one not bought) for a shelf of four spots.
BasePickableObject& ShoppingShelf(StationScene& s, const Row& row) {
  auto& shelf = s.Station<InteractableShoppingShelf>("ShoppingShelf", InteractionTarget::DeliveryShelf, row.required);
  // Puts the spots at x = -0.3, -0.1, 0.1 and 0.3. There is one more spot than there are bought
  // goods, so the shelf is not filled up.
  for (int i = 0; i < 4; ++i)
    shelf.points.emplace_back(&s.Object("Spot" + std::to_string(i), {-0.3f + 0.2f * i, 0.1f, 0}, &shelf.transform()));
  auto& box = s.Item<DeliveryBox>("Held", row.held);
  // The order matters: the loop below leaves out index 1, which is the milk. Moving an entry
  // changes which of the goods counts as not bought.
  const Shopitem kinds[] = {Shopitem::Honey, Shopitem::Milk, Shopitem::Bread, Shopitem::Apple};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& goods = s.Object("Goods" + std::to_string(i), {0, 0, 0}, &box.transform());
    // Goods in the box neither collide nor move by physics, so they stay with the box while it is
    // carried.
    goods.AddComponent<engine::BoxCollider>().SetEnabled(false);
    goods.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    // An inactive entry stays in the list but must not be counted. Three goods give 0.4 + 0.3 =
    // 0.7 s; counting the milk too would give 0.8 s, which is further off than kSlack allows.
    goods.SetActive(i != 1);  // the milk was not bought
    box.allItems.push_back({kinds[i], &goods});
  }
  return box;
}

BasePickableObject& Hoop(StationScene& s, const Row& row) {
  auto& hoop = s.Station<InteractableHoop>("Hoop", InteractionTarget::BasketBallHoop, row.required);
  hoop.hoopPos = &s.Object("Ring", {0, 2.5f, 1.5f});
  hoop.collider = hoop.gameObject().GetComponent<engine::Collider>();
  return s.Item<PickableBasketball>("Held", row.held);
}

// 0.2 + 0.75 + 4 x 0.75 = 3.95 s. The sofa has the same timing but another end: the extinguisher
// stays in the hand without an "empty hand" event, while the perfume is parked and the hand
// emptied at that moment.
BasePickableObject& Fire(StationScene& s, const Row& row) {
  auto& fire = s.Station<InteractableFire>("Fire", InteractionTarget::TableOnFire, row.required);
  fire.isInteractionEndPoint = false;
  fire.targetLookAt = &s.Object("LookAt", {0, 1.0f, 1.2f});
  fire.fire = &s.Object("Flames", {}, &fire.transform());
  fire.trigger = fire.gameObject().GetComponent<engine::Collider>();
  return HeldItem<GenericBasePickable>(s, row);
}

BasePickableObject& Sofa(StationScene& s, const Row& row) {
  auto& sofa = s.Station<InteractableSofa>("Sofa", InteractionTarget::LivingRoomSofa, row.required);
  sofa.isInteractionEndPoint = false;
  sofa.targetLookAt = &s.Object("LookAt", {0, 1.0f, 1.2f});
  sofa.smell = &s.Object("Smell", {}, &sofa.transform()).AddComponent<engine::ParticleEffect>();
  sofa.sparkle = &s.Object("Sparkle", {}, &sofa.transform()).AddComponent<engine::ParticleEffect>();
  auto& perfume = s.Item<PickablePerfume>("Held", row.held);
  perfume.mist = &s.Object("Mist", {}, &perfume.transform()).AddComponent<engine::ParticleEffect>();
  return perfume;
}

BasePickableObject& DiningTable(StationScene& s, const Row& row) {
  auto& table = s.Station<InteractableDiningTable>("Table", InteractionTarget::DiningTable, row.required);
  table.isInteractionEndPoint = false;
  table.targetLookAt = &s.Object("LookAt", {0, 1.0f, 1.2f});
  table.dirt = &s.Object("Dirt", {0, 0.2f, 0}, &table.transform()).AddComponent<engine::MeshRenderer>();
  table._cleanDishesPosition = &s.Object("DishesSpot", {0.2f, 1.0f, 1.4f});
  return HeldItem<GenericBasePickable>(s, row);
}

// The tool decides the timing: the mop needs 0.5 + 0.25 + 6 x 0.25 = 2.25 s and the vacuum 0.35 +
// 8 x 0.35 = 3.15 s. Both stay in the hand, and a sponge starts nothing here although it works on
// the dining table.
BasePickableObject& Floor(StationScene& s, const Row& row) {
  auto& floor = s.Station<InteractableFloor>("Floor", InteractionTarget::WetSpot1, row.required);
  floor.isInteractionEndPoint = false;
  floor.dirt = &s.Object("Dirt", {}, &floor.transform()).AddComponent<engine::MeshRenderer>();
  floor.cleaningPos = &s.Object("CleaningPos", {0, 0.3f, 1.0f});
  return HeldItem<GenericBasePickable>(s, row);
}

// 0.2 + 0.5 + 4 x 0.5 = 2.7 s for the report, the return of control and the parked brush.
BasePickableObject& Painting(StationScene& s, const Row& row) {
  auto& art = s.Station<InteractablePainting>("Painting", InteractionTarget::PaintCanvas, row.required);
  art.isInteractionEndPoint = false;
  art.targetLookAt = &s.Object("LookAt", {0, 1.6f, 1.2f});
  art.painting = &s.Object("Canvas", {}, &art.transform()).AddComponent<engine::MeshRenderer>();
  return HeldItem<GenericBasePickable>(s, row);
}

// The ironing path: 0.6 units, so one pass takes 0.8 s at 0.75 units a second.
BasePickableObject& IronTable(StationScene& s, const Row& row) {
  // The report follows the third pass, at 0.35 + 1 + 3 x 0.8 = 3.75 s; putting the iron home and
  // taking the shirt adds 1 + 0.35, so control is back at 5.1 s. The shirt is thus reported as
  // wrinkled and ends pressed.
  auto& table = s.Station<InteractableIronTable>("IronTable", InteractionTarget::IronTable, row.required);
  table.isInteractionEndPoint = false;
  table._newItemType = ItemType::PressedTShirt;
  table._shirtPosition = &s.Object("ShirtSpot", {0, 1.5f, 1.2f});
  table._iron = &s.Object("Iron", {0.5f, 1.5f, 1.2f});
  table._ironDefaultPoint = &s.Object("IronHome", {0.5f, 1.5f, 1.2f});
  // The expected times depend on the length of this path. Making it 0.1 units longer adds about
  // 0.13 s to each pass and 0.4 s to the report, so the points and the row have to change
  // together.
  table._ironingPath = {&s.Object("Path0", {-0.3f, 1.5f, 1.2f}), &s.Object("Path1", {0, 1.5f, 1.2f}),
                        &s.Object("Path2", {0.3f, 1.5f, 1.2f})};
  table._smokeParticles = &s.Object("Smoke", {}, &table.transform()).AddComponent<engine::ParticleEffect>();
  return s.Item<PickableWrinkledShirt>("Held", row.held);
}

// The report comes in the middle of the use, when the can is fully tilted at 0.5 + 1 = 1.5 s.
// Water and levelling add 2 + 0.5, so control and the emptied hand follow at 4.0 s.
BasePickableObject& Plant(StationScene& s, const Row& row) {
  auto& plant = s.Station<InteractablePlant>("Plant", InteractionTarget::Plant, row.required);
  plant.isInteractionEndPoint = false;
  plant.splash = &s.Object("Splash", {}, &plant.transform()).AddComponent<engine::ParticleEffect>();
  plant.interactionPos = &s.Object("Stand", {0, 0.05f, 0.3f});
  return HeldItem<GenericBasePickable>(s, row);
}

// The garden bed at a stage: 0 bare, 1 dug, 2 sown.
template <int Stage>
BasePickableObject& PlantField(StationScene& s, const Row& row) {
  auto& field = s.Station<InteractablePlantField>("Field", InteractionTarget::PlantField, row.required);
  field.isInteractionEndPoint = false;
  // For stages 0 to 2 exactly one of the three flags is true, so the bed accepts a single tool.
  // Two rows pair a tool with the wrong stage, seeds on stage 0 and the can on stage 1, and expect
  // no event. The stage is a template argument so that each one is a plain function that fits
  // Row::build.
  field.canShovel = Stage == 0;
  field.canPlantSeed = Stage == 1;
  field.canWater = Stage == 2;
  field.dirtHole = &s.Object("Hole", {}, &field.transform());
  field.flowers = &s.Object("Flowers", {}, &field.transform());
  field.flowers->SetActive(false);
  // Only the seed bag needs an effect as its child; the shovel and the can are plain items. As
  // with the milk box, no field refers to the effect.
  if (row.held == ItemType::Seeds) {
    auto& bag = s.Item<GenericBasePickable>("Held", row.held);
    s.Object("Powder", {}, &bag.transform()).AddComponent<engine::ParticleEffect>();
    return bag;
  }
  return HeldItem<GenericBasePickable>(s, row);
}

using IT = ItemType;
using T = InteractionTarget;

// Kettle: 0.25 s walk, 1 s look, 0.25 s tilt, 2.5 s fill, 0.25 s back. Sink and milk machine: 0.7 s walk,
// 0.5 s hand up, 1 s hold, 0.5 s down, then 0.3 s step back. Tap: 0.3 s set down, 2 s fill. Milk glass:
// 0.5 s walk, 1 s look, the first report, 0.2 s hand up, 2 s pour, 0.5 s down, the second. Juicer: 0.5 s walk,
// 1 s look, 5 s fill (the glass shown), 1 s more of real time.
const Row kRows[] = {
    {"Kettle", IT::WashedFeeder, {IT::WashedFeeder}, [](StationScene& s, const Row& r) -> BasePickableObject& {
       return Kettle(s, r, true); }, {{4.25, IT::WashedFeeder, T::WaterKettle}}, 4.25, {}, Ends::Hand,
     IT::WaterFilledFeeder},
    {"KettleWithAPlainBottle", IT::WashedFeeder, {IT::WashedFeeder},
     [](StationScene& s, const Row& r) -> BasePickableObject& { return Kettle(s, r, false); },
     {{4.25, IT::WashedFeeder, T::WaterKettle}}, 4.25, {}, Ends::Hand, IT::WaterFilledFeeder},
    {"KettleWithoutItsOwnItem", IT::DirtyFeeder, {IT::DirtyFeeder},
     [](StationScene& s, const Row& r) -> BasePickableObject& { return Kettle(s, r, true); }, {}, {}, {}, Ends::Hand,
     IT::DirtyFeeder},
    {"Sink", IT::DirtyFeeder, {IT::DirtyFeeder}, Sink, {{2.7, IT::DirtyFeeder, T::KitchenSink}}, 3.0, {}, Ends::Hand,
     IT::WashedFeeder},
    {"WaterTap", IT::WaterBottle, {IT::WaterBottle}, Tap, {{2.3, IT::WaterBottle, T::WaterTap}}, 2.3, {},
     Ends::Hand, IT::FilledWaterBottle},
    {"MilkMachine", IT::EmptyMug, {IT::EmptyMug}, MilkMachine, {}, 3.0, {}, Ends::Hand, IT::FilledMug},
    {"MilkGlass", IT::MilkBox, {IT::MilkBox}, MilkGlass,
     {{1.5, IT::MilkBox, T::EmptyGlass}, {4.2, IT::MilkBox, T::EmptyGlass}}, 4.2, 4.2, Ends::Parked, IT::MilkBox},
    {"MilkGlassWithoutItsOwnItem", IT::Cookie, {IT::Cookie}, MilkGlass, {}, {}, {}, Ends::Hand, IT::Cookie},
    {"Juicer", IT::Apple, {IT::Apple}, Juicer, {{7.5, IT::Apple, T::Juicer}}, 7.5, 7.5, Ends::Parked, IT::Apple,
     "JuiceGlass", 6.5},
    {"JuicerWithoutItsOwnItem", IT::Cookie, {IT::Cookie}, Juicer, {}, {}, {}, Ends::Hand, IT::Cookie},
    // Toaster: 0.6 s, 0.2 s dip, 2 s, 1 s rise; reported as the bread that went in.
    {"Toaster", IT::PlainBread, {IT::PlainBread}, Toaster, {{3.8, IT::PlainBread, T::Toaster}}, 3.8, 3.8,
     Ends::Left, IT::Toast, "Heat", 0.0},
    // Warmer: reported first, 1 s dip, 2 s, 1 s rise, then back in the hand.
    {"BottleWarmer", IT::MilkEmptyBottle, {IT::MilkEmptyBottle}, BottleWarmer,
     {{0.0, IT::MilkEmptyBottle, T::BottleWarmer}}, 4.0, {}, Ends::Hand, IT::MilkFilledBottle},
    // Dishwasher: reported first; door 0.35, in 1, door 0.35, wash 5, door 0.35, back 0.5.
    {"Dishwasher", IT::DirtyDishes, {IT::DirtyDishes}, Dishwasher, {{0.0, IT::DirtyDishes, T::Dishwasher}}, 7.55, {},
     Ends::Hand, IT::CleanDishes},
    // Dispenser: 0.3 s onto its spot, the player keeps control.
    {"WaterDispenser", IT::FilledWaterBottle, {IT::FilledWaterBottle}, Dispenser,
     {{0.3, IT::FilledWaterBottle, T::WaterDispenser}}, {}, 0.3, Ends::Left, IT::FilledWaterBottle},
    // Sushi: lid open 0.6 s, in; 4 s of cooking from the use, lid open 0.6 s, reported as the sushi that went in.
    {"SushiPan", IT::Sushi, {IT::Sushi}, SushiPan, {{4.6, IT::Sushi, T::SushiPan}}, 4.6, 0.6, Ends::Left,
     IT::CookedSushi},
    {"SushiPanWithoutALid", IT::Sushi, {IT::Sushi}, SushiPanWithoutALid, {{4.0, IT::Sushi, T::SushiPan}}, 4.0, 0.0,
     Ends::Left, IT::CookedSushi},
    // Containers: a 0.5 s hop, reported when it lands (the bin looks at itself 0.5 s first).
    {"GroceryBag", IT::Apple, {IT::Apple, IT::MilkBox}, GroceryBag, {{0.5, IT::Apple, T::EmptyGroceryBag}}, 0.5, 0.5,
     Ends::Parked, IT::Apple},
    {"ShoeRack", IT::Shoes, {IT::Shoes}, ShoeRack, {{0.5, IT::Shoes, T::ShoeRack}}, 0.5, 0.5, Ends::Kept, IT::Shoes},
    {"ToyBox", IT::Blocks, {IT::Blocks}, ToyBox, {{0.5, IT::Blocks, T::ToyBox}}, 0.5, 0.5, Ends::Kept, IT::Blocks},
    {"Bin", IT::TrashBag, {IT::TrashBag}, Bin, {{1.0, IT::TrashBag, T::DustBin}}, 1.0, 1.0, Ends::Parked, IT::TrashBag},
    // Spots that leave the player in control and report first.
    {"GroceryShelf", IT::ShoppingBag, {IT::ShoppingBag}, GroceryShelf, {{0.0, IT::ShoppingBag, T::GroceryShelf}}, {},
     {}, Ends::Left, IT::ShoppingBag},
    {"ClothesBasketShirt", IT::TShirt, {IT::TShirt}, ClothesBasket, {{0.0, IT::TShirt, T::ClothesBasket}}, {}, {},
     Ends::Left, IT::TShirt},
    // The detergent: reach 0.35 s, six shakes of 0.12 s.
    {"ClothesBasketDetergent", IT::Detergent, {IT::Detergent}, ClothesBasket,
     {{0.0, IT::Detergent, T::ClothesBasket}}, 1.07, 1.07, Ends::Parked, IT::Detergent},
    {"DogBowl", IT::DogFood, {IT::DogFood}, DogBowl, {{0.0, IT::DogFood, T::DogBowl}}, {}, {}, Ends::Parked, IT::DogFood,
     "Food", 0.0},
    // Three bought goods: control back at 0.4 + 0.1 x 3 s, the box hidden then.
    {"ShoppingShelf", IT::DeliveryBox, {IT::DeliveryBox}, ShoppingShelf, {{0.0, IT::DeliveryBox, T::DeliveryShelf}},
     0.7, 0.7, Ends::Parked, IT::DeliveryBox},
    {"Hoop", IT::Basketball, {IT::Basketball}, Hoop, {{0.0, IT::Basketball, T::BasketBallHoop}}, {}, 0.0, Ends::Kept,
     IT::Basketball},
    // Chores. Fire and sofa: 0.2 s look, 0.75 s reach, 4 legs of 0.75 s. Sponge: 0.2, 0.35, 8 x 0.24. Painting:
    // 0.2, 0.5, 4 x 0.5. Mop: 0.5 s to the spot, 0.25 s turn, 6 x 0.25. Vacuum: 0.35 reach, 8 x 0.35.
    {"Fire", IT::Extinguisher, {IT::Extinguisher}, Fire, {{3.95, IT::Extinguisher, T::TableOnFire}}, 3.95, {},
     Ends::Hand, IT::Extinguisher},
    {"Sofa", IT::Perfume, {IT::Perfume}, Sofa, {{3.95, IT::Perfume, T::LivingRoomSofa}}, 3.95, 3.95, Ends::Parked,
     IT::Perfume},
    {"DiningTableSponge", IT::Sponge, {IT::Sponge}, DiningTable, {{2.47, IT::Sponge, T::DiningTable}}, 2.47, 2.47,
     Ends::Parked, IT::Sponge},
    // The clean dishes are reported at once and lie on the table, control never leaving the player.
    {"DiningTableCleanDishes", IT::CleanDishes, {IT::CleanDishes}, DiningTable,
     {{0.0, IT::CleanDishes, T::DiningTable}}, {}, 0.0, Ends::Lying, IT::CleanDishes},
    {"DiningTableWithAnotherItem", IT::DirtyDishes, {IT::DirtyDishes}, DiningTable, {}, {}, {}, Ends::Hand,
     IT::DirtyDishes},
    {"FloorMop", IT::Mop, {IT::Mop}, Floor, {{2.25, IT::Mop, T::WetSpot1}}, 2.25, {}, Ends::Hand, IT::Mop},
    {"FloorVacuum", IT::VaccumCleaner, {IT::VaccumCleaner}, Floor, {{3.15, IT::VaccumCleaner, T::WetSpot1}}, 3.15,
     {}, Ends::Hand, IT::VaccumCleaner},
    {"FloorWithAnotherItem", IT::Sponge, {IT::Sponge}, Floor, {}, {}, {}, Ends::Hand, IT::Sponge},
    {"Painting", IT::PaintBrush, {IT::PaintBrush}, Painting, {{2.7, IT::PaintBrush, T::PaintCanvas}}, 2.7, 2.7,
     Ends::Parked, IT::PaintBrush},
    // Iron: 0.35 s onto the board, 1 s to the path, 3 passes of 0.8 s (reported), 1 s home, 0.35 s to the hand.
    {"IronTable", IT::WrinkledTShirt, {IT::WrinkledTShirt}, IronTable, {{3.75, IT::WrinkledTShirt, T::IronTable}},
     5.1, {}, Ends::Hand, IT::PressedTShirt},
    // Plant: 0.5 s step, the can tilted fully after 1 s (reported), 2 s of water, 0.5 s level.
    {"Plant", IT::WaterCan, {IT::WaterCan}, Plant, {{1.5, IT::WaterCan, T::Plant}}, 4.0, 4.0, Ends::Parked,
     IT::WaterCan},
    {"PlantWithoutTheCan", IT::Sponge, {IT::Sponge}, Plant, {}, {}, {}, Ends::Hand, IT::Sponge},
    // Plant field: dig 2.35 s (the shovel stays); sow 1.66 s (the bag parked); water: reported when the can is
    // fully tilted (1 s), the flowers shown at once and grown by 3 s, control back at 3.5 s with the can in the hand.
    {"PlantFieldDig", IT::Shovel, {IT::Shovel, IT::Seeds, IT::WaterCan}, PlantField<0>,
     {{2.35, IT::Shovel, T::PlantField}}, 2.35, {}, Ends::Hand, IT::Shovel},
    {"PlantFieldSow", IT::Seeds, {IT::Shovel, IT::Seeds, IT::WaterCan}, PlantField<1>,
     {{1.66, IT::Seeds, T::PlantField}}, 1.66, 1.66, Ends::Parked, IT::Seeds},
    {"PlantFieldWater", IT::WaterCan, {IT::Shovel, IT::Seeds, IT::WaterCan}, PlantField<2>,
     {{1.0, IT::WaterCan, T::PlantField}}, 3.5, {}, Ends::Hand, IT::WaterCan, "Flowers", 0.0},
    {"PlantFieldSeedsOnABareBed", IT::Seeds, {IT::Shovel, IT::Seeds, IT::WaterCan}, PlantField<0>, {}, {}, {},
     Ends::Hand, IT::Seeds},
    {"PlantFieldCanBeforeSowing", IT::WaterCan, {IT::Shovel, IT::Seeds, IT::WaterCan}, PlantField<1>, {}, {}, {},
     Ends::Hand, IT::WaterCan},
};

// Joins the scene fixture with the row as parameter. GoogleTest makes a new fixture object for
// each row, so stations and events of one row do not reach the next.
class UseTimeline : public StationScene, public ::testing::WithParamInterface<Row> {};

// Records first and judges afterwards: the scene runs to the end before any event is compared, so
// late or repeated events are caught as well as missing ones. The later checks look at the final
// state only.
TEST_P(UseTimeline, ReportsControlAndTheItemAtTheirTimes) {
  const Row& row = GetParam();
  BasePickableObject& item = row.build(*this, row);
  // Looked up after the build, since the named object does not exist before it.
  engine::GameObject* shown = row.shown ? named.at(row.shown) : nullptr;
  HoldAndUse(item);
  std::optional<double> shownAt;
  // The end has to lie behind the slowest row. The dishwasher finishes at 7.55 s, which leaves
  // more than a second in which a surplus event would still be recorded. A slower row needs a
  // higher limit here.
  while (bus.now() < 9.0) {
    engine.Frame(kDt);
    // Keeps the first sighting only; an object that is hidden again later still counts as shown at
    // that time.
    if (shown && !shownAt && shown->activeSelf()) shownAt = bus.now();
  }

  const std::vector<Raise> uses = bus.Of("use");
  // Stops the test on a wrong count, because the loop below indexes the row's reports with the
  // index of the recorded ones and would otherwise read past their end.
  ASSERT_EQ(uses.size(), row.reports.size());
  for (size_t i = 0; i < uses.size(); ++i) {
    EXPECT_NEAR(uses[i].at, row.reports[i].at, kSlack) << "report " << i;
    EXPECT_EQ(uses[i].item, row.reports[i].item) << "report " << i << ": the type before any change";
    EXPECT_EQ(uses[i].target, row.reports[i].target) << "report " << i;
  }
  const std::vector<Raise> off = bus.Of("input off"), on = bus.Of("input on");
  // A set time demands exactly one "input off" at the start and one "input on" at that time.
  // Without a time neither may occur, so a station that takes control and gives it straight back
  // fails too.
  if (row.inputBack) {
    ASSERT_EQ(off.size(), 1u);
    EXPECT_NEAR(off[0].at, 0.0, kSlack);
    ASSERT_EQ(on.size(), 1u) << "control comes back exactly once";
    EXPECT_NEAR(on[0].at, *row.inputBack, kSlack);
  } else {
    EXPECT_TRUE(off.empty() && on.empty()) << "nothing starts: control stays with the player";
  }
  const std::vector<Raise> emptied = bus.Of("empty hand");
  if (row.emptyHand) {
    ASSERT_EQ(emptied.size(), 1u);
    EXPECT_NEAR(emptied[0].at, *row.emptyHand, kSlack);
  } else {
    EXPECT_TRUE(emptied.empty());
  }
  if (row.shown) {
    ASSERT_TRUE(shownAt.has_value()) << row.shown << " never shown";
    EXPECT_NEAR(*shownAt, row.shownAt, kSlack);
  }

  // Checked for the rows where nothing starts as well: there the type has to be the one the item
  // was held with.
  EXPECT_EQ(item.GetItemType(), row.after);
  // Each ending checks three things that can disagree: whether the item is visible, what it is
  // attached to, and what the handler believes is held. An item back under the holder that the
  // handler has forgotten would fail, and so would the reverse.
  if (row.ends == Ends::Hand) {
    EXPECT_TRUE(item.gameObject().activeSelf());
    ASSERT_NE(item.transform().parent(), nullptr);
    EXPECT_EQ(item.transform().parent(), &holder.transform()) << "back in the hand";
    EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&item)) << "and still held";
  } else if (row.ends == Ends::Left || row.ends == Ends::Lying) {
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_NE(item.transform().parent(), &holder.transform());
    EXPECT_EQ(handler->heldObject(), nullptr) << "left on the object";
    // The collider is what tells Left from Lying: enabled means the item can be picked up again.
    // An item without a collider skips this check.
    if (auto* collider = item.gameObject().GetComponent<engine::Collider>()) {
      EXPECT_EQ(collider->enabled(), row.ends == Ends::Left) << "ready to be picked up, or not to be taken";
    }
  } else if (row.ends == Ends::Kept) {
    // Like Left, but with no word on the collider, so these rows do not settle whether the item
    // can be taken again.
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_NE(item.transform().parent(), &holder.transform());
    EXPECT_EQ(handler->heldObject(), nullptr) << "left on the object";
  } else {
    // Parked means hidden and without any parent, so an item that is merely made invisible on the
    // station does not pass.
    EXPECT_FALSE(item.gameObject().activeSelf()) << "parked";
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_EQ(handler->heldObject(), nullptr);
  }
  // Outside the branches on purpose of the rule: it holds for uses that start nothing as well as
  // for those that move the hand.
  EXPECT_FALSE(rig->enabled()) << "the hand rig is off after every use";
}

// The row's name becomes the last part of the test name. GoogleTest requires these names to be
// unique and free of spaces, so a new row needs a name of its own in the same style.
INSTANTIATE_TEST_SUITE_P(Stations, UseTimeline, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::test

namespace Game::test {
namespace {

// The order of the two tasks matters. The one that must change nothing is raised first, while the
// milk still has its full height; after the other task the height would be 0 and the first check
// could no longer pass.
TEST_F(StationScene, ATaskStartingWithTheMilkBoxEmptiesTheGlass) {
  // Only the held type and the required items are used by the builder; the remaining fields just
  // complete the row, and nothing here reads them.
  const Row row{"MilkGlass", ItemType::MilkBox, {ItemType::MilkBox}, MilkGlass, {}, {}, {}, Ends::Hand, ItemType::MilkBox};
  MilkGlass(*this, row);
  engine::Transform& milk = named.at("Milk")->transform();
  // Lets the new station go through its first frames before the events are raised.
  engine.RunFrames(2, kDt);
  TaskData pickCookie, pickMilk;
  pickCookie.interactionItem = ItemType::Cookie;
  pickMilk.interactionItem = ItemType::MilkBox;
  Task other, milkTask;
  // Both tasks contain the milk step, and only its position differs: second here, first in the
  // other task. The glass must react to the first step alone.
  other.taskData = {&pickCookie, &pickMilk};
  milkTask.taskData = {&pickMilk};
  EventManager::Tasks::OnTaskActivated.Raise(other);
  EXPECT_EQ(milk.localScale().y, 1.0f) << "the milk box only as a later step leaves the glass as it is";
  EventManager::Tasks::OnTaskActivated.Raise(milkTask);
  // Only the height drops to 0; width and depth stay at 1, so the milk is flattened rather than
  // shrunk on all sides.
  EXPECT_EQ(milk.localScale(), (engine::Vec3{1, 0, 1}));
}

}  // namespace
}  // namespace Game::test

namespace Game::test {
namespace {

// Checks each delay from both sides. The samples lie at 2.9 and 3.1 s around the end of frying,
// then at 9.9 and 10.1 s around the return of the raw egg, so a delay that is too short fails as
// well as one that is too long.
TEST_F(StationScene, AnEggOnThePanLeavesThePlayerInControlAndComesHomeLater) {
  const Row row{"Egg", ItemType::Egg, {ItemType::Egg}, nullptr, {}, {}, {}, Ends::Left, ItemType::Egg};
  InteractablePan& pan = Pan(*this, row, false);
  // The fried egg is an item of its own, separate from the raw one: the raw egg is hidden and
  // later comes home, while this one grows in the pan.
  auto& fried = Item<PickableFriedEgg>("Fried", ItemType::FriedEgg);
  fried.transform().SetPosition({0, 1.7f, 1.2f});
  pan.friedEgg = &fried;
  auto& egg = Item<GenericBasePickable>("Egg", ItemType::Egg);
  // Taken before the use, because holding the egg moves it away from its place.
  const engine::Vec3 home = egg.transform().position();
  HoldAndUse(egg);
  // No frame is stepped between the use and this check, so the report has to be made within the
  // use itself.
  ASSERT_EQ(bus.Of("use").size(), 1u) << "reported at once";
  EXPECT_FALSE(egg.gameObject().activeSelf()) << "the egg vanishes at once";
  EXPECT_TRUE(bus.Of("input off").empty());
  auto* friedCollider = fried.gameObject().GetComponent<engine::Collider>();
  RunFor(2.9);
  EXPECT_TRUE(fried.gameObject().activeSelf());
  // The disabled collider is what keeps the egg from being taken while it fries; its scale is
  // still below the final one at this point.
  EXPECT_FALSE(friedCollider->enabled()) << "still frying";
  EXPECT_LT(fried.transform().localScale().x, pan.friedEggScale.x);
  RunFor(0.2);
  EXPECT_TRUE(friedCollider->enabled()) << "ready after 3 s";
  EXPECT_EQ(fried.transform().localScale(), pan.friedEggScale);
  RunFor(6.8);
  EXPECT_FALSE(egg.gameObject().activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(egg.gameObject().activeSelf()) << "home 10 s after the use";
  EXPECT_LT((egg.transform().position() - home).Length(), 0.01f);
}

// The builder's item is not put in the hand, so both requests act on the dishwasher itself. The
// state flag has to flip within each call, while the door follows over time.
TEST_F(StationScene, TwoQuickDishwasherTogglesEndWithTheLatestRequest) {
  const Row row{"Dishwasher", ItemType::DirtyDishes, {ItemType::DirtyDishes}, nullptr, {}, {}, {}, Ends::Hand,
                ItemType::DirtyDishes};
  Dishwasher(*this, row);
  auto& washer = *named.at("Dishwasher")->GetComponent<InteractableDishwasher>();
  washer.hasIdleAction = true;
  engine.RunFrames(3, kDt);
  handler->Interaction(true);
  EXPECT_TRUE(washer.isOpen);
  // Shorter than the door's swing of 0.35 s, so the second request arrives while the door is still
  // opening.
  RunFor(0.1);
  handler->Interaction(true);
  EXPECT_FALSE(washer.isOpen) << "the second request holds at once";
  // Long enough for either swing to finish. If the first one were still running beside the second,
  // the door could end away from its closed rotation while the flag says closed.
  RunFor(1.0);
  EXPECT_FALSE(washer.isOpen);
  EXPECT_LT((washer._door->transform().localEulerAngles() - washer._doorCloseRotation).Length(), 0.01f)
      << "the first swing was cut short, not left to finish open";
}

// A placed item's reset belongs to that item: taken back and placed again, the
// first reset no longer fires, and no reset ever pulls an item out of the hand.
TEST_F(StationScene, AResetNeverMovesAnItemThatIsInTheHand) {
  // Timeline: placed at 0 s, taken at 10 s, placed again at 65 s. The first reset would be due at
  // 60 s, while the bottle is in the hand, and the second at 125 s.
  const Row row{"WaterDispenser", ItemType::FilledWaterBottle, {ItemType::FilledWaterBottle}, nullptr, {}, {}, {},
                Ends::Left, ItemType::FilledWaterBottle};
  BasePickableObject& bottle = Dispenser(*this, row);
  engine::Transform& spot = named.at("BottleSpot")->transform();
  HoldAndUse(bottle);
  RunFor(10);
  // Makes sure the bottle really was placed and has not gone home early; without that the rest
  // would prove nothing.
  ASSERT_EQ(bottle.transform().parent(), &spot);
  handler->PickItem(bottle, bottle.gameObject());
  // Runs to 65 s, five seconds past the time of the first reset, with the bottle held all along.
  RunFor(55);
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&bottle)) << "60 s after the placement: still in the hand";
  EXPECT_EQ(bottle.transform().parent(), &holder.transform());

  HoldAndUse(bottle);  // placed again at 65 s: its own 60 s start over
  RunFor(30);
  // At 95 s the bottle is only 30 s into its second stay, so a reset still counting from the first
  // placement would already have moved it.
  EXPECT_EQ(bottle.transform().parent(), &spot) << "the old reset did not fire";
  // Ends at 126 s, just past the second reset at 125 s, to show that dropping the first reset did
  // not drop the new one too.
  RunFor(31);
  EXPECT_NE(bottle.transform().parent(), &spot) << "home 60 s after the second placement";
}

}  // namespace
}  // namespace Game::test

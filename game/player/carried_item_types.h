#pragma once
// Set-up of the carried items for scene and data files:
//
//   Game::RegisterCarriedItemComponents(data.components());
//
// Components: GenericBasePickable, GenericBaseChangeable, GenericContainable,
// BoxPickable, PickableMilk, PickableFood, PickablePerfume, PickableWatercan,
// PickableBasketball, PickableFriedEgg, EdibleCookie, PickableMug,
// PickableJuiceGlass, PickableDishes, PickableWrinkledShirt, PickableBread,
// PickableBlocks, PickableFeeder, PickableSushi, PickableWaterFeeder,
// DeliveryBox, PaperPlane, PickableBaby, OutOfBounds.
// Their item data are "PickableItemData" assets (RegisterPickupAssetTypes).

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterCarriedItemComponents(engine::ComponentRegistry& registry);

}  // namespace Game

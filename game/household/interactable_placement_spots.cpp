/*
 * Puts items down on the grocery shelf or in the clothes basket and lets the player pick them up
 * again. Both classes report the use through the base, sort the item by its authored type, place
 * it, offer it for pick-up and may start a timed reset in resets_. HookPickUp ties the item back
 * to its spot, so that taking it cancels that reset. Detergent is the exception: it is not placed,
 * but plays a shaking sequence and is then parked.
 */
#include "game/household/interactable_placement_spots.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_generic.h"

namespace Game {

namespace {

// The authored type of the item (its PickableItemData), what the spots sort by.
ItemType AuthoredType(IPickable& item) {
  auto* base = item.Transform().gameObject().GetComponent<BasePickableObject>();
  // An item without a BasePickableObject has no authored data, so its current type is used.
  return base ? base->GetPickableItemData().itemType : item.GetItemType();
}

// Hands the item a pick-up hook that calls `picked` on `owner` with the item, while the owner lives.
template <typename Owner>
void HookPickUp(Owner& owner, IPickable& item) {
  auto* containable = item.Transform().gameObject().GetComponent<IContainable>();
  if (!containable) return;
  engine::Ref<Owner> self(&owner);
  // Held as a Ref, so that the hook keeps no plain pointer to an item that may be destroyed.
  engine::Ref<engine::GameObject> placed = Household::ItemObject(item);
  containable->SetOnContainedPickUp([self, placed] {
    if (Owner* spot = self.get()) spot->OnContainedItemPickedUp(placed);
  });
}

void EnableOwnCollider(engine::GameObject& object) {
  if (auto* own = object.GetComponent<engine::Collider>()) own->SetEnabled(true);
}

}  // namespace

// --- Grocery shelf

void InteractableGroceryShelf::Describe(engine::FieldSet<InteractableGroceryShelf>& f) {
  f.Include<BaseInteractable>();
  f.Field("groceryDropPoint", &InteractableGroceryShelf::groceryDropPoint);
  f.Field("plateDropPoint", &InteractableGroceryShelf::plateDropPoint);
  f.Field("groceryScale", &InteractableGroceryShelf::groceryScale);
}

void InteractableGroceryShelf::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);  // any required item is reported; only two kinds are placed
  const ItemType type = AuthoredType(item);
  if (type == ItemType::FoodPlate) {
    PlatePlacement(item);
  } else if (type == ItemType::ShoppingBag) {
    GroceryPlacement(item);
  } else {
    // Leaves before the hook: an item that was not placed here must not call this shelf when it is
    // picked up.
    return;
  }
  HookPickUp(*this, item);
}

void InteractableGroceryShelf::GroceryPlacement(IPickable& item) { Place(item, groceryDropPoint.get(), groceryScale); }

void InteractableGroceryShelf::PlatePlacement(IPickable& item) {
  Place(item, plateDropPoint.get(), engine::Vec3{1, 1, 1});
}

void InteractableGroceryShelf::Place(IPickable& item, engine::GameObject* spot, engine::Vec3 scale) {
  engine::Transform& t = item.Transform();
  // Without a drop point the item goes under the shelf's own parent and lands at that parent's
  // origin, since its local position is set to zero.
  engine::Transform* under = spot ? &spot->transform() : transform().parent();
  t.SetParent(under, false);
  t.SetLocalPosition(engine::Vec3{0, 0, 0});
  t.SetLocalRotation(engine::Quat::Identity());
  t.SetLocalScale(scale);
  MakeAvailableForPickup(item);
  // Items without a BasePickableObject are placed and offered too, but no reset is started for
  // them.
  if (t.gameObject().GetComponent<BasePickableObject>()) resets_.Start(*this, item, under, kResetSeconds);
}

void InteractableGroceryShelf::OnContainedItemPickedUp(const engine::Ref<engine::GameObject>& item) {
  // The item has left the shelf, so its pending reset is dropped; otherwise it could strike while
  // the item is in the hand.
  resets_.Cancel(engine(), item);
  EnableOwnCollider(gameObject());
}

// --- Clothes basket

void InteractableClothesBasket::Describe(engine::FieldSet<InteractableClothesBasket>& f) {
  f.Include<BaseInteractable>();
  f.Field("powder", &InteractableClothesBasket::powder);
  f.Field("shirtDropPoint", &InteractableClothesBasket::shirtDropPoint);
  f.Field("shirtScale", &InteractableClothesBasket::shirtScale);
}

void InteractableClothesBasket::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  const ItemType type = AuthoredType(item);
  if (type == ItemType::Detergent) {
    DetergentInteraction(item);
  } else if (type == ItemType::TShirt) {
    // Only the shirt gets the pick-up hook, as the detergent never rests in the basket.
    ShirtPlacement(item);
    HookPickUp(*this, item);
  }
}

void InteractableClothesBasket::ShirtPlacement(IPickable& item) {
  using namespace Household;
  engine::Transform& t = item.Transform();
  engine::Transform* under = shirtDropPoint ? &shirtDropPoint->transform() : transform().parent();
  t.SetParent(under, true);
  engine::TweenRunner& tweens = Tweens(engine());
  // The shirt glides: position and angles are tweened to zero over kShirtSeconds, while shelf
  // items are set at once. The scale jumps to shirtScale, and pick-up is offered without waiting
  // for the tweens.
  tweens.Move(t, engine::Vec3{0, 0, 0}, kShirtSeconds, engine::TweenSpace::Local);
  tweens.Rotate(t, engine::Vec3{0, 0, 0}, kShirtSeconds, engine::TweenSpace::Local);
  t.SetLocalScale(shirtScale);
  MakeAvailableForPickup(item);
  // The condition differs from the shelf's: here the reset depends on a GenericContainable.
  if (t.gameObject().GetComponent<GenericContainable>()) resets_.Start(*this, item, under, kResetSeconds);
}

void InteractableClothesBasket::OnContainedItemPickedUp(const engine::Ref<engine::GameObject>& item) {
  resets_.Cancel(engine(), item);
  EnableOwnCollider(gameObject());
}

// InteractionAction has already reported the use, so what remains is the animation and the parking
// of the detergent.
void InteractableClothesBasket::DetergentInteraction(IPickable& item) {
  using namespace Household;
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  HideAndDisable();
  player.SetRig(true);
  engine::Transform* target = player.ikTarget();
  // The hand target starts at the detergent's own pose while the weight is still 0, then moves to
  // the reach pose as the weight rises.
  if (target) target->SetPositionAndRotation(item.Transform().position(), item.Transform().rotation());
  player.SetWeight(0.0f);
  PlaySound(SoundEffect::PowderShake);

  engine::Ref<InteractableClothesBasket> self(this);
  engine::Ref<engine::GameObject> detergent = ItemObject(item);
  engine::TweenRunner& tweens = Tweens(engine());
  engine::SequenceHandle shake = tweens.CreateSequence();
  shake.Append(TweenWeight(engine(), player, 1.0f, kReachSeconds));
  if (target) {
    // Joined tweens run alongside the weight tween, so the arm rises, moves and turns within one
    // kReachSeconds. Without a target the weight tween alone keeps that time.
    shake.Join(tweens.Rotate(*target, kReachAngles, kReachSeconds, engine::TweenSpace::Local))
        .Join(tweens.Move(*target, kReachPosition, kReachSeconds, engine::TweenSpace::Local));
  }
  // Appended after the reach, so the powder starts as the shake begins.
  shake.AppendCallback([self] {
    if (InteractableClothesBasket* basket = self.get())
      if (engine::ParticleEffect* p = basket->powder.get()) p->Play();
  });
  // Each Yoyo leg reverses the one before: an even kShakeLegs, such as 4, ends at the reach
  // position, an odd one, such as 3, at kShakePosition.
  if (target) {
    shake.Append(tweens.Move(*target, kShakePosition, kShakeLegSeconds, engine::TweenSpace::Local)
                     .SetLoops(kShakeLegs, engine::LoopType::Yoyo));
  } else {
    // Lasts as long as the moving shake, so the end comes at the same time without a target.
    shake.AppendInterval(kShakeLegSeconds * kShakeLegs);
  }
  // Does not touch the basket, so the hand is emptied and input returns even if the basket has
  // gone during the shake. Only the parking depends on the detergent still being there.
  shake.OnComplete([eng, player, detergent] {
    TweenWeight(*eng, player, 0.0f, kReachSeconds);
    if (IPickable* used = PickableOf(detergent)) ParkItem(*eng, *used);
    RaiseEmptyHand();
    EnableAndShow();
    player.SetRig(false);
  });
}

}  // namespace Game

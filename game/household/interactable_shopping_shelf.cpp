/*
 * Sorts the used item by type, gathers the objects inside it into a list, and passes that list to
 * Unpack, which both container kinds share. Unpack schedules everything up front in one call: a
 * staggered set of tweens and delayed callbacks, one group per object, plus a final callback that
 * clears the hand and restores input. Those callbacks run later, so they hold Refs and check them
 * before touching an object.
 */
#include "game/household/interactable_shopping_shelf.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/minigames/fruit_basket.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_delivery_box.h"

namespace Game {

void InteractableShoppingShelf::Describe(engine::FieldSet<InteractableShoppingShelf>& f) {
  f.Include<BaseInteractable>();
  f.Field("points", &InteractableShoppingShelf::points);
}

void InteractableShoppingShelf::InteractionAction(IPickable& item) {
  auto* base = item.Transform().gameObject().GetComponent<BasePickableObject>();
  // The pickable's own item data takes precedence over GetItemType. Types other than the two below
  // are ignored, and the base interaction is not run for them.
  const ItemType type = base ? base->GetPickableItemData().itemType : item.GetItemType();
  if (type == ItemType::FilledFruitBucket) {
    FruitsPlacements(item);
  } else if (type == ItemType::DeliveryBox) {
    GroceryPlacement(item);
  }
}

void InteractableShoppingShelf::GroceryPlacement(IPickable& item) {
  std::vector<engine::GameObject*> goods;
  auto* box = item.Transform().gameObject().GetComponent<DeliveryBox>();
  if (box)
    for (const DeliveryBox::Goods& g : box->allItems)
      if (engine::GameObject* o = g.obj.get(); o && o->activeSelf()) goods.push_back(o);  // only what was bought
  // Opening comes after the goods are gathered, so the choice rests on which were active in the
  // closed box.
  if (box) box->OpenBox();
  engine::TweenRunner& tweens = Household::Tweens(engine());
  // The turn starts at 0.2 s and takes 0.2 s, so it ends at 0.4 s, just as the first hop begins.
  tweens.Rotate(item.Transform(), kBoxAngles, kBoxTurnSeconds, engine::TweenSpace::Local).SetDelay(kBoxTurnDelay);
  Unpack(item, goods, true);
}

void InteractableShoppingShelf::FruitsPlacements(IPickable& item) {
  std::vector<engine::GameObject*> fruits;
  if (auto* bucket = item.Transform().gameObject().GetComponent<MiniGames::FruitPlucking::FruitBasket>())
    for (const engine::Ref<MiniGames::FruitPlucking::PluckableFruit>& fruit : bucket->apples)
      if (fruit) fruits.push_back(&fruit->gameObject());
  Unpack(item, fruits, false);
}

engine::Transform* InteractableShoppingShelf::Spot(size_t index) {
  // Clamps to the last spot and walks down past dead ones. With 3 points, index 5 starts at 2,
  // then tries 1 and 0. Decrementing 0 wraps to a huge size_t, which fails the bound and ends the
  // loop; an empty list fails it at once, leaving the shelf itself as the spot.
  for (size_t i = std::min(index, points.empty() ? 0 : points.size() - 1); i < points.size(); --i)
    if (engine::GameObject* p = points[i].get()) return &p->transform();
  return &transform();
}

void InteractableShoppingShelf::Unpack(IPickable& container, const std::vector<engine::GameObject*>& goods,
                                       bool isBox) {
  using namespace Household;
  EventManager::InputEvents::DisableInput.Raise();  // the interaction buttons stay on screen
  engine::TweenRunner& tweens = Tweens(engine());
  const engine::Vec3 shelf = transform().position();
  const UsePlayer player = UsePlayer::Read();
  if (engine::GameObject* pivot = player.pivot.get()) tweens.LookAt(pivot->transform(), shelf, kLookSeconds);
  // The target takes the body's own height, so the body turns without tilting; the pivot above
  // aims at the shelf's real height.
  if (engine::Transform* body = player.bodyTransform())
    tweens.LookAt(*body, engine::Vec3{shelf.x, body->position().y, shelf.z}, kLookSeconds);

  if (goods.size() > points.size())
    engine::LogWarning("{}: {} goods for {} spots; the rest go on the last spot", gameObject().name(), goods.size(),
                       points.size());
  for (size_t i = 0; i < goods.size(); ++i) {
    engine::Transform& t = goods[i]->transform();
    // For the third object (i = 2) the hop starts at 0.6 s and lands at 0.9 s.
    const float delay = kFirstHop + kHopStep * static_cast<float>(i);
    t.SetParent(Spot(i), true);
    tweens.Scale(t, t.localScale() * 2.0f, kHopSeconds).SetDelay(delay);
    engine::Ref<engine::GameObject> landed(goods[i]);
    tweens.Jump(t, engine::Vec3{0, 0, 0}, kHopPower, 1, kHopSeconds, engine::TweenSpace::Local)
        .SetDelay(delay)
        .OnComplete([landed] {
          engine::GameObject* o = landed.get();
          if (!o) return;
          // Physics is switched on only after landing, since a moving rigidbody would fight the
          // jump tween.
          if (auto* rb = o->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
          if (auto* c = o->GetComponent<engine::Collider>()) c->SetEnabled(true);
        });
    DelayRealtime(delay, [] { PlaySound(SoundEffect::Swoosh); });
    tweens.Rotate(t, engine::Vec3{0, 0, 0}, 0.01f, engine::TweenSpace::Local);
  }

  BaseInteractable::InteractionAction(container);
  engine::Ref<engine::GameObject> held = ItemObject(container);
  // Five goods give 0.9 s, while the last one hops from 0.8 s to 1.1 s, so control returns 0.2 s
  // before it lands. An empty container still takes 0.4 s.
  const double done = kFirstHop + kHopStep * static_cast<double>(goods.size());
  DelayRealtime(done, [held, isBox] {
    engine::GameObject* object = held.get();
    if (object) {
      // Hidden off the hand: it lies at the scene root until its reset brings it home.
      object->SetActive(false);
      object->transform().SetParent(nullptr, true);
    }
    // The hand is emptied and input restored even when the container was destroyed in the
    // meantime, or the player would stay locked.
    RaiseEmptyHand();
    EventManager::InputEvents::EnableInput.Raise();
    if (isBox && object)
      if (auto* box = object->GetComponent<DeliveryBox>()) box->CloseBox();
  });
  if (container.Transform().gameObject().GetComponent<BasePickableObject>())
    resets_.Start(*this, container, nullptr, kResetSeconds);
}

}  // namespace Game

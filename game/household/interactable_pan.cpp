/*
 * Cooks the held food in one of two ways, picked by item type in InteractionAction. An egg is
 * parked and replaced by the pan's own friedEgg, which grows from nothing while the player stays
 * free. Sushi itself goes into the pan: SushiBoil takes input away, PutSushiIn and OnSushiCooked
 * follow from the lid and a timer, and input comes back at the end. Delayed steps hold the pan and
 * the food as Ref and check them again before use.
 */
#include "game/household/interactable_pan.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"
#include "game/player/pickable_generic.h"

namespace Game {

void InteractablePan::Lid::Describe(engine::FieldSet<Lid>& f) {
  f.Field("obj", &Lid::obj);
  f.Field("openPos", &Lid::openPos);
  f.Field("closePos", &Lid::closePos);
}

void InteractablePan::Describe(engine::FieldSet<InteractablePan>& f) {
  f.Include<BaseInteractable>();
  f.Field("lid", &InteractablePan::lid);
  f.Field("foodDropPoint", &InteractablePan::foodDropPoint);
  f.Field("foodScale", &InteractablePan::foodScale);
  f.Field("steam", &InteractablePan::steam);
  f.Field("friedEgg", &InteractablePan::friedEgg);
  f.Field("friedEggScale", &InteractablePan::friedEggScale);
}

void InteractablePan::InteractionAction(IPickable& item) {
  const ItemType held = item.GetItemType();
  // The pan's own list decides first: an Egg or Sushi missing from requiredItems does nothing, and
  // a listed item of another type matches neither branch below.
  if (std::find(requiredItems.begin(), requiredItems.end(), held) == requiredItems.end()) return;
  if (held == ItemType::Sushi) {
    SushiBoil(item);
    if (auto* containable = item.Transform().gameObject().GetComponent<IContainable>()) {
      engine::Ref<InteractablePan> self(this);
      // Runs when the sushi is taken out: steam off, the pan's collider on, lid closed. Sushi
      // without an IContainable cooks the same way but gets no hook.
      containable->SetOnContainedPickUp([self] {
        if (InteractablePan* pan = self.get()) pan->OnFoodPickUp();
      });
    }
  } else if (held == ItemType::Egg) {
    BaseInteractable::InteractionAction(item);
    EggPlacement(item);
  }
}

// Without a lid the handle is empty, so callers that go on after the move test lid.obj first and
// otherwise run their next step directly.
engine::TweenHandle InteractablePan::MoveLid(engine::Vec3 to) {
  engine::GameObject* obj = lid.obj.get();
  if (!obj) return {};
  return Household::Tweens(engine()).Move(obj->transform(), to, kLidSeconds, engine::TweenSpace::Local);
}

void InteractablePan::EggPlacement(IPickable& egg) {
  using namespace Household;
  ParkItem(engine(), egg, kEggHomeSeconds);
  GenericBasePickable* fried = friedEgg.get();
  if (engine::ParticleEffect* s = steam.get()) s->Play();
  ShowProcess(transform().position(), kFrySeconds);
  // With no fried egg set, the steam and the process bar still run, but there is nothing to pick
  // up.
  if (!fried) return;
  engine::GameObject& object = fried->gameObject();
  object.SetActive(true);
  fried->ResetObject();
  // Activated again so that the egg shows whatever ResetObject did to its active state.
  object.SetActive(true);
  // Keeps the egg from being picked up half done; it is offered only after the same 3 s that the
  // growth takes.
  if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(false);
  object.transform().SetLocalScale(engine::Vec3{0, 0, 0});
  Tweens(engine()).Scale(object.transform(), friedEggScale, kFrySeconds);
  engine::Ref<InteractablePan> self(this);
  engine::Ref<GenericBasePickable> ready(fried);
  DelayRealtime(kFrySeconds, [self, ready] {
    InteractablePan* pan = self.get();
    if (pan && ready) pan->MakeAvailableForPickup(*ready);
  });
}

void InteractablePan::SushiBoil(IPickable& sushi) {
  using namespace Household;
  DisableAndHide();
  LookAtTarget(engine(), UsePlayer::Read(), transform().position(), kLookSeconds, nullptr);
  engine::Ref<InteractablePan> self(this);
  engine::Ref<engine::GameObject> food = ItemObject(sushi);
  if (lid.obj) {
    MoveLid(lid.openPos).OnComplete([self, food] {
      if (InteractablePan* pan = self.get()) pan->PutSushiIn(food);
    });
  } else {
    PutSushiIn(food);  // no lid to wait for: the sushi goes in now, or it would cook in the hand
  }
  ShowProcess(transform().position() + kProcessOffset, kCookSeconds);
  // Counted from the start of the boil, not from the lid. Opening and closing take 0.6 s each, so
  // the lid is shut from about 1.2 s until it opens again at 4 s, and input returns at about 4.6
  // s.
  DelayRealtime(kCookSeconds, [self, food] {
    if (InteractablePan* pan = self.get()) pan->OnSushiCooked(food);
  });
}

void InteractablePan::PutSushiIn(const engine::Ref<engine::GameObject>& food) {
  using namespace Household;
  PlaySound(SoundEffect::Frying);
  if (IPickable* sushi = PickableOf(food)) {
    engine::Transform& t = sushi->Transform();
    if (engine::GameObject* spot = foodDropPoint.get()) t.SetParent(&spot->transform(), false);
    t.SetLocalPosition(engine::Vec3{0, 0, 0});
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale(foodScale);
  }
  RaiseEmptyHand();
  if (engine::ParticleEffect* s = steam.get()) s->Play();
  MoveLid(lid.closePos);
}

void InteractablePan::OnSushiCooked(const engine::Ref<engine::GameObject>& food) {
  using namespace Household;
  engine::Ref<InteractablePan> self(this);
  // Shared by both paths below. Input comes back even if the pan or the sushi has gone by the time
  // the lid is open.
  auto ready = [self, food] {
    IPickable* sushi = PickableOf(food);
    if (sushi) {
      if (auto* usable = sushi->Transform().gameObject().GetComponent<IUsable>()) usable->OnUse();
      ChangeType(*sushi, ItemType::CookedSushi);
    }
    InteractablePan* pan = self.get();
    // Reported with the raw type, although the item itself has already become CookedSushi.
    if (pan) RaiseUse(ItemType::Sushi, pan->interactableType);
    EnableAndShow();
    if (pan && sushi) pan->MakeAvailableForPickup(*sushi);
  };
  if (lid.obj) {
    MoveLid(lid.openPos).OnComplete(ready);
  } else {
    ready();
  }
}

void InteractablePan::OnFoodPickUp() {
  if (engine::ParticleEffect* s = steam.get()) s->Stop();
  if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(true);
  MoveLid(lid.closePos);
}

}  // namespace Game

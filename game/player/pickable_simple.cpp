/*
 * Gives the small carried items their own reactions to use, pick-up and reset on top of the shared
 * pickable behaviour. The resets run the base reset first and then apply the item's own state, so
 * that state has the last word. Effects, plates and physics parts are optional and are skipped
 * when absent, while the cookie also keeps a bite count that its reset clears.
 */
#include "game/player/pickable_simple.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"

namespace Game {

void BoxPickable::Describe(engine::FieldSet<BoxPickable>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &BoxPickable::canThrow);
}

void PickableMilk::Describe(engine::FieldSet<PickableMilk>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &PickableMilk::canThrow);
}

void PickableFood::Describe(engine::FieldSet<PickableFood>& f) { f.Include<GenericBasePickable>(); }

void PickablePerfume::Describe(engine::FieldSet<PickablePerfume>& f) {
  f.Include<GenericBasePickable>();
  f.Field("mist", &PickablePerfume::mist);
}

// --- Watering can

void PickableWatercan::Describe(engine::FieldSet<PickableWatercan>& f) {
  f.Include<GenericBasePickable>();
  f.Field("shower", &PickableWatercan::shower);
}

// Does not call the base use, which would put the can back on its own layer while it is still in
// the hand.
void PickableWatercan::OnUse() {
  if (engine::ParticleEffect* effect = shower.get()) effect->Play();
}

// --- Basketball

void PickableBasketball::Describe(engine::FieldSet<PickableBasketball>& f) { f.Include<GenericBasePickable>(); }

void PickableBasketball::OnEnable() {
  Listen(EventManager::Interactions::ItemUseEvent, &PickableBasketball::OnItemUse);
}

void PickableBasketball::OnItemUse(ItemType item, InteractionTarget /*target*/) {
  // The target is ignored and only the type is compared, so a use of any item of type Basketball
  // resets this ball.
  if (item == ItemType::Basketball) ResetObject();
}

void PickableBasketball::ResetObject() {
  BasePickableObject::ResetObject();
  // At home the ball is left free to roll.
  if (engine::Rigidbody* rb = rigidbody()) {
    // These settings follow the base reset so that the ball ends up non-kinematic and with its
    // collider on, whatever state it was carried or thrown in.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    rb->SetIsKinematic(false);
  }
  if (engine::Collider* c = collider()) c->SetEnabled(true);
  transform().SetLocalScale(homePose().scale);
  RestoreItemLayer();
}

// --- Fried egg

void PickableFriedEgg::Describe(engine::FieldSet<PickableFriedEgg>& f) {
  f.Include<GenericBasePickable>();
  f.Field("plate", &PickableFriedEgg::plate);
}

void PickableFriedEgg::OnPickUp(engine::Transform& hand) {
  GenericBasePickable::OnPickUp(hand);
  engine::SetActive(plate, true);
}

void PickableFriedEgg::ResetObject() {
  BasePickableObject::ResetObject();
  engine::SetActive(plate, false);
  // Hidden last, after the base reset, so the egg ends up inactive whatever that reset did to its
  // active state.
  gameObject().SetActive(false);  // the pan shows the egg again
}

// --- Cookie

void EdibleCookie::Describe(engine::FieldSet<EdibleCookie>& f) {
  f.Include<GenericBasePickable>();
  f.Field("particles", &EdibleCookie::particles);
  f.Field("bites", &EdibleCookie::bites);
  f.Field("sound", &EdibleCookie::sound);
}

void EdibleCookie::TakeBite() {
  // Also covers a cookie with no bites, and keeps the index below in range. With three bites,
  // calls hide pieces 0, 1 and 2; a fourth returns before any sound or crumbs.
  if (bitesCount_ >= totalBites()) return;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, 1.0f);
  if (engine::ParticleEffect* effect = particles.get()) effect->Play();
  engine::SetActive(bites[static_cast<size_t>(bitesCount_)], false);
  // Counts up only after the piece is hidden, because the count is also the index of the next
  // piece to hide.
  ++bitesCount_;
}

void EdibleCookie::ResetObject() {
  BasePickableObject::ResetObject();
  // Shows every piece again along with the count going to zero; the two must agree, or TakeBite
  // would hide pieces that are already gone.
  for (auto& bite : bites)
    engine::SetActive(bite, true);
  bitesCount_ = 0;
}

}  // namespace Game

/*
 * Runs a bath as a chain of timed steps around one seated baby. The baby goes to `PutBabyIn`,
 * which seats it, fills the tub and gives control back after a delay; the sponge goes to
 * `UseSponge`, which starts the baby's own scrub. The scrub's report arrives as an item-use event
 * in `OnItemUse`, which rinses and then frees the baby. `isTaskActive`, raised by a task's
 * activation, decides whether the fill or the rinse makes the baby available. Taking the baby out
 * ends in `TakenOut`, which drains the water.
 */
#include "game/household/interactable_bath_tub.h"

#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/baby_seat.h"
#include "game/household/household_use.h"
#include "game/household/interactable_baby.h"
#include "game/player/pickable_generic.h"

namespace Game {

using namespace Household;

void InteractableBathTub::TubWater::Describe(engine::FieldSet<TubWater>& f) {
  f.Field("obj", &TubWater::obj);
  f.Field("fillPos", &TubWater::fillPos);
  f.Field("fillScale", &TubWater::fillScale);
  f.Field("emptyPos", &TubWater::emptyPos);
  f.Field("emptyScale", &TubWater::emptyScale);
}

void InteractableBathTub::Describe(engine::FieldSet<InteractableBathTub>& f) {
  f.Include<BaseInteractable>();
  f.Field("babyDropPoint", &InteractableBathTub::babyDropPoint);
  f.Field("babyScale", &InteractableBathTub::babyScale);
  f.Field("tubFills", &InteractableBathTub::tubFills);
  f.Field("shower", &InteractableBathTub::shower);
  f.Field("sponge", &InteractableBathTub::sponge);
}

void InteractableBathTub::Start() {
  BaseInteractable::Start();
  // The rinse waits for the sponge's report on the baby; a baby of another type would never end it.
  if (auto* baby = engine().FindObjectOfType<InteractableBaby>(); baby && baby->interactableType != InteractionTarget::Baby)
    engine::LogError("InteractableBathTub: the baby's interactableType is {}, not Baby",
                     engine::EnumToString(baby->interactableType));
}

void InteractableBathTub::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableBathTub::OnTaskActivated);
  Listen(EventManager::Interactions::ItemUseEvent, &InteractableBathTub::OnItemUse);
}

void InteractableBathTub::OnTaskActivated(const Task& task) {
  // Only the last step counts. Other tasks leave the flag as it is, so a bath under way keeps it
  // until the rinse lowers it.
  if (!task.taskData.empty() && task.taskData.back() && task.taskData.back()->GetItemType() == ItemType::BabySponge)
    isTaskActive = true;
}

// The base class is not called here: `PutBabyIn` does that once the baby is seated, and a sponge
// is reported by the baby's scrub.
void InteractableBathTub::InteractionAction(IPickable& item) {
  PlaySound(SoundEffect::BabyGiggle2);
  if (item.GetItemType() == ItemType::BabySponge) UseSponge(item);
  else if (item.GetItemType() == ItemType::Baby) PutBabyIn(item);
}

void InteractableBathTub::PutBabyIn(IPickable& item) {
  // `UseSponge` may have unparented the sponge and switched it off, so it is reset before each
  // bath.
  if (GenericBasePickable* own = sponge.get()) own->ResetObject();
  engine::Transform& baby = item.Transform();
  _containedBaby = &baby.gameObject();
  SeatBaby(baby, babyDropPoint, babyScale, kLayingPose);  // the tub's collider stays on for the sponge
  engine::Ref<InteractableBathTub> self(this);
  WhenTakenOut(baby, [self] {
    if (InteractableBathTub* tub = self.get()) tub->TakenOut();
  });
  HideAndDisable();
  BaseInteractable::InteractionAction(item);
  const UsePlayer player = UsePlayer::Read();
  // Sampled once, so both points passed on stay fixed: a baby at height 1 gives heights 1 and 1.8.
  const engine::Vec3 at = baby.position();
  LookAtTarget(engine(), player, at, at + kLookRaise, kLookSeconds, nullptr);

  PlaySound(SoundEffect::WaterSplash);
  if (engine::ParticleEffect* water = shower.get()) water->Play();
  MoveWater(true);
  // Captured now, so the delay releases the baby of this bath whatever `_containedBaby` holds two
  // seconds later.
  engine::Ref<engine::GameObject> contained = _containedBaby;
  DelayRealtime(kFillSeconds, [self, contained] {
    InteractableBathTub* tub = self.get();
    if (!tub) return EnableAndShow();
    if (engine::ParticleEffect* water = tub->shower.get()) water->Stop();
    EnableAndShow();
    // Read when the fill ends, not when it starts: a bath task activated during the two seconds
    // still keeps the baby in.
    if (tub->isTaskActive) return;  // a bath: the baby stays for the scrub
    if (engine::GameObject* b = contained.get())
      if (auto* pickable = b->GetComponent<IPickable>()) tub->MakeAvailableForPickup(*pickable);
  });
}

void InteractableBathTub::UseSponge(IPickable& item) {
  engine::GameObject* baby = _containedBaby.get();
  // An object in the tub without an `InteractableBaby` is treated like an empty tub.
  if (auto* scrubbed = baby ? baby->GetComponent<InteractableBaby>() : nullptr) {
    scrubbed->SpongeInteraction(item);
    return;
  }
  // No baby: the sponge leaves the hand and waits for the next bath.
  item.Transform().SetParent(nullptr, true);
  item.Transform().gameObject().SetActive(false);
  RaiseEmptyHand();
}

void InteractableBathTub::OnItemUse(ItemType item, InteractionTarget target) {
  if (item != ItemType::BabySponge) return;
  InteractionTarget babyType = InteractionTarget::Baby;
  if (engine::GameObject* baby = _containedBaby.get())
    if (auto* b = baby->GetComponent<InteractableBaby>()) babyType = b->interactableType;
  // Hears every item use in the game, so the target is checked too: plain `Baby` passes, and so
  // does the type of the baby in the tub.
  if (target != InteractionTarget::Baby && target != babyType) return;

  if (engine::ParticleEffect* water = shower.get()) water->Play();
  PlaySound(SoundEffect::WaterSplash);
  engine::Ref<InteractableBathTub> self(this);
  // The rinse belongs to the engine: control comes back even if the tub goes meanwhile.
  engine().DelayRealtime(kRinseSeconds, [self] {
    InteractableBathTub* tub = self.get();
    if (tub)
      if (engine::GameObject* b = tub->_containedBaby.get())
        if (auto* pickable = b->GetComponent<IPickable>()) tub->MakeAvailableForPickup(*pickable);
    EnableAndShow();
    if (!tub) return;
    if (engine::ParticleEffect* water = tub->shower.get()) water->Stop();
    // From here a baby put in is released by the fill delay again, until the next bath task raises
    // the flag.
    tub->isTaskActive = false;
  });
}

void InteractableBathTub::TakenOut() {
  SetOwnCollider(*this, true);
  _containedBaby = {};
  MoveWater(false);
}

void InteractableBathTub::MoveWater(bool full) {
  engine::TweenRunner& tweens = Tweens(engine());
  for (const TubWater& water : tubFills) {
    engine::GameObject* body = water.obj.get();
    if (!body) continue;
    // A finished drain leaves the body inactive, so it has to be switched on before it can be seen
    // rising.
    body->SetActive(true);
    // A baby put back one second into the two-second drain would otherwise leave two sets of
    // tweens on one transform, and the drain's completion would switch the filled water off.
    tweens.KillTweensOf(body->transform());
    tweens.Scale(body->transform(), full ? water.fillScale : water.emptyScale, kWaterSeconds);
    engine::TweenHandle move =
        tweens.Move(body->transform(), full ? water.fillPos : water.emptyPos, kWaterSeconds, engine::TweenSpace::Local);
    if (full) continue;
    engine::Ref<engine::GameObject> drained(body);
    // Holds the water body and not the tub, so the callback does not depend on the tub still being
    // there.
    move.OnComplete([drained] { engine::SetActive(drained, false); });
  }
}

}  // namespace Game

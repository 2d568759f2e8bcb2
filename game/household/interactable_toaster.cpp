/*
 * Bread used on the toaster drops into a slot, goes through a timed dip with input off, and ends
 * as toast that can be picked up. BreadPlacement starts the tweens and hands over to Toasted,
 * which changes the item, reports the use and gives control back. The pickup callback hung on the
 * bread cancels the timer that Toasted may have started in resets_.
 */
#include "game/household/interactable_toaster.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/player/pickable_changeables.h"

namespace Game {

void InteractableToaster::Describe(engine::FieldSet<InteractableToaster>& f) {
  f.Include<BaseInteractable>();
  f.Field("breadDropPoint", &InteractableToaster::breadDropPoint);
  f.Field("slicePoint", &InteractableToaster::slicePoint);
  f.Field("breadScale", &InteractableToaster::breadScale);
  f.Field("effects", &InteractableToaster::effects);
}

void InteractableToaster::InteractionAction(IPickable& item) {
  // Without PlainBread among the required items nothing happens at all, not even a report.
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::PlainBread) == requiredItems.end()) return;
  BreadPlacement(item);
  if (auto* containable = item.Transform().gameObject().GetComponent<IContainable>()) {
    // The callback can run long after this call, so it holds Refs and checks the toaster before
    // using it.
    engine::Ref<InteractableToaster> self(this);
    engine::Ref<engine::GameObject> bread = Household::ItemObject(item);
    containable->SetOnContainedPickUp([self, bread] {
      if (InteractableToaster* toaster = self.get()) toaster->OnContainedBreadPickUp(bread);
    });
  }
}

void InteractableToaster::OnContainedBreadPickUp(const engine::Ref<engine::GameObject>& item) {
  resets_.Cancel(engine(), item);
  if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(true);
}

void InteractableToaster::BreadPlacement(IPickable& item) {
  using namespace Household;
  engine::TweenRunner& tweens = Tweens(engine());
  // Input goes off here and comes back in done, so both the slotless wait and the dip sequence
  // have to end in done.
  DisableAndHide();
  LookAtTarget(engine(), UsePlayer::Read(), transform().position(), kLookSeconds, nullptr);

  engine::Transform& bread = item.Transform();
  engine::GameObject* slot = breadDropPoint.get();
  // Parented before the tweens, so that local zero is the slot's origin and the bread rides along
  // when the slot dips.
  if (slot) bread.SetParent(&slot->transform(), true);
  bread.SetLocalScale(breadScale);
  tweens.Rotate(bread, engine::Vec3{0, 0, 0}, 0.001f, engine::TweenSpace::Local);
  tweens.Jump(bread, engine::Vec3{0, 0, 0}, 0.5f, 1, 0.3f, engine::TweenSpace::Local);
  auto* pickableBread = bread.gameObject().GetComponent<PickableBread>();
  engine::GameObject* slice = pickableBread ? pickableBread->slice.get() : nullptr;
  if (slice && slicePoint) tweens.Jump(slice->transform(), slicePoint->transform().position(), 0.35f, 1, 0.6f);

  PlaySound(SoundEffect::Swoosh);
  ShowProcess(transform().position() + kProcessOffset, kProcessSeconds);
  engine::SetActive(effects, true);

  engine::Ref<InteractableToaster> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  auto done = [self, held] {
    if (InteractableToaster* toaster = self.get()) return toaster->Toasted(held);
    EnableAndShow();  // the toaster is gone: control still comes back
  };
  if (!slot) {
    // With no slot to move, one wait of 0.6 + 0.2 + 2.0 + 1.0 = 3.8 s keeps the timing the same.
    tweens.CreateSequence().AppendInterval(kDipDelay + kDipSeconds + kHoldSeconds + kRiseSeconds).OnComplete(done);
    return;
  }
  engine::SequenceHandle dip = tweens.CreateSequence();
  // Both moves are relative: 0.1 down and 0.1 up bring the slot back to its starting height.
  dip.AppendInterval(kDipDelay)
      .Append(tweens.Move(slot->transform(), engine::Vec3{0, -kDepth, 0}, kDipSeconds, engine::TweenSpace::Local)
                  .SetRelative())
      .AppendInterval(kHoldSeconds)
      .Append(tweens.Move(slot->transform(), engine::Vec3{0, kDepth, 0}, kRiseSeconds, engine::TweenSpace::Local)
                  .SetRelative())
      .OnComplete(done);
}

void InteractableToaster::Toasted(const engine::Ref<engine::GameObject>& bread) {
  using namespace Household;
  // Bread that is gone skips only this block; the bell, the empty hand and the return of control
  // still follow.
  if (IPickable* item = PickableOf(bread)) {
    ChangeType(*item, ItemType::Toast);
    if (auto* usable = item->Transform().gameObject().GetComponent<IUsable>()) usable->OnUse();
    RaiseUse(ItemType::PlainBread, interactableType);
    item->Transform().SetParent(transform().parent(), true);
    MakeAvailableForPickup(*item);
    // Only a feeder is sent home from here; a toast waits for the player.
    if (item->Transform().gameObject().GetComponent<PickableFeeder>())
      resets_.Start(*this, *item, transform().parent(), kResetSeconds);
  }
  PlaySound(SoundEffect::OvenBell);
  engine::SetActive(effects, false);
  RaiseEmptyHand();
  EnableAndShow();
}

}  // namespace Game

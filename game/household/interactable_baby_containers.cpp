/*
 * Seats a carried baby in a piece of furniture and gives it back to the player. A use goes through
 * `InteractionAction`, which reports to the base class first, then seats the item with `HoldBaby`
 * and ends in `MakeAvailableForPickup`; `SetPosition` does the seating alone. The chair can put
 * the release off until the day's start signal, while the stroller and the horse pass `HoldBaby` a
 * callback that ends their seated state. Those callbacks capture `Ref`s and test them, since the
 * objects can be gone by the time they run.
 */
#include "game/household/interactable_baby_containers.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/household/baby_seat.h"
#include "game/household/household_use.h"

namespace Game {

using Household::HoldBaby;
using Household::kCyclingPose;
using Household::kLayingPose;

namespace {

bool IsBaby(const IPickable& item) { return item.GetItemType() == ItemType::Baby; }

// One registration for the four containers with these two fields; the horse lists its own because
// it has no `babyScale`.
template <typename C>
void DescribeSeat(engine::FieldSet<C>& f) {
  f.template Include<BaseInteractable>();
  f.Field("babyDropPoint", &C::babyDropPoint);
  f.Field("babyScale", &C::babyScale);
}

}  // namespace

// --- Baby chair

void InteractableBabyChair::Describe(engine::FieldSet<InteractableBabyChair>& f) { DescribeSeat(f); }

void InteractableBabyChair::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  if (!IsBaby(item)) return;
  Household::PlaySound(SoundEffect::BabyGiggle);
  engine::Transform& baby = item.Transform();
  HoldBaby(*this, baby, babyDropPoint, babyScale, kLayingPose);
  // Kept for `OnStartDay`, which runs long after `item` has gone out of scope.
  containedBaby = &baby.gameObject();
  // During the onboarding the lesson goes on with the baby; afterwards it sits until the next day.
  const std::optional<bool> done = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask();
  // Three answers are possible: `false` releases the baby at once, while `true` and no answer at
  // all both take the wait for the next day.
  if (done && !*done) {
    MakeAvailableForPickup(item);
  } else if (!startDay_.connected()) {
    // A baby seated twice on one day keeps the first connection. That is enough, because the
    // handler reads `containedBaby` when it fires and so finds the latest one.
    startDay_ = EventManager::Day::StartDay.Connect(*this, [this] { OnStartDay(); });
  }
}

void InteractableBabyChair::OnStartDay() {
  engine::GameObject* baby = containedBaby.get();
  if (!baby) return;
  if (auto* pickable = baby->GetComponent<IPickable>()) MakeAvailableForPickup(*pickable);
  // Dropped last, because this runs inside the connection's own handler. Afterwards
  // `waitsForDayStart` is false and the next seating can connect anew.
  startDay_.Reset();
}

void InteractableBabyChair::OnDisable() { startDay_.Reset(); }

// Leaves `containedBaby` and the day's signal alone: that bookkeeping belongs to a use by the
// player.
void InteractableBabyChair::SetPosition(engine::Transform& baby) {
  HoldBaby(*this, baby, babyDropPoint, babyScale, kLayingPose);
}

// --- Crib

void InteractableCrib::Describe(engine::FieldSet<InteractableCrib>& f) { DescribeSeat(f); }

void InteractableCrib::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  if (!IsBaby(item)) return;
  HoldBaby(*this, item.Transform(), babyDropPoint, babyScale, kLayingPose);
  MakeAvailableForPickup(item);
}

void InteractableCrib::SetPosition(engine::Transform& baby) {
  HoldBaby(*this, baby, babyDropPoint, babyScale, kLayingPose);
}

// --- Changing station

void InteractableChangingStation::Describe(engine::FieldSet<InteractableChangingStation>& f) { DescribeSeat(f); }

void InteractableChangingStation::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  Household::PlaySound(SoundEffect::BabyGiggle2);
  if (!IsBaby(item)) return;
  HoldBaby(*this, item.Transform(), babyDropPoint, babyScale, kLayingPose);
  MakeAvailableForPickup(item);
}

// --- Stroller

void InteractableStroller::Describe(engine::FieldSet<InteractableStroller>& f) { DescribeSeat(f); }

void InteractableStroller::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  if (!IsBaby(item)) return;
  Household::PlaySound(SoundEffect::BabyGiggle);
  Hold(item.Transform());
  // Set here and not in `Hold`, so a baby placed through `SetPosition` keeps the radius it had.
  if (auto* capsule = item.Transform().gameObject().GetComponent<engine::CapsuleCollider>())
    capsule->SetRadius(kSeatedRadius);
  MakeAvailableForPickup(item);
}

void InteractableStroller::SetPosition(engine::Transform& baby) { Hold(baby); }

void InteractableStroller::Hold(engine::Transform& baby) {
  engine::Ref<engine::GameObject> seated(&baby.gameObject());
  _storedBaby = seated;
  engine::Ref<InteractableStroller> self(this);
  // The baby and the stroller are tested apart: the capsule goes back to 0.075 even if the
  // stroller is gone.
  HoldBaby(*this, baby, babyDropPoint, babyScale, kLayingPose, [self, seated] {
    if (engine::GameObject* b = seated.get())
      if (auto* capsule = b->GetComponent<engine::CapsuleCollider>()) capsule->SetRadius(kFreeRadius);
    if (InteractableStroller* stroller = self.get()) stroller->_storedBaby = {};
  });
}

// --- Rocking horse

void InteractableHorse::Describe(engine::FieldSet<InteractableHorse>& f) {
  f.Include<BaseInteractable>();
  f.Field("babyDropPoint", &InteractableHorse::babyDropPoint);
  f.Field("parent", &InteractableHorse::parent);
  f.Field("horseRotationVector", &InteractableHorse::horseRotationVector);
}

void InteractableHorse::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  Household::PlaySound(SoundEffect::BabyGiggle2);
  Hold(item.Transform());  // its required list holds only the baby: no test
  MakeAvailableForPickup(item);
}

void InteractableHorse::SetPosition(engine::Transform& baby) { Hold(baby); }

void InteractableHorse::Hold(engine::Transform& baby) {
  engine::Ref<InteractableHorse> self(this);
  HoldBaby(*this, baby, babyDropPoint, engine::Vec3::One(), kCyclingPose, [self] {
    InteractableHorse* horse = self.get();
    if (!horse) return;
    // The rocking loop has no end of its own. Left running, it would go on writing the rotation
    // that the settling tween needs.
    horse->tweener.Kill();
    if (engine::GameObject* rocker = horse->parent.get())
      horse->tweener = Household::Tweens(horse->engine()).Rotate(rocker->transform(), engine::Vec3::Zero(), kSettleSeconds);
  });
  Rock();
}

void InteractableHorse::Rock() {
  tweener.Kill();  // the rocking or the settling: a baby put back rocks from where the horse stands
  engine::GameObject* rocker = parent.get();
  if (!rocker) return;
  // Swings from the pose of this moment to `horseRotationVector` and back: with the default, an
  // upright horse goes from 0 to 5 about x in one second and returns in the next.
  tweener = Household::Tweens(engine())
                .Rotate(rocker->transform(), horseRotationVector, kRockSeconds)
                .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
}

}  // namespace Game

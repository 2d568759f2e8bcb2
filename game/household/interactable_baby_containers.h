#pragma once
// The baby's containers: the crib, the changing station, the baby chair, the
// stroller and the rocking horse. Each takes the baby from the player's arms
// (reporting the use first), seats it at `babyDropPoint` in its pose, keeps its
// own collider off while it holds the baby and takes it back when the player
// picks the baby up again. All but the changing station also seat the baby for
// the positioner at a day's start (IBabyContainer), without report or sound.
//
//   member            sound          pose       pickable again           extra
//   BabyChair         BabyGiggle     Laying     during the onboarding;   remembers the baby
//                                               else at the next StartDay
//   Crib              -              Laying     at once                  -
//   ChangingStation   BabyGiggle2*   Laying     at once                  (* every use, also without the baby)
//   Stroller          BabyGiggle     Laying     at once                  capsule radius 0.15, back to 0.075
//   Horse             BabyGiggle2    Cycling    at once                  rocks while it holds the baby
//
//   {"type": "InteractableCrib", "fields": {"interactableType": "BabyBed", "requiredItems": ["Baby"],
//     "babyDropPoint": "...", "babyScale": [1, 1, 1]}}

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween_handle.h"
#include "game/characters/baby_container.h"
#include "game/player/base_interactable.h"

namespace Game {

class InteractableBabyChair : public BaseInteractable, public IBabyContainer {
 public:
  HOUSE_COMPONENT(InteractableBabyChair)
  static void Describe(engine::FieldSet<InteractableBabyChair>& f);

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Vec3 babyScale{1, 1, 1};

  engine::Ref<engine::GameObject> containedBaby;  // seated by the player; freed at the next day's start

  void SetPosition(engine::Transform& baby) override;
  bool waitsForDayStart() const { return startDay_.connected(); }

 protected:
  void OnDisable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void OnStartDay();
  engine::Connection startDay_;
};

class InteractableCrib : public BaseInteractable, public IBabyContainer {
 public:
  HOUSE_COMPONENT(InteractableCrib)
  static void Describe(engine::FieldSet<InteractableCrib>& f);

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Vec3 babyScale{1, 1, 1};

  void SetPosition(engine::Transform& baby) override;

 protected:
  void InteractionAction(IPickable& item) override;
};

class InteractableChangingStation : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableChangingStation)
  static void Describe(engine::FieldSet<InteractableChangingStation>& f);

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Vec3 babyScale{1, 1, 1};

 protected:
  void InteractionAction(IPickable& item) override;
};

class InteractableStroller : public BaseInteractable, public IBabyContainer {
 public:
  HOUSE_COMPONENT(InteractableStroller)
  static void Describe(engine::FieldSet<InteractableStroller>& f);

  static constexpr float kSeatedRadius = 0.15f;  // the baby's capsule while in the stroller
  static constexpr float kFreeRadius = 0.075f;   // and once taken out

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Vec3 babyScale{1, 1, 1};

  engine::Ref<engine::GameObject> _storedBaby;

  void SetPosition(engine::Transform& baby) override;

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void Hold(engine::Transform& baby);
};

class InteractableHorse : public BaseInteractable, public IBabyContainer {
 public:
  HOUSE_COMPONENT(InteractableHorse)
  static void Describe(engine::FieldSet<InteractableHorse>& f);

  static constexpr float kRockSeconds = 1.0f;    // to the end pose; and back (yoyo, forever)
  static constexpr float kSettleSeconds = 0.5f;  // back upright once the baby is taken

  engine::Ref<engine::GameObject> babyDropPoint;
  engine::Ref<engine::GameObject> parent;        // the part that rocks
  engine::Vec3 horseRotationVector{5, 0, 0};     // the rocking end pose, world Euler angles

  engine::TweenHandle tweener;                   // the rocking, or the settling after it

  void SetPosition(engine::Transform& baby) override;

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void Hold(engine::Transform& baby);
  void Rock();
};

}  // namespace Game

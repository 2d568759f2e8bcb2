/*
 * Washes the held dishes through a chain of callbacks, each started when the tween or door swing
 * before it completes. The use is reported before the chain begins, while the dishes still have
 * their old type. The lambdas are written last step first, because each one captures the step that
 * follows it. They look the washer and the dishes up again through Refs, since either may
 * disappear during the wait. Door does the swinging for both the chain and the empty-handed
 * toggle.
 */
#include "game/household/interactable_dishwasher.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/household/household_use.h"
#include "game/player/base_pickable_object.h"

namespace Game {

void InteractableDishwasher::Describe(engine::FieldSet<InteractableDishwasher>& f) {
  f.Include<BaseInteractable>();
  f.Field("_newItemType", &InteractableDishwasher::_newItemType);
  f.Field("_dishesPositionInDishwasher", &InteractableDishwasher::_dishesPositionInDishwasher);
  f.Field("_machineAudio", &InteractableDishwasher::_machineAudio);
  f.Field("_platesAudio", &InteractableDishwasher::_platesAudio);
  f.Field("_door", &InteractableDishwasher::_door);
  f.Field("_doorOpenRotation", &InteractableDishwasher::_doorOpenRotation);
  f.Field("_doorCloseRotation", &InteractableDishwasher::_doorCloseRotation);
  f.Field("isOpen", &InteractableDishwasher::isOpen);
}

// Runs onComplete when the swing ends, or at once when no door object is set, so a chain waiting
// on the door still moves on.
void InteractableDishwasher::Door(bool open, std::function<void()> onComplete) {
  isOpen = open;  // the latest request, even while an earlier swing is cut short
  Household::PlaySound(open ? SoundEffect::DoorOpen : SoundEffect::DoorClose);
  engine::GameObject* door = _door.get();
  if (!door) {
    if (onComplete) onComplete();
    return;
  }
  engine::TweenRunner& tweens = Household::Tweens(engine());
  // The earlier swing is dropped first, or two tweens would pull the same door towards different
  // angles.
  tweens.KillTweensOf(door->transform());
  engine::TweenHandle swing = tweens.Rotate(door->transform(), open ? _doorOpenRotation : _doorCloseRotation,
                                            kDoorSeconds, engine::TweenSpace::Local);
  if (onComplete) swing.OnComplete(std::move(onComplete));
}

void InteractableDishwasher::Open(std::function<void()> onComplete) { Door(true, std::move(onComplete)); }
void InteractableDishwasher::Close(std::function<void()> onComplete) { Door(false, std::move(onComplete)); }

// The choice follows isOpen, which holds the requested state and not the door's angle, so a use in
// the middle of a swing turns the door back.
void InteractableDishwasher::IdleInteraction(IPickable* /*item*/) {
  if (isOpen) {
    Close(nullptr);
  } else {
    Open(nullptr);
  }
}

void InteractableDishwasher::InteractionAction(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Transform& dishes = item.Transform();
  // The hand is noted before the dishes are detached, because giveBack needs it to hang them there
  // again. With no parent the Ref stays empty and the dishes come back unparented.
  engine::Ref<engine::GameObject> hand(dishes.parent() ? &dishes.parent()->gameObject() : nullptr);
  dishes.SetParent(nullptr, true);
  BaseInteractable::InteractionAction(item);

  engine::Engine* eng = &engine();
  engine::Ref<InteractableDishwasher> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // Captures only the engine, so it can give input back even when the washer or the dishes are
  // gone.
  auto finish = [eng] {
    PlayParticle(*eng, ParticleType::ConfettiCircle);
    EnableAndShow();
  };
  auto giveBack = [eng, self, held, hand, finish] {
    InteractableDishwasher* washer = self.get();
    IPickable* plates = PickableOf(held);
    if (!washer || !plates) return finish();
    PlayClip(*eng, washer->_platesAudio);
    engine::Transform& t = plates->Transform();
    // The world pose is kept on reparenting, so the tweens below start from where the dishes are
    // and end at the hold offsets, which are local to the hand.
    if (engine::GameObject* holder = hand.get()) t.SetParent(&holder->transform(), true);
    auto* base = t.gameObject().GetComponent<BasePickableObject>();
    if (!base) return finish();
    const PickableItemData& data = base->GetPickableItemData();
    engine::TweenRunner& tweens = Tweens(*eng);
    engine::SequenceHandle back = tweens.CreateSequence();
    // The three tweens are joined and run side by side, so finish comes after 0.5 s and not after
    // 1.5 s.
    back.Append(tweens.Move(t, data.holdPositionOffset, kBackSeconds, engine::TweenSpace::Local))
        .Join(tweens.Rotate(t, data.holdRotationOffset, kBackSeconds, engine::TweenSpace::Local))
        .Join(tweens.Scale(t, data.holdScaleOffset, kBackSeconds))
        .OnComplete(finish);
  };
  auto washed = [self, held, giveBack, finish] {
    InteractableDishwasher* washer = self.get();
    if (!washer) return finish();
    // The type changes before the door is told to open, so the dishes already count as
    // _newItemType when they come out.
    if (IPickable* plates = PickableOf(held)) ChangeType(*plates, washer->_newItemType);
    washer->Open(giveBack);
  };
  auto wash = [eng, self, washed, finish] {
    InteractableDishwasher* washer = self.get();
    if (!washer) return finish();
    ShowProcess(washer->transform().position() + kProcessOffset, kWashSeconds);
    PlayClip(*eng, washer->_machineAudio);
    // The sequence moves nothing. It is a timer that holds back washed for as long as the process
    // bar is shown.
    Tweens(*eng).CreateSequence().AppendInterval(kWashSeconds).SetUpdate(true).OnComplete(washed);
  };
  auto load = [eng, self, held, wash, finish] {
    InteractableDishwasher* washer = self.get();
    IPickable* plates = PickableOf(held);
    if (!washer) return finish();
    PlayClip(*eng, washer->_platesAudio);
    engine::GameObject* inside = washer->_dishesPositionInDishwasher.get();
    // With no dishes or no place inside, only the loading move is skipped. The door still closes
    // and the wash still runs, so the chain reaches finish by its usual route.
    if (!plates || !inside) return washer->Close(wash);
    engine::Transform& t = plates->Transform();
    engine::TweenRunner& tweens = Tweens(*eng);
    engine::SequenceHandle in = tweens.CreateSequence();
    // The targets are world values, which fits because the dishes have had no parent since
    // InteractionAction detached them.
    in.Append(tweens.Move(t, inside->transform().position(), kLoadSeconds))
        .Join(tweens.Rotate(t, inside->transform().rotation(), kLoadSeconds))
        .Join(tweens.Scale(t, 1.0f, kLoadSeconds))
        .OnComplete([self, wash] {
          if (InteractableDishwasher* w = self.get()) w->Close(wash);
        });
  };
  // Starts the chain. A full run takes 0.35 + 1 + 0.35 + 5 + 0.35 + 0.5 = 7.55 s until finish
  // gives input back.
  Open(load);
}

}  // namespace Game

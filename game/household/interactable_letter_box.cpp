/*
 * Passes a letter from the box to an empty hand. A use first asks which item is held, and a held
 * item ends it with a toast. Otherwise input goes off, the flap opens and delayed tweens carry the
 * letter to the hand. The end of the move gives the letter to the player's handler, closes the
 * flap and returns input.
 */
#include "game/household/interactable_letter_box.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/toast.h"
#include "game/household/household_use.h"
#include "game/player/pickable_generic.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

void InteractableLetterBox::Describe(engine::FieldSet<InteractableLetterBox>& f) {
  f.Include<BaseInteractable>();
  f.Field("letter", &InteractableLetterBox::letter);
  f.Field("lid", &InteractableLetterBox::lid);
}

void InteractableLetterBox::IdleInteraction(IPickable* /*item*/) {
  const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Ask();
  if (held && *held) {
    Toast::current(engine()).Show(kDropFirst, kToastSeconds);
    return;
  }
  BaseInteractable::IdleInteraction(nullptr);
  PickLetter();
}

void InteractableLetterBox::TurnLid(float yaw) {
  engine::GameObject* flap = lid.get();
  if (!flap) return;
  engine::TweenRunner& tweens = Household::Tweens(engine());
  // A turn still running is killed first, so that two tweens don't drive the flap's rotation at
  // once.
  tweens.KillTweensOf(flap->transform());
  tweens.Rotate(flap->transform(), engine::Vec3{0, yaw, 0}, kFlapSeconds, engine::TweenSpace::Local);
}

void InteractableLetterBox::OpenLid() { TurnLid(-100.0f); }
void InteractableLetterBox::CloseLid() { TurnLid(0.0f); }

void InteractableLetterBox::PickLetter() {
  using namespace Household;
  DisableAndHide();
  GenericBasePickable* item = letter.get();
  const UsePlayer player = UsePlayer::Read();
  PlayerInteractionHandler* handler = player.handler.get();
  engine::GameObject* hand = handler ? handler->hand.get() : nullptr;
  // Input is already off here, so this early exit has to turn it on again.
  if (!item || !hand) {
    EnableAndShow();
    return;
  }
  item->ResetObject();
  OpenLid();
  engine::Transform& t = item->transform();
  t.SetParent(&hand->transform(), true);
  PlaySound(SoundEffect::Swoosh);
  engine::TweenRunner& tweens = Tweens(engine());
  // The delay equals the flap's 0.25 s, so the letter starts once the flap is open; its turn ends
  // at 0.40 s and its move at 0.50 s.
  tweens.Rotate(t, item->GetPickableItemData().holdRotationOffset, kTurnSeconds, engine::TweenSpace::Local)
      .SetDelay(kTurnDelay);
  engine::Ref<InteractableLetterBox> self(this);
  engine::Ref<GenericBasePickable> handed(item);
  tweens.Move(t, hand->transform().position(), kMoveSeconds).SetDelay(kTurnDelay).OnComplete([self, handed, player] {
    // The letter, the handler or the box may be gone by now, so each is checked; input comes back
    // in any case.
    PlayerInteractionHandler* taker = player.handler.get();
    if (GenericBasePickable* l = handed.get(); l && taker) taker->PickItem(*l, l->gameObject());
    if (InteractableLetterBox* box = self.get()) box->CloseLid();
    EnableAndShow();
  });
}

}  // namespace Game

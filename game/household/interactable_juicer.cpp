/*
 * A use puts the apple in the jug and walks the player over, then the fill starts two clocks: a
 * tween for the juice level and a real-time wait that completes the use. The tween's end shows the
 * glass and parks the apple, while the wait returns control and reports. The juicer may go at
 * either point, so both look it up again.
 */
#include "game/household/interactable_juicer.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"
#include "game/player/base_pickable_object.h"

namespace Game {

void InteractableJuicer::Describe(engine::FieldSet<InteractableJuicer>& f) {
  f.Include<BaseInteractable>();
  f.Field("grind", &InteractableJuicer::grind);
  f.Field("juiceFill", &InteractableJuicer::juiceFill);
  f.Field("jugBody", &InteractableJuicer::jugBody);
  f.Field("juiceGlass", &InteractableJuicer::juiceGlass);
  f.Field("interactionPos", &InteractableJuicer::interactionPos);
}

// A juicer without Apple in requiredItems returns before control is taken, and reports nothing.
void InteractableJuicer::InteractionAction(IPickable& item) {
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::Apple) == requiredItems.end()) return;
  MakeJuice(item);
}

void InteractableJuicer::MakeJuice(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  engine::Ref<InteractableJuicer> self(this);
  engine::Ref<engine::GameObject> apple = ItemObject(item);
  // The apple is made a child of the jug first, so the zero local position is the jug's origin.
  // Without a jug it stays where it is and the juice is still made.
  if (engine::GameObject* jug = jugBody.get()) {
    item.Transform().SetParent(&jug->transform(), true);
    item.Transform().SetLocalPosition({0, 0, 0});
  }

  auto fill = [eng, self, apple] {
    InteractableJuicer* juicer = self.get();
    if (!juicer) return EnableAndShow();
    ShowProcess(juicer->transform().position() + kProcessOffset, kFillSeconds);
    if (engine::ParticleEffect* g = juicer->grind.get()) g->Play();
    PlaySound(SoundEffect::Juicer);
    // The juice is held by its own reference, so its level can keep rising after the juicer is
    // gone.
    engine::Ref<engine::GameObject> juice = juicer->juiceFill;
    if (engine::GameObject* j = juice.get()) {
      j->SetActive(true);
      // The level is set to the tween's starting value at once, so the juice does not show at an
      // old height before the first update.
      j->transform().SetLocalScale({1, 1, 0.1f});
    }
    Tweens(*eng)
        .FromTo(0.1f, 1.0f, kFillSeconds,
                [juice](float z) {
                  if (engine::GameObject* j = juice.get()) j->transform().SetLocalScale({1, 1, z});
                })
        .OnComplete([eng, self, apple, juice] {
          PlaySound(SoundEffect::OvenBell);
          if (InteractableJuicer* k = self.get())
            if (BasePickableObject* glass = k->juiceGlass.get()) glass->gameObject().SetActive(true);
          if (engine::GameObject* j = juice.get()) {
            // The level is lowered as the juice is hidden; the next fill starts again from 0.1.
            j->transform().SetLocalScale({1, 1, 0.15f});
            j->SetActive(false);
          }
          if (IPickable* a = PickableOf(apple)) ParkItem(*eng, *a);
        });
    // Both clocks start here, so at normal game speed the 6 s wait ends 1 s after the 5 s fill. It
    // belongs to the engine and returns control even without the juicer.
    eng->DelayRealtime(kCompleteSeconds, [self, apple] {
      if (InteractableJuicer* k = self.get()) {
        k->CompleteAction(PickableOf(apple));
      } else {
        EnableAndShow();
        RaiseEmptyHand();
      }
    });
  };

  WalkAndLook(*eng, player, interactionPos, kWalkSeconds, engine::Ref<engine::GameObject>(&gameObject()), 0.2f, fill);
}

// The grinding effect stops here, not when the juice is full. A null item skips only the report:
// the effect is still stopped, control returned and the hand emptied.
void InteractableJuicer::CompleteAction(IPickable* item) {
  if (engine::ParticleEffect* g = grind.get()) g->Stop();
  Household::EnableAndShow();
  Household::RaiseEmptyHand();
  if (item) BaseInteractable::InteractionAction(*item);
}

}  // namespace Game

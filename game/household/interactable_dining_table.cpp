/*
 * Sends the held item to one of two uses of the table, chosen by its type. The sponge runs as a
 * chore whose steps are filled into a ParkingChore, and the use is reported from the callback
 * given to that chore. The dishes are reported at once instead, and a delayed call parks them
 * later. Both paths outlive the call that starts them, so their callbacks hold a Ref and look the
 * object up again before touching it.
 */
#include "game/household/interactable_dining_table.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/household/hand_chore.h"

namespace Game {

namespace {

// Wiping: the sponge turned flat on the table, then 8 quick strokes of 0.24 s.
const Household::ChoreMotion kWipe{{-130, 85, 105}, 0.35f, {0.15f, 0.3f, 1.6f}, 0.35f, {-0.07f, -0.085f, 1.62f},
                                   0.24f, 8};

}  // namespace

// The strings match the keys of the "fields" object in the scene data. Keys shown there but not
// listed here, such as requiredItems, come in through the Include of the base class.
void InteractableDiningTable::Describe(engine::FieldSet<InteractableDiningTable>& f) {
  f.Include<BaseInteractable>();
  f.Field("cleanParticle", &InteractableDiningTable::cleanParticle);
  f.Field("clearParticle", &InteractableDiningTable::clearParticle);
  f.Field("targetLookAt", &InteractableDiningTable::targetLookAt);
  f.Field("dirt", &InteractableDiningTable::dirt);
  f.Field("_cleanDishesPosition", &InteractableDiningTable::_cleanDishesPosition);
}

void InteractableDiningTable::InteractionAction(IPickable& item) {
  switch (item.GetItemType()) {
    case ItemType::Sponge: return SpongeInteraction(item);
    case ItemType::CleanDishes: return CleanDishesInteraction(item);
    default: return;  // nothing at all: no report, control stays
  }
}

void InteractableDiningTable::SpongeInteraction(IPickable& item) {
  using namespace Household;
  ParkingChore chore;
  chore.sound = SoundEffect::TableScrub;
  chore.motion = kWipe;
  chore.withItemRotation = true;
  chore.lookAt = targetLookAt;
  chore.working = cleanParticle;
  chore.finishing = clearParticle;
  chore.sprite = dirt;
  // Alpha 0 as the target makes the dirt end fully transparent.
  chore.spriteTo = engine::Color{0, 0, 0, 0};
  chore.spriteSeconds = kDirtFadeSeconds;
  engine::Ref<InteractableDiningTable> self(this);
  PlayParkingChore(engine(), item, std::move(chore), [self](IPickable& used) {
    // The base version is named explicitly. A plain virtual call would land in this class's
    // override again and start a second wipe.
    if (InteractableDiningTable* table = self.get()) table->BaseInteractable::InteractionAction(used);
  });
}

void InteractableDiningTable::CleanDishesInteraction(IPickable& item) {
  using namespace Household;
  engine::Engine* eng = &engine();
  engine::Transform& t = item.Transform();
  // Detached before the tweens, so the dishes stop following the hand while they slide to a world
  // position.
  t.SetParent(nullptr, true);
  // Without a spot the dishes stay where they left the hand, but they are still reported and
  // parked.
  if (engine::GameObject* spot = _cleanDishesPosition.get()) {
    engine::TweenRunner& tweens = Tweens(*eng);
    tweens.Move(t, spot->transform().position(), kDishesMoveSeconds);
    tweens.Rotate(t, spot->transform().rotation(), kDishesMoveSeconds);
  }
  RaiseEmptyHand();
  BaseInteractable::InteractionAction(item);
  engine::Ref<engine::GameObject> dishes = ItemObject(item);
  // The 10 s count from the use and not from the end of the slide, so the dishes lie still for
  // about 9 s. The Ref is resolved only then, and dishes that are gone by that time are skipped.
  eng->DelayRealtime(kDishesOnTableSeconds, [eng, dishes] {
    if (IPickable* d = PickableOf(dishes)) ParkItem(*eng, *d);
  });
}

}  // namespace Game

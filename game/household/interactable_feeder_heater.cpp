/*
 * Warms the bottle in the hand and gives it back as another item type. The use is reported first;
 * then the bottle's pose in the hand is saved, and the bottle becomes a child of the well. Only
 * the well is moved for the dip, and the bottle rides along with it. When the sequence ends, the
 * back callback changes the type, returns the bottle to the saved hand and pose, and gives input
 * back.
 */
#include "game/household/interactable_feeder_heater.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableFeederHeater::Describe(engine::FieldSet<InteractableFeederHeater>& f) {
  f.Include<BaseInteractable>();
  f.Field("feederDropPoint", &InteractableFeederHeater::feederDropPoint);
  f.Field("feederScale", &InteractableFeederHeater::feederScale);
  f.Field("effects", &InteractableFeederHeater::effects);
  f.Field("steam", &InteractableFeederHeater::steam);
}

void InteractableFeederHeater::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);
  // Tests the station's own requiredItems, not the type of the item in the hand. Without
  // MilkEmptyBottle in that list, the use is reported and nothing is warmed.
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::MilkEmptyBottle) != requiredItems.end())
    BottlePlacement(item);
}

void InteractableFeederHeater::BottlePlacement(IPickable& item) {
  using namespace Household;
  engine::Transform& bottle = item.Transform();
  // Read while the bottle still hangs in the hand. These values are relative to the hand, and the
  // lines that seat the bottle in the well overwrite them.
  const engine::Vec3 holdPosition = bottle.localPosition();
  const engine::Vec3 holdAngles = bottle.localEulerAngles();
  const engine::Vec3 holdScale = bottle.localScale();
  engine::Ref<engine::GameObject> hand(bottle.parent() ? &bottle.parent()->gameObject() : nullptr);
  DisableAndHide();

  engine::GameObject* well = feederDropPoint.get();
  // The world pose need not be kept, as the local pose is set outright just below. Without a well
  // the bottle stays under its present parent and takes that pose there.
  if (well) bottle.SetParent(&well->transform(), false);
  bottle.SetLocalPosition(engine::Vec3{0, 0, 0});
  bottle.SetLocalRotation(engine::Quat::Identity());
  bottle.SetLocalScale(feederScale);

  PlaySound(SoundEffect::OvenBeep);
  engine::SetActive(effects, true);
  if (engine::ParticleEffect* s = steam.get()) s->Play();

  engine::Engine* eng = &engine();
  engine::Ref<InteractableFeederHeater> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // The saved pose is captured by value, because the locals are gone when this runs about 4 s
  // later.
  auto back = [eng, self, held, hand, holdPosition, holdAngles, holdScale] {
    InteractableFeederHeater* heater = self.get();
    if (IPickable* feeder = PickableOf(held)) {
      ChangeType(*feeder, ItemType::MilkFilledBottle);
      engine::Transform& t = feeder->Transform();
      // Keeping the world pose lets the bottle travel from the well to the hand. The saved values
      // are local to the hand, so the parent has to be set before the tweens.
      if (engine::GameObject* holder = hand.get()) t.SetParent(&holder->transform(), true);
      engine::TweenRunner& tweens = Tweens(*eng);
      // Nothing waits for these tweens: input is back at once, while the bottle still moves for up
      // to 0.2 s.
      tweens.Move(t, holdPosition, 0.2f, engine::TweenSpace::Local);
      tweens.Rotate(t, holdAngles, 0.15f, engine::TweenSpace::Local);
      tweens.Scale(t, holdScale, 0.15f);
    }
    PlaySound(SoundEffect::OvenBell);
    if (heater) engine::SetActive(heater->effects, false);
    EnableAndShow();
  };
  engine::TweenRunner& tweens = Tweens(engine());
  if (!well) {
    // With no well to move, a bare timer waits as long as the full dip would: 2 * 1 + 2 = 4 s.
    tweens.CreateSequence().AppendInterval(2 * kDipSeconds + kWarmSeconds).OnComplete(back);
    return;
  }
  engine::SequenceHandle dip = tweens.CreateSequence();
  // Both moves are relative, so the well returns to its own height wherever it stands. From a
  // local y of 0.3 it sinks to -0.7 and rises to 0.3 again.
  dip.Append(tweens.Move(well->transform(), engine::Vec3{0, -kDepth, 0}, kDipSeconds, engine::TweenSpace::Local)
                 .SetRelative())
      .AppendInterval(kWarmSeconds)
      .Append(tweens.Move(well->transform(), engine::Vec3{0, kDepth, 0}, kDipSeconds, engine::TweenSpace::Local)
                  .SetRelative())
      .OnComplete(back);
}

}  // namespace Game

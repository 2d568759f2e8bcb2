/*
 * A use walks the player over, stands the bottle at the feeder point, tilts the kettle, raises the
 * water and then undoes the tilt before the bottle returns to the hand. Each step starts in the
 * completion of the one before and looks up the kettle again, since it may have gone meanwhile.
 * All exits meet in one hand-back, which returns control whatever is left.
 */
#include "game/household/interactable_kettle.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_water_feeder.h"

namespace Game {

void InteractableKettle::Describe(engine::FieldSet<InteractableKettle>& f) {
  f.Include<BaseInteractable>();
  f.Field("water", &InteractableKettle::water);
  f.Field("feederPos", &InteractableKettle::feederPos);
  f.Field("interactionPos", &InteractableKettle::interactionPos);
  f.Field("waterPour", &InteractableKettle::waterPour);
}

void InteractableKettle::InteractionAction(IPickable& item) {
  // Only the washed bottle is filled; the other required items start nothing.
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::WashedFeeder) == requiredItems.end()) return;
  FillWater(item);
}

void InteractableKettle::FillWater(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  engine::Ref<InteractableKettle> self(this);
  engine::Ref<engine::GameObject> bottle = ItemObject(item);

  // The end: the bottle back in the hand, the use reported with its old type, then its new one.
  auto giveBack = [eng, self, bottle](engine::Ref<engine::GameObject> holder) {
    IPickable* held = PickableOf(bottle);
    if (held) {
      engine::Transform& t = held->Transform();
      if (engine::GameObject* hand = holder.get()) t.SetParent(&hand->transform(), true);
      if (auto* base = t.gameObject().GetComponent<BasePickableObject>()) {
        // The hold offsets are relative to the hand, so they are applied after the bottle has been
        // attached to it.
        t.SetLocalPosition(base->GetPickableItemData().holdPositionOffset);
        Tweens(*eng).Rotate(t, base->GetPickableItemData().holdRotationOffset, 0.01f, engine::TweenSpace::Local);
      }
      if (InteractableKettle* kettle = self.get()) kettle->BaseInteractable::InteractionAction(*held);
      ChangeType(*held, ItemType::WaterFilledFeeder);
    }
    EnableAndShow();  // CompleteAction: control always comes back
  };

  auto pour = [eng, self, bottle, giveBack] {
    InteractableKettle* kettle = self.get();
    IPickable* held = PickableOf(bottle);
    // The bottle has not been detached yet, so no holder needs to be passed.
    if (!kettle || !held) return giveBack({});
    engine::Transform& t = held->Transform();
    engine::Ref<engine::GameObject> holder;
    // Read before the bottle is moved to another parent below; later the hand could no longer be
    // found from it.
    if (engine::Transform* parent = t.parent()) holder = &parent->gameObject();
    engine::TweenRunner& tw = Tweens(*eng);
    if (engine::GameObject* stand = kettle->feederPos.get()) {
      t.SetPosition(stand->transform().position());
      tw.Rotate(t, stand->transform().localEulerAngles(), 0.1f);
    }
    // The bottle goes beside the kettle, not under it, so the tilt does not carry it along. The
    // world pose is kept, which leaves it at the feeder point.
    t.SetParent(kettle->transform().parent(), true);
    engine::Transform& body = kettle->transform();
    // World position and local angles are saved before the tilt and put back in the same spaces at
    // the end.
    const engine::Vec3 homePos = body.position();
    const engine::Vec3 homeAngles = body.localEulerAngles();
    engine::GameObject* pourPose = kettle->waterPour.get();
    if (pourPose) tw.Move(body, pourPose->transform().position(), 0.2f);
    // With no pour pose the kettle turns to the angles it already has. The tween still runs, and
    // its completion is what starts the water.
    const engine::Vec3 tilt = pourPose ? pourPose->transform().localEulerAngles() : homeAngles;
    // The next step hangs on the 0.25 s turn, which outlasts the 0.2 s move, so the kettle is in
    // place when the water starts.
    tw.Rotate(body, tilt, 0.25f, engine::TweenSpace::Local).OnComplete([eng, self, bottle, holder, homePos, homeAngles,
                                                                         giveBack] {
      InteractableKettle* k = self.get();
      IPickable* h = PickableOf(bottle);
      // From here on the bottle is out of the hand, so each early exit must pass the holder.
      if (!k || !h) return giveBack(holder);
      // A bottle without the feeder's parts is still filled: only its lid and water are not shown.
      PickableWaterFeeder* feeder = h->Transform().gameObject().GetComponent<PickableWaterFeeder>();
      engine::GameObject* fill = feeder ? feeder->fill.get() : nullptr;
      if (feeder) feeder->OpenLid();
      if (engine::ParticleEffect* stream = k->water.get()) stream->Play();
      PlaySound(SoundEffect::PourWater);
      if (fill) {
        fill->SetActive(true);
        // Only Y is the water level; X and Z keep the size set on the object. Y begins at 0.1, the
        // tween's first value.
        const engine::Vec3 s = fill->transform().localScale();
        fill->transform().SetLocalScale({s.x, 0.1f, s.z});
      }
      engine::Ref<engine::GameObject> fillRef(fill);
      // The tween runs even without a water object: it also times the stream, and its completion
      // ends the pour.
      Tweens(*eng)
          .FromTo(0.1f, 1.0f, kFillSeconds,
                  [fillRef](float y) {
                    if (engine::GameObject* o = fillRef.get()) {
                      const engine::Vec3 s = o->transform().localScale();
                      o->transform().SetLocalScale({s.x, y, s.z});
                    }
                  })
          .OnComplete([eng, self, bottle, holder, homePos, homeAngles, giveBack] {
            InteractableKettle* k2 = self.get();
            if (!k2) return giveBack(holder);
            if (engine::ParticleEffect* stream = k2->water.get()) stream->Stop();
            // The feeder is looked up afresh from the bottle, as the pointer used to open the lid
            // may no longer be valid.
            if (IPickable* h2 = PickableOf(bottle))
              if (auto* f2 = h2->Transform().gameObject().GetComponent<PickableWaterFeeder>()) f2->CloseLid();
            engine::TweenRunner& tw2 = Tweens(*eng);
            tw2.Move(k2->transform(), homePos, 0.2f);
            // The hand-back waits for the longer of the two return tweens, so control comes back
            // with the kettle at home.
            tw2.Rotate(k2->transform(), homeAngles, 0.25f, engine::TweenSpace::Local).OnComplete([holder, giveBack] {
              giveBack(holder);
            });
          });
    });
  };

  WalkAndLook(*eng, player, interactionPos, kWalkSeconds, feederPos, kLookSeconds, pour);
}

}  // namespace Game

#include "game/household/interactable_baby.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"
#include "game/player/base_pickable_object.h"

namespace Game {

namespace {

using namespace Household;

// The rig on, the IK target at the item, nothing moved yet.
void PrepareReach(const UsePlayer& player, IPickable& item) {
  player.SetRig(true);
  if (engine::Transform* target = player.ikTarget())
    target->SetPositionAndRotation(item.Transform().position(), item.Transform().rotation());
  player.SetWeight(0.0f);
}

// The hand's work over the baby (powder and sponge), once prepared: the hand
// reaches out, `effect` starts, the target shakes for `legs` yoyo legs; then the
// hand lets go at once, the item is hidden and detached, the hand emptied and
// `done` runs before the rig goes off.
void PlayScrub(engine::Engine& eng, const UsePlayer& player, IPickable& item, int legs, std::function<void()> effect,
               std::function<void()> done) {
  engine::Ref<engine::GameObject> used = ItemObject(item);
  engine::Transform* target = player.ikTarget();
  engine::TweenRunner& tweens = Tweens(eng);
  engine::SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(TweenWeight(eng, player, 1.0f, InteractableBaby::kReachSeconds));
  if (target) {
    sequence.Join(tweens.Rotate(*target, InteractableBaby::kReachAngles, InteractableBaby::kReachSeconds,
                                engine::TweenSpace::Local));
    sequence.Join(tweens.Move(*target, InteractableBaby::kReachPosition, InteractableBaby::kReachSeconds,
                              engine::TweenSpace::Local));
  }
  sequence.AppendCallback(std::move(effect));
  if (target)
    sequence.Append(tweens.Move(*target, InteractableBaby::kScrubPosition, InteractableBaby::kScrubLegSeconds,
                                engine::TweenSpace::Local)
                        .SetLoops(legs, engine::LoopType::Yoyo));
  else
    sequence.AppendInterval(InteractableBaby::kScrubLegSeconds * static_cast<float>(legs));
  engine::Engine* e = &eng;
  sequence.OnComplete([e, player, used, done] {
    TweenWeight(*e, player, 0.0f, InteractableBaby::kReachSeconds);
    if (engine::GameObject* object = used.get()) {
      object->SetActive(false);
      object->transform().SetParent(nullptr, true);
    }
    RaiseEmptyHand();
    if (done) done();
    player.SetRig(false);  // in the same callback: the arm is back at once
  });
}

// The item goes home after the park time of real time (an engine call: it outlives the baby).
void ResetLater(engine::Engine& eng, IPickable& item) {
  engine::Ref<engine::GameObject> object = ItemObject(item);
  if (!object->GetComponent<BasePickableObject>()) return;  // stays with the baby
  eng.DelayRealtime(kParkSeconds, [object] {
    if (engine::GameObject* o = object.get())
      if (auto* base = o->GetComponent<BasePickableObject>()) base->ResetObject();
  });
}

}  // namespace

void InteractableBaby::Describe(engine::FieldSet<InteractableBaby>& f) {
  f.Include<BaseInteractable>();
  f.Field("head", &InteractableBaby::head);
  f.Field("rightHand", &InteractableBaby::rightHand);
  f.Field("jellyPos", &InteractableBaby::jellyPos);
  f.Field("cookiePos", &InteractableBaby::cookiePos);
  f.Field("applePos", &InteractableBaby::applePos);
  f.Field("bubbles", &InteractableBaby::bubbles);
}

void InteractableBaby::Awake() {
  BaseInteractable::Awake();
  requiredItems.clear();  // only the active tasks' steps give the baby its items
}

void InteractableBaby::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableBaby::UpdateRequiredItems);
}

void InteractableBaby::UpdateRequiredItems(const Task& task) {
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetInteractionTarget() != interactableType) continue;
    const ItemType item = step->GetItemType();
    // The sponge is the tub's to use: taken straight to the baby it would report a bath that never was.
    if (item == ItemType::None || item == ItemType::BabySponge) continue;
    if (std::ranges::find(requiredItems, item) == requiredItems.end()) requiredItems.push_back(item);
  }
}

void InteractableBaby::InteractionAction(IPickable& item) {
  BaseInteractable::InteractionAction(item);  // the step completes now, before the animation
  switch (item.GetItemType()) {
    case ItemType::MilkFilledBottle:
    case ItemType::WaterFilledFeeder:
      Hold(item, head, kBottlePosition, kBottleAngles);
      ResetLater(engine(), item);
      break;
    case ItemType::Pacifier: {
      engine::Ref<engine::GameObject> pacifier = ItemObject(item);
      engine().DelayRealtime(kPacifierHideSeconds, [pacifier] { engine::SetActive(pacifier, false); });
      break;
    }
    case ItemType::Jelly:
    case ItemType::Cookie:
    case ItemType::Apple: {
      const engine::Ref<engine::GameObject>& spot =
          item.GetItemType() == ItemType::Jelly ? jellyPos : item.GetItemType() == ItemType::Cookie ? cookiePos : applePos;
      Hold(item, spot, engine::Vec3::Zero(), std::nullopt);
      ResetLater(engine(), item);
      break;
    }
    case ItemType::Teddy:
      Hold(item, rightHand, kTeddyPosition, kTeddyAngles);
      ResetLater(engine(), item);
      break;
    case ItemType::Powder:
      PowderShake(item);
      break;
    default:
      break;
  }
  requiredItems.clear();
}

void InteractableBaby::Hold(IPickable& item, const engine::Ref<engine::GameObject>& at, engine::Vec3 position,
                            std::optional<engine::Vec3> angles) {
  engine::Transform& t = item.Transform();
  if (engine::GameObject* point = at.get()) t.SetParent(&point->transform(), false);
  t.SetLocalPosition(position);
  if (angles)
    Household::Tweens(engine()).Rotate(t, *angles, kHoldTurnSeconds, engine::TweenSpace::Local);
  else
    t.SetLocalRotation(engine::Quat::Identity());
}

void InteractableBaby::PowderShake(IPickable& powder) {
  HideAndDisable();
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, powder);
  PlayScrub(*eng, player, powder, kPowderLegs, [eng] { PlayParticle(*eng, ParticleType::Powder); },
            [] { EnableAndShow(); });
}

void InteractableBaby::SpongeInteraction(IPickable& sponge) {
  DisableAndHide();
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, sponge);
  engine::Ref<InteractableBaby> self(this);
  engine::Ref<engine::GameObject> used = ItemObject(sponge);
  LookAtTarget(*eng, player, transform().position() + kSpongeLookRaise, kSpongeLookSeconds, [eng, player, self, used] {
    IPickable* held = PickableOf(used);
    if (!held) {
      player.SetRig(false);
      return EnableAndShow();  // the sponge is gone: no scrub, but control comes back
    }
    PlayScrub(
        *eng, player, *held, kSpongeLegs,
        [self] {
          if (InteractableBaby* baby = self.get())
            if (engine::ParticleEffect* foam = baby->bubbles.get()) foam->Play();
        },
        [self, used] {
          // Input stays off: the tub gives it back when the rinse ends.
          InteractableBaby* baby = self.get();
          IPickable* scrubbed = PickableOf(used);
          if (baby && scrubbed) baby->BaseInteractable::InteractionAction(*scrubbed);
        });
  });
}

}  // namespace Game

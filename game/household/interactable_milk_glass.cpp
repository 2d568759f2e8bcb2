/*
 * Fills a glass from a milk box in three chained steps: walk and look, pour, finish. Activating a
 * task that starts with the milk box sets the milk level to zero, and the pour scales it back up
 * to one. The steps share Refs to the glass and the box and check them again each time, since
 * either may disappear between callbacks. The engine pointer is captured separately, so the chain
 * can go on without the glass.
 */
#include "game/household/interactable_milk_glass.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableMilkGlass::Describe(engine::FieldSet<InteractableMilkGlass>& f) {
  f.Include<BaseInteractable>();
  f.Field("milkFill", &InteractableMilkGlass::milkFill);
  f.Field("pourPos", &InteractableMilkGlass::pourPos);
}

void InteractableMilkGlass::OnEnable() {
  BaseInteractable::OnEnable();
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableMilkGlass::OnTaskActivated);
}

void InteractableMilkGlass::OnTaskActivated(const Task& task) {
  if (task.taskData.empty() || !task.taskData.front() || task.taskData.front()->GetItemType() != ItemType::MilkBox)
    return;
  // A Y scale of 0 is an empty glass and 1 a full one; X and Z stay at full width.
  if (engine::GameObject* milk = milkFill.get()) milk->transform().SetLocalScale({1, 0, 1});
}

void InteractableMilkGlass::InteractionAction(IPickable& item) {
  // The test reads the station's authored list of required items, not the item passed in.
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::MilkBox) == requiredItems.end()) return;
  MilkFillInteraction(item);
}

void InteractableMilkGlass::MilkFillInteraction(IPickable& item) {
  using namespace Household;
  engine::Collider* ownCollider = gameObject().GetComponent<engine::Collider>();
  // A trigger doesn't block other bodies, so the glass can't push anything during the pour; finish
  // makes it solid again.
  if (ownCollider) ownCollider->SetIsTrigger(true);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  HideAndDisable();
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  player.SetRig(true);
  // The rig starts at weight 0 so that the hand rises smoothly to 1 in the pour step instead of
  // snapping to its target.
  player.SetWeight(0.0f);
  engine::Ref<InteractableMilkGlass> self(this);
  engine::Ref<engine::GameObject> box = ItemObject(item);
  engine::Ref<engine::GameObject> source = player.milkPourIkTarget;

  // The glass changes type before the use is raised, so listeners already find it filled. Rig and
  // input are restored even if the glass or box is gone.
  auto finish = [eng, self, box, player] {
    InteractableMilkGlass* glass = self.get();
    IPickable* milkBox = PickableOf(box);
    if (glass) {
      if (auto* c = glass->gameObject().GetComponent<engine::Collider>()) c->SetIsTrigger(false);
      if (auto* own = glass->gameObject().GetComponent<IPickable>()) ChangeType(*own, ItemType::FilledMilkGlass);
    }
    player.SetRig(false);
    if (milkBox) ParkItem(*eng, *milkBox);
    if (glass) RaiseUse(ItemType::MilkBox, glass->interactableType);
    EnableAndShow();
    RaiseEmptyHand();
  };

  auto pour = [eng, self, box, player, source, finish] {
    InteractableMilkGlass* glass = self.get();
    IPickable* milkBox = PickableOf(box);
    // The call names the base class on purpose: a virtual call would land in this class's override
    // and start the filling again.
    if (glass && milkBox) glass->BaseInteractable::InteractionAction(*milkBox);
    TweenWeight(*eng, player, 1.0f, kHandUpSeconds, source).OnComplete([eng, self, box, player, source, finish] {
      if (engine::GameObject* b = box.get())
        if (auto* stream = b->GetComponentInChildren<engine::ParticleEffect>(true)) stream->Play();
      PlaySound(SoundEffect::PourWater);
      if (InteractableMilkGlass* g = self.get())
        if (engine::GameObject* milk = g->milkFill.get()) {
          const engine::Vec3 s = milk->transform().localScale();
          Tweens(*eng).Scale(milk->transform(), engine::Vec3{s.x, 1.0f, s.z}, kFillSeconds);
        }
      // The delay matches the 2 s fill, so the hand sinks only when the glass is full; with its
      // own 0.5 s, finish runs 2.5 s after the stream starts.
      TweenWeight(*eng, player, 0.0f, kHandDownSeconds, source).SetDelay(kFillSeconds).OnComplete(finish);
    });
  };

  WalkAndLook(*eng, player, pourPos, kWalkSeconds, engine::Ref<engine::GameObject>(&gameObject()), 0.2f, pour);
}

}  // namespace Game

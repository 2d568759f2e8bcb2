/*
 * Arms itself when a task is activated and acts when a matching item is picked up. OnNewTaskAdded
 * stores the task and raises canDrink or canEat, and OnItemPickUp turns a raised flag into Drink
 * or Eat. Both end in Finish, which hides the item, gives input back and completes the stored
 * task. OnTaskCompleted clears the same state when that task ends in another way. The voice line
 * runs beside all this on its own delay and is spaced out through the static
 * BaseInteractable::lastCallOut.
 */
#include "game/household/interactable_drink_self.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/time.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/characters/character_random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_simple.h"
#include "game/player/player_body.h"
#include "game/player/player_reference_manager.h"

namespace Game {

using namespace Household;

// There is no Include of BaseInteractable, because this class derives straight from
// engine::Component. _task is left out, as it is set only while the game runs.
void InteractableDrinkSelf::Describe(engine::FieldSet<InteractableDrinkSelf>& f) {
  f.Field("canDrink", &InteractableDrinkSelf::canDrink);
  f.Field("canEat", &InteractableDrinkSelf::canEat);
  f.Field("interactionTarget", &InteractableDrinkSelf::interactionTarget);
  f.Field("ikTarget", &InteractableDrinkSelf::ikTarget);
  f.Field("coffeeParticle", &InteractableDrinkSelf::coffeeParticle);
  f.Field("deliciousSound", &InteractableDrinkSelf::deliciousSound);
  f.Field("taskClips", &InteractableDrinkSelf::taskClips);
}

void InteractableDrinkSelf::OnEnable() {
  // The activation event has two separate listeners, so the early return in OnNewTaskAdded does
  // not keep PlayTaskAudio from running.
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableDrinkSelf::OnNewTaskAdded);
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableDrinkSelf::PlayTaskAudio);
  Listen(EventManager::Interactions::ItemPickUpEvent, &InteractableDrinkSelf::OnItemPickUp);
  Listen(EventManager::Tasks::OnTaskCompleted, &InteractableDrinkSelf::OnTaskCompleted);
}

// The order of the steps matters, because a mug ends the scan and a snack does not. Burger then
// FilledMug raises both flags, while FilledMug then Burger raises only canDrink.
void InteractableDrinkSelf::OnNewTaskAdded(const Task& task) {
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetTaskType() != TaskType::Self || step->GetInteractionTarget() != interactionTarget) continue;
    const ItemType item = step->GetItemType();
    if (item == ItemType::FilledMug) {
      _task = &task;
      canDrink = true;
      return;
    }
    if (item == ItemType::Burger || item == ItemType::Cookie) {
      _task = &task;
      canEat = true;
    }
  }
}

// Each Self step queues its own delayed call. Surplus calls are dropped when they fire, not here.
void InteractableDrinkSelf::PlayTaskAudio(const Task& task) {
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetTaskType() != TaskType::Self || taskClips.empty()) continue;
    DelayRealtime(kVoiceDelay, [this] {
      // The time is read when the call fires. Say two calls fire at 12.0 and the last call-out was
      // at 5.0: the first sees a gap of 7, plays and stores 12.0, and the second sees a gap of 0
      // and returns.
      const double now = time().time;
      // Calls that fire together: the first plays, the rest find the call-out too recent.
      if (now - BaseInteractable::lastCallOut <= kVoiceGap) return;
      const int pick = CharacterRandom(engine()).Range(0, static_cast<int>(taskClips.size()));
      PlayClip(engine(), taskClips[static_cast<size_t>(pick)]);
      BaseInteractable::lastCallOut = now;
    });
  }
}

void InteractableDrinkSelf::OnTaskCompleted(const Task& task) {
  // Tasks are compared by address, so the end of a different task leaves this one armed.
  if (&task != _task) return;
  // Done some other way: a later mug or snack meant for another task stays an ordinary item.
  canDrink = false;
  canEat = false;
  _task = nullptr;
}

// Needs both a stored task and the matching flag, so a flag set from scene data alone starts
// nothing. Drink and Eat lower their flag first, which keeps a second pick-up event from starting
// the same action again.
void InteractableDrinkSelf::OnItemPickUp(ItemType item) {
  if (!_task) return;
  if (item == ItemType::FilledMug && canDrink) return Drink();
  if ((item == ItemType::Burger || item == ItemType::Cookie) && canEat) Eat();
}

void InteractableDrinkSelf::Drink() {
  canDrink = false;
  // Both the optional and the pointer inside it may be empty. The drink then still plays, with an
  // empty mug Ref.
  const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Ask();
  engine::Ref<engine::GameObject> mug(held && *held ? &(*held)->gameObject() : nullptr);
  DisableAndHide();
  const UsePlayer player = UsePlayer::Read();
  // The rig is switched on at weight 0, so the hand starts from its animated pose and does not
  // jump to the target.
  player.SetRig(true);
  player.SetWeight(0.0f);
  engine::Engine* eng = &engine();
  engine::Ref<InteractableDrinkSelf> self(this);
  engine::Ref<engine::GameObject> pose = ikTarget;
  // The action takes 1 s up, 2 s of sipping and 0.5 s down, so Finish comes after 3.5 s.
  TweenWeight(*eng, player, 1.0f, kRaiseSeconds, pose).OnComplete([eng, self, player, pose, mug] {
    PlaySound(SoundEffect::Drink);
    InteractableDrinkSelf* drinker = self.get();
    engine::Ref<engine::ParticleEffect> coffee = drinker ? drinker->coffeeParticle : engine::Ref<engine::ParticleEffect>{};
    if (engine::ParticleEffect* p = coffee.get()) p->Play();
    // The delay holds the hand at the mouth for the sip, and the coffee particles stop as the
    // lowering starts.
    TweenWeight(*eng, player, 0.0f, kLowerSeconds, pose)
        .SetDelay(kSipSeconds)
        .OnStart([coffee] {
          if (engine::ParticleEffect* p = coffee.get()) p->Stop();
        })
        .OnComplete([eng, self, player, mug] {
          player.SetRig(false);
          InteractableDrinkSelf* d = self.get();
          // The clip name is copied before Finish, whose task completion runs other handlers, so
          // the sound no longer depends on this component afterwards.
          std::string clip = d ? d->deliciousSound : std::string{};
          if (d) d->Finish(mug);
          PlayClip(*eng, clip);
        });
  });
}

void InteractableDrinkSelf::Eat() {
  canEat = false;
  const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Ask();
  if (!held || !*held) return;
  engine::Ref<engine::GameObject> snack(&(*held)->gameObject());
  auto* edible = snack->GetComponent<EdibleCookie>();
  // A snack without EdibleCookie counts as a single bite.
  const int bites = edible ? edible->totalBites() : 1;
  DisableAndHide();
  engine::Ref<engine::Animator> hand;
  // If a link on the way to the animator is missing, the hand Ref stays empty and the bites go on
  // without the animation.
  if (GameManager* hub = GameManager::Instance.get())
    if (PlayerReferenceManager* refs = hub->PlayerReferenceManager.get())
      if (PlayerAnimator* anim = refs->anim.get()) hand = anim->animatorRightHand;
  engine::Ref<InteractableDrinkSelf> self(this);
  engine::SequenceHandle sequence = Tweens(engine()).CreateSequence();
  // One round of the sequence is one bite: the animation, 0.5 s, the bite, 0.5 s. A snack of 3
  // bites therefore takes 3 s.
  sequence.AppendCallback([hand] {
    if (engine::Animator* a = hand.get()) a->CrossFadeInFixedTime("Eat", kEatFade);
  });
  sequence.AppendInterval(kBiteWait);
  sequence.AppendCallback([snack] {
    if (engine::GameObject* o = snack.get())
      if (auto* cookie = o->GetComponent<EdibleCookie>()) cookie->TakeBite();
  });
  sequence.AppendInterval(kBiteWait);
  // Keeps at least one round when totalBites() gives 0.
  sequence.SetLoops(std::max(bites, 1));
  sequence.OnComplete([self, snack] {
    if (InteractableDrinkSelf* eater = self.get()) eater->Finish(snack);
  });
}

void InteractableDrinkSelf::Finish(const engine::Ref<engine::GameObject>& item) {
  // Both flags drop, whichever action ran. A task that armed drinking and eating is done after the
  // first of them.
  canDrink = false;
  canEat = false;
  engine::SetActive(item, false);  // hidden, not parked: nothing sends it home
  EnableAndShow();
  RaiseEmptyHand();
  const Task* task = _task;
  _task = nullptr;  // cleared before the completion, whose handler would clear it too
  // If the task was completed while the action was running, OnTaskCompleted has already cleared
  // _task, and the task is not completed a second time here.
  if (task) EventManager::Tasks::CompleteTaskForcefully.Raise(*task);
}

}  // namespace Game

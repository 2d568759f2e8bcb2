/*
 * Runs a task character whose comb hand-over is a scripted chain of tweens instead of an instant
 * delivery. InteractionAction diverts the comb to CombInteraction, which turns input off and
 * starts the walk; each stage then starts the next from its completion callback: comb, release,
 * step back, finish. ActionCompleted closes the chain by giving input back and passing the item to
 * the base class. The callbacks outlive the call that made them, so they carry Refs and look every
 * object up again.
 */
#include "game/characters/ai_daughter.h"

#include "engine/anim/rig.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/player_turn.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"

namespace Game {

void AI_Daughter::Describe(engine::FieldSet<AI_Daughter>& f) {
  f.Include<InteractableCharacter>();
  f.Field("playerStandPos", &AI_Daughter::playerStandPos);
  f.Field("playerLookTarget", &AI_Daughter::playerLookTarget);
  f.Field("handTarget", &AI_Daughter::handTarget);
}

void AI_Daughter::OnEnable() {
  InteractableCharacter::OnEnable();
  // A missing value reads as day 0 and counts as held: days 0 and 1 go on to the lines below, day
  // 2 returns here.
  if (UserPrefs::GetValue("CurrentDay", 0) > kHeldIdleUntilDay) return;
  if (auto* machine = gameObject().GetComponent<BaseStateMachine>()) machine->isIdle = true;
  Listen(EventManager::Tasks::AIAddTask, &AI_Daughter::OnTaskAdded);
}

void AI_Daughter::OnDisable() { InteractableCharacter::OnDisable(); }

void AI_Daughter::OnTaskAdded(const Task& /*task*/) {}

// Only the comb is diverted. ActionCompleted later calls the base version by its qualified name;
// going through this override again would restart the scene.
void AI_Daughter::InteractionAction(IPickable& pickable) {
  if (pickable.GetItemType() == ItemType::Comb) return CombInteraction(pickable);
  InteractableCharacter::InteractionAction(pickable);
}

// Four relative yoyo legs of 2.0 / 4 = 0.5 s move the target 0 to 0.5, back to 0, to 0.5 and back
// to 0. It thus ends where it began, just as the IK weight reaches full, and the next scene starts
// from the same place.
void AI_Daughter::MoveHandTarget() {
  engine::GameObject* target = handTarget.get();
  if (!target) return;
  engine::TweenRunner::Of(engine())
      .Move(target->transform(), {0, 0, kSway}, kCombSeconds / 4.0f)
      .SetRelative()
      .SetLoops(4, engine::LoopType::Yoyo);
}

void AI_Daughter::CombInteraction(IPickable& pickable) {
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::UI::HideInteractionUI.Raise();
  combing_ = true;
  const ScenePlayerParts player = ScenePlayerParts::Read();
  engine::Ref<engine::GameObject> comb(&pickable.Transform().gameObject());
  engine::Ref<AI_Daughter> self(this);
  engine::GameObject* body = player.body.get();
  engine::GameObject* stand = playerStandPos.get();
  // ActionCompleted also undoes the input lock, the hidden UI and the combing flag set above, so
  // this early exit leaves none of them behind.
  if (!body || !stand) return ActionCompleted(pickable);  // no one to comb with: delivered at once

  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Engine* eng = &engine();
  // The turn takes as long as the walk, so both end together. The zero rotation also fixes the
  // direction of the later step back.
  tweens.Rotate(body->transform(), engine::Vec3{0, 0, 0}, kWalkSeconds);
  engine::Ref<engine::GameObject> camera = player.camera;
  engine::Ref<engine::GameObject> look = playerLookTarget;
  tweens.Move(body->transform(), stand->transform().position(), kWalkSeconds)
      .OnUpdate([eng, camera, look] {
        engine::GameObject* cam = camera.get();
        engine::GameObject* head = look.get();
        if (!cam || !head) return;
        engine::TweenRunner& t = engine::TweenRunner::Of(*eng);
        // This runs on each update of the walk. The previous look tween has to go first, or a new
        // 0.2 s tween would pile up on the camera every frame. The kill takes any other tween on
        // the camera's transform with it.
        t.KillTweensOf(cam->transform());
        t.LookAt(cam->transform(), head->transform().position(), kLookSeconds);
      })
      .OnComplete([eng, self, player, comb] {
        AI_Daughter* daughter = self.get();
        if (!daughter) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::CoffeeMachine, 1.0f);
        if (engine::RigBuilder* rig = player.rig.get()) rig->SetEnabled(true);
        engine::IKConstraint* ik = player.ik.get();
        // The weight starts at zero in the same callback that turns the rig on, so the arm is
        // raised by the ramp below and does not jump to its target.
        if (ik) ik->weight = 0.0f;
        daughter->MoveHandTarget();
        engine::TweenRunner& t = engine::TweenRunner::Of(*eng);
        engine::Ref<engine::GameObject> hand = daughter->handTarget;
        engine::Ref<engine::IKConstraint> ikRef = player.ik;
        // Defined here but run last, once the release ramp is done. The rig goes off only when its
        // weight is back at 0, so the arm does not snap.
        auto stepBack = [eng, self, player, comb] {
          if (engine::RigBuilder* rig = player.rig.get()) rig->SetEnabled(false);
          engine::GameObject* who = player.body.get();
          // The comb is held as a game object, so its IPickable is looked up again here, seconds
          // after the hand-over.
          auto finish = [self, comb] {
            AI_Daughter* d = self.get();
            engine::GameObject* item = comb.get();
            IPickable* held = item ? item->GetComponent<IPickable>() : nullptr;
            if (d && held) d->ActionCompleted(*held);
            else if (d) d->combing_ = false;
          };
          if (!who) return finish();
          // The body was turned to zero rotation, so a relative move along negative Z takes it
          // backwards.
          engine::TweenRunner::Of(*eng)
              .Move(who->transform(), {0, 0, -0.5f}, kStepBackSeconds)
              .SetRelative()
              .OnComplete(finish);
        };
        // Each update raises the weight and copies the swaying hand's position to the constraint's
        // target, which is how the arm follows the sway.
        t.FromTo(0.0f, 1.0f, kCombSeconds,
                 [ikRef, hand](float w) {
                   engine::IKConstraint* c = ikRef.get();
                   if (!c) return;
                   c->weight = w;
                   engine::GameObject* goal = c->target.get();
                   if (engine::GameObject* h = hand.get(); goal && h) goal->transform().SetPosition(h->transform().position());
                 })
            .OnComplete([eng, ikRef, stepBack] {
              engine::TweenRunner::Of(*eng)
                  .FromTo(1.0f, 0.0f, kReleaseSeconds,
                          [ikRef](float w) {
                            if (engine::IKConstraint* c = ikRef.get()) c->weight = w;
                          })
                  .OnComplete(stepBack);
            });
      });
}

void AI_Daughter::ActionCompleted(IPickable& pickable) {
  // The flag, input and UI are restored before the delivery, so whatever the base class does with
  // the item runs with the scene already over.
  combing_ = false;
  EventManager::InputEvents::EnableInput.Raise();
  EventManager::UI::ShowInteractionUI.Raise();
  InteractableCharacter::InteractionAction(pickable);
}

}  // namespace Game

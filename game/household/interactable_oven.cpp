/*
 * Runs the microwave's light switch, its fault and its repair with the pliers. Awake builds a
 * flicker sequence and leaves it paused; a matching task sets isFaulty and plays it, which also
 * blocks the switch. FixOven takes input away, walks the player over and chains two callbacks:
 * repair builds the twisting work, and done cleans up, reports the use and gives input back. The
 * callbacks hold the oven and the pliers as Ref and look them up again when they run, since either
 * may be gone by then.
 */
#include "game/household/interactable_oven.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableOven::Describe(engine::FieldSet<InteractableOven>& f) {
  f.Include<BaseInteractable>();
  f.Field("electric", &InteractableOven::electric);
  f.Field("fixParticle", &InteractableOven::fixParticle);
  f.Field("sparkle", &InteractableOven::sparkle);
  f.Field("interactPos", &InteractableOven::interactPos);
  f.Field("_light", &InteractableOven::_light);
  f.Field("onClip", &InteractableOven::onClip);
  f.Field("offClip", &InteractableOven::offClip);
  f.Field("isOn", &InteractableOven::isOn);
  f.Field("isFaulty", &InteractableOven::isFaulty);
}

void InteractableOven::Awake() {
  BaseInteractable::Awake();
  engine::Ref<InteractableOven> self(this);
  auto light = [self](bool on) {
    if (InteractableOven* oven = self.get()) oven->SetLight(on);
  };
  engine::TweenRunner& tweens = Household::Tweens(engine());
  // Built once and from then on only played and paused. One loop is 0.6 s: lit for 0.1, dark for
  // 0.25, lit for 0.25, then off just before the next loop lights it again.
  faultSequence_ = tweens.CreateSequence();
  faultSequence_.AppendCallback([light] { light(true); })
      .AppendInterval(0.1f)
      .AppendCallback([light] { light(false); })
      .AppendInterval(0.25f)
      .AppendCallback([light] { light(true); })
      .AppendInterval(0.25f)
      .AppendCallback([light] { light(false); })
      .SetLoops(engine::kEndlessLoops)
      .SetTarget(*this);
  faultSequence_.Pause();
}

// An endless sequence never completes by itself, so it has to be killed with the oven.
void InteractableOven::OnDestroy() { faultSequence_.Kill(); }

void InteractableOven::OnEnable() { Listen(EventManager::Tasks::OnTaskActivated, &InteractableOven::OnNewTask); }

void InteractableOven::SetLight(bool on) {
  if (engine::GameObject* light = _light.get()) light->SetActive(on);
}

void InteractableOven::OnNewTask(const Task& task) {
  // Only the last step counts: a task that visits the microwave earlier and ends elsewhere causes
  // no fault. An empty list or a null last step is ignored.
  if (task.taskData.empty() || !task.taskData.back() ||
      task.taskData.back()->GetInteractionTarget() != InteractionTarget::Microwave)
    return;
  isFaulty = true;
  if (engine::ParticleEffect* sparks = electric.get()) sparks->Play();
  faultSequence_.Play();
}

void InteractableOven::IdleInteraction(IPickable* /*item*/) {
  BaseInteractable::IdleInteraction(nullptr);
  // While faulty the light belongs to the flicker, so isOn and the light stay untouched.
  if (isFaulty) return;
  isOn = !isOn;
  SetLight(isOn);
  Household::PlaySound(isOn ? onClip : offClip);
}

void InteractableOven::InteractionAction(IPickable& item) {
  if (item.GetItemType() == ItemType::Pliers) FixOven(item);
}

void InteractableOven::FixOven(IPickable& item) {
  using namespace Household;
  // A plain engine pointer, because the callbacks need the engine even when the oven is gone.
  engine::Engine* eng = &engine();
  const UsePlayer player = UsePlayer::Read();
  DisableAndHide();
  player.SetRig(true);
  if (engine::Transform* target = player.ikTarget()) {
    target->SetLocalPosition(kHandPosition);
    target->SetLocalEulerAngles(kHandAngles);
  }
  // The rig is on but at weight 0, so the pose set above does not pull the arm until repair raises
  // the weight to 1.
  player.SetWeight(0.0f);
  engine::Ref<InteractableOven> self(this);
  engine::Ref<engine::GameObject> pliers = ItemObject(item);

  // Runs after the work, or straight from repair if the oven has gone. Steps that need the oven or
  // the pliers are skipped without them; the arm's release and the return of input are not.
  auto done = [eng, self, pliers, player] {
    InteractableOven* oven = self.get();
    if (oven)
      if (engine::ParticleEffect* s = oven->sparkle.get()) s->Play();
    TweenWeight(*eng, player, 0.0f, kReachSeconds).OnComplete([player] { player.SetRig(false); });
    IPickable* held = PickableOf(pliers);
    if (held) ParkItem(*eng, *held);
    if (oven) {
      oven->isFaulty = false;
      if (engine::ParticleEffect* sparks = oven->electric.get()) sparks->Stop();
      // isOn is left alone. If it was true before the fault, the light is now off, the next use
      // sets isOn to false and it stays dark, and the use after that lights it.
      oven->SetLight(false);
      oven->faultSequence_.Pause();
      // A qualified call: the virtual one would land in this class's override and start another
      // repair.
      if (held) oven->BaseInteractable::InteractionAction(*held);
    }
    EnableAndShow();
    RaiseEmptyHand();
  };

  auto repair = [eng, self, player, done] {
    InteractableOven* oven = self.get();
    if (!oven) return done();
    LookAtTarget(*eng, player, oven->transform().position(), 0.2f, nullptr);
    if (engine::ParticleEffect* fx = oven->fixParticle.get()) fx->Play();
    PlaySound(SoundEffect::Gears);
    engine::TweenRunner& tweens = Tweens(*eng);
    const engine::Vec3 processAt = oven->transform().position() + kProcessOffset;
    engine::SequenceHandle work = tweens.CreateSequence();
    work.Append(TweenWeight(*eng, player, 1.0f, kReachSeconds))
        .AppendCallback([processAt] { ShowProcess(processAt, kProcessSeconds); });
    // Even legs turn to kTwistAngles and odd legs back to kHandAngles, so 8 legs of 0.25 s take 2
    // s, the length of the process bar, and end in the reach pose.
    if (engine::Transform* target = player.ikTarget()) {
      // Back and forth between the reach pose and the twist, leg by leg.
      for (int leg = 0; leg < kTwistLegs; ++leg)
        work.Append(tweens.Rotate(*target, leg % 2 == 0 ? kTwistAngles : kHandAngles, kTwistLegSeconds,
                                  engine::TweenSpace::Local));
    } else {
      // No hand to move: wait the same 2 s so that the bar and done keep their timing.
      work.AppendInterval(kTwistLegSeconds * kTwistLegs);
    }
    work.OnComplete(done);
  };

  WalkTo(*eng, player, interactPos, kWalkSeconds, repair);
}

}  // namespace Game

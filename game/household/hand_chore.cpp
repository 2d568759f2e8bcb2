/*
 * Runs the timed hand motions of the chores and what happens around them. PlayChore builds one
 * sequence of look, reach and swing; PlayParkingChore wraps it with the input lock, the effects
 * and the parking of the item. Pouring is a separate chain of two weight tweens, started by
 * BeginPour and continued by Pour, which leaves input off, so its caller has to give control back.
 * Callbacks fire seconds after they are set, so they carry a copy of the player's parts and test
 * their Refs at that moment.
 */
#include "game/household/hand_chore.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/player/interaction_interfaces.h"
#include "game/player/pickable_simple.h"

namespace Game::Household {

float ChoreMotion::Seconds() const {
  // The reach parts run side by side, so the longest counts. For kSprayMotion: 0.2 + max(0.35,
  // 0.35, 0.75) + 0.75 * 4 = 3.95 seconds.
  return lookSeconds + std::max({kReachSeconds, rotationSeconds, reachSeconds}) +
         workSeconds * static_cast<float>(workLegs);
}

void PrepareReach(const UsePlayer& player, IPickable& item, bool withRotation) {
  player.SetRig(true);
  if (engine::Transform* target = player.ikTarget()) {
    const engine::Transform& from = item.Transform();
    target->SetPosition(from.position());
    if (withRotation) target->SetRotation(from.rotation());
  }
  // At weight 0 the arm does not yet follow the target that was just moved, so the reach blends in
  // from the animated pose.
  player.SetWeight(0.0f);
}

engine::SequenceHandle PlayChore(engine::Engine& engine, const UsePlayer& player,
                                 const engine::Ref<engine::GameObject>& lookAt, const ChoreMotion& motion,
                                 std::function<void()> onLooked, std::function<void()> onDone) {
  engine::TweenRunner& tweens = Tweens(engine);
  engine::SequenceHandle seq = tweens.CreateSequence();
  engine::GameObject* pivot = player.pivot.get();
  engine::GameObject* point = lookAt.get();
  if (motion.lookSeconds > 0 && pivot && point) {
    seq.Append(tweens.LookAt(pivot->transform(), point->transform().position(), motion.lookSeconds));
  } else if (motion.lookSeconds > 0) {
    seq.AppendInterval(motion.lookSeconds);  // the timing holds without a camera
  }
  // With lookSeconds at 0 nothing precedes this, so onLooked runs as the sequence starts.
  if (onLooked) seq.AppendCallback(std::move(onLooked));
  seq.Append(TweenWeight(engine, player, 1.0f, kReachSeconds));
  if (engine::Transform* target = player.ikTarget()) {
    seq.Join(tweens.Rotate(*target, motion.reachRotation, motion.rotationSeconds, engine::TweenSpace::Local));
    seq.Join(tweens.Move(*target, motion.reachPoint, motion.reachSeconds, engine::TweenSpace::Local));
    // The swing starts when the longest part of the reach has ended.
    const float reach = std::max({kReachSeconds, motion.rotationSeconds, motion.reachSeconds});
    // Placed at an absolute time: 0.2 + 0.75 = 0.95 s for kSprayMotion. With yoyo legs an even
    // workLegs brings the hand back to reachPoint, and an odd one leaves it at workPoint.
    seq.Insert(motion.lookSeconds + reach, tweens.Move(*target, motion.workPoint, motion.workSeconds,
                                                      engine::TweenSpace::Local)
                                              .SetLoops(motion.workLegs, engine::LoopType::Yoyo));
  } else {
    // Without an IK target the remaining time is filled, so onDone still comes on schedule: 3.95 -
    // 0.2 - 0.35 = 3.4 s for kSprayMotion.
    seq.AppendInterval(motion.Seconds() - motion.lookSeconds - kReachSeconds);
  }
  if (onDone) seq.OnComplete(std::move(onDone));
  return seq;
}

void PlayParkingChore(engine::Engine& engine, IPickable& item, ParkingChore chore,
                      std::function<void(IPickable&)> report) {
  HideAndDisable();
  PlaySound(chore.sound);
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, item, chore.withItemRotation);
  if (engine::ParticleEffect* p = chore.stopped.get()) p->Stop();
  FadeColor(engine, chore.sprite, chore.spriteTo, chore.spriteSeconds);
  engine::Engine* eng = &engine;
  // The item is kept as its object's Ref and looked up again at the end, because it may be gone by
  // the time the sequence finishes.
  engine::Ref<engine::GameObject> held = ItemObject(item);
  auto looked = [held, working = chore.working] {
    if (engine::ParticleEffect* p = working.get()) p->Play();
    PlayMist(held);
  };
  auto done = [eng, player, held, finishing = chore.finishing, rigOffAtRest = chore.rigOffAtRest, report] {
    if (engine::ParticleEffect* p = finishing.get()) p->Play();
    engine::TweenHandle release = TweenWeight(*eng, player, 0.0f, kReachSeconds);
    // The release runs on while the lines below go ahead, so control comes back before the weight
    // has reached 0. Switching the rig off at once cuts the arm's return short; rigOffAtRest lets
    // it blend out.
    if (rigOffAtRest) {
      release.OnComplete([player] { player.SetRig(false); });
    } else {
      player.SetRig(false);
    }
    IPickable* h = PickableOf(held);
    // A vanished item skips the parking and the report, but the hand is still emptied and control
    // still returns. The item passed to report is already inactive and detached.
    if (h) ParkItem(*eng, *h);
    RaiseEmptyHand();
    EnableAndShow();
    if (h && report) report(*h);
  };
  PlayChore(engine, player, chore.lookAt, chore.motion, looked, done);
}

UsePlayer BeginPour() {
  HideAndDisable();
  const UsePlayer player = UsePlayer::Read();
  player.SetRig(true);
  player.SetWeight(0.0f);
  return player;
}

void Pour(engine::Engine& engine, const UsePlayer& player, engine::Ref<engine::ParticleEffect> splash,
          std::function<void()> onTilted, std::function<void()> onLevel) {
  player.SetRig(true);
  engine::Engine* eng = &engine;
  engine::Ref<engine::GameObject> pose = player.wateringIkTarget;
  // The second tween is created when the first completes, so the weight goes up fully before it
  // comes down. Counted from the call: tilted at 1 s, splash stopped at 3 s, level at 3.5 s.
  TweenWeight(engine, player, 1.0f, kPourTiltSeconds, pose)
      .OnComplete([eng, player, pose, splash, onTilted, onLevel] {
        if (onTilted) onTilted();
        PlaySound(SoundEffect::WaterSplash);
        if (engine::ParticleEffect* s = splash.get()) s->Play();
        TweenWeight(*eng, player, 0.0f, kPourLevelSeconds, pose)
            .SetDelay(kPourHoldSeconds)
            .OnStart([splash] {
              if (engine::ParticleEffect* s = splash.get()) s->Stop();
            })
            .OnComplete([player, onLevel] {
              player.SetRig(false);
              if (onLevel) onLevel();
            });
      });
}

void PlayMist(const engine::Ref<engine::GameObject>& item) {
  engine::GameObject* o = item.get();
  PickablePerfume* perfume = o ? o->GetComponent<PickablePerfume>() : nullptr;
  if (engine::ParticleEffect* mist = perfume ? perfume->mist.get() : nullptr) mist->Play();
}

void FadeColor(engine::Engine& engine, const engine::Ref<engine::MeshRenderer>& sprite, engine::Color to,
               float seconds) {
  // An empty sprite is allowed, so a chore without one can call this unconditionally.
  if (!sprite) return;
  engine::Ref<engine::MeshRenderer> r = sprite;
  // The fade starts from the colour drawn now and writes to the renderer's material. Both lambdas
  // test the Ref because the renderer can go away during the fade.
  Tweens(engine)
      .To([r] { return r ? r->drawnMaterial().color : engine::Color::White(); },
          [r](engine::Color c) {
            if (engine::MeshRenderer* m = r.get()) m->material().color = c;
          },
          to, seconds)
      .SetTarget(*sprite);
}

void SetLayer(engine::Engine& engine, engine::GameObject& object, std::string_view layer) {
  const int index = engine::PhysicsWorld::Of(engine).layers().NameToLayer(layer);
  if (index >= 0) object.SetLayer(index);
}

}  // namespace Game::Household

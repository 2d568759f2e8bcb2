/*
 * A task arms the spot, a use picks the mop or the vacuum path by the held type, and both paths
 * end by putting the spot on its resting layer and passing the use to the base class. Control is
 * taken at the start of a path and given back in its completion callback. By then the spot or the
 * tool may be gone, so the callbacks hold references and test them, and control returns either
 * way.
 */
#include "game/household/interactable_floor.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/hand_chore.h"

namespace Game {

namespace {

// Vacuuming: the cleaner pushed out and drawn back 8 times (3.15 s, no look-at).
const Household::ChoreMotion kVacuum{{-17, 104, 65.5f}, 0.35f, {0.05f, 0.49f, 23.18f}, 0.35f, {0.5f, -6.72f, 15.58f},
                                     0.35f, 8, 0.0f};
// Only the X angle differs between the two poses: the swing goes from -130 to -70, a sweep of 60
// degrees.
const engine::Vec3 kMopSwingFrom{-130, -100, 0};
const engine::Vec3 kMopSwingTo{-70, -100, 0};

}  // namespace

void InteractableFloor::Describe(engine::FieldSet<InteractableFloor>& f) {
  f.Include<BaseInteractable>();
  f.Field("cleanParticle", &InteractableFloor::cleanParticle);
  f.Field("sparkle", &InteractableFloor::sparkle);
  f.Field("targetLookAt", &InteractableFloor::targetLookAt);
  f.Field("dirt", &InteractableFloor::dirt);
  f.Field("cleaningPos", &InteractableFloor::cleaningPos);
  f.Field("effect", &InteractableFloor::effect);
  f.Field("usableLayer", &InteractableFloor::usableLayer);
  f.Field("restLayer", &InteractableFloor::restLayer);
}

void InteractableFloor::OnEnable() { Listen(EventManager::Tasks::OnTaskActivated, &InteractableFloor::OnNewTaskAdded); }

void InteractableFloor::OnNewTaskAdded(const Task& task) {
  // The order of the tests matters: front() needs a non-empty list, and the step must be set
  // before it is read. With required items {Mop, VaccumCleaner}, a task whose first step wants the
  // cleaner does not arm the spot.
  if (task.taskData.empty() || !task.taskData.front() || requiredItems.empty() ||
      task.taskData.front()->interactionItem != requiredItems.front())
    return;
  Household::FadeColor(engine(), dirt, engine::Color::White(), kDirtShowSeconds);
  Household::SetLayer(engine(), gameObject(), usableLayer);
}

// The held type decides here, not requiredItems. An unhandled type returns before anything is
// hidden or disabled, so there is nothing to give back.
void InteractableFloor::InteractionAction(IPickable& item) {
  switch (item.GetItemType()) {
    case ItemType::Mop: return MopInteraction(item);
    case ItemType::VaccumCleaner: return VaccumInteraction(item);
    default: return;
  }
}

// The mop takes 0.5 s to the spot, 0.25 s to the first angle and 6 legs of 0.25 s, 2.25 s in all.
// The dirt's 2 s fade starts at the same time, so it is over before the sparkle.
void InteractableFloor::MopInteraction(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  PlaySound(effect);
  engine::Engine* eng = &engine();
  FadeColor(*eng, dirt, engine::Color{1, 1, 1, 0}, kDirtFadeSeconds);
  engine::Transform& mop = item.Transform();
  // Read before a tween moves the mop. The position is in world space and the rotation in local
  // space, so the end must write each back through the matching setter.
  const engine::Vec3 homePos = mop.position();
  const engine::Quat homeRot = mop.localRotation();
  engine::TweenRunner& tweens = Tweens(*eng);
  engine::SequenceHandle seq = tweens.CreateSequence();
  if (engine::GameObject* spot = cleaningPos.get()) {
    seq.Append(tweens.Move(mop, spot->transform().position(), kMopToSpotSeconds));
  } else {
    // With no spot set, a wait of the same length keeps the particles and the swing on time.
    seq.AppendInterval(kMopToSpotSeconds);
  }
  engine::Ref<engine::ParticleEffect> clean = cleanParticle;
  seq.AppendCallback([clean] {
    if (engine::ParticleEffect* p = clean.get()) p->Play();
  });
  seq.Append(tweens.Rotate(mop, kMopSwingFrom, kMopSwingSeconds, engine::TweenSpace::Local));
  // An even number of yoyo legs ends where it began, at kMopSwingFrom, so the completion still has
  // to restore the held pose.
  seq.Append(tweens.Rotate(mop, kMopSwingTo, kMopSwingSeconds, engine::TweenSpace::Local)
                 .SetLoops(kMopSwingLegs, engine::LoopType::Yoyo));
  engine::Ref<InteractableFloor> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // Without the spot the mop still gets its pose back and control returns, but no use is reported.
  seq.OnComplete([eng, self, held, homePos, homeRot] {
    InteractableFloor* floor = self.get();
    if (engine::ParticleEffect* p = floor ? floor->sparkle.get() : nullptr) p->Play();
    IPickable* h = PickableOf(held);
    if (h) {
      h->Transform().SetPosition(homePos);
      h->Transform().SetLocalRotation(homeRot);
    }
    if (floor) SetLayer(*eng, floor->gameObject(), floor->restLayer);
    EnableAndShow();
    // The qualified call runs the base version; a plain one would enter the override again and
    // start another mopping.
    if (floor && h) floor->BaseInteractable::InteractionAction(*h);
  });
}

// The chore lasts 0.35 s plus 8 strokes of 0.35 s, 3.15 s, so the 2 s dirt fade ends well before
// the sparkle.
void InteractableFloor::VaccumInteraction(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  PlaySound(effect);
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, item, true);
  engine::Engine* eng = &engine();
  FadeColor(*eng, dirt, engine::Color{1, 1, 1, 0}, kDirtFadeSeconds);
  if (engine::GameObject* spot = cleaningPos.get()) {
    engine::Transform& cleaner = item.Transform();
    // The mop goes to the spot's world position, but here the spot's local position is copied into
    // the cleaner's local position. It is therefore read relative to the cleaner's own parent, and
    // moving the spot affects the two tools differently.
    cleaner.SetLocalPosition(spot->transform().localPosition());
    Tweens(*eng).Rotate(cleaner, spot->transform().eulerAngles(), 0.01f, engine::TweenSpace::Local);
  }
  if (engine::ParticleEffect* p = cleanParticle.get()) p->Play();
  engine::Ref<InteractableFloor> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // The player read at the start is copied into the callback, so the weight and rig released at
  // the end belong to the same player that was prepared above.
  PlayChore(*eng, player, {}, kVacuum, nullptr, [eng, player, self, held] {
    InteractableFloor* floor = self.get();
    if (engine::ParticleEffect* p = floor ? floor->sparkle.get() : nullptr) p->Play();
    TweenWeight(*eng, player, 0.0f, kReachSeconds);
    if (floor) SetLayer(*eng, floor->gameObject(), floor->restLayer);
    EnableAndShow();
    IPickable* h = PickableOf(held);
    if (floor && h) floor->BaseInteractable::InteractionAction(*h);
    player.SetRig(false);
  });
}

}  // namespace Game

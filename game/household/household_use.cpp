/*
 * Supplies the steps that household interactions share: reading the player's parts, raising input,
 * UI and sound events, timed walks, turns and hand reaches, and putting used items away. A use
 * takes a UsePlayer snapshot and passes it by value into tween callbacks, where its Refs are
 * tested again. When the player or a target is missing, the walk and look steps go straight to
 * their continuation, so the use can still finish. ItemResets is the part with lasting state: a
 * list of pending resets, looked up by item.
 */
#include "game/household/household_use.h"

#include <cmath>

#include "engine/anim/rig.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/particles_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/interaction_interfaces.h"
#include "game/player/movement_controller.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/player_reference_manager.h"

namespace Game::Household {

namespace {

constexpr float kTinyLength = 0.00001f;

// A target at the viewer's own position gives a vector of almost no length; it becomes zero
// instead of being divided by that length.
engine::Vec3 NormalizedOrZero(engine::Vec3 v) {
  return v.Length() <= kTinyLength ? engine::Vec3::Zero() : v.Normalized();
}

}  // namespace

// --- Player parts

UsePlayer UsePlayer::Read() {
  UsePlayer p;
  GameManager* hub = GameManager::Instance.get();
  PlayerReferenceManager* refs = hub ? hub->PlayerReferenceManager.get() : nullptr;
  // Without a hub or reference manager the result has empty Refs, which the accessors below
  // accept: setters do nothing and getters return null or 0.
  if (!refs) return p;
  if (MovementController* movement = refs->playerMovement.get()) {
    engine::GameObject& body = movement->gameObject();
    p.body = &body;
    // The pivot is found by position, as the body's first child, so reordering the player object's
    // children changes what the look-at turns.
    if (engine::Transform* first = body.transform().GetChild(0)) p.pivot = &first->gameObject();
  }
  p.rig = refs->playerRigBuilder;
  p.ik = refs->twoBoneIKConstraint;
  p.wateringIkTarget = refs->wateringIkTarget;
  p.milkPourIkTarget = refs->milkPourIkTarget;
  p.handler = refs->playerInteractionHandler;
  return p;
}

engine::Transform* UsePlayer::bodyTransform() const {
  engine::GameObject* b = body.get();
  return b ? &b->transform() : nullptr;
}

// Resolved on each call, so a constraint that is given another target is followed from then on.
engine::Transform* UsePlayer::ikTarget() const {
  engine::IKConstraint* constraint = ik.get();
  engine::GameObject* target = constraint ? constraint->target.get() : nullptr;
  return target ? &target->transform() : nullptr;
}

void UsePlayer::SetRig(bool on) const {
  if (engine::RigBuilder* builder = rig.get()) builder->SetEnabled(on);
}

void UsePlayer::SetWeight(float w) const {
  if (engine::IKConstraint* constraint = ik.get()) constraint->weight = w;
}

float UsePlayer::weight() const {
  const engine::IKConstraint* constraint = ik.get();
  return constraint ? constraint->weight : 0.0f;
}

// Copies the source's world pose once; following comes from calling it at every step of a tween. A
// source that is the IK target itself is skipped.
void UsePlayer::FollowWith(const engine::Ref<engine::GameObject>& source) const {
  engine::GameObject* from = source.get();
  engine::Transform* target = ikTarget();
  if (!from || !target || &from->transform() == target) return;
  target->SetPositionAndRotation(from->transform().position(), from->transform().rotation());
}

// --- Bus

void HideAndDisable() {
  EventManager::UI::HideInteractionUI.Raise();
  EventManager::InputEvents::DisableInput.Raise();
}

// Raises the same two events as HideAndDisable in the opposite order, so exchanging the two
// helpers changes what listeners receive first.
void DisableAndHide() {
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::UI::HideInteractionUI.Raise();
}

void EnableAndShow() {
  EventManager::InputEvents::EnableInput.Raise();
  EventManager::UI::ShowInteractionUI.Raise();
}

void PlaySound(SoundEffect effect) {
  // None stands for silence, so callers can pass an unset effect without testing it.
  if (effect == SoundEffect::None) return;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.0f);
}

void PlayHaptic(GameHaptic haptic) { EventManager::Haptics::PlayHaptic.Raise(haptic); }

// An empty name, an absent audio system or a name the clip store returns nothing for all end
// without a sound.
void PlayClip(engine::Engine& engine, std::string_view clip) {
  if (clip.empty()) return;
  auto* audio = engine.GetSystem<engine::AudioSystem>();
  if (!audio) return;
  if (engine::AudioClipPtr sound = audio->clips().Get(clip))
    EventManager::Sounds::PlaySoundOneShotClip.Raise(sound, 1.0f);
}

void PlayParticle(engine::Engine& engine, ParticleType type) {
  if (type == ParticleType::None) return;
  if (auto* particles = engine.FindObjectOfType<ParticlesManager>()) particles->Play(type);
}

void ShowProcess(engine::Vec3 position, float seconds) { EventManager::UI::ShowProcessUI.Raise(position, seconds); }

void RaiseEmptyHand() { EventManager::Interactions::EmptyHand.Raise(); }

void RaiseUse(ItemType item, InteractionTarget target) { EventManager::Interactions::ItemUseEvent.Raise(item, target); }

engine::TweenRunner& Tweens(engine::Engine& engine) { return engine::TweenRunner::Of(engine); }

// --- Look-at

void LookAtTarget(engine::Engine& engine, const UsePlayer& player, engine::Vec3 target, float duration,
                  std::function<void()> onComplete) {
  LookAtTarget(engine, player, target, target, duration, std::move(onComplete));
}

// Splits the turn in two: the body takes the yaw and the camera pivot the pitch, each towards its
// own target. The body turns over `duration` but the pivot over kLookPivotSeconds, and onComplete
// hangs on the pivot's tween, so its moment does not depend on `duration`.
void LookAtTarget(engine::Engine& engine, const UsePlayer& player, engine::Vec3 yawTarget, engine::Vec3 pitchTarget,
                  float duration, std::function<void()> onComplete) {
  engine::Transform* body = player.bodyTransform();
  engine::GameObject* pivotObject = player.pivot.get();
  if (!body || !pivotObject) {
    if (onComplete) onComplete();  // no player: the use still ends
    return;
  }
  engine::TweenRunner& tweens = Tweens(engine);
  const engine::Vec3 d1 = NormalizedOrZero(yawTarget - body->position());
  const float yaw = engine::Quat::LookRotation(d1, engine::Vec3::Up()).EulerAngles().y;
  // Zero x and z keep the body upright however high or low the target is.
  tweens.Rotate(*body, engine::Vec3{0, yaw, 0}, duration);

  engine::Transform& pivot = pivotObject->transform();
  const engine::Vec3 d2 = NormalizedOrZero(pitchTarget - pivot.position());
  const float pitch = engine::Quat::LookRotation(d2, engine::Vec3::Up()).EulerAngles().x;
  const engine::Vec3 local = pivot.localEulerAngles();
  // The pitch was measured in world space but is set as a local angle; that fits because the
  // pivot's parent, the body, turns to zero x and z. The pivot's own y and z are kept.
  engine::TweenHandle turn =
      tweens.Rotate(pivot, engine::Vec3{pitch, local.y, local.z}, kLookPivotSeconds, engine::TweenSpace::Local);
  if (onComplete) turn.OnComplete(std::move(onComplete));
}

// --- Hand reach

engine::TweenHandle TweenWeight(engine::Engine& engine, const UsePlayer& player, float to, float seconds,
                                engine::Ref<engine::GameObject> follow) {
  engine::Ref<engine::IKConstraint> ik = player.ik;
  UsePlayer copy = player;
  // Starts from the weight the constraint has now, so a release begun halfway through a reach
  // carries on from there. With `follow` set, the IK target is moved onto it at each step, so the
  // hand tracks a source that moves. The returned handle lets callers add a delay or a completion.
  engine::TweenHandle tween = Tweens(engine).To(
      [ik] { return ik ? ik->weight : 0.0f; },
      [ik, copy, follow](float w) {
        if (engine::IKConstraint* constraint = ik.get()) constraint->weight = w;
        if (follow) copy.FollowWith(follow);
      },
      to, seconds);
  return tween;
}

// --- Parking and results

void ParkItem(engine::Engine& engine, IPickable& pickable, double seconds) {
  engine::GameObject& item = pickable.Transform().gameObject();
  item.SetActive(false);
  // Detached so that the item no longer moves with, or depends on, whatever carried it while it
  // waits for its reset.
  item.transform().SetParent(nullptr, true);
  engine::Ref<engine::GameObject> parked(&item);
  // Counted in real time, so the wait does not depend on the game's time scale. An object
  // destroyed meanwhile is skipped, and one without BasePickableObject stays hidden.
  engine.DelayRealtime(seconds, [parked] {
    engine::GameObject* object = parked.get();
    if (!object || object->activeSelf()) return;  // already back (a new task brought it)
    if (auto* base = object->GetComponent<BasePickableObject>()) base->ResetObject();
  });
}

// Callbacks keep this Ref instead of an IPickable reference, which could dangle; PickableOf turns
// it back into the interface, or null.
engine::Ref<engine::GameObject> ItemObject(IPickable& item) { return &item.Transform().gameObject(); }

IPickable* PickableOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? o->GetComponent<IPickable>() : nullptr;
}

void WalkTo(engine::Engine& engine, const UsePlayer& player, const engine::Ref<engine::GameObject>& stand,
            float seconds, std::function<void()> next) {
  engine::Transform* body = player.bodyTransform();
  engine::GameObject* point = stand.get();
  // Here `next` runs inside this call, before WalkTo returns, and it is not tested, so callers
  // must pass a function that is not empty.
  if (!body || !point) return next();
  // The destination is read once, at the start; a stand that moves during the walk is not
  // followed.
  Tweens(engine).Move(*body, point->transform().position(), seconds).OnComplete(std::move(next));
}

void WalkAndLook(engine::Engine& engine, const UsePlayer& player, const engine::Ref<engine::GameObject>& stand,
                 float walkSeconds, engine::Ref<engine::GameObject> point, float lookSeconds,
                 std::function<void()> next) {
  engine::Engine* eng = &engine;
  WalkTo(engine, player, stand, walkSeconds, [eng, player, point, lookSeconds, next] {
    // Looked up after the walk, so the turn aims at where the point is on arrival.
    engine::GameObject* target = point.get();
    if (!target) return next();  // nothing to look at: the use goes on
    LookAtTarget(*eng, player, target->transform().position(), lookSeconds, next);
  });
}

// The steps are written in reverse, because each lambda needs the one that follows it: stepBack,
// then arrive, then the walk that starts them. In time it runs: walk to the stand, hand out, hold,
// hand back, step back, control returned.
void PlayStationReach(engine::Engine& engine, const UsePlayer& player, StationReach reach) {
  PlayHaptic(GameHaptic::Success);
  DisableAndHide();
  engine::Engine* eng = &engine;
  auto stepBack = [eng, player, reach] {
    if (engine::ParticleEffect* stream = reach.stream.get()) stream->Stop();
    if (reach.onDone) reach.onDone();
    player.SetRig(false);
    auto back = [reach] {
      // onBack replaces the return of control, so a caller that sets it has to enable input and
      // show the UI itself.
      if (reach.onBack) return reach.onBack();
      EnableAndShow();
    };
    engine::Transform* body = player.bodyTransform();
    if (!body) return back();
    // Relative to where the body stands at that moment, not to the stand.
    Tweens(*eng).Move(*body, body->position() + reach.stepBack, kStationStepBackSeconds).OnComplete(back);
  };
  auto arrive = [eng, player, reach, stepBack] {
    PlaySound(reach.sound);
    if (engine::ParticleEffect* stream = reach.stream.get()) stream->Play();
    player.SetRig(true);
    // Zeroed before the tween so that the hand rises from rest whatever weight an earlier use
    // left.
    player.SetWeight(0.0f);
    TweenWeight(*eng, player, 1.0f, kStationHandSeconds, reach.hand).OnComplete([eng, player, reach, stepBack] {
      TweenWeight(*eng, player, 0.0f, kStationHandSeconds, reach.hand)
          .SetDelay(kStationHoldSeconds)
          .OnComplete(stepBack);
    });
  };
  engine::Transform* body = player.bodyTransform();
  if (!body) return arrive();
  engine::Ref<engine::GameObject> pivot = player.pivot;
  engine::Ref<engine::GameObject> lookAt = reach.lookAt;
  engine::TweenRunner& tweens = Tweens(engine);
  tweens.Move(*body, reach.stand, kStationWalkSeconds)
      .OnUpdate([eng, pivot, lookAt] {
        engine::GameObject* camera = pivot.get();
        engine::GameObject* point = lookAt.get();
        // Aimed anew at each update of the walk, because the direction to the point changes as the
        // body moves.
        if (camera && point) Tweens(*eng).LookAt(camera->transform(), point->transform().position(), 0.2f);
      })
      .OnComplete(arrive);
  // Lasts as long as the walk, so the body arrives already turned to zero rotation.
  if (reach.turnBody) tweens.Rotate(*body, engine::Quat::Identity(), kStationWalkSeconds);
}

// --- Resets of placed items

void ItemResets::Start(engine::Component& owner, IPickable& pickable, const engine::Transform* spot, double seconds) {
  engine::Ref<engine::GameObject> item = ItemObject(pickable);
  // Dropping an earlier reset keeps one entry per item and restarts the wait from the latest
  // placement.
  Cancel(owner.engine(), item);
  engine::Ref<engine::GameObject> under(spot ? &spot->gameObject() : nullptr);
  // Tells two null cases apart later: an item placed with no spot is expected at the scene root,
  // while a spot destroyed meanwhile calls the reset off.
  const bool atRoot = spot == nullptr;
  // The call holds a plain `this`, so the ItemResets has to stay alive and at the same address
  // while a reset is pending.
  const engine::DelayedCallHandle call = owner.DelayRealtime(seconds, [this, item, under, atRoot] {
    // Removed before the checks, so Pending turns false even when the item turns out not to need a
    // reset.
    std::erase_if(entries_, [&](const Entry& e) { return e.item == item; });
    engine::GameObject* object = item.get();
    engine::GameObject* spotObject = under.get();
    if (!object || (!atRoot && !spotObject)) return;
    // An item moved elsewhere is left alone: placed on spot A and then moved to spot B, its parent
    // is B when A's reset fires, and nothing happens.
    if (object->transform().parent() != (atRoot ? nullptr : &spotObject->transform())) return;
    auto* base = object->GetComponent<BasePickableObject>();
    if (!base) return;
    const UsePlayer player = UsePlayer::Read();
    const PlayerInteractionHandler* hand = player.handler.get();
    // The cast makes both sides IPickable pointers, so the comparison is between the same base of
    // the object.
    if (hand && hand->heldObject() == static_cast<IPickable*>(base)) return;  // taken meanwhile
    base->ResetObject();
  });
  entries_.push_back({item, call});
}

void ItemResets::Cancel(engine::Engine& engine, const engine::Ref<engine::GameObject>& item) {
  // Kills the delayed call along with its entry; left running, it would still reset the item. An
  // item without an entry changes nothing.
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.item != item) return false;
    engine.Kill(e.call);
    return true;
  });
}

bool ItemResets::Pending(const engine::Ref<engine::GameObject>& item) const {
  for (const Entry& e : entries_)
    if (e.item == item) return true;
  return false;
}

void ChangeType(IPickable& item, ItemType type) {
  // Items without IChangeable keep their type.
  if (auto* changeable = item.Transform().gameObject().GetComponent<IChangeable>()) changeable->ChangeItemType(type);
}

void TweenToHoldPose(engine::Engine& engine, IPickable& item, float seconds) {
  auto* base = item.Transform().gameObject().GetComponent<BasePickableObject>();
  if (!base) return;
  const PickableItemData& data = base->GetPickableItemData();
  engine::TweenRunner& tweens = Tweens(engine);
  engine::Transform& t = item.Transform();
  // The offsets are local, so the item must already be a child of what holds it. The three tweens
  // run side by side and no handle is returned, so a caller that waits for the end has to time it
  // by `seconds`.
  tweens.Move(t, data.holdPositionOffset, seconds, engine::TweenSpace::Local);
  tweens.Rotate(t, data.holdRotationOffset, seconds, engine::TweenSpace::Local);
  tweens.Scale(t, data.holdScaleOffset, seconds);
}

}  // namespace Game::Household

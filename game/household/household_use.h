#pragma once
// What every household object's scripted use shares: the player's parts it
// moves, the bus raises that take control away and give it back, the look-at
// turn, the hand's reach by inverse kinematics, parking a used item and
// turning a held item into its result.
//
// A use reads the player's parts once when it starts (UsePlayer::Read) and
// its tweens and callbacks carry them by value as handles, so the object keeps
// nothing of a use and a part destroyed meanwhile reads as empty. Tweens run on
// game time; the parking reset and the delayed calls named so run on real time.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"

namespace engine {
class Engine;
class GameObject;
class IKConstraint;
class ParticleEffect;
class RigBuilder;
class Transform;
class TweenRunner;
}  // namespace engine

namespace Game {

class IPickable;
class PlayerInteractionHandler;

namespace Household {

constexpr double kParkSeconds = 15.0;  // real time from a use to the parked item's reset
constexpr float kLookPivotSeconds = 1.0f;  // the camera's pitch always takes this long
constexpr float kHoldPoseSeconds = 0.35f;  // a changed item back to its hold pose

// The player's parts one use works with (GameManager's PlayerReferenceManager).
struct UsePlayer {
  engine::Ref<engine::GameObject> body;      // playerMovement's object: turned and moved
  engine::Ref<engine::GameObject> pivot;     // the body's first child, the camera
  engine::Ref<engine::RigBuilder> rig;       // switched on only while a hand reach plays
  engine::Ref<engine::IKConstraint> ik;      // weight and target of the arm
  engine::Ref<engine::GameObject> wateringIkTarget;
  engine::Ref<engine::GameObject> milkPourIkTarget;
  engine::Ref<PlayerInteractionHandler> handler;

  static UsePlayer Read();                   // empty handles without a hub or player
  engine::Transform* bodyTransform() const;
  engine::Transform* ikTarget() const;       // the constraint's target, if any
  void SetRig(bool on) const;
  void SetWeight(float weight) const;
  float weight() const;
  // The IK target to a transform's world pose (the pouring form's every-frame copy).
  void FollowWith(const engine::Ref<engine::GameObject>& source) const;
};

// Control: the standard order hides the interaction UI, then disables input.
void HideAndDisable();
void DisableAndHide();                       // the order of the sink, milk machine and microwave
void EnableAndShow();                        // input back, then the interaction UI
void PlaySound(SoundEffect effect);          // once at volume 1; None plays nothing
void PlayHaptic(GameHaptic haptic);
void PlayClip(engine::Engine& engine, std::string_view clip);  // a named clip once at volume 1; empty plays nothing
void PlayParticle(engine::Engine& engine, ParticleType type);  // through the scene's particle manager
void ShowProcess(engine::Vec3 position, float seconds);
void RaiseEmptyHand();
void RaiseUse(ItemType item, InteractionTarget target);  // a report apart from the base's

engine::TweenRunner& Tweens(engine::Engine& engine);

// Turns the body (yaw, over duration) and the camera (pitch, over 1 s) towards a
// point; onComplete (may be empty) runs when the camera's turn ends.
void LookAtTarget(engine::Engine& engine, const UsePlayer& player, engine::Vec3 target, float duration,
                  std::function<void()> onComplete);
// The same turn with the body aiming at one point and the camera pitching at another (the bath tub's).
void LookAtTarget(engine::Engine& engine, const UsePlayer& player, engine::Vec3 yawTarget, engine::Vec3 pitchTarget,
                  float duration, std::function<void()> onComplete);

// The IK weight from its value to `to`; with a source, the IK target copies its
// world pose on every step. Completion callbacks go on the returned tween.
engine::TweenHandle TweenWeight(engine::Engine& engine, const UsePlayer& player, float to, float seconds,
                                engine::Ref<engine::GameObject> follow = {});

// Parks a used item: hidden and detached now, reset to its home pose after
// kParkSeconds of real time (also through a pause); an item without the
// pickable base stays hidden. The call belongs to the engine, not to the object
// that parked the item, so disabling the object does not lose the item.
void ParkItem(engine::Engine& engine, IPickable& item, double seconds = kParkSeconds);

// The held item of a use, carried by its object's handle; empty once destroyed.
engine::Ref<engine::GameObject> ItemObject(IPickable& item);
IPickable* PickableOf(const engine::Ref<engine::GameObject>& object);

// The body to a standing point over `seconds`, then `next` (at once without a body or point).
void WalkTo(engine::Engine& engine, const UsePlayer& player, const engine::Ref<engine::GameObject>& stand,
            float seconds, std::function<void()> next);
// WalkTo, then the look-at turn towards `point` (read when the walk ends; no turn when it is empty).
void WalkAndLook(engine::Engine& engine, const UsePlayer& player, const engine::Ref<engine::GameObject>& stand,
                 float walkSeconds, engine::Ref<engine::GameObject> point, float lookSeconds,
                 std::function<void()> next);

// The station use of the sink and the milk machine: the success haptic, input
// off, the body walks to `stand` (0.7 s, turning to face world forward when
// asked) while the camera keeps looking at `lookAt`; then `sound` and `stream`
// start, the hand goes up to `hand` (0.5 s), holds 1 s and comes down (0.5 s);
// `stream` stops, `onDone` runs, the rig goes off, the body steps by `stepBack`
// from where it stands (0.3 s) and `onBack` runs (input back when empty).
// The IK target follows `hand` throughout.
struct StationReach {
  engine::Vec3 stand;
  bool turnBody = false;
  engine::Ref<engine::GameObject> lookAt;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::ParticleEffect> stream;
  SoundEffect sound = SoundEffect::None;
  engine::Vec3 stepBack;
  std::function<void()> onDone;
  std::function<void()> onBack;
};
constexpr float kStationStepBackSeconds = 0.3f;
constexpr float kStationWalkSeconds = 0.7f;
constexpr float kStationHandSeconds = 0.5f;
constexpr float kStationHoldSeconds = 1.0f;
void PlayStationReach(engine::Engine& engine, const UsePlayer& player, StationReach reach);

// The delayed resets of items an object leaves on its spots: one handle per
// item, so a later placement never takes over (or teleports) another item.
// A reset that fires while its item is in the hand, or once it left the spot it was
// placed under, does nothing; starting an item's reset again restarts it.
class ItemResets {
 public:
  // After `seconds` of real time (a call of `owner`, which dies with it) the
  // item's ResetObject runs, when it is still under `spot` (null: the scene
  // root) and not in the hand.
  void Start(engine::Component& owner, IPickable& item, const engine::Transform* spot, double seconds);
  void Cancel(engine::Engine& engine, const engine::Ref<engine::GameObject>& item);  // e.g. on pick-up
  bool Pending(const engine::Ref<engine::GameObject>& item) const;

 private:
  struct Entry {
    engine::Ref<engine::GameObject> item;
    engine::DelayedCallHandle call;
  };
  std::vector<Entry> entries_;
};

// The item takes another type through its IChangeable (nothing without one).
void ChangeType(IPickable& item, ItemType type);

// The item's transform back to its hold pose in the hand over `seconds`.
void TweenToHoldPose(engine::Engine& engine, IPickable& item, float seconds = kHoldPoseSeconds);

}  // namespace Household
}  // namespace Game

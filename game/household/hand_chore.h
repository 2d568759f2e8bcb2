#pragma once
// The hand chores' shared motion (the fire, the sofa, the dining table's sponge,
// the painting): the camera pivot looks at the work in 0.2 s, the working
// particles start, the arm reaches out (IK weight to 1 in 0.35 s, joined by the
// IK target's turn and move to a fixed local pose) and the IK target then swings
// between that pose and a second local point for a number of yoyo legs.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/household/household_use.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Game::Household {

constexpr float kChoreLookSeconds = 0.2f;
constexpr float kReachSeconds = 0.35f;

struct ChoreMotion {
  engine::Vec3 reachRotation;       // the IK target's local Euler angles at the work
  float rotationSeconds = kReachSeconds;
  engine::Vec3 reachPoint;          // its local position at the work
  float reachSeconds = kReachSeconds;
  engine::Vec3 workPoint;           // the other end of the working swing
  float workSeconds = 0.0f;
  int workLegs = 0;
  float lookSeconds = kChoreLookSeconds;  // 0: no look-at before the reach
  // Length of the whole sequence (look-at, the longer of the reach's parts, the swing).
  float Seconds() const;
};

// Spraying (the extinguisher at the fire, the perfume on the sofa): 0.35 s reach,
// then the nozzle sweeps for 4 legs of 0.75 s; 3.95 s with the look-at.
inline const ChoreMotion kSprayMotion{{-150.3f, -62.5f, -121.4f}, kReachSeconds, {-0.076f, -0.196f, 1.617f}, 0.75f,
                                      {0.076f, 0.196f, 1.617f}, 0.75f, 4};

// Hand reach set-up: the rig on, the IK target at the item (and at its rotation
// when asked), the weight at 0.
void PrepareReach(const UsePlayer& player, IPickable& item, bool withRotation);

// Plays the chore; `onLooked` runs once the look-at ends (the camera stays without
// a point), `onDone` when the swing ends. The sequence runs on game time.
engine::SequenceHandle PlayChore(engine::Engine& engine, const UsePlayer& player,
                                 const engine::Ref<engine::GameObject>& lookAt, const ChoreMotion& motion,
                                 std::function<void()> onLooked, std::function<void()> onDone);

// A chore whose item stays at the object (the sofa's perfume, the table's sponge,
// the painting's brush): input off, `sound`, the sprite fades beside the
// sequence, `stopped` stops; after the look-at `working` and a perfume's mist
// start; at the end `finishing` plays, the weight goes to 0 (the rig off at once,
// or when it is 0 with `rigOffAtRest`), the item is parked, the hand emptied,
// control comes back and `report` runs with the item.
struct ParkingChore {
  SoundEffect sound = SoundEffect::None;
  ChoreMotion motion;
  bool withItemRotation = false;
  engine::Ref<engine::GameObject> lookAt;
  engine::Ref<engine::ParticleEffect> stopped;
  engine::Ref<engine::ParticleEffect> working;
  engine::Ref<engine::ParticleEffect> finishing;
  engine::Ref<engine::MeshRenderer> sprite;
  engine::Color spriteTo;
  float spriteSeconds = 2.0f;
  bool rigOffAtRest = false;
};
void PlayParkingChore(engine::Engine& engine, IPickable& item, ParkingChore chore,
                      std::function<void(IPickable&)> report);

// Pouring with the watering can: the IK weight to 1 in 1 s while the IK target
// follows the player's watering pose; `onTilted` runs, the splash sound and
// `splash` start; 2 s later the weight goes to 0 in 0.5 s (the splash stops as it
// starts) and, at 0, the rig goes off and `onLevel` runs. 3.5 s in all.
constexpr float kPourTiltSeconds = 1.0f;
constexpr float kPourHoldSeconds = 2.0f;
constexpr float kPourLevelSeconds = 0.5f;
// The start of a pour: input off, the player's parts read, the rig on at weight 0.
UsePlayer BeginPour();
void Pour(engine::Engine& engine, const UsePlayer& player, engine::Ref<engine::ParticleEffect> splash,
          std::function<void()> onTilted, std::function<void()> onLevel);

// The mist of a perfume-like sprayer; other items spray nothing visible.
void PlayMist(const engine::Ref<engine::GameObject>& item);

// A renderer's colour (its own material) to `to` over `seconds`.
void FadeColor(engine::Engine& engine, const engine::Ref<engine::MeshRenderer>& sprite, engine::Color to,
               float seconds);

// The layer of an object by name; unknown names leave it as it is.
void SetLayer(engine::Engine& engine, engine::GameObject& object, std::string_view layer);

}  // namespace Game::Household

#pragma once
// InteractableOven: the microwave. An empty-handed use switches its light.
// A task whose last step targets the microwave makes it faulty: it sparks, the
// light flickers and the switch does nothing, until the pliers repair it (a
// 0.7 s approach, 0.35 s reach, 2 s of twisting under the process bar, the use
// reported, 0.35 s release). After a repair the light is off whatever the
// switch says; the switch's own state is kept.

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractableOven : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableOven)
  static void Describe(engine::FieldSet<InteractableOven>& f);

  static constexpr float kWalkSeconds = 0.7f;
  static constexpr float kReachSeconds = 0.35f;
  static constexpr float kTwistLegSeconds = 0.25f;
  static constexpr int kTwistLegs = 8;
  static constexpr float kProcessSeconds = 2.0f;
  static constexpr engine::Vec3 kProcessOffset{0.0f, -0.15f, 0.0f};
  static constexpr engine::Vec3 kHandPosition{0.68f, -0.35f, 1.12f};
  static constexpr engine::Vec3 kHandAngles{-85.491f, 198.463f, -32.596f};
  static constexpr engine::Vec3 kTwistAngles{6.871f, 227.787f, -48.985f};

  engine::Ref<engine::ParticleEffect> electric;     // sparks while faulty
  engine::Ref<engine::ParticleEffect> fixParticle;  // as the repair starts
  engine::Ref<engine::ParticleEffect> sparkle;      // as the repair ends
  engine::Ref<engine::GameObject> interactPos;      // where the player stands for the repair
  engine::Ref<engine::GameObject> _light;           // the inner light
  SoundEffect onClip = SoundEffect::None;
  SoundEffect offClip = SoundEffect::None;
  bool isOn = false;
  bool isFaulty = false;

  void OnNewTask(const Task& task);
  void FixOven(IPickable& item);
  const engine::SequenceHandle& faultSequence() const { return faultSequence_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void IdleInteraction(IPickable* item) override;
  void InteractionAction(IPickable& item) override;

 private:
  void SetLight(bool on);
  engine::SequenceHandle faultSequence_;  // the flicker, endless and paused between faults
};

}  // namespace Game

#pragma once
// Idle props: small objects of the house used empty-handed (hasIdleAction set
// in the scene). None needs an item or arms on a task, and apart from the
// fridge none reports to the task system.
//
//   InteractableFridge       a door (Interactable_SingleDoor) whose every opening reports
//                            ItemUseEvent(OpenFridge, its interactableType) with the Success haptic
//   InteractableGenericTween plays, pauses or restarts an authored TweenAnimation
//   InteractablePiano        plays its notes in turn; taps closer than playDelay are ignored
//   SoundInteraction         plays one clip, not again before the clip has ended; no experience
//   ToggleInteraction        a light switch: shows or hides its light; no experience
//   InteractableLocker       a door that swings open and closes by itself 3 s (real time) later
//   InteractableSinkSimple   a tap: running water and a rising basin; off by itself after 15 s
//   InteractableToilet       a flush effect; off by itself after 20 s
//
// The sink's and toilet's automatic shut-off also switch their state off, so
// the next use always turns them on again.
//
//   {"type": "InteractableFridge", "fields": {"interactableType": "Fridge", "hasIdleAction": true,
//     "isInteractionEndPoint": false, "targetVectorOpen": [0, -100, 0]}}
//   {"type": "InteractablePiano", "fields": {"hasIdleAction": true, "clips": ["toy_piano_c", "toy_piano_e"],
//     "pianoParticle": "..."}}
//   {"type": "ToggleInteraction", "fields": {"hasIdleAction": true, "_light": "...", "onClip": "Click"}}
//   {"type": "InteractableSinkSimple", "fields": {"hasIdleAction": true, "tapWater": "...", "sinkWater": "..."}}

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"
#include "game/player/buildable.h"
#include "game/player/door.h"

namespace engine {
class ComponentRegistry;
class ParticleEffect;
class TweenAnimation;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableFridge : public Interactable_SingleDoor {
 public:
  HOUSE_COMPONENT(InteractableFridge)
  static void Describe(engine::FieldSet<InteractableFridge>& f);

  void Open(engine::Vec3 vector) override;  // the door's opening, then the report
};

class InteractableGenericTween : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableGenericTween)
  static void Describe(engine::FieldSet<InteractableGenericTween>& f);

  engine::Ref<engine::TweenAnimation> tweenAnimation;  // may be none: the use then only pays experience

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class InteractablePiano : public BaseInteractable, public IBuildable {
 public:
  HOUSE_COMPONENT(InteractablePiano)
  static void Describe(engine::FieldSet<InteractablePiano>& f);

  static constexpr float kNoteVolume = 0.8f;

  std::vector<std::string> clips;                       // the notes, played in turn (audio clip names)
  int currentNote = 0;                                  // grows for the life of the scene
  float playDelay = 0.3f;                               // game seconds between two notes at least
  double lastPlayTime = std::numeric_limits<double>::lowest();  // game time of the last note
  engine::Ref<engine::ParticleEffect> pianoParticle;
  BuildModeCategoryType categoryType = BuildModeCategoryType::Piano;

  BuildModeCategoryType GetCategoryType() const override { return categoryType; }

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class SoundInteraction : public BaseInteractable {
 public:
  HOUSE_COMPONENT(SoundInteraction)
  static void Describe(engine::FieldSet<SoundInteraction>& f);

  std::string clip;                                     // audio clip name
  double lastPlayed = std::numeric_limits<double>::lowest();  // game time

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class ToggleInteraction : public BaseInteractable {
 public:
  HOUSE_COMPONENT(ToggleInteraction)
  static void Describe(engine::FieldSet<ToggleInteraction>& f);

  engine::Ref<engine::GameObject> _light;               // shown while on
  SoundEffect onClip = SoundEffect::None;
  SoundEffect offClip = SoundEffect::None;
  bool isOn = false;

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class InteractableLocker : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableLocker)
  static void Describe(engine::FieldSet<InteractableLocker>& f);

  static constexpr float kSoundVolume = 0.5f;

  engine::Vec3 rotationVector{0, 90, 0};                // added about the door's own axes when opening
  float rotateDuration = 0.4f;
  float resetDelay = 3.0f;                              // real seconds until the automatic close
  bool isOpen() const { return _isOpen; }
  bool closePending();                                  // the automatic close is still to come

  void ResetRotation();                                 // swing back closed; open no more once there

 protected:
  void Awake() override;
  void OnDisable() override;
  void IdleInteraction(IPickable* pickable) override;

 private:
  engine::Quat _originalRotation;
  engine::TweenHandle _rotateTween;
  engine::DelayedCallHandle _resetTween;
  bool _isOpen = false;
};

class InteractableSinkSimple : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSinkSimple)
  static void Describe(engine::FieldSet<InteractableSinkSimple>& f);

  static constexpr double kShutOffSeconds = 15.0;      // game time
  static constexpr float kFullY = -0.07f;              // the basin water's local height when full
  static constexpr float kEmptyY = -0.126f;

  bool state = false;                                   // true while the tap runs
  engine::Ref<engine::GameObject> tapWater;             // the running water
  engine::Ref<engine::GameObject> sinkWater;            // the water in the basin
  engine::SequenceHandle sinkTween;
  engine::Vec3 initialScale{1, 1, 1};                   // the basin water's authored local scale

 protected:
  void Start() override;
  void IdleInteraction(IPickable* pickable) override;

 private:
  void TurnOn();
  void TurnTapWaterOff();
};

class InteractableToilet : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableToilet)
  static void Describe(engine::FieldSet<InteractableToilet>& f);

  static constexpr double kStopSeconds = 20.0;         // game time

  bool state = false;                                   // true while it flushes
  engine::Ref<engine::GameObject> particleObject;       // the flush effect

 protected:
  void IdleInteraction(IPickable* pickable) override;

 private:
  void TurnParticleOff();
};

// An armchair to take a break in: an empty-handed use opens the time-to-relax panel (a reward for a
// video, the shop, customization and the offers strip).
class RelaxSpot : public BaseInteractable {
 public:
  HOUSE_COMPONENT(RelaxSpot)
  static void Describe(engine::FieldSet<RelaxSpot>& f);

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

void RegisterIdlePropComponents(engine::ComponentRegistry& registry);

}  // namespace Game

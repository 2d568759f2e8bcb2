#pragma once
// Animator: runs an AnimatorController on its object. It keeps the
// parameters, plays one state per layer (two during a cross-fade), takes the
// controller's transitions, and fires the clips' named events.
//
// Stepping: every animator is stepped once per frame after Update and the
// routines (before LateUpdate), by `speed` x the frame's game time (real time
// with AnimatorUpdateMode::UnscaledTime). Time scale 0 or speed 0 freeze it;
// transitions whose conditions hold are still taken while frozen.
//
// Time: a state's normalizedTime is time / clip length and keeps growing past
// 1 (its whole part counts the passes of a looping clip; a clip that does not
// loop holds its last pose). A transition with an exit time below 1 from a
// looping state may be taken on every pass; otherwise once the time has
// reached it. While a transition runs no other transition starts; Play and
// CrossFade always act at once.
//
// Events: each event of a clip fires exactly once every time playback passes
// its time, also across loop wraps and in one step longer than the clip
// (several passes, several calls); an event at time 0 fires as the state
// starts. During a cross-fade the events of both states fire; layers of
// weight 0 fire none. Each event goes to every IAnimationEventReceiver on this
// object, then to the listeners added here, after the step is complete.
//
// Disabling the animator (or its object) resets it to the controller's
// defaults when it comes back, unless keepStateOnDisable is set.

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace engine {

template <typename T>
class FieldSet;

// Implemented by components that take the animation events of their object's animator.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

#define HOUSE_ANIMATOR_UPDATE_MODE_LIST(X) X(Normal, 0) X(UnscaledTime, 2)
HOUSE_ENUM(AnimatorUpdateMode, uint8_t, HOUSE_ANIMATOR_UPDATE_MODE_LIST)

// A layer's current (or next) state as the game reads it.
struct AnimatorStateInfo {
  bool valid = false;                // false: no such layer, or no next state
  std::string name;                  // state name
  std::string layerName;
  int32_t shortNameHash = 0;         // AnimatorHash(name)
  int32_t fullPathHash = 0;          // AnimatorHash("<layer>.<name>")
  float normalizedTime = 0.0f;       // time / clip length; grows past 1
  float length = 0.0f;               // seconds one pass takes at the state's speed (the clip length at speed 0)
  float speed = 1.0f;                // the state's own speed
  float speedMultiplier = 1.0f;      // its speed parameter's value (1 without one)
  bool loop = false;
  bool IsName(std::string_view n) const { return valid && (n == name || n == layerName + "." + name); }
};

class Animator : public Component {
 public:
  HOUSE_COMPONENT(Animator)
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();  // Play: see there
  static void Describe(FieldSet<Animator>& f);  // scene-file fields: controller, speed, updateMode, keepStateOnDisable

  // --- Controller
  void SetController(std::shared_ptr<const AnimatorController> controller);  // rebinds
  // Scene files name the controller as a resource ("anim/hand" is data/resources/anim/hand.json),
  // read at Awake once per engine and shared; a missing or broken file is logged and leaves none.
  std::string controllerName;
  const AnimatorController* controller() const { return controller_.get(); }
  void Rebind();                     // parameters to their defaults, every layer to its default state

  // --- Playback
  float speed = 1.0f;                // 0 freezes; below 0 counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;
  void Advance(float deltaSeconds);  // one step by deltaSeconds (the engine calls it every frame)

  // --- Parameters: an unknown name or the wrong type logs a warning (once per name) and changes nothing
  static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }
  bool HasParameter(std::string_view name) const;
  bool HasParameter(int32_t hash) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t hash, float value);
  // SetFloat for a parameter the controller need not have: without one it does nothing and says
  // nothing (a driver that sets it every step on any controller). false when there is none.
  bool SetFloatIfPresent(int32_t hash, float value) {
    if (foundFloat_ && foundHash_ == hash) {  // the one found last: a compare and a store
      values_[static_cast<size_t>(foundIndex_)].f = value;
      return true;
    }
    return SetFloatIfPresentLookedUp(hash, value);
  }
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int32_t hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int32_t hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int32_t hash) const;
  void SetTrigger(std::string_view name);     // stays set until a transition uses it or ResetTrigger
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  bool GetTrigger(std::string_view name) const;

  // --- States. `layer` -1: the first layer that has the state. Unknown states log a warning.
  // Play switches at once; normalizedTime kKeepTime starts a new state at 0 and leaves the
  // current state's time as it is.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades over a fraction of the current state's length, or over seconds.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float offsetSeconds = 0.0f);
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;   // valid during a transition
  bool IsInTransition(int layer) const;
  std::string_view GetCurrentClipName(int layer) const;  // "" without a controller

  // --- Layers
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;        // -1 when none
  std::string_view GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);          // clamped to 0..1

  // --- Events (after IAnimationEventReceiver components)
  [[nodiscard]] Connection AddEventListener(std::function<void(std::string_view)> listener);
  [[nodiscard]] Connection AddEventListener(const LifeAnchor& owner, std::function<void(std::string_view)> listener);
  Signal<void(std::string_view)>& eventSignal() { return listeners_; }  // for Component::Listen

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
  };
  struct LayerState {
    int state = 0;
    double time = 0.0;               // clip seconds into the state
    bool fresh = true;               // entered and not yet advanced: events at its start fire
    int next = -1;                   // target of a running transition
    double nextTime = 0.0;
    bool nextFresh = true;
    double fadeElapsed = 0.0;
    double fadeDuration = 0.0;
    float weight = 1.0f;
    // The playing state while the layer only moves its time (no cross-fade, no transitions, no
    // events); null otherwise. Points into the controller, which the animator holds.
    const AnimatorStateSpec* timeOnly = nullptr;
    // Its speed parameter's value (values_, which only Rebind refills, and it classifies anew),
    // or a constant 1: the time-only step multiplies without asking whether there is one.
    const float* multiplier = nullptr;
  };

  const AnimatorLayerSpec* LayerSpec(int layer) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const;
  int ParameterIndex(int32_t hash, AnimatorParameterType type, const char* use) const;
  int OfType(int index, AnimatorParameterType type, const char* use) const;  // index, or -1 (warned) when not a `type`
  int IndexOfHash(int32_t hash) const;  // the controller's parameter with this id, -1 when none
  bool SetFloatIfPresentLookedUp(int32_t hash, float value);
  bool FindState(std::string_view state, int layer, int& layerOut, int& stateOut, const char* use) const;
  float StateSpeed(const AnimatorStateSpec& state) const;   // speed x multiplier, at least 0
  bool ConditionsHold(const AnimatorTransitionSpec& t) const;
  void ConsumeTriggers(const AnimatorTransitionSpec& t);
  void StartTransition(int layer, int to, double durationSeconds, double startSeconds);
  bool TryTransitions(int layer, double prevNormalized, double curNormalized, bool fresh);
  void StepLayer(int layer, double dt, std::vector<const AnimationEventSpec*>& events);
  void PlayIn(int layer, int state, float normalizedTime);
  void Classify(int layer);  // sets the layer's timeOnly after its state or cross-fade changed
  AnimatorStateInfo Info(int layer, int state, double time) const;
  bool DispatchEvents(const std::vector<const AnimationEventSpec*>& events);  // false: this animator is gone
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> values_;
  std::vector<LayerState> layers_;
  bool timeOnly_ = false;  // every layer only moves its time: a step is a tight loop over them
  bool resetOnEnable_ = false;
  Signal<void(std::string_view)> listeners_;
  std::vector<const AnimationEventSpec*> firedEvents_;  // see Advance
  mutable std::set<std::string, std::less<>> warned_;
  // The last parameter found by id: a driver asks for the same one every step, and the controller
  // never changes under a found index (a new one clears it).
  mutable int32_t foundHash_ = 0;
  mutable int foundIndex_ = -1;
  mutable bool foundFloat_ = false;  // and it is a Float
};

// Steps every active and enabled animator once per frame (EngineSystem::AfterUpdate).
class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Of(Engine& engine);  // get, or add
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void AfterUpdate(Engine& engine) override;

 private:
  struct Change {
    Ref<Animator> animator;
    bool add = false;
  };
  void Apply(const Change& change);

  std::vector<Ref<Animator>> animators_;  // enable order
  // Event handlers may enable and disable animators while the list is stepped: their adds and
  // removes wait here, in order, and apply after the step, which walks the list as it began.
  std::vector<Change> pending_;
  bool stepping_ = false;
};

}  // namespace engine

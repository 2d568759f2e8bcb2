/*
 * Runs the small household props that react to an empty-handed use. The fridge hooks its door's
 * opening; the others override IdleInteraction, where calling the base pays the experience and
 * skipping it gives none. Props that move or stop by themselves keep a flag, a tween handle and a
 * delayed call, and these three must change together: a new use first stops what the last one left
 * running, then starts its own motion. Sounds go out as events on EventManager, while tweens and
 * object visibility are driven directly.
 */
#include "game/household/idle_props.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "engine/world/tween_animation.h"
#include "game/core/event_manager.h"
#include "game/household/household_use.h"

namespace Game {

namespace {

// A clip of the data's audio folder; null without a name.
engine::AudioClipPtr ClipNamed(engine::Engine& engine, const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::AudioSystem::Of(engine).clips().Get(name);
}

}  // namespace

// --- Fridge

void InteractableFridge::Describe(engine::FieldSet<InteractableFridge>& f) {
  f.Include<Interactable_SingleDoor>();
}

void InteractableFridge::Open(engine::Vec3 vector) {
  // The door moves first; the haptic and the report hang on Open itself, so whatever calls it also
  // reports a use.
  Interactable_SingleDoor::Open(vector);
  Household::PlayHaptic(GameHaptic::Success);
  Household::RaiseUse(ItemType::OpenFridge, interactableType);
}

// --- Generic tween prop

void InteractableGenericTween::Describe(engine::FieldSet<InteractableGenericTween>& f) {
  f.Include<BaseInteractable>();
  f.Field("tweenAnimation", &InteractableGenericTween::tweenAnimation);
}

void InteractableGenericTween::IdleInteraction(IPickable* pickable) {
  BaseInteractable::IdleInteraction(pickable);
  engine::TweenAnimation* animation = tweenAnimation.get();
  if (!animation) return;
  // Three cases: never started plays, running pauses, and started but not running restarts. A
  // paused animation therefore begins again instead of resuming.
  if (!animation->isActive) {
    animation->DOPlay();
  } else if (animation->IsPlaying()) {
    animation->DOPause();
  } else {
    animation->DORestart();
  }
}

// --- Piano

void InteractablePiano::Describe(engine::FieldSet<InteractablePiano>& f) {
  f.Include<BaseInteractable>();
  // The names given here are the keys scene data uses, so renaming one breaks existing data.
  // currentNote and lastPlayTime are left out because they are run-time state.
  f.Field("clips", &InteractablePiano::clips);
  f.Field("playDelay", &InteractablePiano::playDelay);
  f.Field("pianoParticle", &InteractablePiano::pianoParticle);
  f.Field("categoryType", &InteractablePiano::categoryType);
}

void InteractablePiano::IdleInteraction(IPickable* pickable) {
  const double now = engine().time().time;
  // Tested before the base call so that a refused tap earns nothing. It also leaves lastPlayTime
  // alone: with a delay of 0.3, a note at 10.0 refuses a tap at 10.2 but accepts one at 10.4. The
  // field starts at the lowest double, so the first tap passes.
  if (now - lastPlayTime < playDelay) return;  // too soon: no note, no experience
  BaseInteractable::IdleInteraction(pickable);
  if (engine::ParticleEffect* particle = pianoParticle.get()) particle->Play();
  // A piano without notes keeps counting but plays nothing (no division by an empty list).
  if (!clips.empty()) {
    // Wraps round the list: with 3 clips, currentNote 4 gives index 1.
    const size_t index = static_cast<size_t>(currentNote) % clips.size();
    if (engine::AudioClipPtr note = ClipNamed(engine(), clips[index]))
      EventManager::Sounds::PlaySoundOneShotClip.Raise(note, kNoteVolume);
  }
  // Advances even when the clip was not found, so one bad name costs a silent tap and does not
  // block the notes after it.
  ++currentNote;
  lastPlayTime = now;
}

// --- Sound prop

void SoundInteraction::Describe(engine::FieldSet<SoundInteraction>& f) {
  f.Include<BaseInteractable>();
  f.Field("clip", &SoundInteraction::clip);
}

void SoundInteraction::IdleInteraction(IPickable* /*pickable*/) {
  engine::AudioClipPtr sound = ClipNamed(engine(), clip);
  if (!sound) return;
  const double now = engine().time().time;
  // Needs the clip's length, hence the lookup first. A 2 s clip started at 5.0 is refused up to
  // and including 7.0.
  if (now - lastPlayed <= sound->length()) return;  // still playing
  EventManager::Sounds::PlaySoundOneShotClip.Raise(sound, 1.0f);
  lastPlayed = now;
}

// --- Light switch

void ToggleInteraction::Describe(engine::FieldSet<ToggleInteraction>& f) {
  f.Include<BaseInteractable>();
  f.Field("_light", &ToggleInteraction::_light);
  f.Field("onClip", &ToggleInteraction::onClip);
  f.Field("offClip", &ToggleInteraction::offClip);
  f.Field("isOn", &ToggleInteraction::isOn);
}

void ToggleInteraction::IdleInteraction(IPickable* /*pickable*/) {
  isOn = !isOn;
  // Visibility is applied only on a use, not at load, so the light's authored active state has to
  // agree with isOn.
  engine::SetActive(_light, isOn);
  // Raised even when the clip is None: the sound manager ignores it.
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(isOn ? onClip : offClip, 1.0f);
}

// --- Locker

void InteractableLocker::Describe(engine::FieldSet<InteractableLocker>& f) {
  f.Include<BaseInteractable>();
  f.Field("rotationVector", &InteractableLocker::rotationVector);
  f.Field("rotateDuration", &InteractableLocker::rotateDuration);
  f.Field("resetDelay", &InteractableLocker::resetDelay);
}

void InteractableLocker::Awake() {
  BaseInteractable::Awake();
  // The closed pose every close returns to; it has to be read before anything turns the door.
  _originalRotation = transform().localRotation();
}

void InteractableLocker::OnDisable() {
  // Stops both the swing and the automatic close, whose callback holds a bare this.
  _rotateTween.Kill();
  engine().Kill(_resetTween);
  _resetTween = {};
}

bool InteractableLocker::closePending() { return _resetTween && engine().IsPending(_resetTween); }

void InteractableLocker::IdleInteraction(IPickable* pickable) {
  BaseInteractable::IdleInteraction(pickable);
  // Done before the branch, so neither an old swing nor an old automatic close can interfere with
  // the new motion.
  _rotateTween.Kill();
  engine().Kill(_resetTween);
  _resetTween = {};
  // The flag stays true until a closing swing has finished, so a use during that swing closes
  // again instead of opening.
  if (_isOpen) {
    ResetRotation();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Locker_Close, kSoundVolume);
    return;
  }
  _isOpen = true;
  // Built on the current rotation, which is the closed one here because _isOpen was false. A door
  // at yaw 30 with a vector of (0, 90, 0) opens to 120; opening from a half-closed door would
  // overshoot that.
  const engine::Quat open = transform().localRotation() * engine::Quat::Euler(rotationVector);
  _rotateTween = engine::TweenRunner::Of(engine())
                     .Rotate(transform(), open, rotateDuration, engine::TweenSpace::Local)
                     .SetEase(engine::Ease::OutBack);
  _resetTween = DelayRealtime(resetDelay, [this] {
    // The call has fired, so its handle is dropped before the close begins. This close plays no
    // sound, unlike one made by a use.
    _resetTween = {};
    ResetRotation();
  });
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Locker_Open, kSoundVolume);
}

void InteractableLocker::ResetRotation() {
  _rotateTween.Kill();
  // Swings from wherever the door is now to the fixed closed pose, so an interrupted opening
  // closes correctly.
  _rotateTween = engine::TweenRunner::Of(engine())
                     .Rotate(transform(), _originalRotation, rotateDuration, engine::TweenSpace::Local)
                     .SetEase(engine::Ease::InOutSine)
                     .OnComplete([self = engine::Ref<InteractableLocker>(this)] {
                       if (InteractableLocker* locker = self.get()) locker->_isOpen = false;
                     });
}

// --- Sink tap

void InteractableSinkSimple::Describe(engine::FieldSet<InteractableSinkSimple>& f) {
  f.Include<BaseInteractable>();
  f.Field("tapWater", &InteractableSinkSimple::tapWater);
  f.Field("sinkWater", &InteractableSinkSimple::sinkWater);
}

void InteractableSinkSimple::Start() {
  BaseInteractable::Start();
  // Must be read before the first shut-off, which shrinks the water to zero; TurnOn scales back to
  // this value.
  if (engine::GameObject* water = sinkWater.get()) initialScale = water->transform().localScale();
}

void InteractableSinkSimple::IdleInteraction(IPickable* pickable) {
  BaseInteractable::IdleInteraction(pickable);
  state = !state;
  if (state) {
    TurnOn();
  } else {
    // A manual stop also drops the pending shut-off, which would otherwise start the draining
    // again later.
    CancelInvoke("TurnTapWaterOff");
    TurnTapWaterOff();
  }
}

void InteractableSinkSimple::TurnOn() {
  engine::SetActive(tapWater, true);
  engine::SetActive(sinkWater, true);
  // A draining sequence still in progress would end by hiding the basin, so it must be gone before
  // the filling starts.
  sinkTween.Kill();
  if (engine::GameObject* water = sinkWater.get()) {
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    engine::Transform& t = water->transform();
    // Only the height changes; x and z are carried over from the current position.
    const engine::Vec3 p = t.localPosition();
    sinkTween = tweens.CreateSequence()
                    .Append(tweens.Scale(t, initialScale, 1.0f))
                    .Join(tweens.Move(t, {p.x, kFullY, p.z}, 1.0f, engine::TweenSpace::Local));
  }
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TapWater, 1.0f);
  // Keeps one shut-off pending at most, under the same name IdleInteraction cancels. On at 0, off
  // at 10 and on again at 12 shuts off at 27, not at 15.
  CancelInvoke("TurnTapWaterOff");
  Invoke("TurnTapWaterOff", kShutOffSeconds, [this] {
    state = false;  // off for good, so the next use turns the tap on again
    TurnTapWaterOff();
  });
}

// Leaves state to its callers. The running water vanishes at once, while the basin takes 2 s to
// shrink and sink, and is hidden only when that ends.
void InteractableSinkSimple::TurnTapWaterOff() {
  engine::SetActive(tapWater, false);
  sinkTween.Kill();
  engine::GameObject* water = sinkWater.get();
  if (!water) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Transform& t = water->transform();
  const engine::Vec3 p = t.localPosition();
  sinkTween = tweens.CreateSequence()
                  .Append(tweens.Scale(t, 0.0f, 2.0f))
                  .Join(tweens.Move(t, {p.x, kEmptyY, p.z}, 2.0f, engine::TweenSpace::Local))
                  .OnComplete([basin = sinkWater] { engine::SetActive(basin, false); });
}

// --- Toilet

void InteractableToilet::Describe(engine::FieldSet<InteractableToilet>& f) {
  f.Include<BaseInteractable>();
  f.Field("particleObject", &InteractableToilet::particleObject);
}

void InteractableToilet::IdleInteraction(IPickable* pickable) {
  BaseInteractable::IdleInteraction(pickable);
  state = !state;
  // Cancelled on both paths: a flush at 0, stopped at 5 and repeated at 8, runs until 28 and is
  // not cut short at 20.
  CancelInvoke("TurnParticleOff");
  if (!state) {
    engine::SetActive(particleObject, false);
    return;
  }
  engine::SetActive(particleObject, true);
  Invoke("TurnParticleOff", kStopSeconds, [this] { TurnParticleOff(); });
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ToiletFlush, 1.0f);
}

void InteractableToilet::TurnParticleOff() {
  state = false;  // stopped for good, so the next use flushes again
  engine::SetActive(particleObject, false);
}

// --- Relax spot

void RelaxSpot::Describe(engine::FieldSet<RelaxSpot>& f) { f.Include<BaseInteractable>(); }

void RelaxSpot::IdleInteraction(IPickable* /*pickable*/) {
  // Keeps no state and skips the base call, so each use simply asks for the panel again.
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_RelaxPanel, CanvasType::ScreenSpace);
}

void RegisterIdlePropComponents(engine::ComponentRegistry& registry) {
  // A new prop class needs its own line here before scene data can name it as a type.
  registry.Register<InteractableFridge>();
  registry.Register<InteractableGenericTween>();
  registry.Register<InteractablePiano>();
  registry.Register<SoundInteraction>();
  registry.Register<ToggleInteraction>();
  registry.Register<InteractableLocker>();
  registry.Register<InteractableSinkSimple>();
  registry.Register<InteractableToilet>();
  registry.Register<RelaxSpot>();
}

}  // namespace Game

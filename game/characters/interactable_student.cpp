/*
 * Adds sounds with expressions and injury points to the character, and lets other code find a
 * student by its TaskCharacter value. GiveExpression picks a random clip for the requested sound
 * and then hands the face to Express of the base class. AIManager answers the GetAIByName event
 * from its authored list, so look-ups work once it has been enabled.
 */
#include "game/characters/interactable_student.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/characters/ai_animator.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/character_random.h"
#include "game/core/event_manager.h"

namespace Game {

void InteractableStudent::InjuryPoint::Describe(engine::FieldSet<InjuryPoint>& f) {
  f.Field("injury", &InjuryPoint::injury);
  f.Field("point", &InjuryPoint::point);
}

void InteractableStudent::SoundList::Describe(engine::FieldSet<SoundList>& f) {
  f.Field("sound", &SoundList::sound);
  f.Field("clips", &SoundList::clips);
}

void InteractableStudent::Describe(engine::FieldSet<InteractableStudent>& f) {
  f.Include<InteractableCharacter>();
  f.Field("arrow", &InteractableStudent::arrow);
  f.Field("injuries", &InteractableStudent::injuries);
  f.Field("expressionSounds", &InteractableStudent::expressionSounds);
}

// Looked up on each call and null when the component is absent, so test the result.
AI_ItemRefrences* InteractableStudent::items() const { return gameObject().GetComponent<AI_ItemRefrences>(); }
AI_Animator* InteractableStudent::animator() const { return gameObject().GetComponent<AI_Animator>(); }

void InteractableStudent::GiveExpression(Expression face, ExpressionSounds sound, float duration) {
  // Sound and face are independent: with no list for the sound, an empty list or no handler, the
  // expression is still shown.
  auto list = std::ranges::find(expressionSounds, sound, &SoundList::sound);
  if (list != expressionSounds.end() && !list->clips.empty() &&
      EventManager::Sounds::PlaySoundOneShotClip.HasHandlers()) {
    const int pick = CharacterRandom(engine()).Range(0, static_cast<int>(list->clips.size()));
    if (auto* audio = engine().GetSystem<engine::AudioSystem>())
      EventManager::Sounds::PlaySoundOneShotClip.Raise(audio->clips().Get(list->clips[static_cast<size_t>(pick)]),
                                                       1.0f);
  }
  Express(face, duration);
}

engine::Transform* InteractableStudent::GetInjuryPos(InjuryType injury) const {
  if (injuries.empty()) return nullptr;
  auto found = std::ranges::find(injuries, injury, &InjuryPoint::injury);
  // An empty injuries list returns null silently above; a list that lacks this injury, or has it
  // without a point, also logs a warning.
  if (found == injuries.end() || !found->point) {
    engine::LogWarning("Student Does Not Have: {} Injury", injury);
    return nullptr;
  }
  return &found->point->transform();
}

void AIManager::Entry::Describe(engine::FieldSet<Entry>& f) {
  f.Field("character", &Entry::character);
  f.Field("student", &Entry::student);
}

void AIManager::Describe(engine::FieldSet<AIManager>& f) { f.Field("allStudents", &AIManager::allStudents); }

void AIManager::OnEnable() { Listen(EventManager::Character::GetAIByName, &AIManager::GetByName); }

InteractableStudent* AIManager::GetByName(TaskCharacter type) const {
  // The first entry for the character wins. The result is null when none matches or when the
  // entry's reference is empty.
  auto found = std::ranges::find(allStudents, type, &Entry::character);
  return found == allStudents.end() ? nullptr : found->student.get();
}

}  // namespace Game

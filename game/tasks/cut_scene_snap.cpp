/*
 * Binds the snapshot types to the field names used in asset files and answers two questions about
 * loaded snapshots: which state a character takes, and how long a snapshot or a whole list of them
 * holds.
 */
#include "game/tasks/cut_scene_snap.h"

#include <algorithm>

#include "engine/assets/field_set.h"

namespace Game::CutScenes {

void CharacterState::Describe(engine::FieldSet<CharacterState>& f) {
  f.Field("position", &CharacterState::position);
  f.Field("rotation", &CharacterState::rotation);
  f.Field("animation", &CharacterState::animation);
}

void CharacterStateEntry::Describe(engine::FieldSet<CharacterStateEntry>& f) {
  f.Field("character", &CharacterStateEntry::character);
  // Adds the base fields to the same entry, so position, rotation and animation sit beside
  // "character" rather than in a nested object.
  f.Include<CharacterState>();
}

void CutsceneSnap::Describe(engine::FieldSet<CutsceneSnap>& f) {
  f.Field("camPosition", &CutsceneSnap::camPosition);
  f.Field("camRotation", &CutsceneSnap::camRotation);
  f.Field("camFar", &CutsceneSnap::camFar);
  f.Field("fov", &CutsceneSnap::fov);
  f.Field("useCamera", &CutsceneSnap::useCamera);
  f.Field("duration", &CutsceneSnap::duration);
  f.Field("characterStates", &CutsceneSnap::characterStates);
  f.Field("clipPath", &CutsceneSnap::clipPath);
  f.Field("transition", &CutsceneSnap::transition);
}

const CharacterStateEntry* CutsceneSnap::StateOf(TaskCharacter character) const {
  // When a character is listed twice, the first entry wins.
  auto it = std::find_if(characterStates.begin(), characterStates.end(),
                         [character](const CharacterStateEntry& e) { return e.character == character; });
  return it != characterStates.end() ? &*it : nullptr;
}

// A duration of 4 stays 4; 0 or 1 becomes 1.5.
float CutsceneSnap::PlayTime() const { return std::max(duration, kFadeWindow); }

float PlayTime(const std::vector<const CutsceneSnap*>& snaps) {
  float total = 0.0f;
  // Empty entries add nothing; durations 4 and 1 total 5.5.
  for (const CutsceneSnap* snap : snaps)
    if (snap != nullptr) total += snap->PlayTime();
  return total;
}

}  // namespace Game::CutScenes

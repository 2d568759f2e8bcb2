#pragma once
// CutsceneSnap: one snapshot of a cut scene, a data asset (type
// "CutsceneSnap") under data/assets/cutscenes/. A scene is a list of
// snapshots played in order (the cut-scene manager's `sceneData`); each poses
// the cut-scene camera and the characters it lists, then holds for its
// duration. docs/cut-scenes.md describes the files.
//
//   {"type": "CutsceneSnap", "id": "cooking1", "fields": {
//     "camPosition": [3, 1.9, -0.8], "camRotation": [18, 0, 0], "fov": 45, "camFar": 20,
//     "duration": 4, "clipPath": "", "transition": "FadeInOut",
//     "characterStates": [
//       {"character": "Dad", "position": [2.2, 0, 4.1], "rotation": [0, 180, 0], "animation": "Talking"}]}}

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/enum_table.h"
#include "engine/core/math.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game::CutScenes {

// How the screen fades around a scene: the first snapshot's FadeIn starts it, the last one's FadeOut ends it.
#define GAME_CUTSCENE_TRANSITION_LIST(X) X(FadeIn, 0) X(FadeOut, 1) X(FadeInOut, 2) X(None, 999)
HOUSE_ENUM(TransitionType, std::int32_t, GAME_CUTSCENE_TRANSITION_LIST)

// Where a character stands and which animator state it plays.
struct CharacterState {
  engine::Vec3 position;
  engine::Vec3 rotation;                          // Euler degrees
  std::string animation;                          // an animator state ("" leaves the animator as it is)
  static void Describe(engine::FieldSet<CharacterState>& f);
};

// One entry of a snapshot's `characterStates`: the character and its state.
struct CharacterStateEntry : CharacterState {
  TaskCharacter character = TaskCharacter::Dad;
  static void Describe(engine::FieldSet<CharacterStateEntry>& f);
};

class CutsceneSnap {
 public:
  // Authored.
  engine::Vec3 camPosition;
  engine::Vec3 camRotation;                       // Euler degrees
  float camFar = 12.0f;
  float fov = 45.0f;
  bool useCamera = true;                          // first snapshot: the camera takes over; every one: it is posed
  float duration = 0.0f;                          // seconds; the last kFadeWindow of it is the fade window
  std::vector<CharacterStateEntry> characterStates;
  std::string clipPath = "Videos/";               // a video clip resource, only checked to exist ("" none)
  TransitionType transition = TransitionType::FadeInOut;

  const CharacterStateEntry* StateOf(TaskCharacter character) const;  // null when not listed
  bool FadesIn() const { return transition == TransitionType::FadeIn || transition == TransitionType::FadeInOut; }
  bool FadesOut() const { return transition == TransitionType::FadeOut || transition == TransitionType::FadeInOut; }
  // How long the snapshot holds: its duration, and never less than the fade window.
  float PlayTime() const;

  static constexpr float kFadeWindow = 1.5f;      // a closing fade starts this long before a snapshot ends
  static constexpr float kFadeOutTime = 3.0f;     // ... and lasts this long, so the cut is covered
  static constexpr float kFadeInTime = 0.7f;
  static constexpr float kPoseTime = 0.01f;       // camera and character poses tween over this

  static void Describe(engine::FieldSet<CutsceneSnap>& f);
};

// The scene's snapshots in play order: what a scene lasts after its 0.2 s set-up.
float PlayTime(const std::vector<const CutsceneSnap*>& snaps);

}  // namespace Game::CutScenes

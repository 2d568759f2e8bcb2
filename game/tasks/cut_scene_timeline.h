#pragma once
// CutsceneTimeline: the authored timeline of one cut scene, a data asset
// (type "CutsceneTimeline") under data/assets/cutscenes/. It is a list of
// timed steps played in game time from the moment the scene takes over the
// screen; docs/cut-scenes.md describes the file format.
//
//   {"type": "CutsceneTimeline", "id": "dayFinish", "fields": {
//     "length": 6, "transition": "FadeInOut",
//     "steps": [
//       {"time": 0, "kind": "Camera", "position": [0, 1.7, -2], "rotation": [10, 0, 0]},
//       {"time": 0, "kind": "Pose", "target": "Dad", "position": [1, 0, 2], "rotation": [0, 180, 0]},
//       {"time": 0.5, "kind": "Animate", "target": "Dad", "state": "Wave"}]}}
//
// A step's target is a character of the cut-scene manager's cast ("Dad",
// "Baby", "Teacher" for the player's full-body model) or the name of any
// object of the scene.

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

// How the screen fades around a scene: FadeIn at its start, FadeOut at its end.
#define GAME_CUTSCENE_TRANSITION_LIST(X) X(FadeIn, 0) X(FadeOut, 1) X(FadeInOut, 2) X(None, 999)
HOUSE_ENUM(TransitionType, std::int32_t, GAME_CUTSCENE_TRANSITION_LIST)

// What one step does.
#define GAME_CUTSCENE_STEP_KIND_LIST(X) \
  X(Pose, 0) X(Camera, 1) X(Animate, 2) X(Sound, 3) X(Show, 4) X(Hide, 5) X(Fade, 6)
HOUSE_ENUM(CutsceneStepKind, std::int32_t, GAME_CUTSCENE_STEP_KIND_LIST)

// One timed step. Which fields count depends on the kind:
//   Pose     target, position, rotation (world pose), duration
//   Camera   position, rotation (world pose), fov, farClip, duration
//   Animate  target, state (an animator state), fade (cross-fade, fraction of the current state)
//   Sound    sound, volume
//   Show     target (switched on)
//   Hide     target (switched off)
//   Fade     duration (a full-screen fade to black and back)
struct CutsceneStep {
  float time = 0.0f;                                // seconds of game time from the scene's start
  CutsceneStepKind kind = CutsceneStepKind::Pose;
  std::string target;
  engine::Vec3 position;
  engine::Vec3 rotation;                            // Euler degrees
  float duration = 0.0f;                            // 0: at once
  float fov = 45.0f;
  float farClip = 12.0f;
  std::string state;
  float fade = 0.01f;
  SoundEffect sound = SoundEffect::None;
  float volume = 1.0f;

  float end() const { return time + duration; }
  static void Describe(engine::FieldSet<CutsceneStep>& f);
};

class CutsceneTimeline {
 public:
  // Authored.
  float length = 0.0f;                              // seconds; 0: the end of the last step
  TransitionType transition = TransitionType::FadeInOut;
  bool useCamera = true;                            // the cut-scene camera takes over from the main camera
  std::string clip;                                 // a video clip resource checked to exist ("" none)
  std::vector<std::string> keepPoses;               // targets left where the scene put them
  std::vector<CutsceneStep> steps;                  // any order; played by time, ties as written

  // How long the scene plays: `length`, else the end of the last step; with a
  // closing fade at least the fade's 1.5 s.
  float Length() const;
  bool FadesIn() const { return transition == TransitionType::FadeIn || transition == TransitionType::FadeInOut; }
  bool FadesOut() const { return transition == TransitionType::FadeOut || transition == TransitionType::FadeInOut; }
  bool Keeps(std::string_view target) const;

  static constexpr float kFadeOutLead = 1.5f;       // the closing fade starts this long before the end
  static constexpr float kFadeOutTime = 3.0f;       // ... and lasts this long (covered at the end)
  static constexpr float kFadeInTime = 0.7f;

  static void Describe(engine::FieldSet<CutsceneTimeline>& f);
};

}  // namespace Game::CutScenes

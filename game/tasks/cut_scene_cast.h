#pragma once
// CutsceneCast: the poses a cut scene saves at its start (the manager's
// `_aiStates`), so that its end can put them back. For each saved character
// it keeps the local pose, the animator's state on layer 0 and, for the baby
// (it may sit in a crib or in the player's hand), the parent it was detached
// from.
//
// Restore puts back only the characters the scene's first snapshot lists
// (and the player's full-body model, which belongs to the player and not to
// the scene); a character placed by a later snapshot keeps the pose the scene
// left it in. The baby always goes back to its parent, keeping its world pose
// when it is not put back, so nothing is left floating where the crib or the
// hand was (a parent destroyed meanwhile is logged).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
class Animator;
class GameObject;
class TweenRunner;
}  // namespace engine

namespace Game::CutScenes {

class CutsceneSnap;

class CutsceneCast {
 public:
  // Saving (at the start of a scene; a character saved twice keeps the first save).
  // `animator` (may be null) is the character's running animator.
  void SavePose(TaskCharacter character, engine::GameObject& object, engine::Animator* animator, bool detach);

  // Restoring (at the end); clears what was saved. `tweens` (may be null) loses
  // the tweens still running on the saved objects first.
  void Restore(const CutsceneSnap& firstSnap, engine::TweenRunner* tweens);
  void Clear() { _aiStates.clear(); }

  // Reading.
  bool IsSaved(TaskCharacter character) const;
  size_t poseCount() const { return _aiStates.size(); }

 private:
  struct SavedState {
    TaskCharacter character = TaskCharacter::Dad;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Animator> animator;
    engine::Vec3 localPosition;
    engine::Quat localRotation;
    std::optional<int32_t> animatorState;        // full-path hash on layer 0, when the animator ran
    bool detached = false;
    engine::Ref<engine::GameObject> parent;      // the parent it was detached from
  };

  std::vector<SavedState> _aiStates;
};

}  // namespace Game::CutScenes

#pragma once
// CutsceneCast: what a cut scene changed on the scene's objects, so that the
// end of the scene can put it back. For each object the scene poses or
// animates it keeps the local pose, the animator's state on layer 0 and, for
// an object the scene detached (the baby: it may sit in a crib or in the
// player's hand), its parent. For each object the scene shows or hides it
// keeps the active flag.
//
// Restore re-attaches every detached object to its parent (the baby always
// goes back to its parent; a parent destroyed meanwhile is logged), puts each
// object back to its saved pose and animator state unless the timeline keeps
// it where the scene left it, and switches shown and hidden objects back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TweenRunner;
}  // namespace engine

namespace Game::CutScenes {

class CutsceneTimeline;

class CutsceneCast {
 public:
  // Saving (at the start of a scene; an object saved twice keeps the first save).
  void SavePose(const std::string& target, engine::GameObject& object, bool detach);
  void SaveActive(engine::GameObject& object);

  // Restoring (at the end); clears what was saved. `tweens` (may be null) loses
  // the tweens still running on the saved objects first.
  void Restore(const CutsceneTimeline& timeline, engine::TweenRunner* tweens);
  void Clear();

  // Reading.
  bool IsSaved(const engine::GameObject& object) const;
  size_t poseCount() const { return poses_.size(); }

 private:
  struct SavedPose {
    std::string target;                          // the timeline's name for it
    engine::Ref<engine::GameObject> object;
    engine::Vec3 localPosition;
    engine::Quat localRotation;
    std::optional<int32_t> animatorState;        // full-path hash on layer 0, when the animator ran
    bool detached = false;
    bool hadParent = false;
    engine::Ref<engine::GameObject> parent;      // the parent it was detached from
  };
  struct SavedActive {
    engine::Ref<engine::GameObject> object;
    bool active = true;
  };

  std::vector<SavedPose> poses_;
  std::vector<SavedActive> actives_;
};

}  // namespace Game::CutScenes

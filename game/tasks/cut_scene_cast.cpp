/*
 * Remembers how characters stood before a cut scene and puts them back after it. SavePose adds one
 * record per character and can detach the object from its parent; Restore walks the records,
 * reattaches, applies the saved poses and then empties the list. Objects are held as Refs, so one
 * destroyed during the scene is skipped.
 */
#include "game/tasks/cut_scene_cast.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"
#include "game/tasks/cut_scene_snap.h"

namespace Game::CutScenes {

void CutsceneCast::SavePose(TaskCharacter character, engine::GameObject& object, engine::Animator* animator,
                            bool detach) {
  if (IsSaved(character)) return;
  engine::Transform& transform = object.transform();
  SavedState saved;
  saved.character = character;
  saved.object = &object;
  // The local pose must be read before the detach below, which rewrites it relative to the scene
  // root.
  saved.localPosition = transform.localPosition();
  saved.localRotation = transform.localRotation();
  if (animator != nullptr) {
    saved.animator = animator;
    engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    if (state.valid) saved.animatorState = state.fullPathHash;
  }
  if (detach && transform.parent() != nullptr) {
    saved.detached = true;
    saved.parent = &transform.parent()->gameObject();
    // Keeps the world pose, so the object does not jump when it leaves its parent.
    transform.SetParent(nullptr, true);
  }
  _aiStates.push_back(std::move(saved));
}

void CutsceneCast::Restore(const CutsceneSnap& firstSnap, engine::TweenRunner* tweens) {
  for (SavedState& saved : _aiStates) {
    engine::GameObject* object = saved.object.get();
    if (object == nullptr) continue;
    engine::Transform& transform = object->transform();
    // Tweens go first; one still running would move the object away from the pose set below.
    if (tweens != nullptr) tweens->KillTweensOf(transform);
    // Decides whether the saved pose is applied; a detached object goes back to its parent either
    // way.
    const bool putBack = saved.character == TaskCharacter::Teacher || firstSnap.StateOf(saved.character) != nullptr;
    if (saved.detached) {
      engine::GameObject* parent = saved.parent.get();
      if (parent == nullptr) engine::LogWarning("CutScene:{}:ParentGone", saved.character);
      // An object that is put back need not keep its world pose, since its local pose is set right
      // after. One that is not put back keeps its world pose under the old parent, or at the root
      // if that parent is gone.
      transform.SetParent(parent != nullptr ? &parent->transform() : nullptr, !putBack);
    }
    if (!putBack) continue;
    transform.SetLocalPosition(saved.localPosition);
    transform.SetLocalRotation(saved.localRotation);
    engine::Animator* animator = saved.animator.get();
    // The state is replayed only if one was recorded and the animator is running now.
    if (saved.animatorState && animator != nullptr && animator->isActiveAndEnabled())
      animator->Play(*saved.animatorState, 0);
  }
  Clear();
}

bool CutsceneCast::IsSaved(TaskCharacter character) const {
  return std::any_of(_aiStates.begin(), _aiStates.end(),
                     [character](const SavedState& saved) { return saved.character == character; });
}

}  // namespace Game::CutScenes

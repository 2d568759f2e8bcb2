#include "game/tasks/cut_scene_cast.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "game/tasks/cut_scene_timeline.h"

namespace Game::CutScenes {

namespace {

engine::Animator* RunningAnimator(engine::GameObject& object) {
  engine::Animator* animator = object.GetComponentInChildren<engine::Animator>();
  return animator != nullptr && animator->isActiveAndEnabled() ? animator : nullptr;
}

}  // namespace

void CutsceneCast::SavePose(const std::string& target, engine::GameObject& object, bool detach) {
  if (IsSaved(object)) return;
  engine::Transform& transform = object.transform();
  SavedPose saved;
  saved.target = target;
  saved.object = &object;
  saved.localPosition = transform.localPosition();
  saved.localRotation = transform.localRotation();
  if (engine::Animator* animator = RunningAnimator(object)) {
    engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    if (state.valid) saved.animatorState = state.fullPathHash;
  }
  if (detach && transform.parent() != nullptr) {
    saved.detached = true;
    saved.hadParent = true;
    saved.parent = &transform.parent()->gameObject();
    transform.SetParent(nullptr, true);
  }
  poses_.push_back(std::move(saved));
}

void CutsceneCast::SaveActive(engine::GameObject& object) {
  for (const SavedActive& saved : actives_)
    if (saved.object.get() == &object) return;
  actives_.push_back({&object, object.activeSelf()});
}

void CutsceneCast::Restore(const CutsceneTimeline& timeline, engine::TweenRunner* tweens) {
  for (SavedPose& saved : poses_) {
    engine::GameObject* object = saved.object.get();
    if (object == nullptr) continue;
    engine::Transform& transform = object->transform();
    if (tweens != nullptr) tweens->KillTweensOf(transform);
    const bool keep = timeline.Keeps(saved.target);
    if (saved.detached) {
      engine::GameObject* parent = saved.parent.get();
      if (parent == nullptr && saved.hadParent)
        engine::LogWarning("CutScene:{}:ParentGone", saved.target);
      transform.SetParent(parent != nullptr ? &parent->transform() : nullptr, keep);
    }
    if (keep) continue;
    transform.SetLocalPosition(saved.localPosition);
    transform.SetLocalRotation(saved.localRotation);
    if (saved.animatorState)
      if (engine::Animator* animator = RunningAnimator(*object)) animator->Play(*saved.animatorState, 0);
  }
  for (const SavedActive& saved : actives_)
    engine::SetActive(saved.object, saved.active);
  Clear();
}

void CutsceneCast::Clear() {
  poses_.clear();
  actives_.clear();
}

bool CutsceneCast::IsSaved(const engine::GameObject& object) const {
  return std::any_of(poses_.begin(), poses_.end(),
                     [&](const SavedPose& saved) { return saved.object.get() == &object; });
}

}  // namespace Game::CutScenes

#include "engine/render/model_pose.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/model_dressing.h"

namespace engine {

namespace {

// The state a layer shows: the one a cross-fade goes to, from its start, so the pose changes once.
bool Plays(const Animator& animator, int layer, const std::string& state) {
  const AnimatorStateInfo next = animator.GetNextStateInfo(layer);
  return next.valid ? next.IsName(state) : animator.GetCurrentStateInfo(layer).IsName(state);
}

}  // namespace

const std::string& PoseModel(const ModelDressing& dressing, const GameObject& object) {
  if (dressing.poses.empty()) return dressing.model;
  // An outfit of a character is a child of the object that carries the animator.
  const Animator* animator = object.GetComponent<Animator>();
  if (!animator)
    if (const Transform* parent = object.transform().parent()) animator = parent->gameObject().GetComponent<Animator>();
  if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return dressing.model;
  for (const ModelDressing::Pose& pose : dressing.poses)
    for (const std::string& state : pose.states)
      for (int layer = 0; layer < animator->layerCount(); ++layer)
        if ((layer == 0 || animator->GetLayerWeight(layer) > 0) && Plays(*animator, layer, state)) return pose.model;
  return dressing.model;
}

}  // namespace engine

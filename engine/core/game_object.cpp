/*
 * Carries an object's active state to its components and children. A flag change and a newly
 * attached component go through the same wake step: Awake once per component, then engine
 * activation if it is enabled. Hooks may change the object midway, so the flags are read again
 * after them.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  MarkDead();
  // All components are marked before the member vector frees the first one.
  for (auto& c : components_) c->MarkDead();
}

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void GameObject::Remember(const void* type, LookupHit hit) const {
  // An object asked for many types (a find over every type) keeps the latest few.
  constexpr size_t kMaxLookups = 16;
  // Entries sit in insertion order, so a 17th type drops the oldest answer.
  if (lookups_.size() >= kMaxLookups) lookups_.erase(lookups_.begin());
  lookups_.push_back({type, hit});
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // A remembered "none" would otherwise hide the new component.
  ForgetLookups();
  if (activeInHierarchy_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Awake may have disabled the component or deactivated the object, so the conditions are
    // tested after it.
    if (c.enabled_ && !c.destroying_ && !c.activeAndEnabled_ && activeInHierarchy_) engine().Activate(c);
  }
  return c;
}

void GameObject::UpdateActiveInHierarchy() {
  bool parentActive = transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy_ : !dormant_;
  bool now = activeSelf_ && parentActive && !dormant_;
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so a nested SetActive compares against the new state.
  activeInHierarchy_ = now;
  RunActivation(now);
  // Children follow; copy since hooks may reparent.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::RunActivation(bool nowActive) {
  Engine& e = engine();
  // Index loop: hooks may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (nowActive) {
      if (!activeInHierarchy_) return;  // a hook deactivated us again
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.destroying_ && !c.activeAndEnabled_ && activeInHierarchy_) e.Activate(c);
    } else if (c.activeAndEnabled_) {
      e.Deactivate(c);
    }
  }
}

}  // namespace engine

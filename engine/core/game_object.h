#pragma once
// GameObject: a named scene object with a transform and components. A Scene
// owns its objects; an object owns its components. Destruction is deferred to
// the end of the frame (Destroy marks, the engine destroys).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject : public LifeAnchor {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  // Identity.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.TellWatcher();
  }

  // Place.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // Activation: activeSelf is this object's own flag; activeInHierarchy also needs every ancestor active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // Lookups by class or interface; components being destroyed are skipped. Each object remembers
  // its answer per looked-for type (found or not, keyed by the type's id), so a repeated lookup
  // costs a few compares; a change of the component list or a component marked for destruction
  // forgets them all.
  template <typename T>
  T* GetComponent() const {
    const LookupHit hit = FindFirst<std::remove_cv_t<T>>();
    return static_cast<T*>(hit.component);
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    const LookupHit hit = FindFirst<std::remove_cv_t<T>>();
    if (!hit.component) return out;
    out.push_back(static_cast<T*>(hit.component));
    for (size_t i = hit.index + 1; i < components_.size(); ++i)
      if (!components_[i]->destroying_)
        if (auto* t = dynamic_cast<T*>(components_[i].get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destruction.
  bool isDestroying() const { return destroying_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;

  Component& Attach(std::unique_ptr<Component> component);

  // The per-type answers of GetComponent: the first live component that is a T, and its slot.
  struct LookupHit {
    void* component = nullptr;  // a T*, as void*; null: none
    size_t index = 0;
  };
  struct LookupEntry {
    const void* type;
    LookupHit hit;
  };
  template <typename T>
  static const void* LookupKey() {
    return &kLookupTag<T>;
  }
  template <typename T>
  static constexpr char kLookupTag = 0;  // one address per type: its id
  template <typename T>
  LookupHit FindFirst() const {
    const void* key = LookupKey<T>();
    for (const LookupEntry& e : lookups_)
      if (e.type == key) return e.hit;
    LookupHit hit;
    for (size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->destroying_)
        if (auto* t = dynamic_cast<T*>(components_[i].get())) {
          hit = {static_cast<void*>(t), i};
          break;
        }
    Remember(key, hit);
    return hit;
  }
  void Remember(const void* type, LookupHit hit) const;
  void ForgetLookups() const { lookups_.clear(); }
  void UpdateActiveInHierarchy();         // recompute from the parent, recurse on change
  void RunActivation(bool nowActive);     // Awake/OnEnable or OnDisable of own components

  Scene* scene_;                           // the scene that owns this object
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;         // false until the scene adopts the object
  bool destroying_ = false;
  bool dormant_ = false;                   // built but not woken (see Scene::CreateDormant)
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<LookupEntry> lookups_;  // see FindFirst
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine

/*
 * Owns a scene's objects in one flat list and keeps a separate list of raw pointers to those
 * without a parent. Creation fills both, lookups walk down from the roots through the transforms,
 * and Extract and Insert move a whole subtree's ownership between scenes. Changes to the root list
 * also bump a counter on Transform that all scenes share.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) { return Create(std::move(name), parent, false); }

GameObject& Scene::CreateDormant(std::string name, Transform* parent) { return Create(std::move(name), parent, true); }

GameObject& Scene::Create(std::string name, Transform* parent, bool dormant) {
  // A parent decides the scene: the child joins the parent's scene even when this was called on
  // another one, so a tree is not split between owners.
  Scene& owner = parent ? parent->gameObject().scene() : *this;
  auto object = std::make_unique<GameObject>(owner, std::move(name));
  GameObject& ref = *object;
  // Set before the UpdateActiveInHierarchy call below, which must already see the object as
  // dormant.
  ref.dormant_ = dormant;
  owner.objects_.push_back(std::move(object));
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
  } else {
    owner.roots_.push_back(&ref);
    ++Transform::orderChanges_;
  }
  ref.UpdateActiveInHierarchy();
  return ref;
}

void Scene::Wake(GameObject& root) {
  root.dormant_ = false;
  root.UpdateActiveInHierarchy();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  // Objects already being destroyed can still sit in the list, so they are filtered out of the
  // copy.
  for (GameObject* r : roots_)
    if (!r->destroying_) out.push_back(r);
  return out;
}

// Depth first, a parent before its children. An inactive object ends the search of its whole
// branch.
static GameObject* FindIn(GameObject& object, const auto& match) {
  if (!object.activeInHierarchy()) return nullptr;
  if (match(object)) return &object;
  for (Transform* child : object.transform().children())
    if (auto* found = FindIn(child->gameObject(), match)) return found;
  return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    // For "UI/Panel/Ok" the head is "UI" and the rest, from position 3, is "Panel/Ok". Each active
    // root with the head's name is tried in turn until one leads to an active object.
    std::string_view head = name.substr(0, name.find('/'));
    for (GameObject* r : roots_)
      if (r->name() == head && r->activeInHierarchy())
        if (Transform* t = r->transform().Find(name.substr(head.size() + 1)))
          if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
  }
  for (GameObject* r : roots_)
    if (auto* found = FindIn(*r, [&](const GameObject& o) { return o.name() == name; })) return found;
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (GameObject* r : roots_)
    if (auto* found = FindIn(*r, [&](const GameObject& o) { return o.tag() == tag; })) return found;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (Transform* child : o.transform().children()) walk(child->gameObject());
  };
  for (GameObject* r : roots_) walk(*r);
  return out;
}

void Scene::AdoptRoot(GameObject& object) {
  ++Transform::orderChanges_;
  // The check keeps a root from being listed twice when it is adopted again.
  if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void Scene::ReleaseRoot(GameObject& object) {
  ++Transform::orderChanges_;
  std::erase(roots_, &object);
}

std::vector<std::unique_ptr<GameObject>> Scene::Extract(GameObject& object) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.push_back(&o);
    for (Transform* child : o.transform().children()) collect(child->gameObject());
  };
  collect(object);
  // One pass over the objects, so a large subtree leaves in time linear in the scene's size (a search
  // and an erase per object made a 20,000-object tree take seconds). The subtree keeps its order, the
  // head first; the others keep creation order.
  std::unordered_map<const GameObject*, size_t> place;
  for (size_t i = 0; i < subtree.size(); ++i) place.emplace(subtree[i], i);
  std::vector<std::unique_ptr<GameObject>> out(subtree.size());
  // Each owner moves to its place in the subtree order. With subtree A, B and objects B, X, A, out
  // becomes A, B and the list keeps X once the emptied slots are erased below.
  for (auto& p : objects_)
    if (auto it = place.find(p.get()); it != place.end()) out[it->second] = std::move(p);
  std::erase(objects_, nullptr);
  std::erase(out, nullptr);
  // Does nothing to the root list when the object was a child, but still bumps the counter.
  ReleaseRoot(object);
  return out;
}

void Scene::Insert(std::vector<std::unique_ptr<GameObject>> subtree) {
  if (subtree.empty()) return;
  // The first element must be the subtree's head, as Extract returns it. The reference stays valid
  // after the loop moves the pointers, because the object itself does not move.
  GameObject& head = *subtree.front();
  for (auto& o : subtree) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
  }
  if (!head.transform().parent()) roots_.push_back(&head);
  ++Transform::orderChanges_;
}

void Scene::DestroyAllNow() {
  // Unload: every object is disabled, then destroyed, then freed.
  std::vector<GameObject*> rootsCopy = roots_;
  // Iterates over the copy so that a hook changing roots_ cannot invalidate the loop. The hooks
  // run for every copied root before objects_ is cleared, so the objects still owned here can
  // refer to each other until then.
  for (GameObject* r : rootsCopy) engine_.RunDestroyHooks(*r);
  engine_.ForgetQueuedDead();
  roots_.clear();
  objects_.clear();
  ++Transform::orderChanges_;
}

}  // namespace engine

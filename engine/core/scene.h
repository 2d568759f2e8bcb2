#pragma once
// Scene: owns a set of GameObjects. The engine has one active scene (loaded by
// number) and one persistent scene for objects that survive scene loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Identity.
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  // Objects. A new object is active at once unless it is dormant: a dormant
  // object (and everything built under it) gets no lifecycle calls until Wake,
  // so a whole tree can be built and filled before the first Awake.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateDormant(std::string name, Transform* parent = nullptr);
  void Wake(GameObject& dormantRoot);

  // Roots in hierarchy order; every live object in creation order.
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return objects_.size(); }

  // Finds (active objects only, hierarchy order).
  GameObject* Find(std::string_view name) const;             // by name, or "a/b/c" path from a root
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;

  GameObject& Create(std::string name, Transform* parent, bool dormant);
  void AdoptRoot(GameObject& object);                  // object became a root of this scene
  void ReleaseRoot(GameObject& object);                // object stopped being a root here
  // Moving a subtree between scenes: ownership out (the head first), then in.
  std::vector<std::unique_ptr<GameObject>> Extract(GameObject& object);
  void Insert(std::vector<std::unique_ptr<GameObject>> subtree);
  void DestroyAllNow();                                // unload: OnDisable, OnDestroy, free

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every object, creation order
  std::vector<GameObject*> roots_;                    // root order
};

}  // namespace engine

#pragma once
// The pose of a GameObject and its place in the hierarchy. Lives inside its
// GameObject; reached with GameObject::transform().
//
// The world pose (position, rotation, lossy scale) is cached and worked out again
// only after this transform or an ancestor changed; changeCount() moves on every
// such change, so a reader that keeps a copy of the pose (physics, say) can tell
// when it is stale without walking the chain.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local pose (relative to the parent).
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // World pose.
  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  Vec3 lossyScale() const { return World().scale; }
  // Moves whenever a world pose read before may now differ (this transform's local pose,
  // an ancestor's, or its parent changed). Read it together with the pose.
  uint64_t changeCount() const { return changes_; }
  // Told of every move of changeCount() (and of the object's layer), so a reader keeping copies
  // (physics) visits only what changed instead of polling every object. One an object; `slot`
  // names the object to it.
  class Watcher {
   public:
    virtual void ObjectChanged(uint32_t slot) = 0;

   protected:
    ~Watcher() = default;
  };
  void SetWatcher(Watcher* watcher, uint32_t slot) {
    watcher_ = watcher;
    watchSlot_ = slot;
  }
  uint32_t watchSlot() const { return watchSlot_; }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }

  // Directions of the world pose.
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  // Conversions.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Moves.
  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world (its local pose changes).
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  Transform* Find(std::string_view childPath) const;  // "a/b/c" below this transform
  Transform& root();
  bool IsChildOf(const Transform& other) const;      // true for itself, too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves whenever any transform gets a new parent: a cache of what lies above an object
  // (its canvas groups, say) stays good while this holds still.
  static uint64_t parentChanges() { return parentChanges_; }
  // Moves whenever the hierarchy order of objects may change (a parent, a sibling index, a
  // scene's roots, the active scene): a list kept in hierarchy order stays sorted while this holds.
  static uint64_t orderChanges() { return orderChanges_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();
  // The cached world pose is dropped here and below, and change counts move. A transform whose
  // cache is already dropped has every descendant's dropped too (a cache is only filled after its
  // parent's), so the walk stops there.
  void Changed();
  void TellWatcher() const {
    if (watcher_) watcher_->ObjectChanged(watchSlot_);
  }
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const WorldPose& World() const {
    if (!worldValid_) FillWorld();
    return world_;
  }
  void FillWorld() const;

  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  Transform* parent_ = nullptr;          // non-owning; the scene owns every object
  std::vector<Transform*> children_;     // in sibling order
  mutable WorldPose world_;              // valid while worldValid_
  mutable bool worldValid_ = false;
  uint64_t changes_ = 0;
  Watcher* watcher_ = nullptr;           // non-owning; the watcher clears it before it goes
  uint32_t watchSlot_ = 0;
  static inline uint64_t parentChanges_ = 0;
  static inline uint64_t orderChanges_ = 0;
};

}  // namespace engine

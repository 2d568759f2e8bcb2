/*
 * Stores the local pose and derives the world pose from it through the parent chain. World-space
 * setters convert their input into the parent's space and then write the local pose. A write that
 * changes bits runs Changed, which drops cached world poses downwards, and the next read refills
 * them through FillWorld. Reparenting also moves the object between root lists and scenes, while
 * two static counters tell readers that parents or order may have changed.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Bit for bit, so a write of -0 over 0 still lands.
template <typename T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// A write of the value already held changes nothing, so it drops no cache.
void Transform::SetLocalPosition(Vec3 p) {
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(Quat q) {
  q = q.Normalized();
  if (Same(q, localRotation_)) return;
  localRotation_ = q;
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  Changed();
}

void Transform::Changed() {
  if (!worldValid_) return;
  worldValid_ = false;
  // Counts only drops of a filled cache: three writes after one read move it once.
  ++changes_;
  TellWatcher();
  for (Transform* child : children_) child->Changed();
}

void Transform::FillWorld() const {
  // The same arithmetic as walking the chain on every read, so a cached pose is bit for bit the one
  // worked out afresh.
  if (parent_) {
    // Fills the parent first, so a valid cache implies valid ancestors, which lets Changed stop
    // early.
    const WorldPose& up = parent_->World();
    world_ = {parent_->TransformPoint(localPosition_), up.rotation * localRotation_, Scale(up.scale, localScale_)};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldValid_ = true;
}

// Works from matrices, so it keeps the shear that a rotated child gets under uneven scale, which
// lossyScale cannot show.
Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

// Scale, rotate, move, then the parent: with scale 2, position 1 and no rotation, 3 becomes 7.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the outermost ancestor first, turning that 7 back into 3. An axis with scale 0 has no
// inverse and yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = localRotation_.Inverse() * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) {
  Quat local = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  if (Same(local, localRotation_)) return;
  localRotation_ = local;
  Changed();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat r = Quat::Euler(eulerDegrees);
  // A rotation multiplied on the left turns about world axes, on the right about the object's own.
  if (worldSpace) {
    SetRotation(r * rotation());
  } else {
    SetLocalRotation(localRotation_ * r);
  }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 dir = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.LengthSquared() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

// Leaves the transform in no sibling list; SetParent then adds it to a parent or to the scene's
// roots.
void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  Changed();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  GameObject& object = owner_;
  Scene& scene = object.scene();
  ++parentChanges_;
  ++orderChanges_;
  if (!parent_) scene.ReleaseRoot(object);
  DetachFromParent();
  if (newParent) {
    // An object always lives in its parent's scene.
    if (&newParent->gameObject().scene() != &scene) newParent->gameObject().scene().Insert(scene.Extract(object));
    parent_ = newParent;
    newParent->children_.push_back(this);
    // A former root got no Changed from DetachFromParent, so its cache is dropped here.
    Changed();
  } else {
    object.scene().AdoptRoot(object);
  }
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
    // World scale 6 under parent scale 2 gives 3; under 0 the world value itself is kept.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  object.UpdateActiveInHierarchy();
}

// Takes the first child matching each part and never backtracks, so a later sibling of the same
// name is not searched. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->owner_.name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  std::vector<Transform*> rootTransforms;
  if (parent_) {
    siblings = &parent_->children_;
  } else {
    for (GameObject* r : owner_.scene().roots_) rootTransforms.push_back(&r->transform());
    siblings = &rootTransforms;
  }
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return it == siblings->end() ? -1 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  ++orderChanges_;
  // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C.
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else {
    move(owner_.scene().roots_, &owner_);
  }
}

// The large index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine

/*
 * Keeps the layer names and the matrix of which layers collide. Each layer has one row of bits,
 * and the matrix is kept symmetric so that a lookup needs only the first layer's row. Layers
 * outside the range collide with nothing.
 */
#include "engine/physics/physics_layers.h"

#include "engine/core/log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[kIgnoreRaycastLayer] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  collides_.fill(kAllLayers);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Without this check an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[size_t(i)] == name) return i;
  return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
  return Valid(layer) ? std::string_view(names_[size_t(layer)]) : std::string_view();
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (!Valid(layer)) {
    LogError("physics layers: layer {} is outside 0..31 (name \"{}\")", layer, name);
    return false;
  }
  names_[size_t(layer)] = std::move(name);
  return true;
}

// Unknown names are skipped with a warning. "Default" and "Water" give bits 0 and 4, so 1 + 16 =
// 17.
LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      LogWarning("physics layers: no layer named \"{}\"", name);
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) {
    LogError("physics layers: cannot set the collision of layers {} and {} (outside 0..31)", a, b);
    return;
  }
  // Leaves before the version is raised, so matrixVersion_ changes only when the matrix does.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    collides_[size_t(a)] &= ~(1u << b);
    collides_[size_t(b)] &= ~(1u << a);
  } else {
    collides_[size_t(a)] |= 1u << b;
    collides_[size_t(b)] |= 1u << a;
  }
  ++matrixVersion_;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const { return !Collide(a, b); }

bool PhysicsLayers::Collide(int a, int b) const {
  // The range checks must come first, since shifting a 32-bit value by 32 or more is undefined.
  return Valid(a) && Valid(b) && (collides_[size_t(a)] & (1u << b)) != 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) const { return Valid(layer) ? collides_[size_t(layer)] : 0; }

}  // namespace engine

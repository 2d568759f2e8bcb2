#pragma once
// PhysicsLayers: names of the 32 object layers and which layers collide.
// Owned by the PhysicsWorld (PhysicsWorld::layers()); the built-in names are
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  PhysicsLayers();

  // Names.
  int NameToLayer(std::string_view name) const;      // -1 for an unknown name
  std::string_view LayerToName(int layer) const;     // "" for an unnamed or invalid layer
  bool SetLayerName(int layer, std::string name);    // false (logged) for an invalid layer
  // Mask of the named layers; unknown names are logged and left out.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  // Collision matrix (symmetric; every pair collides until told otherwise).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool Collide(int a, int b) const;                  // layers outside 0..31 collide with nothing
  LayerMask CollisionMask(int layer) const;          // the layers `layer` collides with
  uint64_t matrixVersion() const { return matrixVersion_; }  // grows with every matrix change

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

  std::array<std::string, kCount> names_;
  std::array<LayerMask, kCount> collides_;
  uint64_t matrixVersion_ = 0;
};

}  // namespace engine

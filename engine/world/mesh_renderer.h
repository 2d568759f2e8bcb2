#pragma once
// MeshRenderer: draws one primitive shape with a material. The shape has unit
// size (below) and takes its size, place and turn from the transform.
//
// Unit shapes, centred on the object's origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y
//   Cylinder  diameter 1, height 2 along Y
//   Plane     10 x 10 in X-Z, facing +Y
//   Quad      1 x 1 in X-Y, facing -Z (towards a camera looking along +Z)

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/world/geometry.h"
#include "engine/world/material.h"

namespace engine {

template <typename T>
class FieldSet;

#define HOUSE_PRIMITIVE_KIND_LIST(X) X(Box, 0) X(Sphere, 1) X(Capsule, 2) X(Cylinder, 3) X(Plane, 4) X(Quad, 5)
HOUSE_ENUM(PrimitiveKind, uint8_t, HOUSE_PRIMITIVE_KIND_LIST)

// The shape's box in its own space (unit size as above).
Bounds PrimitiveLocalBounds(PrimitiveKind kind);

// Where the outline shows: VisibleOnly around the parts of the object that
// are in sight (the aim highlight); ThroughWalls over everything, also where
// walls hide the object (a marked target seen from another room).
#define HOUSE_OUTLINE_MODE_LIST(X) X(VisibleOnly, 0) X(ThroughWalls, 1)
HOUSE_ENUM(OutlineMode, uint8_t, HOUSE_OUTLINE_MODE_LIST)

// The highlight drawn around an object (what the player aims at).
struct OutlineStyle {
  bool enabled = false;
  Color color{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 4.0f;  // pixels
  OutlineMode mode = OutlineMode::ThroughWalls;
  static void Describe(FieldSet<OutlineStyle>& f);
};

class MeshRenderer : public Component {
 public:
  HOUSE_COMPONENT(MeshRenderer)
  static void Describe(FieldSet<MeshRenderer>& f);  // scene-file fields

  // --- Shape
  PrimitiveKind primitive = PrimitiveKind::Box;
  bool castShadows = true;       // kept for scene files; the renderer draws no shadows
  bool receiveShadows = true;    // likewise
  // A Plane or Quad is seen from both sides unless this is off (a ceiling: seen from the room
  // below, not from a camera above the house). Solid shapes always show their outside only.
  bool twoSided = true;

  // --- Highlight
  OutlineStyle outline;

  // --- Materials
  const Material* materialAsset = nullptr;  // the shared material a scene file names (a data asset)
  // The shared material: the one set in code, else materialAsset; null: the renderer's default white.
  const Material* sharedMaterial() const { return sharedMaterial_ ? sharedMaterial_.get() : materialAsset; }
  // Sets the shared material and drops this object's own copy, if it had one.
  void SetSharedMaterial(std::shared_ptr<const Material> material);
  // This object's own copy of the shared material, made on first use; changes stay on this object.
  Material& material();
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
  // What is drawn: the own copy, else the shared one, else the default.
  const Material& drawnMaterial() const;

  // --- Place
  Bounds localBounds() const { return PrimitiveLocalBounds(primitive); }
  Bounds bounds() const;         // world-space box around the shape

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const Material> sharedMaterial_;
  std::shared_ptr<Material> ownMaterial_;
};

// The world-space box around a local box carried by a transform.
Bounds TransformBounds(const Bounds& local, const Mat4& localToWorld);

}  // namespace engine

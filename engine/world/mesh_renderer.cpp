/*
 * Gives a primitive shape its bounds and chooses the material it is drawn with. Enabling puts the
 * renderer in the engine's RenderWorld and disabling takes it out. The material comes from up to
 * three places in order: the object's own copy, the shared material and a built-in default. Bounds
 * are worked out on each call from the unit shape and the current transform, so there is no cached
 * box to refresh.
 */
#include "engine/world/mesh_renderer.h"

#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/render_world.h"

namespace engine {

Bounds PrimitiveLocalBounds(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box:
    case PrimitiveKind::Sphere:
      // Extents are half sizes: 0.5 each way makes the unit box 1 wide.
      return {Vec3::Zero(), {0.5f, 0.5f, 0.5f}};
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Cylinder:
      return {Vec3::Zero(), {0.5f, 1.0f, 0.5f}};
    case PrimitiveKind::Plane:
      return {Vec3::Zero(), {5.0f, 0.0f, 5.0f}};
    case PrimitiveKind::Quad:
      return {Vec3::Zero(), {0.5f, 0.5f, 0.0f}};
  }
  // Reached only by a value outside the listed kinds.
  return {};
}

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  // The corners' extremes: centre moved, extents through the absolute matrix.
  Vec3 c = m.MultiplyPoint(local.center);
  Vec3 e = local.extents;
  // Absolute values keep terms of opposite sign from cancelling. A unit box turned 45 degrees
  // about Y gets x = 0.707 * 0.5 + 0.707 * 0.5 = 0.707, while y stays 0.5.
  Vec3 extents{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
               std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
               std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  return {c, extents};
}

void OutlineStyle::Describe(FieldSet<OutlineStyle>& f) {
  f.Field("enabled", &OutlineStyle::enabled);
  f.Field("color", &OutlineStyle::color);
  f.Field("width", &OutlineStyle::width);
  f.Field("mode", &OutlineStyle::mode);
}

void MeshRenderer::Describe(FieldSet<MeshRenderer>& f) {
  f.Field("primitive", &MeshRenderer::primitive);
  // Fills the raw asset pointer; sharedMaterial() uses it only while no material has been set in
  // code.
  f.Field("material", &MeshRenderer::materialAsset);
  f.Field("castShadows", &MeshRenderer::castShadows);
  f.Field("receiveShadows", &MeshRenderer::receiveShadows);
  f.Field("twoSided", &MeshRenderer::twoSided);
  f.Field("outline", &MeshRenderer::outline);
}

void MeshRenderer::OnEnable() { RenderWorld::Of(engine()).Add(*this); }
void MeshRenderer::OnDisable() { RenderWorld::Of(engine()).Remove(*this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
  sharedMaterial_ = std::move(material);
  // Without this the old copy would still win in drawnMaterial(). A reference taken earlier from
  // material() must not be used after this call.
  ownMaterial_.reset();
}

Material& MeshRenderer::material() {
  if (!ownMaterial_) {
    const Material* shared = sharedMaterial();
    // The copy is a snapshot: later edits to the shared material no longer reach this object. With
    // no shared material it starts from a default one, so the call always has something to return.
    ownMaterial_ = shared ? shared->MakeInstance() : Material().MakeInstance();
  }
  return *ownMaterial_;
}

const Material& MeshRenderer::drawnMaterial() const {
  static const Material kDefault;  // immutable: the renderer's plain white
  // Same order as material() but never makes a copy, so drawing leaves the object on its shared
  // material.
  if (ownMaterial_) return *ownMaterial_;
  if (const Material* shared = sharedMaterial()) return *shared;
  return kDefault;
}

Bounds MeshRenderer::bounds() const { return TransformBounds(localBounds(), transform().localToWorld()); }

}  // namespace engine

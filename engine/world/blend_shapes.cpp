/*
 * Stores the shapes in a vector whose order gives each its index. Nothing here removes or reorders
 * them, so an index from AddShape stays good while shapes are added.
 */
#include "engine/world/blend_shapes.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void BlendShapes::Shape::Describe(FieldSet<Shape>& f) {
  f.Field("name", &Shape::name);
  f.Field("weight", &Shape::weight);
}

void BlendShapes::Describe(FieldSet<BlendShapes>& f) { f.Field("shapes", &BlendShapes::shapes_); }

int BlendShapes::AddShape(std::string name, float weight) {
  // For a name already present the given weight is ignored and the stored one stays.
  int existing = GetBlendShapeIndex(name);
  if (existing >= 0) return existing;
  shapes_.push_back({std::move(name), weight});
  return shapeCount() - 1;
}

int BlendShapes::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& BlendShapes::GetShapeName(int index) const {
  // Static because a reference is returned: a local string would be gone by the time the caller
  // read it.
  static const std::string kNone;
  if (index < 0 || index >= shapeCount()) return kNone;
  return shapes_[static_cast<size_t>(index)].name;
}

float BlendShapes::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= shapeCount()) return 0.0f;
  return shapes_[static_cast<size_t>(index)].weight;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
  // SetWeight with an unknown name also ends here, as index -1.
  if (index < 0 || index >= shapeCount()) {
    LogWarning("{}: no blend shape {} (it has {})", gameObject().name(), index, shapeCount());
    return;
  }
  shapes_[static_cast<size_t>(index)].weight = weight;
}

}  // namespace engine

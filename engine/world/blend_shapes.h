#pragma once
// BlendShapes: plain data the window renderer may show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

template <typename T>
class FieldSet;

// Named blend-shape weights of a mesh (facial expressions, a wound, pencil tips),
// 0..100 by convention. Shapes are found by name or by their index.
class BlendShapes : public Component {
 public:
  HOUSE_COMPONENT(BlendShapes)
  static void Describe(FieldSet<BlendShapes>& f);  // scene-file field "shapes": [{name, weight}]

  // --- Shapes
  int AddShape(std::string name, float weight = 0.0f);   // its index; an existing name keeps its index
  int GetBlendShapeIndex(std::string_view name) const;   // -1 when there is none
  int shapeCount() const { return static_cast<int>(shapes_.size()); }
  const std::string& GetShapeName(int index) const;      // "" outside the range

  // --- Weights (an index outside the range reads 0 and is ignored on writes, with a warning)
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  float GetWeight(std::string_view name) const { return GetBlendShapeWeight(GetBlendShapeIndex(name)); }
  void SetWeight(std::string_view name, float weight) { SetBlendShapeWeight(GetBlendShapeIndex(name), weight); }

 private:
  struct Shape {
    std::string name;
    float weight = 0.0f;
    static void Describe(FieldSet<Shape>& f);
  };
  std::vector<Shape> shapes_;
};

}  // namespace engine

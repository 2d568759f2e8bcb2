#pragma once
// LineRenderer: a polyline through points, drawn with a width that runs from
// startWidth to endWidth and a colour that runs from startColor to endColor.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world/material.h"

namespace engine {

template <typename T>
class FieldSet;

class LineRenderer : public Component {
 public:
  HOUSE_COMPONENT(LineRenderer)
  static void Describe(FieldSet<LineRenderer>& f);  // scene-file fields

  // --- Points
  bool useWorldSpace = true;          // false: points are in this object's local space
  bool loop = false;                  // joins the last point back to the first
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);   // new points start at the origin
  void SetPosition(int index, Vec3 position);  // outside the count: ignored
  Vec3 GetPosition(int index) const;           // outside the count: the origin
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }
  std::vector<Vec3> WorldPositions() const;    // the points in world space, whatever useWorldSpace

  // --- Look
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  void SetColor(Color c) { startColor = endColor = c; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  int cornerVertices = 0;             // roundness hints for the renderer
  int capVertices = 0;
  std::shared_ptr<Material> material; // null: plain colour

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine

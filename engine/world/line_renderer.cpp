/*
 * Holds the points and look of a line and keeps it in the engine's RenderWorld while enabled.
 * Points are stored as given, and WorldPositions converts them on request.
 */
#include "engine/world/line_renderer.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/render_world.h"

namespace engine {

// The material is not among the fields, so it has to be assigned from code.
void LineRenderer::Describe(FieldSet<LineRenderer>& f) {
  f.Field("positions", &LineRenderer::positions_);
  f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  f.Field("loop", &LineRenderer::loop);
  f.Field("startWidth", &LineRenderer::startWidth);
  f.Field("endWidth", &LineRenderer::endWidth);
  f.Field("startColor", &LineRenderer::startColor);
  f.Field("endColor", &LineRenderer::endColor);
  f.Field("cornerVertices", &LineRenderer::cornerVertices);
  f.Field("capVertices", &LineRenderer::capVertices);
}

void LineRenderer::OnEnable() { RenderWorld::Of(engine()).Add(*this); }
void LineRenderer::OnDisable() { RenderWorld::Of(engine()).Remove(*this); }

// A negative count clears the line; cast straight to size_t it would become an enormous size.
// Growing keeps the existing points, shrinking drops the last ones.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  // Read at each call, so local points follow the object as it moves. The widths are not scaled
  // with them.
  Mat4 m = transform().localToWorld();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (Vec3 p : positions_) out.push_back(m.MultiplyPoint(p));
  return out;
}

}  // namespace engine

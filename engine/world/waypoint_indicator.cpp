/*
 * Tracks the enabled indicators of an engine and works out where on the screen each one's marker
 * belongs. Indicators add and remove themselves as they are enabled and disabled. Markers finds
 * the main camera and screen size, MarkersFor walks the live indicators, and Project does the
 * geometry for one point. Nothing is drawn here: the result is a list of markers, computed afresh
 * on each call.
 */
#include "engine/world/waypoint_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/world/camera.h"
#include "engine/world/render_world.h"

namespace engine {

// ---- WaypointIndicator ----

void WaypointIndicator::Describe(FieldSet<WaypointIndicator>& f) {
  f.Field("color", &WaypointIndicator::color);
  f.Field("size", &WaypointIndicator::size);
  f.Field("screenMargin", &WaypointIndicator::screenMargin);
  f.Field("worldOffset", &WaypointIndicator::worldOffset);
}

Vec3 WaypointIndicator::worldPosition() const { return transform().position() + worldOffset; }

void WaypointIndicator::OnEnable() { WaypointIndicators::Of(engine()).Add(*this); }
void WaypointIndicator::OnDisable() { WaypointIndicators::Of(engine()).Remove(*this); }

// ---- WaypointIndicators ----

WaypointIndicators& WaypointIndicators::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<WaypointIndicators>()) return *system;
  return engine.AddSystem<WaypointIndicators>();
}

void WaypointIndicators::Add(WaypointIndicator& indicator) {
  // Removing first keeps an indicator from being listed twice.
  Remove(indicator);
  items_.push_back(Ref<WaypointIndicator>(&indicator));
}

void WaypointIndicators::Remove(WaypointIndicator& indicator) {
  // Also sweeps out handles whose indicator is gone.
  std::erase_if(items_, [&](const Ref<WaypointIndicator>& r) { return r.getUnchecked() == &indicator || !r; });
}

std::vector<WaypointIndicator*> WaypointIndicators::indicators() const {
  std::vector<WaypointIndicator*> out;
  for (const auto& r : items_)
    if (WaypointIndicator* i = r.get(); i && i->isActiveAndEnabled()) out.push_back(i);
  return out;
}

// Gives the point's own screen position if it lies in front of the camera and within the margins;
// otherwise a spot on the inset rectangle's edge, in the point's direction from the centre.
WaypointIndicators::Marker WaypointIndicators::Project(const Camera& camera, Vec2 screenSize, Vec3 world,
                                                       float margin) {
  Marker m;
  const Vec3 p = camera.WorldToScreenPoint(world);
  const Vec2 centre = screenSize * 0.5f;
  Vec2 offset{p.x - centre.x, p.y - centre.y};
  const bool behind = p.z <= 0.0f;
  // Behind the camera the projection comes out mirrored through the centre.
  if (behind) offset = offset * -1.0f;
  const float length = offset.Length();
  // The threshold avoids dividing by a length near zero when the point projects onto the centre.
  m.direction = length > 1e-4f ? offset / length : Vec2{0.0f, -1.0f};  // straight behind: point down

  // Half sizes of the screen less the margin: 800x600 with margin 50 gives 350 and 250. A margin
  // beyond half the screen gives 0 instead of a negative size.
  const float halfW = std::max(0.0f, centre.x - margin);
  const float halfH = std::max(0.0f, centre.y - margin);
  const bool inside = !behind && std::fabs(offset.x) <= halfW && std::fabs(offset.y) <= halfH;
  if (inside) {
    m.screen = {p.x, p.y};
    m.onScreen = true;
    return m;
  }
  // Along the direction from the centre to the first edge of the inset rectangle.
  const float dx = std::fabs(m.direction.x), dy = std::fabs(m.direction.y);
  // Distance along the direction to the side edges and to the top or bottom; the smaller is met
  // first. With halves 350 and 250 and direction (0.6, 0.8) they are about 583 and 312.5, so the
  // marker sits (187.5, 250) from the centre. An axis with almost no movement counts as infinitely
  // far.
  const float tx = dx > 1e-6f ? halfW / dx : INFINITY;
  const float ty = dy > 1e-6f ? halfH / dy : INFINITY;
  const float t = std::min(tx, ty);
  m.screen = centre + m.direction * (std::isfinite(t) ? t : 0.0f);
  m.onScreen = false;
  return m;
}

std::vector<WaypointIndicators::Marker> WaypointIndicators::MarkersFor(const Camera& camera, Vec2 screenSize) const {
  std::vector<Marker> out;
  for (WaypointIndicator* indicator : indicators()) {
    Marker m = Project(camera, screenSize, indicator->worldPosition(), indicator->screenMargin);
    // Project knows only the geometry, so the indicator and its looks are filled in here.
    m.indicator = indicator;
    m.color = indicator->color;
    m.size = indicator->size;
    out.push_back(m);
  }
  return out;
}

std::vector<WaypointIndicators::Marker> WaypointIndicators::Markers(Engine& engine) const {
  // Hiding affects only this call; MarkersFor does not look at the flag.
  if (allHidden_) return {};
  const Camera* camera = MainCamera(engine);
  if (!camera) return {};
  return MarkersFor(*camera, Screen::Of(engine).size());
}

void RegisterWaypointIndicatorComponents(ComponentRegistry& registry) { registry.Register<WaypointIndicator>(); }

}  // namespace engine

#pragma once
// Waypoint markers painted over the 3D view, under the UI: a diamond where the
// marked place is on screen, an arrow at the screen's edge pointing toward it
// when it is off screen or behind the camera.

#include <vector>

#include "engine/world/waypoint_indicator.h"

struct ImDrawList;

namespace engine {

// `screenHeight` in pixels flips our bottom-left screen points into ImGui's top-left ones.
void PaintWaypointMarkers(const std::vector<WaypointIndicators::Marker>& markers, float screenHeight,
                          ImDrawList& out);

}  // namespace engine

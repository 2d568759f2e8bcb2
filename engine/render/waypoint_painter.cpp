/*
 * Paints the markers in list order, so a later one covers an earlier one. Each is a filled shape
 * with a translucent black outline over it, centred on its screen point after the y flip.
 */
#include "engine/render/waypoint_painter.h"

#include <imgui.h>

namespace engine {
namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

void PaintWaypointMarkers(const std::vector<WaypointIndicators::Marker>& markers, float screenHeight,
                          ImDrawList& out) {
  const ImU32 outline = ToImColor({0.0f, 0.0f, 0.0f, 0.6f});
  for (const WaypointIndicators::Marker& m : markers) {
    const ImVec2 c(m.screen.x, screenHeight - m.screen.y);
    const float h = m.size * 0.5f;
    const ImU32 fill = ToImColor(m.color);
    if (m.onScreen) {
      const ImVec2 top(c.x, c.y - h), right(c.x + h * 0.7f, c.y), bottom(c.x, c.y + h), left(c.x - h * 0.7f, c.y);
      out.AddQuadFilled(top, right, bottom, left, fill);
      out.AddQuad(top, right, bottom, left, outline, 2.0f);
    } else {
      // Arrow: tip toward the place; ImGui's y runs down, so the direction's y flips.
      const ImVec2 d(m.direction.x, -m.direction.y);
      const ImVec2 side(-d.y, d.x);
      const ImVec2 tip(c.x + d.x * h, c.y + d.y * h);
      // The base corners sit h behind the centre and 0.8h to either side. With size 20 and
      // direction (1, 0), h is 10: the tip is at c + (10, 0), the corners at c + (-10, 8) and c +
      // (-10, -8).
      const ImVec2 a(c.x - d.x * h + side.x * h * 0.8f, c.y - d.y * h + side.y * h * 0.8f);
      const ImVec2 b(c.x - d.x * h - side.x * h * 0.8f, c.y - d.y * h - side.y * h * 0.8f);
      out.AddTriangleFilled(tip, a, b, fill);
      out.AddTriangle(tip, a, b, outline, 2.0f);
    }
  }
}

}  // namespace engine

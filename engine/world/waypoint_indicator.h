#pragma once
// Waypoint indicators: on-screen markers that lead the player to a place in
// the world (the item to pick up, the object to use).
//
// A WaypointIndicator sits on a marker object placed above the thing it marks;
// the marker object being active means the indicator is shown. The
// WaypointIndicators system keeps the live indicators and turns them into
// screen markers through the main camera: a point on screen where the marked
// place is in view, else a point clamped to the screen's edges (inset by the
// indicator's margin) in the direction of the place, also when it is behind
// the camera. HideAll/ShowAll switch every marker off and on at once
// (cut scenes, full-screen panels) without touching the marker objects.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
template <typename T>
class FieldSet;

class WaypointIndicator : public Component {
 public:
  HOUSE_COMPONENT(WaypointIndicator)
  static void Describe(FieldSet<WaypointIndicator>& f);  // scene-file fields

  // --- Look
  Color color{1.0f, 0.82f, 0.2f, 1.0f};  // marker fill
  float size = 36.0f;                    // marker size in screen pixels
  float screenMargin = 48.0f;            // off-screen markers stay this far inside the screen's edges
  Vec3 worldOffset{};                    // added to this object's position (lift above the marked thing)

  // --- Where
  Vec3 worldPosition() const;            // the marked place

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class WaypointIndicators : public EngineSystem {
 public:
  static WaypointIndicators& Of(Engine& engine);  // get, or add

  // One indicator as drawn this frame. Screen pixels, origin bottom left, y up.
  struct Marker {
    const WaypointIndicator* indicator = nullptr;
    Vec2 screen;                 // where to draw it
    bool onScreen = true;        // false: clamped to the edge (off screen or behind the camera)
    Vec2 direction{0.0f, 1.0f};  // unit, from the screen's centre toward the place (for an edge arrow)
    Color color;
    float size = 0.0f;
  };

  // --- Showing all at once
  void HideAll() { allHidden_ = true; }
  void ShowAll() { allHidden_ = false; }
  bool AllHidden() const { return allHidden_; }

  // --- Live indicators (active and enabled, in enable order)
  std::vector<WaypointIndicator*> indicators() const;
  // Markers through the main camera over the engine's screen; none when all are
  // hidden or there is no main camera.
  std::vector<Marker> Markers(Engine& engine) const;
  // Markers through `camera` over a screen of `screenSize` pixels (ignores HideAll).
  std::vector<Marker> MarkersFor(const Camera& camera, Vec2 screenSize) const;
  // One place projected and clamped (the rule every marker follows).
  static Marker Project(const Camera& camera, Vec2 screenSize, Vec3 world, float margin);

  // --- Membership (the indicators' enable and disable hooks)
  void Add(WaypointIndicator& indicator);
  void Remove(WaypointIndicator& indicator);

 private:
  std::vector<Ref<WaypointIndicator>> items_;
  bool allHidden_ = false;
};

class ComponentRegistry;
void RegisterWaypointIndicatorComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once
// Pointer events for 3D objects. A PointerRaycaster3D on a camera's object
// casts a ray from that camera through the pointer and hands the pointer's
// press, release, click and drags to the hit object's IPointerHandler3D
// components. The input layer passes every pointer that is not over the UI to
// PointerRouter3D::HandlePointer (or to one raycaster's HandlePointer) as raw
// presses, moves and releases; the router turns them into events as the UI
// layer does for its elements:
//   press    OnPointerDown on the object under the pointer; it becomes the pressed object
//   move     once the pointer has moved dragThreshold pixels from the press:
//            OnBeginDrag on the pressed object, then OnDrag on every move
//   release  OnPointerUp on the pressed object; OnPointerClick when the pointer is
//            over that same object again; OnEndDrag when a drag had begun
//   cancel   as a release, without the click
// The object that receives an event is the hit collider's object or its nearest
// ancestor with an active and enabled IPointerHandler3D; every such component
// on it gets the call.
//
// Casting needs the physics world: the router (or a raycaster) is given a
// RaycastProvider, one line at start-up that calls the physics ray cast.
// Screen positions follow engine/input/screen.h (pixels, origin at the lower left).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

// What a ray hit in the world.
struct WorldHit {
  Ref<GameObject> object;   // the object of the hit collider
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
  Vec2 textureCoord;        // where the collider reports one (mesh colliders)
};

// Casts a ray (unit direction) against the colliders on the layers of `layerMask`; the nearest hit.
using RaycastProvider =
    std::function<std::optional<WorldHit>(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask)>;

// --- Input: raw pointer phases from the input layer

enum class PointerAction : uint8_t { Press, Move, Release, Cancel };

struct PointerEvent3D {
  PointerAction action = PointerAction::Press;
  int pointerId = 0;        // mouse button or finger
  Vec2 position;            // screen pixels
};

// --- Output: what a handler is told

struct PointerEventData3D {
  int pointerId = 0;
  Vec2 position;                    // screen pixels now
  Vec2 delta;                       // since the previous event of this pointer
  Vec2 pressPosition;               // where the press began
  bool dragging = false;
  std::optional<WorldHit> hit;      // what the pointer is over now (none: nothing)
  Ref<GameObject> pressedObject;    // the object that took the press
  Ref<Camera> camera;               // the camera the ray came from
  Vec3 worldPosition() const { return hit ? hit->point : Vec3{}; }
};

// Implemented by components that take pointer events on their object's collider.
class IPointerHandler3D {
 public:
  virtual ~IPointerHandler3D() = default;
  virtual void OnPointerDown(const PointerEventData3D&) {}
  virtual void OnPointerUp(const PointerEventData3D&) {}
  virtual void OnPointerClick(const PointerEventData3D&) {}
  virtual void OnBeginDrag(const PointerEventData3D&) {}
  virtual void OnDrag(const PointerEventData3D&) {}
  virtual void OnEndDrag(const PointerEventData3D&) {}
};

class PointerRaycaster3D;

// Routes pointers to the raycasters' hits and keeps each pointer's press and drag.
class PointerRouter3D : public EngineSystem {
 public:
  static PointerRouter3D& Of(Engine& engine);  // get, or add

  // --- Set-up
  void SetRaycastProvider(RaycastProvider provider) { provider_ = std::move(provider); }
  const RaycastProvider& raycastProvider() const { return provider_; }
  float dragThreshold = 10.0f;                 // pixels from the press before a drag begins

  // --- Pointers
  // Through every enabled raycaster: the highest camera depth wins, then the nearest hit.
  // True when the event reached a handler.
  bool HandlePointer(const PointerEvent3D& event);
  // Through one raycaster only (PointerRaycaster3D::HandlePointer).
  bool HandlePointer(const PointerEvent3D& event, PointerRaycaster3D& only);
  bool IsPressed(int pointerId) const { return pointers_.count(pointerId) != 0; }

  // --- Membership (raycasters' enable and disable hooks)
  void Add(PointerRaycaster3D& raycaster);
  void Remove(PointerRaycaster3D& raycaster);

 private:
  struct PointerState {
    Ref<GameObject> pressed;           // receives up, click and drags
    Ref<Camera> camera;
    Ref<PointerRaycaster3D> raycaster; // the one that took the press (when routed through one)
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };
  struct Found {
    std::optional<WorldHit> hit;
    Ref<Camera> camera;
  };
  bool Handle(const PointerEvent3D& event, PointerRaycaster3D* only);
  Found Cast(Vec2 position, PointerRaycaster3D* only) const;

  RaycastProvider provider_;
  std::vector<Ref<PointerRaycaster3D>> raycasters_;  // enable order
  std::map<int, PointerState> pointers_;
};

// On a camera's object: lets that camera's view take pointer events. Switch it
// on and off with SetEnabled.
class PointerRaycaster3D : public Component {
 public:
  HOUSE_COMPONENT(PointerRaycaster3D)
  static void Describe(FieldSet<PointerRaycaster3D>& f);  // scene-file fields

  // --- Set-up
  uint32_t eventMask = 0xFFFFFFFFu;    // layers that take events (with the camera's culling mask)
  float maxDistance = 0.0f;            // 0: from the near to the far clip plane
  // Overrides the router's provider for this raycaster (tests, special views).
  void SetRaycastProvider(RaycastProvider provider) { provider_ = std::move(provider); }

  // --- Casting
  Camera* camera() const;                                  // the camera on this object
  std::optional<WorldHit> Raycast(Vec2 screenPosition) const;  // none off the camera's view
  bool HandlePointer(const PointerEvent3D& event);         // events through this raycaster only

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RaycastProvider provider_;
  mutable bool warnedNoProvider_ = false;
};

}  // namespace engine

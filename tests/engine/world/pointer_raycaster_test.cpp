/*
 * Checks how presses, moves and releases on the screen become pointer events on objects in the 3D
 * scene. A screen point goes to the router, which asks the raycasters on the cameras for a ray,
 * and the installed ray cast answers with the nearest box. The object hit, or a parent with an
 * enabled handler, receives the events, and a recorder writes them to a log that the tests compare
 * in order. The router remembers a press by pointer id until its release, so tests release before
 * they press again with the same id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/pointer_raycaster_3d.h"

namespace engine {
namespace {

// Slab test of a ray against a box; distance to the entry point.
std::optional<float> RayBox(Vec3 o, Vec3 d, const Bounds& b) {
  // Starting at zero rejects a box behind the origin, whose exit is negative, and makes a ray that
  // begins inside a box return 0.
  float tmin = 0.0f, tmax = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const Vec3 lo = b.min(), hi = b.max();
  const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so dividing would give infinity or NaN. It can
    // hit only if its origin already lies between them.
    if (std::fabs(ds[i]) < 1e-9f) {
      if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
      continue;
    }
    float t0 = (los[i] - os[i]) / ds[i], t1 = (his[i] - os[i]) / ds[i];
    // A ray going in the negative direction meets the high face first, so the two are swapped to
    // keep t0 as the entry.
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box from its last entry to its first exit. For the scene's box, z from
    // 9 to 11 seen from the origin, the z faces give 9 and 11 and the result is 9.
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

// Stands in for the physics ray cast: the boxes of the scene's mesh renderers, on their layers.
RaycastProvider BoxesOf(Engine& engine) {
  // The engine is captured by reference, so the provider must not outlive it. Renderers are looked
  // up on each call, so boxes moved or relayered later are seen where they are now.
  return [&engine](Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask) -> std::optional<WorldHit> {
    std::optional<WorldHit> best;
    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
      // One mask bit per layer, so layer 5 needs bit 1 << 5.
      if (!(mask & (1u << r->gameObject().layer()))) continue;
      auto t = RayBox(origin, dir, r->bounds());
      // Keeps the nearest hit within range, and the first one found when two are equally far. The
      // value is a true distance only when dir has unit length.
      if (!t || *t > maxDistance || (best && best->distance <= *t)) continue;
      best = WorldHit{Ref<GameObject>(&r->gameObject()), origin + dir * *t, -dir, *t, {}};
    }
    return best;
  };
}

// Writes every event it gets as "<object>:<event>".
class Recorder : public Component, public IPointerHandler3D {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(const PointerEventData3D& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData3D& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData3D& e) override { Note("Click", e); }
  void OnBeginDrag(const PointerEventData3D& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEventData3D& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEventData3D& e) override { Note("EndDrag", e); }
  // Copy of the latest event, for checks of details that the log does not hold.
  PointerEventData3D last;

 private:
  void Note(const char* what, const PointerEventData3D& e) {
    log_.push_back(gameObject().name() + ":" + what);
    last = e;
  }
  std::vector<std::string>& log_;
};

// The log is declared before the engine, so it is destroyed after it and the recorders' references
// to it stay valid. The later members are created from the engine and must follow it.
struct Scene3D {
  std::vector<std::string> log;
  Engine engine;
  GameObject& cameraObject = engine.CreateObject("Cam");
  Camera& camera = cameraObject.AddComponent<Camera>();
  PointerRaycaster3D& raycaster = cameraObject.AddComponent<PointerRaycaster3D>();
  GameObject& box = engine.CreateObject("Box");
  Recorder& recorder = box.AddComponent<Recorder>(log);

  Scene3D() {
    Screen::Of(engine).SetSize({540, 960});
    PointerRouter3D::Of(engine).SetRaycastProvider(BoxesOf(engine));
    box.AddComponent<MeshRenderer>();
    box.transform().SetPosition({0, 0, 10});
    // A unit box scaled to 2 spans z from 9 to 11, with its front face at 9.
    box.transform().SetLocalScale({2, 2, 2});
  }
  Vec2 centre() const { return {270, 480}; }  // the screen's middle: straight at the box
  // Returns what the router reports: true when a press reaches a handler, false for a miss.
  bool Send(PointerAction action, Vec2 at, int id = 0) {
    return PointerRouter3D::Of(engine).HandlePointer({action, id, at});
  }
};

using Log = std::vector<std::string>;

TEST(PointerRaycaster3D, TapOnAnObjectIsDownUpClick) {
  Scene3D s;
  EXPECT_TRUE(s.Send(PointerAction::Press, s.centre()));
  ASSERT_TRUE(s.recorder.last.hit);
  EXPECT_TRUE(ApproxEqual(s.recorder.last.worldPosition(), {0, 0, 9}, 1e-3f)) << "the box's front face";
  EXPECT_EQ(s.recorder.last.camera.get(), &s.camera);
  s.Send(PointerAction::Move, s.centre() + Vec2{3, 0});  // below the drag threshold
  EXPECT_TRUE(s.Send(PointerAction::Release, s.centre() + Vec2{3, 0}));
  EXPECT_EQ(s.log, (Log{"Box:Down", "Box:Up", "Box:Click"}));
}

TEST(PointerRaycaster3D, DragStaysWithThePressedObject) {
  Scene3D s;
  s.Send(PointerAction::Press, s.centre());
  // Twenty pixels pass the drag threshold, and this one move sends both BeginDrag and the first
  // Drag.
  s.Send(PointerAction::Move, s.centre() + Vec2{20, 0});
  s.Send(PointerAction::Move, {500, 900});                // off the box: still its drag
  EXPECT_FALSE(s.recorder.last.hit) << "nothing under the pointer now";
  // The delta counts from the previous pointer position, x = 270 + 20 = 290 and y = 480, not from
  // the press. That gives (210, 420).
  EXPECT_EQ(s.recorder.last.delta, (Vec2{500 - 290, 900 - 480}));
  s.Send(PointerAction::Release, {500, 900});              // released elsewhere: no click
  EXPECT_EQ(s.log, (Log{"Box:Down", "Box:BeginDrag", "Box:Drag", "Box:Drag", "Box:Up", "Box:EndDrag"}));
  EXPECT_FALSE(PointerRouter3D::Of(s.engine).IsPressed(0));
}

TEST(PointerRaycaster3D, HandlerOnAParentTakesItsChildsHits) {
  Scene3D s;
  GameObject& holder = s.engine.CreateObject("Holder");
  // Holder has no mesh renderer, so the ray can hit only Box, and the event has to climb to the
  // parent.
  s.box.transform().SetParent(&holder.transform());
  s.recorder.SetEnabled(false);  // a disabled handler does not count
  holder.AddComponent<Recorder>(s.log);
  s.Send(PointerAction::Press, s.centre());
  EXPECT_EQ(s.log, (Log{"Holder:Down"}));
}

TEST(PointerRaycaster3D, SwitchedOffOrMaskedOutNothingArrives) {
  Scene3D s;
  EXPECT_FALSE(s.Send(PointerAction::Press, {10, 10})) << "a miss";
  s.Send(PointerAction::Release, {10, 10});
  s.raycaster.SetEnabled(false);
  EXPECT_FALSE(s.Send(PointerAction::Press, s.centre()));
  s.Send(PointerAction::Release, s.centre());
  s.raycaster.SetEnabled(true);
  s.box.SetLayer(5);
  // The camera's culling mask limits picking too: the box is on layer 5, which this camera no
  // longer shows.
  s.camera.cullingMask = ~(1u << 5);
  EXPECT_FALSE(s.Send(PointerAction::Press, s.centre()));
  s.Send(PointerAction::Release, s.centre());
  s.camera.cullingMask = ~0u;
  // The raycaster's own mask now accepts just layer 5, so the box is hit again. The log holds this
  // one press, which shows that the failed presses and their releases sent nothing.
  s.raycaster.eventMask = 1u << 5;
  EXPECT_TRUE(s.Send(PointerAction::Press, s.centre()));
  EXPECT_EQ(s.log, (Log{"Box:Down"}));
}

TEST(PointerRaycaster3D, HigherCameraDepthWinsAndOneRaycasterCanBeAskedAlone) {
  Scene3D s;
  // A second camera looking at a second box from the side, drawn later (depth 1).
  GameObject& sideObject = s.engine.CreateObject("SideCam");
  Camera& side = sideObject.AddComponent<Camera>();
  // Depth outranks nearness: Other is about 30 units from its camera and Box about 10 from its
  // own, yet the router's press goes to Other.
  side.depth = 1;
  sideObject.transform().SetPosition({100, 0, 0});
  PointerRaycaster3D& sideRaycaster = sideObject.AddComponent<PointerRaycaster3D>();
  GameObject& other = s.engine.CreateObject("Other");
  other.AddComponent<MeshRenderer>();
  other.AddComponent<Recorder>(s.log);
  other.transform().SetPosition({100, 0, 30});
  s.Send(PointerAction::Press, s.centre());
  s.Send(PointerAction::Release, s.centre());
  // Asking a raycaster directly bypasses the depth order, so Box gets its press from the lower
  // camera. Separate pointer ids keep the two held presses apart.
  sideRaycaster.HandlePointer({PointerAction::Press, 1, s.centre()});
  s.raycaster.HandlePointer({PointerAction::Press, 2, s.centre()});
  EXPECT_EQ(s.log, (Log{"Other:Down", "Other:Up", "Other:Click", "Other:Down", "Box:Down"}));
}

TEST(PointerRaycaster3D, WithoutARayCastItWarnsOnce) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  Scene3D s;
  // Removes the ray cast that the scene's constructor installed.
  PointerRouter3D::Of(s.engine).SetRaycastProvider(nullptr);
  s.Send(PointerAction::Press, s.centre());
  s.Send(PointerAction::Release, s.centre());
  s.Send(PointerAction::Press, s.centre());
  EXPECT_TRUE(s.log.empty());
  // Two presses without a ray cast leave one warning, so a missing provider does not flood the
  // log.
  EXPECT_EQ(capture->Count("no ray cast"), 1u);
}

}  // namespace
}  // namespace engine

/*
 * Turns raw pointer phases into handler calls on 3D objects. Enabled raycasters register with the
 * engine's one PointerRouter3D; for a pointer event the router asks them for hits, picks the best
 * and walks up from the hit object to one that has a live handler. A press stores that object
 * under the pointer's id, and later moves and the release go to it, wherever the pointer is by
 * then. The event must start with a press: moves and releases of an unknown id are ignored.
 * Casting itself is left to a RaycastProvider, which has to be set before hits can be found.
 */
#include "engine/world/pointer_raycaster_3d.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/world/camera.h"

namespace engine {

namespace {

// The hit object or its nearest ancestor with an active and enabled handler.
GameObject* HandlerObject(GameObject* start) {
  // Starts at the hit object itself, so a handler on a child takes the event before one on its
  // parent. An object whose handlers are all disabled is passed over.
  for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (IPointerHandler3D* h : o->GetComponents<IPointerHandler3D>()) {
      // The handler interface is not a Component, so the enabled state is reached by a cross-cast;
      // a handler that is no Component is skipped.
      auto* c = dynamic_cast<Component*>(h);
      if (c && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

GameObject* HandlerOfHit(const std::optional<WorldHit>& hit) {
  return hit ? HandlerObject(hit->object.get()) : nullptr;
}

using HandlerMethod = void (IPointerHandler3D::*)(const PointerEventData3D&);

// Calls `method` on every active and enabled handler of `target`.
bool Deliver(GameObject* target, HandlerMethod method, const PointerEventData3D& data) {
  // The target may have been destroyed since the press, or by an earlier handler of the same
  // event.
  if (!target || !target->IsAlive()) return false;
  bool delivered = false;
  for (IPointerHandler3D* h : target->GetComponents<IPointerHandler3D>()) {
    auto* c = dynamic_cast<Component*>(h);
    // Checked just before each call, so a handler switched off by the one before it is left out.
    if (!c || !c->isActiveAndEnabled()) continue;
    (h->*method)(data);
    delivered = true;
  }
  return delivered;
}

}  // namespace

// ---- router ----

PointerRouter3D& PointerRouter3D::Of(Engine& engine) {
  if (auto* r = engine.GetSystem<PointerRouter3D>()) return *r;
  return engine.AddSystem<PointerRouter3D>();
}

void PointerRouter3D::Add(PointerRaycaster3D& raycaster) {
  // Removing first keeps a raycaster from being listed twice; it then goes to the end of the
  // order.
  Remove(raycaster);
  raycasters_.push_back(Ref<PointerRaycaster3D>(&raycaster));
}

void PointerRouter3D::Remove(PointerRaycaster3D& raycaster) {
  // Also sweeps out entries whose raycaster is gone.
  std::erase_if(raycasters_, [&](const Ref<PointerRaycaster3D>& r) { return !r || r.getUnchecked() == &raycaster; });
}

bool PointerRouter3D::HandlePointer(const PointerEvent3D& event) { return Handle(event, nullptr); }

bool PointerRouter3D::HandlePointer(const PointerEvent3D& event, PointerRaycaster3D& only) {
  return Handle(event, &only);
}

PointerRouter3D::Found PointerRouter3D::Cast(Vec2 position, PointerRaycaster3D* only) const {
  Found best;
  float bestDepth = 0.0f;
  auto consider = [&](PointerRaycaster3D& r) {
    if (!r.isActiveAndEnabled()) return;
    Camera* camera = r.camera();
    if (!camera) return;
    std::optional<WorldHit> hit = r.Raycast(position);
    if (!hit) return;
    // Depth outranks distance: a hit 50 away through a camera of depth 1 beats one 2 away through
    // depth 0. At equal depth the nearer hit wins, and on a full tie the raycaster enabled first
    // keeps it.
    bool better = !best.hit || camera->depth > bestDepth ||
                  (camera->depth == bestDepth && hit->distance < best.hit->distance);
    if (!better) return;
    best.hit = hit;
    best.camera = Ref<Camera>(camera);
    bestDepth = camera->depth;
  };
  if (only) {
    consider(*only);
  } else {
    for (const auto& r : raycasters_)
      if (PointerRaycaster3D* live = r.get()) consider(*live);
  }
  return best;
}

bool PointerRouter3D::Handle(const PointerEvent3D& event, PointerRaycaster3D* only) {
  PointerEventData3D data;
  data.pointerId = event.pointerId;
  data.position = event.position;

  if (event.action == PointerAction::Press) {
    // A second press without a release closes the first, so the old object gets its OnPointerUp,
    // and OnEndDrag if it was dragging, before a new press begins.
    if (pointers_.count(event.pointerId)) Handle({PointerAction::Cancel, event.pointerId, event.position}, only);
    Found found = Cast(event.position, only);
    PointerState state;
    state.pressed = Ref<GameObject>(HandlerOfHit(found.hit));
    state.camera = found.camera;
    state.raycaster = Ref<PointerRaycaster3D>(only);
    state.pressPosition = state.lastPosition = event.position;
    // Stored even when nothing was hit. IsPressed is then true, but the later moves and release
    // find no pressed object and return false. Storing comes before delivery, so OnPointerDown
    // already sees the pointer as pressed.
    pointers_[event.pointerId] = state;
    data.pressPosition = event.position;
    data.hit = found.hit;
    data.pressedObject = state.pressed;
    data.camera = state.camera;
    return Deliver(state.pressed.get(), &IPointerHandler3D::OnPointerDown, data);
  }

  auto it = pointers_.find(event.pointerId);
  if (it == pointers_.end()) return false;  // no press: nothing to move or release
  PointerState& state = it->second;
  // Must be read before lastPosition is overwritten below, or every delta would be zero.
  data.delta = event.position - state.lastPosition;
  data.pressPosition = state.pressPosition;
  data.pressedObject = state.pressed;
  data.camera = state.camera;
  state.lastPosition = event.position;
  GameObject* pressed = state.pressed.get();

  if (event.action == PointerAction::Move) {
    if (!pressed) return false;
    bool delivered = false;
    // Measured from the press, not from the last move, so slow movement adds up. From (100, 100)
    // to (106, 108) is exactly 10 and starts a drag at the default threshold. Once begun, the drag
    // lasts until release or cancel, even if the pointer comes back.
    if (!state.dragging && (event.position - state.pressPosition).Length() >= dragThreshold) {
      state.dragging = true;
      data.dragging = true;
      data.hit = Cast(event.position, only).hit;
      delivered |= Deliver(pressed, &IPointerHandler3D::OnBeginDrag, data);
    } else if (state.dragging) {
      data.dragging = true;
      data.hit = Cast(event.position, only).hit;
    }
    // The move that begins a drag sends OnBeginDrag and then OnDrag. Below the threshold nothing
    // is sent and no ray is cast.
    if (data.dragging) delivered |= Deliver(pressed, &IPointerHandler3D::OnDrag, data);
    return delivered;
  }

  // Release or cancel: the pointer's press ends here.
  PointerState ended = state;
  // Erased before any handler runs, so a handler may press the same pointer again without its new
  // state being lost. The reference into the map dies here, which is why the state was copied.
  pointers_.erase(it);
  if (!pressed) return false;
  data.dragging = ended.dragging;
  data.hit = Cast(event.position, only).hit;
  bool delivered = Deliver(pressed, &IPointerHandler3D::OnPointerUp, data);
  // Compares handler objects, not hit objects: pressing one child and releasing over its sibling
  // still clicks when the same ancestor handles both. The reference is read again because
  // OnPointerUp may have destroyed the object.
  if (event.action == PointerAction::Release && HandlerOfHit(data.hit) == ended.pressed.get())
    delivered |= Deliver(ended.pressed.get(), &IPointerHandler3D::OnPointerClick, data);
  // Comes last, after up and click, and is sent for a cancel too.
  if (ended.dragging) delivered |= Deliver(ended.pressed.get(), &IPointerHandler3D::OnEndDrag, data);
  return delivered;
}

// ---- raycaster ----

void PointerRaycaster3D::Describe(FieldSet<PointerRaycaster3D>& f) {
  f.Field("eventMask", &PointerRaycaster3D::eventMask);
  f.Field("maxDistance", &PointerRaycaster3D::maxDistance);
}

void PointerRaycaster3D::OnEnable() { PointerRouter3D::Of(engine()).Add(*this); }
void PointerRaycaster3D::OnDisable() { PointerRouter3D::Of(engine()).Remove(*this); }

Camera* PointerRaycaster3D::camera() const {
  Camera* c = gameObject().GetComponent<Camera>();
  // A disabled camera counts as none, so its raycaster finds no hits.
  return (c && c->isActiveAndEnabled()) ? c : nullptr;
}

std::optional<WorldHit> PointerRaycaster3D::Raycast(Vec2 screenPosition) const {
  Camera* c = camera();
  if (!c || !c->pixelRect().Contains(screenPosition)) return std::nullopt;
  // This raycaster's own provider goes first; the router's is the shared default.
  const RaycastProvider& provider = provider_ ? provider_ : PointerRouter3D::Of(engine()).raycastProvider();
  if (!provider) {
    // Warns once per raycaster, as this path can run on every pointer event.
    if (!warnedNoProvider_) {
      warnedNoProvider_ = true;
      LogWarning("{}: pointer raycaster has no ray cast to use (physics not wired)", gameObject().name());
    }
    return std::nullopt;
  }
  Ray ray = c->ScreenPointToRay(screenPosition);
  // Zero or less means the camera's clip range: planes at 0.5 and 100 give 99.5.
  float distance = maxDistance > 0 ? maxDistance : c->farClipPlane - c->nearClipPlane;
  // A layer must be in both masks: 0b0110 and 0b0011 leave only 0b0010.
  std::optional<WorldHit> hit = provider(ray.origin, ray.direction, distance, c->cullingMask & eventMask);
  // A hit without a live object has nobody to take the event, so it counts as a miss.
  if (hit && !hit->object) return std::nullopt;
  return hit;
}

bool PointerRaycaster3D::HandlePointer(const PointerEvent3D& event) {
  return PointerRouter3D::Of(engine()).HandlePointer(event, *this);
}

}  // namespace engine

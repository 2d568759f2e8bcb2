/*
 * Turns each frame's touches into pointer events on the game objects under them. BeginFrame drives
 * it: Route drops released pointers, cancels those whose touch vanished, then passes each touch to
 * RoutePointer, which hit-tests the draw list and sends hover, press, drag and release events
 * through Execute. What must outlast a frame sits in the Pointer records, which hold objects by
 * Ref because handlers may destroy them. Canvases and layout groups register here and are put in
 * hierarchy order only when asked for. Execute counts the handlers it runs, and Route rebuilds the
 * list for the next touch when that count is not zero.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pressable.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// One touch as it lives across frames. The press and drag receivers are picked when it begins, so
// a drag keeps going to its object after the finger has left it.
struct UIEventSystem::Pointer {
  int id = 0;
  Vec2 position;
  Vec2 pressPosition;
  std::vector<Ref<GameObject>> entered;   // got an enter and no exit yet, hit first
  Ref<GameObject> press;                  // receiver of the press
  Ref<GameObject> drag;                   // receiver of the drag
  bool down = false;                      // a press in progress
  bool dragging = false;
  // Set at the press and cleared when another object takes the drag. A drag by the press receiver
  // itself leaves it set.
  bool eligibleForClick = false;
  bool overUI = false;                    // this frame's hit was a UI element
  bool finished = false;                  // released: forgotten next frame
};

namespace {

// ---- handlers ----

template <typename Handler>
bool HasHandler(const GameObject& object) {
  // Disabled or dying components do not count, so FindHandler climbs past an object that has only
  // those.
  for (const auto& c : object.components())
    if (!c->isDestroying() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// The object itself or its nearest ancestor with an enabled component implementing Handler.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls `call` on every enabled component of `object` implementing Handler;
// counts the calls in `sent` (handlers may change the UI under the next pointer).
template <typename Handler, typename Call>
void Execute(GameObject* object, size_t& sent, Call call) {
  if (!object) return;
  std::vector<Ref<Component>> snapshot;  // handlers may add or remove components
  for (const auto& c : object->components())
    if (dynamic_cast<Handler*>(c.get())) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot) {
    // Tested again here, since a handler called earlier in this loop may have destroyed or
    // disabled this component.
    Component* c = ref.get();
    if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
    // Only handlers that really run are counted, so a receiver with none causes no rebuild in
    // Route.
    ++sent;
    call(*dynamic_cast<Handler*>(c));
  }
}

// Hierarchy order of an object: its scene (active, then persistent), then the path of indices.
std::vector<int> HierarchyPath(const GameObject& object) {
  // Built from the object upwards, then reversed. The second child (index 1) of the third root
  // (index 2) in the active scene collects 1, 2, 0 and returns {0, 2, 1}.
  std::vector<int> path;
  const GameObject* top = &object;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    top = &t->gameObject();
    if (t->parent()) path.push_back(t->GetSiblingIndex());
  }
  std::vector<GameObject*> roots = top->scene().roots();
  path.push_back(int(std::find(roots.begin(), roots.end(), top) - roots.begin()));
  path.push_back(&top->scene() == &object.engine().activeScene() ? 0 : 1);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

// Returns the cached order until an entry comes or goes or Transform::orderChanges moves on. The
// reference is to `sorted`, which the next re-sort overwrites.
template <typename T>
const std::vector<Ref<T>>& UIEventSystem::HierarchyOrdered<T>::Of(const std::vector<Ref<T>>& entries) {
  if (!stale && orderSeen == Transform::orderChanges()) return sorted;
  std::vector<std::pair<std::vector<int>, T*>> keyed;
  for (const Ref<T>& ref : entries)
    if (T* entry = ref.get(); entry && !entry->isDestroying()) keyed.emplace_back(HierarchyPath(entry->gameObject()), entry);
  // Vectors compare element by element and a prefix comes first, so a parent at {0, 2} lands
  // before its child at {0, 2, 1}.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  sorted.clear();
  for (auto& [path, entry] : keyed) sorted.emplace_back(entry);
  orderSeen = Transform::orderChanges();
  stale = false;
  return sorted;
}

UIEventSystem::UIEventSystem(Engine& engine) : engine_(engine), input_(Input::Of(engine)) {}

UIEventSystem::~UIEventSystem() = default;

UIEventSystem& UIEventSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<UIEventSystem>()) return *system;
  return engine.AddSystem<UIEventSystem>(engine);
}

// ---- canvases ----

void UIEventSystem::AddCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
  canvasOrder_.stale = true;
}

void UIEventSystem::RemoveCanvas(const Canvas& canvas) {
  // Also sweeps out entries whose canvas is already gone.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  canvasOrder_.stale = true;
}

std::vector<Canvas*> UIEventSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvasOrder_.Of(canvases_)) {
    Canvas* c = ref.get();
    // Tested on each call, because the cached order follows registration and hierarchy changes,
    // not the enabled or root state.
    if (!c || !c->enabled() || c->isDestroying() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    out.push_back(c);
  }
  return out;
}

// ---- queries ----

UIEventSystem::Pointer* UIEventSystem::FindPointer(int id) {
  auto it = pointerById_.find(id);
  return it == pointerById_.end() ? nullptr : it->second;
}

const UIEventSystem::Pointer* UIEventSystem::FindPointer(int id) const {
  auto it = pointerById_.find(id);
  return it == pointerById_.end() ? nullptr : it->second;
}

void UIEventSystem::ForgetFinishedPointers() {
  std::erase_if(pointers_, [&](const auto& p) {
    if (!p->finished) return false;
    // The map holds bare pointers, so the id's entry goes before the record it points to is freed.
    pointerById_.erase(p->id);
    return true;
  });
}

bool UIEventSystem::IsPointerOverUI(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->overUI;
}

bool UIEventSystem::IsPointerDown(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->down;
}

// Rebuilds the shared list, so item pointers taken from an earlier build must not be used after
// this call.
GameObject* UIEventSystem::HitTest(Vec2 screenPoint) {
  BuildDrawList();
  const UIDrawItem* item = engine::HitTest(list_, screenPoint);
  return item ? item->object : nullptr;
}

// Finds the receiver as RoutePointer does: the nearest down handler above the hit, else the
// nearest click handler. A label inside a button still leads up to the button, while a panel drawn
// over its centre leads elsewhere and the press is refused.
bool UIEventSystem::PressAsPointer(Component& control) {
  auto* pressable = dynamic_cast<Pressable*>(&control);
  if (!pressable || !pressable->CanBePressed()) return false;
  GameObject& object = control.gameObject();
  const Vec2 centre = ResolveNode(object).ScreenRect().center();
  GameObject* hit = HitTest(centre);
  GameObject* receiver = FindHandler<IPointerDownHandler>(hit);
  if (!receiver) receiver = FindHandler<IPointerClickHandler>(hit);
  if (receiver != &object) return false;
  pressable->Press();
  return true;
}

const UIDrawList& UIEventSystem::BuildDrawList() {
  builder_.Build(engine_, RootCanvases(), list_);
  return list_;
}

// ---- routing ----

void UIEventSystem::AddLayoutGroup(LayoutGroup& group) {
  for (const Ref<LayoutGroup>& g : layoutGroups_)
    if (g.get() == &group) return;
  layoutGroups_.emplace_back(&group);
  layoutOrder_.stale = true;
}

void UIEventSystem::RemoveLayoutGroup(const LayoutGroup& group) {
  std::erase_if(layoutGroups_, [&](const Ref<LayoutGroup>& g) { return !g || g.get() == &group; });
  layoutOrder_.stale = true;
}

void UIEventSystem::ArrangeLayouts() {
  // The groups a build would reach: under one of the root canvases, with no inactive object or
  // disabled canvas between.
  const std::vector<Canvas*> roots = RootCanvases();
  std::vector<LayoutGroup*> groups;
  for (const Ref<LayoutGroup>& ref : layoutOrder_.Of(layoutGroups_)) {
    LayoutGroup* group = ref.get();
    if (!group || !group->enabled() || group->isDestroying() || !group->gameObject().activeInHierarchy()) continue;
    bool reached = false;
    // Climbs until a root canvas from the list is met. An enabled canvas that is not in the list
    // lets the climb go on; a disabled one ends it and the group is left out.
    for (const Transform* t = &group->transform(); t && !reached; t = t->parent()) {
      const GameObject& o = t->gameObject();
      if (o.isDestroying()) break;
      auto* canvas = o.GetComponent<Canvas>();
      if (!canvas) continue;
      if (!canvas->enabled()) break;
      reached = std::find(roots.begin(), roots.end(), canvas) != roots.end();
    }
    if (reached) groups.push_back(group);
  }
  UIDrawListBuilder::ArrangeLayouts(groups);
}

void UIEventSystem::BeginFrame(Engine&) {
  // With no touch to route the draw list is not needed (the window builds its own for drawing);
  // the layout still runs, so code that reads a rect this frame sees it placed.
  if (input_.touches().empty()) ArrangeLayouts();
  // Runs without touches too, so that pointers whose touch vanished are still cancelled.
  Route();
}

void UIEventSystem::Route() {
  // Released pointers stay until here so that IsPointerOverUI can answer for them during the rest
  // of their last frame. Dropping them first also gives a reused finger id a fresh record.
  ForgetFinishedPointers();
  // A pointer whose touch went away without ending is cancelled.
  for (auto& p : pointers_)
    if (!input_.FindTouch(p->id)) Release(*p, nullptr, false);
  ForgetFinishedPointers();

  std::vector<Touch> touches = input_.touches();  // handlers may queue input; read this frame's copy
  bool built = false;
  eventsSent_ = 0;
  for (const Touch& touch : touches) {
    // With three touches, the first builds the list; if its handlers ran, the second gets a new
    // one; if the second ran none, the third shares it.
    if (!built || eventsSent_ > 0) {
      BuildDrawList();  // lays out too; later, the last pointer's handlers may have changed what lies under this one
      built = true;
      eventsSent_ = 0;
    }
    Pointer* p = FindPointer(touch.fingerId);
    if (!p) {
      if (touch.ended()) continue;    // began and ended before the UI saw it
      pointers_.push_back(std::make_unique<Pointer>());
      p = pointers_.back().get();
      p->id = touch.fingerId;
      pointerById_[p->id] = p;
      // Starts one step back, so the first delta RoutePointer works out equals the touch's own
      // deltaPosition.
      p->position = touch.position - touch.deltaPosition;
    }
    RoutePointer(*p, touch);
  }
}

void UIEventSystem::RoutePointer(Pointer& p, const Touch& touch) {
  const UIDrawItem* item = engine::HitTest(list_, touch.position);
  // Only the object is kept from the item, as handlers called below may rebuild the list the item
  // lives in.
  GameObject* hit = item ? item->object : nullptr;
  p.overUI = hit != nullptr;
  Vec2 delta = touch.position - p.position;
  p.position = touch.position;

  PointerEventData event;
  event.pointerId = p.id;
  event.position = touch.position;
  event.delta = delta;
  event.hit = hit;

  if (touch.phase == TouchPhase::Began) {
    Hover(p, hit, event);
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = touch.position;
    event.pressPosition = touch.position;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    event.pressed = press;
    if (press) {
      Execute<IPointerDownHandler>(press, eventsSent_, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    } else {
      // With no down handler above the hit, the click handler's object takes the press, so Release
      // can still send it up and click.
      press = FindHandler<IPointerClickHandler>(hit);
    }
    p.press = press;
    p.drag = FindHandler<IDragHandler>(hit);
    // Claimed on any hit, even when no handler was found for it.
    if (hit) input_.ClaimPointer(p.id);
    return;
  }

  event.pressPosition = p.pressPosition;
  event.pressed = p.press.get();
  Hover(p, hit, event);  // also when the UI moved under a resting finger
  if (delta.x != 0 || delta.y != 0) {
    GameObject* drag = p.drag.get();
    // Measured from the press point, not per frame: at a threshold of 10, two moves of 6 pixels
    // the same way start the drag on the second, at 12.
    if (p.down && drag && !p.dragging && (touch.position - p.pressPosition).Length() >= dragThreshold) {
      p.dragging = true;
      event.dragging = true;
      Execute<IBeginDragHandler>(drag, eventsSent_, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
      // When one object receives both press and drag it keeps the press, and can still be clicked
      // at release.
      if (GameObject* press = p.press.get(); press != drag) {
        // Another receiver took the drag: the press ends without a click.
        if (press) Execute<IPointerUpHandler>(press, eventsSent_, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
        p.eligibleForClick = false;
        p.press.reset();
        event.pressed = nullptr;
      }
    }
    // Not an else: the frame that begins a drag also sends its first OnDrag. The receiver is read
    // again because OnBeginDrag may have destroyed it.
    if (p.dragging)
      if (GameObject* d = p.drag.get()) {
        event.dragging = true;
        Execute<IDragHandler>(d, eventsSent_, [&](IDragHandler& h) { h.OnDrag(event); });
      }
  }

  if (touch.phase == TouchPhase::Ended) Release(p, &event, true);
  else if (touch.phase == TouchPhase::Canceled) Release(p, &event, false);
}

// Ends a pointer in a fixed order: up, click, end drag, then exits. Route passes no event for a
// vanished touch, so one is filled from the pointer's last known position, with no hit and no
// click.
void UIEventSystem::Release(Pointer& p, PointerEventData* current, bool click) {
  PointerEventData fallback;
  PointerEventData& event = current ? *current : fallback;
  if (!current) {
    event.pointerId = p.id;
    event.position = p.position;
    event.pressPosition = p.pressPosition;
  }
  event.dragging = p.dragging;
  if (p.down) {
    GameObject* press = p.press.get();
    event.pressed = press;
    if (press) Execute<IPointerUpHandler>(press, eventsSent_, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // The object under the release must lead up to the press receiver, so sliding off a button
    // before letting go gives an up but no click.
    if (click && press && p.eligibleForClick && FindHandler<IPointerClickHandler>(event.hit) == press)
      Execute<IPointerClickHandler>(press, eventsSent_, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (p.dragging)
      if (GameObject* drag = p.drag.get())
        Execute<IEndDragHandler>(drag, eventsSent_, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
  }
  p.down = p.dragging = p.eligibleForClick = false;
  p.press.reset();
  p.drag.reset();
  // A null hit sends exit to what the pointer had entered.
  Hover(p, nullptr, event);
  // Only marked here, since Route may be looping over pointers_ during this call;
  // ForgetFinishedPointers erases it later.
  p.finished = true;
}

void UIEventSystem::Hover(Pointer& p, GameObject* hit, PointerEventData& event) {
  // The front entry is the object hit last time, so an unchanged hit returns without any event.
  if (p.entered.empty() ? hit == nullptr : p.entered.front().get() == hit) return;
  std::vector<GameObject*> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());
  // The new chain is stored before any handler runs; the old one stays local for the comparison.
  // Moving between two buttons of one panel sends exit to the first and enter to the second, and
  // nothing to the panel, which is in both chains.
  std::vector<Ref<GameObject>> before = std::move(p.entered);
  p.entered.clear();
  for (GameObject* o : chain) p.entered.emplace_back(o);
  auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  for (const Ref<GameObject>& ref : before)
    if (GameObject* o = ref.get(); o && !inChain(o))
      Execute<IPointerExitHandler>(o, eventsSent_, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
  for (GameObject* o : chain) {
    bool was = std::any_of(before.begin(), before.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
    if (!was) Execute<IPointerEnterHandler>(o, eventsSent_, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
  }
}

}  // namespace engine

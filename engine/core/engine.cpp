/*
 * Runs a game loop over scenes of objects and components: one call to Frame advances the clocks,
 * then passes control through systems, queued starts, hook lists, timed calls, routines, scene
 * loads and deferred destruction. A component enters the hook lists after its Start has run and
 * leaves them when disabled or destroyed. Since user hooks can change nearly any container while
 * it is being walked, the code marks entries, nulls slots or queues work, and tidies up at a fixed
 * later point. Loops go by index for the same reason, as a push_back may move a vector's storage.
 * A process-wide pointer names the running engine, and each engine links back to the one before
 * it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
// Indexed by the list constants above, as is lists_, so the three orders must agree.
constexpr ComponentHook kListHooks[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
constexpr int kMaxFixedStepsPerFrame = 8;   // a slow frame may not snowball into more steps
// Slack for time comparisons, so rounding can't push due work into the next frame. Ten additions
// of 0.1 in double give 0.9999999999999999, which must still count as 1.0.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

namespace {
// Written by the constructor and destructor alone. Engines form a chain through previous_: after A
// and then B are made, this is B and B's previous_ is A.
Engine* current = nullptr;  // Engine::Current()
}  // namespace

Engine* Engine::Current() { return current; }

Engine::Engine()
    : persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>(*this, "Untitled", -1)),
      previous_(current) {
  // previous_ has taken the old value in the initialiser list by now; setting this earlier would
  // make the engine its own predecessor.
  current = this;
}

// Scenes go first so that OnDisable and OnDestroy can still reach systems and run state. The
// routines left after that are freed as coroutine frames, then the systems go.
Engine::~Engine() {
  // While it tears down, this engine is the running one, so its own components' static names
  // (a panel counting itself closed) never write into a later engine's state.
  Engine* const running = current;
  current = this;
  tearingDown_ = true;
  activeScene_->DestroyAllNow();
  persistentScene_->DestroyAllNow();
  // The handles are plain coroutine handles, so clearing the vector alone would leak the frames.
  for (auto& e : routines_)
    if (e.root) e.root.destroy();
  routines_.clear();
  timedCalls_.clear();
  systems_.clear();
  // Run state goes last: the components and systems above may still read it as they go.
  while (!states_.empty()) states_.pop_back();
  stateByType_.clear();
  // Give "running" back to the engine made before this one; an engine made later that still
  // lives skips this one in its own link.
  if (running == this) {
    current = previous_;
  } else {
    current = running;
    // With engines A, B and C made in that order, destroying B leaves C running and relinks C's
    // previous_ from B to A. Without this, C would later hand control back to a dead engine.
    for (Engine* e = running; e; e = e->previous_)
      if (e->previous_ == this) {
        e->previous_ = previous_;
        break;
      }
  }
}

// ---- frames ----

void Engine::Frame(float unscaledDeltaTime) {
  // Counted before anything runs, so a next-frame wait stamped during frame 10 becomes ready in
  // frame 11.
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDeltaTime;
  time_.unscaledTime += unscaledDeltaTime;
  // The clamp comes before the scale, and only game time gets it. With a maximum of 0.1 and a
  // scale of 2, a 0.5 s frame adds 0.2 to game time but 0.5 to unscaledTime.
  time_.deltaTime = std::min(unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  executor_.RunPending();
  ForEachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
  RunPendingStarts();

  // Game time is saved up and spent in whole fixed steps. With a step of 0.02, a frame of 0.05
  // runs two steps and carries about 0.01 into the next frame.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    // Both clocks move before the step's work, so FixedUpdate sees fixedTime at the end of its own
    // step.
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachSystem([this](EngineSystem& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
    RunList(kFixedList);
    time_.inFixedStep = false;
    ++steps;
  }
  // When the cap is hit the backlog is dropped down to one step at most. From 0.3 with a step of
  // 0.02, eight steps use 0.16 and the 0.14 left is cut to 0.02.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, double(time_.fixedDeltaTime));

  // A second pass, so components enabled during the fixed steps get Start before this frame's
  // Update.
  RunPendingStarts();
  RunList(kUpdateList);
  RunTimedCalls();
  ResumeRoutines();
  ForEachSystem([this](EngineSystem& s) { s.AfterUpdate(*this); });
  RunList(kLateList);
  AdvanceSceneLoads();
  // Destroy only queues, so objects destroyed earlier in the frame stay valid through LateUpdate.
  // This runs before CompactLists because destruction empties more list slots.
  FlushDestroyed();
  CompactLists();
  ForEachSystem([this](EngineSystem& s) { s.EndFrame(*this); });
  ForEachSystem([this](EngineSystem& s) { s.Render(*this); });
}

void Engine::RunFrames(int count, float dt) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(dt);
}

// Counts unscaled time, so the time scale has no effect on how many frames run: 1 second at a dt
// of 0.25 gives four. dt must be above zero, as the loop ends only when the clock passes the end
// or a quit is requested.
void Engine::RunSeconds(double seconds, float dt) {
  double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end && !quitRequested_) Frame(dt);
}

// Negative scales become 0, so game time can stand still but not run backwards; real-time waits
// and calls go on either way.
void Engine::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

template <typename Fn>
void Engine::ForEachSystem(Fn&& fn) {
  // Index loop: a system may be added while the others run (a get-or-add from a hook).
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

// ---- lifecycle ----

void Engine::Activate(Component& c) {
  ++activations_;
  c.activeAndEnabled_ = true;
  c.OnEnable();
  if (!c.activeAndEnabled_) return;  // OnEnable disabled it again
  // Before its first Start a component goes to the start queue instead of the lists, which is what
  // keeps Update from running ahead of Start.
  if (c.started_) {
    AddToLists(c);
  } else {
    QueueStart(c);
  }
}

void Engine::Deactivate(Component& c) {
  // Cleared before OnDisable, so the hook already sees the component as inactive. Timed calls are
  // left alone here; they are cancelled on destruction. Connections are cleared after the hook, so
  // OnDisable can still use them.
  c.activeAndEnabled_ = false;
  RemoveFromLists(c);
  StopRoutinesOf(c);
  c.OnDisable();
  c.connections_.Clear();
}

void Engine::QueueStart(Component& c) {
  // Keeps one queue entry per component, however often it is switched off and on before the pass.
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void Engine::RunPendingStarts() {
  // Index loop: a Start may create components that join this pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Destruction nulls a component's slot here instead of erasing it, so this loop's index stays
    // right.
    if (!c) continue;
    c->startQueued_ = false;
    if (c->destroying_ || c->owner_->destroying_) continue;  // destroyed before its first frame
    // Its queued flag is already cleared, so the next Activate can queue it again.
    if (!c->activeAndEnabled_) continue;                    // waits for its next enable
    // Set before the call: if Start disables and re-enables the component, Activate then lists it
    // directly and doesn't queue a second Start.
    c->started_ = true;
    c->Start();
    // Start may have disabled or destroyed the component, so its state is checked again.
    if (c->activeAndEnabled_ && !c->destroying_) AddToLists(*c);
  }
  pendingStarts_.clear();
}

void Engine::AddToLists(Component& c) {
  for (int l = 0; l < 3; ++l) {
    // A listIndex_ of -1 means not listed. Checking it makes a repeated add harmless, so no hook
    // runs twice in a pass.
    if (!(c.hooks_ & kListHooks[l]) || c.listIndex_[l] >= 0) continue;
    c.listIndex_[l] = static_cast<int32_t>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void Engine::RemoveFromLists(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (c.listIndex_[l] < 0) continue;
    // The slot is emptied, not erased: a RunListOf loop may be walking this list, and erasing
    // would shift later components under it and make their stored indexes wrong.
    lists_[l][static_cast<size_t>(c.listIndex_[l])] = nullptr;
    c.listIndex_[l] = -1;
    listsNeedCompaction_ = true;
  }
}

void Engine::DropHook(Component& c, ComponentHook hook) {
  // With the bit cleared, a later AddToLists won't put the component back for this hook. Its
  // entries for other hooks stay.
  c.hooks_ &= static_cast<uint8_t>(~hook);
  for (int l = 0; l < 3; ++l) {
    if (kListHooks[l] != hook || c.listIndex_[l] < 0) continue;
    lists_[l][static_cast<size_t>(c.listIndex_[l])] = nullptr;
    c.listIndex_[l] = -1;
    listsNeedCompaction_ = true;
  }
}

// Closes the gaps left by removals, keeping the order. [A, null, B] becomes [A, B], and B's stored
// index goes from 2 to 1. It must not run while a list is being walked, so Frame calls it after
// all the passes.
void Engine::CompactLists() {
  if (!listsNeedCompaction_) return;
  listsNeedCompaction_ = false;
  for (int l = 0; l < 3; ++l) {
    auto& list = lists_[l];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!c) continue;
      c->listIndex_[l] = static_cast<int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
}

void Engine::RunList(int which) {
  switch (which) {
    case kUpdateList: RunListOf<&Component::Update>(lists_[kUpdateList]); break;
    case kFixedList: RunListOf<&Component::FixedUpdate>(lists_[kFixedList]); break;
    default: RunListOf<&Component::LateUpdate>(lists_[kLateList]); break;
  }
}

template <void (Component::*Hook)()>
void Engine::RunListOf(std::vector<Component*>& list) {
  // Index loop over the size at entry: components enabled meanwhile wait for the next pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = list[i]) (c->*Hook)();
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  return activeScene_->CreateObject(std::move(name), parent);
}

void Engine::Destroy(GameObject& object) {
  // An object already marked is either queued or below a queued one, so it needs no entry of its
  // own.
  if (object.destroying_) return;
  // The whole subtree is marked at once but only its top is queued, since destroying the top takes
  // the children along.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroying_ = true;
    for (Transform* child : o.transform().children()) mark(child->gameObject());
  };
  mark(object);
  ++Transform::orderChanges_;  // a destroying root leaves the roots' order
  destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  component.owner_->ForgetLookups();
  componentDestroyQueue_.push_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
  Destroy(object);
  // Takes back the entry Destroy has just queued, or one from an earlier Destroy this frame, so
  // the flush won't meet the object after it is freed.
  std::erase(destroyQueue_, &object);
  DestroyObjectNow(object);
}

void Engine::FlushDestroyed() {
  // Loop until quiet: OnDestroy may destroy more.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The batch is moved aside so that destroys made by hooks go into an empty queue, which the
    // outer loop then picks up. Components go before objects.
    flushingComponents_ = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < flushingComponents_.size(); ++i) {
      // The slot is emptied before the hooks run, so the batch holds no pointer to something being
      // freed.
      Component* c = std::exchange(flushingComponents_[i], nullptr);
      if (!c || c->owner_->destroying_) continue;  // freed meanwhile, or goes with its object
      DestroyComponentNow(*c);
    }
    flushingComponents_.clear();
    flushingObjects_ = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (size_t i = 0; i < flushingObjects_.size(); ++i)
      if (GameObject* o = std::exchange(flushingObjects_[i], nullptr)) DestroyObjectNow(*o);
    flushingObjects_.clear();
  }
}

// A subtree destroyed at once (DestroyImmediate, or an object whose parent went first) may hold objects and
// components still waiting in a queue: drop them before their memory goes, so no flush reaches them.
void Engine::ForgetQueuedDead() {
  const auto deadObject = [](GameObject*& o) {
    if (o && !o->IsAlive()) o = nullptr;
  };
  const auto deadComponent = [](Component*& c) {
    if (c && (!c->IsAlive() || !c->owner_->IsAlive())) c = nullptr;
  };
  // Reads the life state of queued entries, so it must run after the dead are marked and before
  // they are freed. The flushing batches keep their nulls because FlushDestroyed is indexing them;
  // the two queues can be shrunk.
  std::for_each(destroyQueue_.begin(), destroyQueue_.end(), deadObject);
  std::for_each(flushingObjects_.begin(), flushingObjects_.end(), deadObject);
  std::for_each(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), deadComponent);
  std::for_each(flushingComponents_.begin(), flushingComponents_.end(), deadComponent);
  std::erase(destroyQueue_, nullptr);
  std::erase(componentDestroyQueue_, nullptr);
}

void Engine::RunDestroyHooks(GameObject& object) {
  // OnDisable for the whole subtree, then OnDestroy, parents before children.
  std::vector<GameObject*> subtree;
  // The subtree is copied up front, so hooks that change parents or children can't disturb the
  // passes below.
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.push_back(&o);
    for (Transform* child : o.transform().children()) collect(child->gameObject());
  };
  collect(object);
  for (GameObject* o : subtree) {
    o->destroying_ = true;
    o->ForgetLookups();
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroying_ = true;
      if (c.activeAndEnabled_) Deactivate(c);
    }
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      RemoveFromLists(c);
      if (c.awoken_) {
        // Cleared before the call so OnDestroy can't run twice. A component that was never awoken
        // gets no OnDestroy.
        c.awoken_ = false;
        c.OnDestroy();
      }
      c.MarkDead();
      c.lifeConnections_.Clear();
    }
    o->MarkDead();
  }
  // A separate last pass, because an OnDestroy above may have started a routine or a call on any
  // component of the subtree.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      StopRoutinesOf(*c);
      CancelCalls(*c, {}, true);
      std::replace(pendingStarts_.begin(), pendingStarts_.end(), c.get(), static_cast<Component*>(nullptr));
    }
  }
}

void Engine::DestroyObjectNow(GameObject& object) {
  // The hooks must come first, as they mark the subtree dead and ForgetQueuedDead goes by that
  // mark.
  RunDestroyHooks(object);
  ForgetQueuedDead();
  object.transform_.DetachFromParent();
  Scene& scene = object.scene();
  auto subtree = scene.Extract(object);  // frees on return
  (void)subtree;
}

// Follows the same steps as RunDestroyHooks, for one component whose object lives on.
void Engine::DestroyComponentNow(Component& c) {
  if (c.activeAndEnabled_) Deactivate(c);
  RemoveFromLists(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  c.MarkDead();
  c.lifeConnections_.Clear();
  StopRoutinesOf(c);
  CancelCalls(c, {}, true);
  std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
  GameObject& owner = *c.owner_;  // read before the erase frees `c`
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
  owner.ForgetLookups();
}

GameObject* Engine::Find(std::string_view name) const {
  // The active scene wins when both scenes have a match.
  if (auto* o = activeScene_->Find(name)) return o;
  return persistentScene_->Find(name);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  if (auto* o = activeScene_->FindWithTag(tag)) return o;
  return persistentScene_->FindWithTag(tag);
}

// ---- scenes ----

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Objects move between scenes as whole trees, so passing a child moves its root and everything
  // below it.
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() == persistentScene_.get()) return;
  persistentScene_->Insert(root.scene().Extract(root));
}

// Only queues the request. An unknown index shows up later, as failed() and isDone() on the
// returned load once AdvanceSceneLoads reaches it.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex_ = buildIndex;
  sceneLoads_.push_back(load);
  return load;
}

bool Engine::LoadSceneNow(int buildIndex) {
  auto load = LoadSceneAsync(buildIndex);
  // Taken out of the queue at once, or AdvanceSceneLoads would activate the same scene again.
  // allowSceneActivation isn't consulted on this path.
  std::erase(sceneLoads_, load);
  if (!sceneSource_ || !(load->builder_ = sceneSource_(buildIndex))) {
    LogError("scene {}: no such scene", buildIndex);
    return false;
  }
  return ActivateLoadedScene(*load);
}

void Engine::AdvanceSceneLoads() {
  // One step per frame: prepare, then activate once allowed.
  for (size_t i = 0; i < sceneLoads_.size(); ++i) {
    // A copy of the pointer keeps the load alive and reachable even if a builder or hook queues
    // another load and the vector moves.
    std::shared_ptr<SceneLoad> load = sceneLoads_[i];
    if (!load->prepared_) {
      load->prepared_ = true;
      if (sceneSource_) load->builder_ = sceneSource_(load->buildIndex_);
      if (!load->builder_) {
        LogError("scene {}: no such scene", load->buildIndex_);
        load->failed_ = true;
        load->done_ = true;
        continue;
      }
      load->progress_ = 0.9f;
      // Activation waits for a later frame even when already allowed, so a caller has a chance to
      // see 0.9.
      continue;
    }
    if (!load->done_ && load->allowSceneActivation) ActivateLoadedScene(*load);
  }
  // Failed loads are done too and leave the queue; callers still read the outcome through their
  // own pointer.
  std::erase_if(sceneLoads_, [](const auto& l) { return l->done_; });
}

// The new scene is built completely before the old one is touched, so a failed build leaves the
// game where it was.
bool Engine::ActivateLoadedScene(SceneLoad& load) {
  auto next = std::make_unique<Scene>(*this, "Scene" + std::to_string(load.buildIndex_), load.buildIndex_);
  bool built = load.builder_(*next);
  load.done_ = true;
  if (!built) {
    load.failed_ = true;
    LogError("scene {}: load failed; the current scene stays", load.buildIndex_);
    next->roots_.clear();
    next->objects_.clear();  // never woken: no lifecycle to run
    return false;
  }
  // Unload the old scene, then wake the new one root by root.
  std::unique_ptr<Scene> old = std::move(activeScene_);
  old->DestroyAllNow();
  activeScene_ = std::move(next);
  ++Transform::orderChanges_;
  // Copied because waking a root may run code that adds or removes roots.
  std::vector<GameObject*> roots = activeScene_->roots_;
  for (GameObject* r : roots) {
    if (r->dormant_) activeScene_->Wake(*r);
  }
  load.progress_ = 1.0f;
  return true;
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  // The entry takes over the coroutine and must destroy it. The life flag is shared, so
  // ResumeRoutines can tell that the owner has died without following the raw pointer.
  RoutineEntry entry{nextId_++, &owner, owner.lifeFlag(), routine.Release()};
  routines_.push_back(std::move(entry));
  size_t index = routines_.size() - 1;
  RoutineHandle handle{routines_[index].id};
  // Runs at once up to its first wait.
  if (!StepRoutine(routines_[index])) {
    // Find it again: the routine may have started others.
    for (auto& e : routines_)
      if (e.id == handle.id) e.stopped = true;
  }
  return handle;
}

// Only marks the entry. A routine may stop itself while it runs, and destroying a coroutine that
// isn't suspended is undefined behaviour, so ResumeRoutines frees the frame later.
void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& e : routines_)
    if (e.id == handle.id) e.stopped = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner) e.stopped = true;
}

// Follows the child links down to the innermost routine, the one whose wait counts. If A awaits B
// and B awaits C, the result is C.
static Routine::Handle LeafOf(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

void Engine::StampWait(Routine::Handle leaf) {
  auto& p = leaf.promise();
  // A wait is stamped once; stamping it again would keep moving its end away.
  if (p.waitArmed) return;
  p.waitArmed = true;
  if (std::holds_alternative<WaitGameTime>(p.wait)) {
    p.waitStart = time_.time;
  } else if (std::holds_alternative<WaitRealTime>(p.wait)) {
    p.waitStart = time_.unscaledTime;
  } else {
    // waitStart holds a frame number here and seconds in the branches above, so it must be
    // compared with the clock of the same wait kind.
    p.waitStart = static_cast<double>(time_.frameCount);
  }
}

bool Engine::StepRoutine(RoutineEntry& entry) {
  Routine::Handle root = entry.root;
  uint64_t id = entry.id;
  // root is copied out first because resuming may grow routines_. The leaf is looked up again
  // afterwards, since the step may have begun or finished a child.
  LeafOf(root).resume();
  // `entry` may be stale now (the routine may have started others).
  if (root.done()) return false;
  StampWait(LeafOf(root));
  (void)id;
  return true;
}

void Engine::ResumeRoutines() {
  // Routines started during this pass have already run to their first wait, so they are first
  // checked next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped) continue;
    if (!routines_[i].ownerFlag->alive) {
      routines_[i].stopped = true;
      continue;
    }
    Routine::Handle leaf = LeafOf(routines_[i].root);
    auto& p = leaf.promise();
    bool ready = false;
    if (auto* w = std::get_if<WaitGameTime>(&p.wait)) {
      // A 0.5 s wait stamped at game time 2.0 is ready once time reaches 2.5, give or take the
      // epsilon.
      ready = time_.time + kTimeEpsilon >= p.waitStart + w->seconds;
    } else if (auto* r = std::get_if<WaitRealTime>(&p.wait)) {
      ready = time_.unscaledTime + kTimeEpsilon >= p.waitStart + r->seconds;
    } else if (std::holds_alternative<WaitNextFrame>(p.wait)) {
      ready = static_cast<double>(time_.frameCount) > p.waitStart;
    } else if (auto* u = std::get_if<WaitPredicate>(&p.wait)) {
      // An unset predicate counts as ready, so the routine carries on and doesn't hang.
      ready = !u->ready || u->ready();
    }
    if (!ready) continue;
    if (!StepRoutine(routines_[i])) routines_[i].stopped = true;
  }
  // Free finished and stopped routines.
  for (auto& e : routines_)
    if (e.stopped && e.root) {
      // Freed here, after the loop, when none of the routines stepped above is still running.
      e.root.destroy();
      e.root = {};
    }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
}

void Routine::promise_type::unhandled_exception() {
  // Returning normally sends the coroutine on to its final suspend point, so the exception is
  // logged and doesn't reach the code that resumed it.
  LogError("routine ended by an exception");
}

// ---- timed calls ----

uint64_t Engine::AddTimedCall(Component* owner, std::string_view name, double delay, double rate, bool realtime,
                              std::function<void()> call) {
  // The due time is set on the clock the call will be checked against, and a negative delay counts
  // as 0. At time 10 with a delay of 2 it is due at 12; a rate below 0 makes it run once.
  TimedCall t{nextId_++,
              owner,
              owner ? owner->lifeFlag() : nullptr,
              std::string(name),
              (realtime ? time_.unscaledTime : time_.time) + std::max(0.0, delay),
              rate,
              realtime,
              std::move(call)};
  timedCalls_.push_back(std::move(t));
  return timedCalls_.back().id;
}

// With all set, the name is ignored and real-time calls are included; otherwise only game-time
// calls of that name match. Entries are just marked, so this can be used from inside a running
// call.
void Engine::CancelCalls(const Component& owner, std::string_view name, bool all) {
  for (auto& t : timedCalls_)
    if (t.owner == &owner && (all || (!t.realtime && t.name == name))) t.cancelled = true;
}

bool Engine::HasCall(const Component& owner, std::string_view name) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& t) {
    return !t.cancelled && !t.realtime && t.owner == &owner && t.name == name;
  });
}

DelayedCallHandle Engine::DelayRealtime(double delay, std::function<void()> call) {
  // With no owner, nothing but Kill, its one run or the engine's end removes the call.
  return {AddTimedCall(nullptr, {}, delay, -1.0, true, std::move(call))};
}

void Engine::Kill(DelayedCallHandle handle) {
  for (auto& t : timedCalls_)
    if (t.id == handle.id) t.cancelled = true;
}

// A one-shot call is marked cancelled just before it runs, so it already reads as not pending
// inside its own body.
bool Engine::IsPending(DelayedCallHandle handle) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const TimedCall& t) { return t.id == handle.id && !t.cancelled; });
}

void Engine::RunTimedCalls() {
  // Calls added by other calls wait for the next pass, even with a delay of 0.
  const size_t n = timedCalls_.size();
  for (size_t i = 0; i < n; ++i) {
    TimedCall& t = timedCalls_[i];
    if (t.cancelled) continue;
    if (t.ownerFlag && !t.ownerFlag->alive) {
      t.cancelled = true;
      continue;
    }
    double now = t.realtime ? time_.unscaledTime : time_.time;
    if (now + kTimeEpsilon < t.due) continue;
    std::function<void()> call = t.call;  // the call may add calls (and move the vector)
    if (t.rate >= 0.0) {
      // Counted from the due time, not from now, so late frames don't cause drift: due at 3.0 with
      // a rate of 0.5 and run at 3.1, it is next due at 3.5. The lower bound moves a rate of 0
      // forward too.
      t.due += std::max(t.rate, 1e-6);
    } else {
      t.cancelled = true;
    }
    if (call) call();
  }
  std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled; });
}

// ---- application ----

static void ForEachComponent(Scene& scene, const std::function<void(Component&)>& fn) {
  // Gathers first and calls afterwards, because a hook may change the hierarchy. The active check
  // comes right before each call, as an earlier hook may have disabled the component.
  std::vector<Component*> all;
  for (GameObject* r : scene.roots())
    for (Component* c : r->GetComponentsInChildren<Component>(false)) all.push_back(c);
  for (Component* c : all)
    if (c->isActiveAndEnabled()) fn(*c);
}

void Engine::SetPaused(bool paused) {
  // Hooks fire on a change only. Systems hear of it before components, and the persistent scene
  // before the active one.
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(*this, paused); });
  for (Scene* scene : {persistentScene_.get(), activeScene_.get()})
    ForEachComponent(*scene, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  for (Scene* scene : {persistentScene_.get(), activeScene_.get()})
    ForEachComponent(*scene, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks, so a Quit called from one of them returns at once. Nothing is destroyed
  // here: RunFrames and RunSeconds stop before their next frame, and teardown is left to the
  // destructor.
  quitRequested_ = true;
  for (Scene* scene : {persistentScene_.get(), activeScene_.get()})
    ForEachComponent(*scene, [&](Component& c) { c.OnApplicationQuit(); });
  ForEachSystem([this](EngineSystem& s) { s.OnApplicationQuit(*this); });
}

}  // namespace engine

namespace engine {

void ReportNoRunningEngine(std::string_view what) {
  LogError("Engine: {} was written with no engine running; dropped", what);
}

}  // namespace engine

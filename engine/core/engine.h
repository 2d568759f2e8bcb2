#pragma once
// Engine: runs frames over the scenes. Each frame, in this order:
//   posted main-thread work; systems' BeginFrame (input);
//   pending Starts; fixed steps at 50 Hz of game time (systems' FixedStep:
//   physics and its callbacks, then FixedUpdate); pending Starts; Update;
//   named calls and real-time calls; routines; systems' AfterUpdate (tweens);
//   LateUpdate; scene loading; deferred destruction; systems' EndFrame
//   (preferences flush); systems' Render.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_executor.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Engine;

// A service that takes part in the frame (physics, tweens, input, preferences, rendering).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine&) {}
  virtual void FixedStep(Engine&, float /*fixedDeltaTime*/) {}
  virtual void AfterUpdate(Engine&) {}
  virtual void EndFrame(Engine&) {}
  virtual void Render(Engine&) {}
  virtual void OnApplicationPause(Engine&, bool /*paused*/) {}
  virtual void OnApplicationQuit(Engine&) {}
};

// Builds the objects of one scene into a fresh scene (created dormant, woken
// together). Returns false, having logged why, when the scene is broken.
using SceneBuilder = std::function<bool(Scene&)>;
// Finds what builds scene `buildIndex`; an empty builder when there is none.
using SceneSource = std::function<SceneBuilder(int buildIndex)>;

// A scene load in progress (LoadSceneAsync). Progress stops at 0.9 until activation is allowed.
class SceneLoad {
 public:
  int buildIndex() const { return buildIndex_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  int buildIndex_ = -1;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  SceneBuilder builder_;
  bool prepared_ = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Frames.
  void Frame(float unscaledDeltaTime);
  void RunFrames(int count, float unscaledDeltaTime = 1.0f / 60.0f);
  void RunSeconds(double seconds, float unscaledDeltaTime = 1.0f / 60.0f);

  // Time.
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void SetTimeScale(float scale);

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  bool LoadSceneNow(int buildIndex);      // load and activate within this call
  void DontDestroyOnLoad(GameObject& object);

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject& object);     // deferred to the end of the frame
  void Destroy(Component& component);   // deferred to the end of the frame
  void DestroyImmediate(GameObject& object);
  // Moves whenever a component becomes active and enabled (created, woken, switched on, a scene
  // loaded), so a find that came back empty need not be made again until it moves.
  uint64_t activationCount() const { return activations_; }
  // Finds over the persistent and the active scene (active objects only).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
      for (T* t : scene->FindObjectsOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
      for (T* t : scene->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Systems: one of each type, owned by the engine, called in the order added.
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemsByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Run state: one T per engine, value-initialised on first use and destroyed with the engine
  // (after its scenes and systems), so an engine made after this one starts from defaults.
  // Each module keeps its own small struct here instead of statics.
  template <typename T>
  T& State() {
    auto it = stateByType_.find(typeid(T));
    if (it != stateByType_.end()) return static_cast<StateOf<T>*>(it->second)->value;
    auto box = std::make_unique<StateOf<T>>();
    T& value = box->value;
    stateByType_[typeid(T)] = box.get();
    states_.push_back(std::move(box));
    return value;
  }

  // The one live instance of a component type in this engine, kept in its run state. The first
  // live one claims it (ClaimInstance returns false while another live T holds it); a destroyed
  // instance reads as absent, so the next one can claim it. See run_state.h for the helpers.
  template <typename T>
  T* Instance() { return State<InstanceSlot<T>>().live.get(); }
  template <typename T>
  void SetInstance(T* instance) { State<InstanceSlot<T>>().live = instance; }
  template <typename T>
  bool ClaimInstance(T& candidate) {
    Ref<T>& live = State<InstanceSlot<T>>().live;
    if (T* held = live.get(); held && held != &candidate) return false;
    live = &candidate;
    return true;
  }

  // The engine that is running: set by each engine's constructor (and by its destructor while it
  // tears down) and given back to the one made before it when it goes. The only process-wide state beside the log; it lets the game's
  // static accessors (GameManager::isDayCompleted, X::Instance) reach their engine's run state.
  static Engine* Current();

  // Work from other threads, run at the start of the next frame.
  MainThreadExecutor& mainThread() { return executor_; }

  // Real-time delayed calls (not tied to a component; see Component::DelayRealtime).
  DelayedCallHandle DelayRealtime(double delay, std::function<void()> call);
  void Kill(DelayedCallHandle handle);
  bool IsPending(DelayedCallHandle handle) const;

  // Application.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void Quit();                            // OnApplicationQuit everywhere; the loop then ends
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  struct RoutineEntry {
    uint64_t id;
    Component* owner;
    std::shared_ptr<LifeFlag> ownerFlag;
    Routine::Handle root;
    bool stopped = false;
  };
  struct TimedCall {
    uint64_t id;
    Component* owner;                     // may be null (engine-level real-time calls)
    std::shared_ptr<LifeFlag> ownerFlag;
    std::string name;
    double due;
    double rate;                          // < 0: once
    bool realtime;
    std::function<void()> call;
    bool cancelled = false;
  };

  template <typename Fn>
  void ForEachSystem(Fn&& fn);

  struct StateBox {
    virtual ~StateBox() = default;
  };
  template <typename T>
  struct StateOf final : StateBox {
    T value{};
  };
  template <typename T>
  struct InstanceSlot {
    Ref<T> live;
  };

  // Lifecycle plumbing.
  void Activate(Component& c);            // becomes active and enabled
  void Deactivate(Component& c);          // stops being active and enabled
  void QueueStart(Component& c);
  void RunPendingStarts();
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void DropHook(Component& c, ComponentHook hook);
  void CompactLists();
  void RunList(int which);
  template <void (Component::*Hook)()>
  static void RunListOf(std::vector<Component*>& list);
  void FlushDestroyed();
  void DestroyObjectNow(GameObject& object);
  void ForgetQueuedDead();
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(GameObject& object);  // OnDisable, OnDestroy for the subtree
  void AdvanceSceneLoads();
  bool ActivateLoadedScene(SceneLoad& load);

  // Routines and calls.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  bool StepRoutine(RoutineEntry& entry);     // false when it ended
  void ResumeRoutines();
  void StampWait(Routine::Handle leaf);
  uint64_t AddTimedCall(Component* owner, std::string_view name, double delay, double rate, bool realtime,
                        std::function<void()> call);
  void CancelCalls(const Component& owner, std::string_view name, bool all);
  bool HasCall(const Component& owner, std::string_view name) const;
  void RunTimedCalls();

  Time time_;
  double fixedAccumulator_ = 0.0;
  MainThreadExecutor executor_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  SceneSource sceneSource_;
  std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;

  std::vector<Component*> pendingStarts_;
  std::vector<Component*> lists_[3];     // Update, FixedUpdate, LateUpdate
  bool listsNeedCompaction_ = false;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // The batch FlushDestroyed is working through; entries freed meanwhile are set to null.
  std::vector<GameObject*> flushingObjects_;
  std::vector<Component*> flushingComponents_;

  std::vector<RoutineEntry> routines_;
  std::vector<TimedCall> timedCalls_;
  uint64_t nextId_ = 1;
  uint64_t activations_ = 0;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool tearingDown_ = false;

  std::vector<std::unique_ptr<StateBox>> states_;  // in creation order; destroyed in reverse
  std::unordered_map<std::type_index, StateBox*> stateByType_;
  Engine* previous_ = nullptr;                     // the engine that was running before this one
};

}  // namespace engine

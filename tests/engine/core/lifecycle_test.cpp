/*
 * Pins down the order in which the engine calls component hooks, and what destroying, deactivating
 * and reparenting do to objects. Probe writes each of its hooks into a journal, and the
 * LifecycleOrder cases play a short scene and compare the journal with the expected list. The
 * later tests look at handles, destroy queues, lookups and transforms directly. Destroy merely
 * marks its target and the end of the frame carries it out, so many tests run a frame between an
 * action and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Records every hook into a shared journal as "name:Hook".
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // Runs after the hook is noted, so whatever it sets off appears in the journal behind "Awake".
  std::function<void(Probe&)> onAwake;
  std::function<void()> onDestroy;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }

 private:
  void Note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
  // Held by reference: the journal must outlive the probe, which still writes to it from OnDisable
  // and OnDestroy.
  std::vector<std::string>& journal_;
  std::string tag_;
};

struct LifecycleCase {
  const char* name;
  std::function<void(Engine&, std::vector<std::string>&)> play;
  std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInOrder) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  GetParam().play(engine, journal);
  // Compared while the engine is still alive, so hooks reported by its teardown are not part of
  // the expected lists.
  EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"CreateActive",
                      [](Engine& e, auto& j) {
                        e.CreateObject("a").AddComponent<Probe>(j, "a");
                        e.Frame(1 / 60.f);
                      },
                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
        LifecycleCase{"InactiveObjectWaitsForActivation",
                      [](Engine& e, auto& j) {
                        GameObject& o = e.CreateObject("a");
                        // Deactivated before the probe is added, so AddComponent calls no hook;
                        // the "--" pushed after a whole frame proves that the frame called none
                        // either.
                        o.SetActive(false);
                        o.AddComponent<Probe>(j, "a");
                        e.Frame(1 / 60.f);
                        j.push_back("--");
                        o.SetActive(true);
                        e.Frame(1 / 60.f);
                      },
                      {"--", "a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
        LifecycleCase{"DeactivateAndReenable",
                      [](Engine& e, auto& j) {
                        GameObject& o = e.CreateObject("a");
                        o.AddComponent<Probe>(j, "a");
                        e.Frame(1 / 60.f);
                        // The frame spent inactive adds nothing after OnDisable. Reactivation
                        // brings OnEnable and Update, but Awake and Start are not repeated.
                        o.SetActive(false);
                        e.Frame(1 / 60.f);
                        o.SetActive(true);
                        e.Frame(1 / 60.f);
                      },
                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnEnable", "a:Update"}},
        LifecycleCase{"DisabledComponentBeforeStartStartsOnEnable",
                      [](Engine& e, auto& j) {
                        Probe& p = e.CreateObject("a").AddComponent<Probe>(j, "a");
                        // AddComponent has already called Awake and OnEnable, so this gives
                        // OnDisable. Start is still owed, and comes in the first frame after the
                        // probe is enabled again.
                        p.SetEnabled(false);
                        e.Frame(1 / 60.f);
                        p.SetEnabled(true);
                        e.Frame(1 / 60.f);
                      },
                      {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:Update"}},
        LifecycleCase{"DestroyInAwakeSkipsStart",
                      [](Engine& e, auto& j) {
                        GameObject& o = e.CreateObject("a");
                        Probe& p = o.AddComponent<Probe>(j, "a");
                        (void)p;
                        GameObject& b = e.CreateObject("b");
                        b.SetActive(false);
                        Probe& q = b.AddComponent<Probe>(j, "b");
                        // The callback must be in place before Awake runs, hence the inactive
                        // object. Destroying from Awake does not cut the activation short: b still
                        // gets OnEnable, then skips Start and Update and is torn down at the end
                        // of the frame, after a's Update.
                        q.onAwake = [&e](Probe& self) { e.Destroy(self.gameObject()); };
                        b.SetActive(true);
                        e.Frame(1 / 60.f);
                      },
                      {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "a:Update", "b:OnDisable",
                       "b:OnDestroy"}},
        LifecycleCase{"DestroyParentTakesChildren",
                      [](Engine& e, auto& j) {
                        GameObject& parent = e.CreateObject("p");
                        parent.AddComponent<Probe>(j, "p");
                        GameObject& child = e.CreateObject("c", &parent.transform());
                        child.AddComponent<Probe>(j, "c");
                        e.Frame(1 / 60.f);
                        // Drops the hooks of the setup, so the list starts at the destruction.
                        j.clear();
                        e.Destroy(parent);
                        // Standing first in the expected list, this shows that Destroy itself
                        // calls no hook. Parent and child both get one more Update, then both are
                        // disabled before either receives OnDestroy.
                        j.push_back("marked");
                        e.Frame(1 / 60.f);
                      },
                      {"marked", "p:Update", "c:Update", "p:OnDisable", "c:OnDisable", "p:OnDestroy",
                       "c:OnDestroy"}},
        LifecycleCase{"DestroyedComponentIsDisabledFirst",
                      [](Engine& e, auto& j) {
                        GameObject& o = e.CreateObject("a");
                        Probe& p = o.AddComponent<Probe>(j, "a");
                        e.Frame(1 / 60.f);
                        j.clear();
                        e.Destroy(p);
                        e.Frame(1 / 60.f);
                        // A second frame shows that the destroyed probe is not called again: its
                        // one Update belongs to the frame before.
                        e.Frame(1 / 60.f);
                      },
                      {"a:Update", "a:OnDisable", "a:OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Handles, EmptyOnceTargetIsDestroyedAtEndOfFrame) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c", &parent.transform());
  Ref<GameObject> childRef(&child);
  Ref<Probe> probeRef(&child.AddComponent<Probe>(journal, "c"));
  // A handle converted to the base type has to empty together with the one it came from.
  Ref<Component> asBase = probeRef;
  // Marks the child as well as the parent, although the call names just the parent.
  engine.Destroy(parent);
  EXPECT_TRUE(childRef) << "destruction is deferred to the end of the frame";
  EXPECT_TRUE(child.isDestroying());
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

// What waits in a destroy queue may go sooner, with its parent or its scene: the flush must not reach it
// (the sanitizer build reports the freed memory otherwise).
TEST(Handles, QueuedDestroysOfWhatIsAlreadyGoneAreDropped) {
  std::vector<std::string> journal;
  Engine engine;
  GameObject& panel = engine.CreateObject("panel");
  GameObject& row = engine.CreateObject("row", &panel.transform());
  GameObject& keep = engine.CreateObject("keep");
  Probe& rowProbe = row.AddComponent<Probe>(journal, "row");
  Probe& keepProbe = keep.AddComponent<Probe>(journal, "keep");
  engine.Frame(1 / 60.f);
  engine.Destroy(row);        // queued for the end of the frame...
  engine.Destroy(rowProbe);   // ...and so is a component of it
  engine.Destroy(keepProbe);  // still due
  // Frees row and rowProbe while their entries still wait in the queue. The next frame must pass
  // over those two and still carry out keepProbe's.
  engine.DestroyImmediate(panel);  // ...but the whole panel goes now
  engine.Frame(1 / 60.f);
  EXPECT_EQ(engine.activeScene().objectCount(), 1u);
  EXPECT_EQ(keep.GetComponent<Probe>(), nullptr);
  // Exactly one: the immediate destruction reports the hook, and the stale entry must not report
  // it again.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "row:OnDestroy"), 1);

  // An OnDestroy that frees an object later in the same batch.
  GameObject& first = engine.CreateObject("first");
  GameObject& second = engine.CreateObject("second");
  // Queued first, this probe frees second while second's own entry is still waiting in the batch
  // being flushed. Of the objects made here, keep alone remains afterwards.
  first.AddComponent<Probe>(journal, "first").onDestroy = [&] { engine.DestroyImmediate(second); };
  engine.Frame(1 / 60.f);
  engine.Destroy(first);
  engine.Destroy(second);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(engine.activeScene().objectCount(), 1u);
}

TEST(Components, LookupByTypeAndInterfaceAcrossHierarchy) {
  // Not a Component itself, so finding it means asking whether a component also implements the
  // interface; comparing exact types would miss it.
  struct IUsable {
    virtual ~IUsable() = default;
  };
  struct Usable : Component, IUsable {};
  struct Other : Component {};
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& mid = engine.CreateObject("mid", &root.transform());
  GameObject& leaf = engine.CreateObject("leaf", &mid.transform());
  Usable& usable = leaf.AddComponent<Usable>();
  Other& other = root.AddComponent<Other>();
  EXPECT_EQ(root.GetComponentInChildren<IUsable>(), &usable);
  EXPECT_EQ(leaf.GetComponentInParent<Other>(), &other);
  EXPECT_EQ(mid.GetComponent<IUsable>(), nullptr);
  Ref<IUsable> handle(static_cast<IUsable*>(&usable));
  EXPECT_TRUE(handle);
  // Hides leaf from the search although leaf's own flag is untouched, since an inactive ancestor
  // is enough. Passing true to the lookup includes it again.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<IUsable>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<IUsable>(true), &usable);
  EXPECT_EQ(engine.Find("root/mid/leaf"), nullptr) << "finds skip inactive objects";
  mid.SetActive(true);
  EXPECT_EQ(engine.Find("root/mid/leaf"), &leaf);
  EXPECT_EQ(engine.FindObjectOfType<Usable>(), &usable);
}

TEST(Transforms, ParentKeepsWorldPoseOrLocal) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  GameObject& child = engine.CreateObject("c");
  child.transform().SetPosition({10, 0, 5});
  // With true the world position stays. The child is 5 along world +Z from the parent, whose yaw
  // of 90 has turned its own +X to world -Z, so the local position becomes (-5, 0, 0).
  child.transform().SetParent(&parent.transform(), true);
  EXPECT_TRUE(ApproxEqual(child.transform().position(), {10, 0, 5}));
  EXPECT_TRUE(ApproxEqual(child.transform().localPosition(), {-5, 0, 0}));
  GameObject& other = engine.CreateObject("o");
  other.transform().SetLocalPosition({0, 0, 1});
  // With false the local (0, 0, 1) stays and the world position changes: forward is now +X, so the
  // child lands at 10 + 1 = 11.
  other.transform().SetParent(&parent.transform(), false);
  EXPECT_TRUE(ApproxEqual(other.transform().position(), {11, 0, 0})) << "yaw 90 turns forward into +X";
  EXPECT_EQ(other.transform().GetSiblingIndex(), 1);
  other.transform().SetAsFirstSibling();
  EXPECT_EQ(parent.transform().GetChild(0), &other.transform());
  Vec3 e = Quat::Euler(30, 45, 60).EulerAngles();
  EXPECT_TRUE(ApproxEqual(e, {30, 45, 60}, 1e-3f));
  // The target lies straight along world +Z from the child at (10, 0, 5), so LookAt has to cancel
  // the parent's yaw to face it.
  child.transform().LookAt({10, 0, 100});
  EXPECT_TRUE(ApproxEqual(child.transform().forward(), {0, 0, 1}));
}

TEST(Frames, ManyEmptyComponentsLeaveTheUpdateList) {
  // Overrides no hook, so its instances have nothing to run in a frame.
  struct Idle : Component {};
  Engine engine;
  for (int i = 0; i < 100; ++i) engine.CreateObject("idle").AddComponent<Idle>();
  engine.RunFrames(3);
  // Nothing to observe but that no hook is called on a dead list; ASan watches.
  EXPECT_EQ(engine.time().frameCount, 3u);
}

}  // namespace
}  // namespace engine

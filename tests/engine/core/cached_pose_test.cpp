// World poses are cached and lookups by type remembered; both must forget what a change makes stale.

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

bool Near(Vec3 a, Vec3 b) { return Distance(a, b) < 1e-4f; }

TEST(CachedPose, FollowsEveryChangeUpTheChain) {
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& mid = engine.CreateObject("mid", &root.transform());
  GameObject& leaf = engine.CreateObject("leaf", &mid.transform());
  mid.transform().SetLocalPosition({0, 0, 1});
  leaf.transform().SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(leaf.transform().position(), {0, 0, 2}));  // cached from here on

  const uint64_t before = leaf.transform().changeCount();
  root.transform().SetEulerAngles({0, 90, 0});  // a grandparent turns: the leaf swings to +X
  EXPECT_NE(leaf.transform().changeCount(), before);
  EXPECT_TRUE(Near(leaf.transform().position(), {2, 0, 0}));
  EXPECT_TRUE(Near(leaf.transform().forward(), {1, 0, 0}));

  root.transform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(Near(leaf.transform().lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(leaf.transform().position(), {4, 0, 0}));

  // A second change before anyone reads still lands; so does a new parent.
  root.transform().SetPosition({1, 0, 0});
  root.transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(Near(leaf.transform().position(), {9, 0, 0}));
  leaf.transform().SetParent(nullptr, false);
  EXPECT_TRUE(Near(leaf.transform().position(), {0, 0, 1}));

  // Writing the value already held is no change.
  const uint64_t still = leaf.transform().changeCount();
  leaf.transform().SetLocalPosition({0, 0, 1});
  EXPECT_EQ(leaf.transform().changeCount(), still);
}

TEST(CachedPose, MatchesTheChainWorkedOutAfresh) {
  // Non-uniform scales under turns: the cached pose is the same arithmetic, so it equals to the bit
  // the pose of a twin hierarchy built in one go and read once.
  auto build = [](Engine& engine, bool readEarly) {
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b", &a.transform());
    GameObject& c = engine.CreateObject("c", &b.transform());
    a.transform().SetLocalScale({1, 3, 0.5f});
    b.transform().SetLocalEulerAngles({10, 20, 30});
    if (readEarly) (void)c.transform().position();
    b.transform().SetLocalPosition({1, 2, 3});
    c.transform().SetLocalPosition({0.3f, -1, 7});
    a.transform().SetLocalEulerAngles({0, 45, 5});
    return &c.transform();
  };
  Engine one;
  const Transform* cached = build(one, true);
  const Vec3 p = cached->position();
  const Quat q = cached->rotation();
  Engine two;
  const Transform* fresh = build(two, false);
  EXPECT_EQ(p, fresh->position());
  EXPECT_EQ(q, fresh->rotation());
}

TEST(RememberedLookups, ForgetWhatAChangeOfComponentsMakesStale) {
  struct IUsable {
    virtual ~IUsable() = default;
  };
  struct Usable : Component, IUsable {};
  struct Other : Component {};
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  EXPECT_EQ(o.GetComponent<IUsable>(), nullptr);  // a remembered miss...
  Usable& first = o.AddComponent<Usable>();
  EXPECT_EQ(o.GetComponent<IUsable>(), &first);   // ...forgotten when a component comes
  Usable& second = o.AddComponent<Usable>();
  EXPECT_EQ(o.GetComponents<Usable>().size(), 2u);
  engine.Destroy(first);
  EXPECT_EQ(o.GetComponent<Usable>(), &second) << "marked for destruction: skipped at once";
  engine.Frame(1 / 60.f);
  EXPECT_EQ(o.GetComponent<IUsable>(), &second);
  EXPECT_EQ(o.GetComponent<Other>(), nullptr);
  engine.Destroy(second);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(o.GetComponent<IUsable>(), nullptr);
  EXPECT_TRUE(o.GetComponents<Usable>().empty());
}

}  // namespace
}  // namespace engine

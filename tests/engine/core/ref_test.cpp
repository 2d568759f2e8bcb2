// Handles: identity comparison and the checked dereference.

#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

struct Target : LifeAnchor {
  int value = 7;
};
struct IThing {
  virtual ~IThing() = default;
};
struct Thing : LifeAnchor, IThing {};

TEST(RefIdentity, EqualWhenNamingTheSameTargetThroughAnyHandleType) {
  Target a, b;
  EXPECT_EQ(Ref<Target>(&a), Ref<Target>(&a));
  EXPECT_FALSE(Ref<Target>(&a) == Ref<Target>(&b));
  EXPECT_EQ(Ref<LifeAnchor>(Ref<Target>(&a)), Ref<LifeAnchor>(&a));

  Thing thing;
  Ref<IThing> viaAnchor(static_cast<IThing*>(&thing), thing);
  EXPECT_EQ(viaAnchor, Ref<IThing>(static_cast<IThing*>(&thing)));
  EXPECT_EQ(Ref<LifeAnchor>(&thing).As<IThing>(), viaAnchor);
  EXPECT_EQ(Ref<Target>(), nullptr);
}

TEST(RefIdentity, ADeadHandleNeverEqualsANewTargetAtTheSameAddress) {
  std::optional<Target> slot;
  slot.emplace();
  const Ref<Target> old(&*slot);
  const Ref<Target> oldCopy = old;
  slot.reset();
  slot.emplace();  // the same storage, a new target
  const Ref<Target> fresh(&*slot);
  ASSERT_EQ(old.getUnchecked(), fresh.getUnchecked());
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(old, oldCopy) << "dead handles still compare by what they named";
  EXPECT_EQ(old, nullptr);
  EXPECT_TRUE(fresh);
}

TEST(RefDereference, StarGivesTheTargetWhileItLives) {
  Target target;
  Ref<Target> handle(&target);
  (*handle).value = 9;
  EXPECT_EQ(target.value, 9);
  EXPECT_EQ(handle->value, 9);
}

TEST(RefDereferenceDeathTest, StarOnAnEmptyOrDeadHandleAbortsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)*Ref<Target>(), "dereference of an empty handle");
  std::optional<Target> gone;
  gone.emplace();
  Ref<Target> handle(&*gone);
  gone.reset();
  EXPECT_DEATH((void)*handle, "dereference of an empty handle");
  EXPECT_EQ(handle.operator->(), nullptr) << "-> reads like get(): callers test the handle first";
}

}  // namespace
}  // namespace engine

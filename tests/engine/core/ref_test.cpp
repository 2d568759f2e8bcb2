// Handles: identity comparison and the checked dereference.

#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

struct Target : LifeAnchor {
  int value = 7;
};

// Storage that holds one Target at a time, so a new one takes the address of the old.
class ReusedSlot {
 public:
  ~ReusedSlot() { Reset(); }
  Target& Make() {
    // Runs the old Target's destructor before its bytes are used again; constructing over it would
    // skip that destructor and the LifeAnchor part with it.
    Reset();
    live_ = std::construct_at(reinterpret_cast<Target*>(bytes_));
    return *live_;
  }
  void Reset() {
    // The pointer is cleared afterwards, so a second Reset, such as the one from the destructor,
    // does not destroy twice.
    if (live_) std::destroy_at(live_);
    live_ = nullptr;
  }

 private:
  alignas(Target) unsigned char bytes_[sizeof(Target)];
  Target* live_ = nullptr;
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
  // IThing does not derive from LifeAnchor, so this handle is given the anchor separately. It must
  // still equal handles made from the interface pointer alone or through As.
  Ref<IThing> viaAnchor(static_cast<IThing*>(&thing), thing);
  EXPECT_EQ(viaAnchor, Ref<IThing>(static_cast<IThing*>(&thing)));
  EXPECT_EQ(Ref<LifeAnchor>(&thing).As<IThing>(), viaAnchor);
  EXPECT_EQ(Ref<Target>(), nullptr);
}

TEST(RefIdentity, ADeadHandleNeverEqualsANewTargetAtTheSameAddress) {
  ReusedSlot slot;
  const Ref<Target> old(&slot.Make());
  const Ref<Target> oldCopy = old;
  slot.Reset();
  const Ref<Target> fresh(&slot.Make());  // the same storage, a new target
  // Guards the next check: with two different addresses, the inequality would prove nothing about
  // reuse.
  ASSERT_EQ(old.getUnchecked(), fresh.getUnchecked());
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(old, oldCopy) << "dead handles still compare by what they named";
  // Comparison with nullptr asks whether the target lives, while comparison of two handles asks
  // what they named; so old equals both nullptr and oldCopy.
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
  // This style runs the dying statement in a freshly started test process instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)*Ref<Target>(), "dereference of an empty handle");
  ReusedSlot gone;
  Ref<Target> handle(&gone.Make());
  gone.Reset();
  EXPECT_DEATH((void)*handle, "dereference of an empty handle");
  EXPECT_EQ(handle.operator->(), nullptr) << "-> reads like get(): callers test the handle first";
}

}  // namespace
}  // namespace engine

// A frame of running tweens allocates nothing. Counts every operator new of
// this test program while a counting guard is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tween_fixture.h"

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
}  // namespace

// The replacements pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine {

using TweenAllocation = TweenTest;

TEST_F(TweenAllocation, RunningTweensAllocateNothingPerFrame) {
  float value = 0.0f;
  int updates = 0;
  for (int i = 0; i < 50; ++i) {
    GameObject& object = Make("object", {static_cast<float>(i), 0, 0});
    tweens.Move(object.transform(), {0, 1, 0}, 0.3f).SetRelative().SetLoops(kEndlessLoops, LoopType::Yoyo);
    tweens.Rotate(object.transform(), Vec3{0, 90, 0}, 0.4f).SetLoops(kEndlessLoops, LoopType::Incremental);
    tweens.ShakePosition(object.transform(), 0.5f, 0.2f).SetLoops(kEndlessLoops);
    tweens.Path(object.transform(), {{1, 0, 0}, {1, 0, 1}}, 0.6f).SetLoops(kEndlessLoops, LoopType::Yoyo);
  }
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
      .SetLoops(kEndlessLoops)
      .OnUpdate([&] { ++updates; });
  SequenceHandle sequence = tweens.CreateSequence();
  GameObject& icon = Make("icon");
  sequence.Append(tweens.Scale(icon.transform(), 1.2f, 0.2f))
      .AppendCallback([&] { ++updates; })
      .Append(tweens.Scale(icon.transform(), 1.0f, 0.2f))
      .SetLoops(kEndlessLoops);
  Frames(2);  // everything has started and read its start values

  counting = true;
  for (int i = 0; i < 120; ++i) tweens.AfterUpdate(engine);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(updates, 120);
  EXPECT_EQ(tweens.ActiveCount(), 202);
}

}  // namespace engine

// A scene file names an animator's controller as a resource; the file is read once per engine and
// shared, and a name that is no resource is logged and leaves the animator without one.

#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(AnimatorControllerResource, SceneAnimatorsShareTheNamedControllerFile) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard{log};
  testing::TempDir dir{"anim-resource"};
  dir.Write("data/resources/anim/hand.json", R"({"parameters": [{"name": "isMoving", "type": "Bool"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}]}]})");
  dir.Write("data/scenes/scenes.json", R"({"scenes": ["hands.json"]})");
  dir.Write("data/scenes/hands.json", R"({"objects": [
    {"name": "Left", "components": [{"type": "Animator", "fields": {"controller": "anim/hand"}}]},
    {"name": "Right", "components": [{"type": "Animator", "fields": {"controller": "anim/hand"}}]},
    {"name": "Stray", "components": [{"type": "Animator", "fields": {"controller": "anim/missing"}}]}]})");
  Engine engine;
  AssetSystem& data = engine.AddSystem<AssetSystem>(engine);
  RegisterAnimComponents(data.components());
  ASSERT_TRUE(data.Load(dir.path() / "data"));
  ASSERT_TRUE(engine.LoadSceneNow(0));

  const Animator* left = engine.Find("Left")->GetComponent<Animator>();
  const Animator* right = engine.Find("Right")->GetComponent<Animator>();
  ASSERT_TRUE(left && right && left->controller());
  EXPECT_EQ(left->controller(), right->controller());
  EXPECT_TRUE(left->HasParameter("isMoving"));
  EXPECT_EQ(engine.Find("Stray")->GetComponent<Animator>()->controller(), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "animator controller \"anim/missing\": no such resource"));
}

}  // namespace
}  // namespace engine

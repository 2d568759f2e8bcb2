/*
 * Drives one Animator through a series of states and checks which model name PoseModel picks from
 * a ModelDressing for the object carrying it. The controller comes from inline JSON, the dressing
 * is filled in by hand, and a frame is run between each change and its check. The steps share the
 * one animator and build on each other, so their order matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/render/model_pose.h"
#include "engine/world/model_dressing.h"

namespace engine {
namespace {

// UpperBody starts at weight 0, so its states stay without effect on the model until a case raises
// it.
constexpr const char* kFamily = R"({
  "name": "Family",
  "layers": [
    {"name": "Base", "defaultState": "Movement",
     "states": [{"name": "Movement", "length": 1, "loop": true}, {"name": "Sit", "length": 2, "loop": true},
                {"name": "Tired", "length": 2, "loop": true}]},
    {"name": "UpperBody", "weight": 0, "defaultState": "Idle",
     "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Hold", "length": 1, "loop": true}]}
  ]
})";

// The model follows the animator's state: sitting, lying, holding where the dressing has a pose for it.
TEST(ModelPose, TheDressingsPoseForThePlayingState) {
  Engine engine;
  GameObject& dad = engine.CreateObject("Dad");
  Animator& animator = dad.AddComponent<Animator>();
  std::string error;
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(kFamily), "family.json", &error);
  ASSERT_TRUE(controller) << error;
  animator.SetController(std::make_shared<const AnimatorController>(std::move(*controller)));
  ModelDressing dressing;
  dressing.model = "standing";
  // One pose may list several states, and a state may be written with its layer's name, as in
  // "UpperBody.Hold".
  dressing.poses = {{{"Sit"}, "sitting"}, {{"Tired", "Sleep"}, "lying"}, {{"UpperBody.Hold"}, "holding"}};

  // Each act starts from what the previous one left. Hold, begun on layer 1 while its weight is 0,
  // is still playing when the next row only raises the weight, and it is still weighted when Sit
  // on the base layer wins over it.
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* model;
  } cases[] = {
      {"the default state has no pose", [] {}, "standing"},
      {"a pose's state", [&] { animator.Play("Sit", 0); }, "sitting"},
      {"the second state of a pose", [&] { animator.Play("Tired", 0); }, "lying"},
      {"a cross-fade shows where it goes from its start", [&] { animator.CrossFade("Sit", 0.5f, 0); }, "sitting"},
      {"a layer at weight 0 shows nothing", [&] { animator.Play("Movement", 0); animator.Play("Hold", 1); },
       "standing"},
      {"a weighted layer's state", [&] { animator.SetLayerWeight(1, 1); }, "holding"},
      {"the base layer's pose comes first", [&] { animator.Play("Sit", 0); }, "sitting"},
      {"a disabled animator shows the dressing's model", [&] { animator.SetEnabled(false); }, "standing"},
  };
  for (const Case& c : cases) {
    c.act();
    // One step of 1/60 s is about 3% of the 0.5 s cross-fade, so that row sees "sitting" while the
    // fade from Tired has barely begun.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(PoseModel(dressing, dad), c.model) << c.name;
  }
  dressing.poses.clear();
  // The last row disabled the animator, which alone gives "standing"; enabled and in Sit, only the
  // empty pose list can explain the result.
  animator.SetEnabled(true);
  animator.Play("Sit", 0);
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(PoseModel(dressing, dad), "standing") << "a dressing without poses";
}

}  // namespace
}  // namespace engine

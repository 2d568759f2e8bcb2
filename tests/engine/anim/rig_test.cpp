/*
 * Checks how the weights of rig constraints combine, how object references resolve, and that the
 * same setup can be read from scene text. The first two tests build objects in code, set fields
 * directly and read back the effective weight. The last one sends JSON through a SceneLoader into
 * the engine's active scene and expects matching numbers and targets. Each test has its own
 * Engine, so an object found by name cannot come from another test.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

TEST(Rig, ConstraintWeightsCombineWithTheRigAndItsBuilder) {
  Engine engine;
  GameObject& hands = engine.CreateObject("Hands");
  RigBuilder& builder = hands.AddComponent<RigBuilder>();
  GameObject& armRig = engine.CreateObject("ArmRig", &hands.transform());
  Rig& rig = armRig.AddComponent<Rig>();
  builder.layers.push_back({Ref<Rig>(&rig), true});
  GameObject& arm = engine.CreateObject("Arm", &armRig.transform());
  IKConstraint& ik = arm.AddComponent<IKConstraint>();
  GameObject& target = engine.CreateObject("WateringTarget");
  ik.target = Ref<GameObject>(&target);

  ik.weight = 0.5f;
  rig.weight = 0.5f;
  // The weights multiply: 0.5 of the constraint times 0.5 of its rig gives 0.25.
  EXPECT_FLOAT_EQ(ik.EffectiveWeight(), 0.25f);
  EXPECT_EQ(rig.constraints(), (std::vector<RigConstraint*>{&ik}));
  builder.SetEnabled(false);
  EXPECT_FLOAT_EQ(ik.EffectiveWeight(), 0.0f) << "rig off";
  // Enabled again first, so that the next check changes only the layer's active flag.
  builder.SetEnabled(true);
  builder.layers[0].active = false;
  EXPECT_FLOAT_EQ(ik.EffectiveWeight(), 0.25f) << "a builder that does not drive the rig leaves it alone";

  engine.Destroy(target);
  // The check comes after a full frame, so it says nothing about what the reference reads between
  // Destroy and that frame.
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(ik.target) << "a destroyed target reads as none";
}

TEST(Rig, LookAtSources) {
  Engine engine;
  GameObject& head = engine.CreateObject("Head");
  LookAtConstraint& look = head.AddComponent<LookAtConstraint>();
  GameObject& player = engine.CreateObject("Player");
  EXPECT_FALSE(look.target());
  look.AddSource({Ref<GameObject>(&player), 1.0f});
  EXPECT_EQ(look.target().get(), &player);
  look.weight = 0.6f;
  // No rig stands above this object, so the constraint's own weight is the whole result.
  EXPECT_FLOAT_EQ(look.EffectiveWeight(), 0.6f);
  look.constraintActive = false;
  EXPECT_FLOAT_EQ(look.EffectiveWeight(), 0.0f);
  look.RemoveSource(0);
  // The list is already empty here, so index 3 is past its end and the count must stay at 0.
  look.RemoveSource(3);  // ignored
  EXPECT_EQ(look.sourceCount(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Rig, BuiltFromASceneFile) {
  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  AssetDatabase assets;
  SceneLoader loader(registry, assets);
  Engine engine;
  // References use ids, and "target" comes last in the text, so those from the arm and the head
  // point forward to an object not yet reached.
  LoadResult built = loader.BuildText("scenes/hands.json", R"({"objects": [
    {"id": "hands", "name": "Hands", "components": [
      {"type": "RigBuilder", "fields": {"layers": [{"rig": "armRig"}]}},
      {"type": "Animator", "fields": {"speed": 0.5, "updateMode": "UnscaledTime"}}],
     "children": [
      {"id": "armRig", "name": "ArmRig", "components": [{"type": "Rig", "fields": {"weight": 0.5}}],
       "children": [{"id": "arm", "name": "Arm", "components": [
         {"type": "IKConstraint", "fields": {"weight": 0.5, "target": "target"}}]}]}]},
    {"id": "head", "name": "Head", "components": [
      {"type": "LookAtConstraint", "fields": {"weight": 0.6, "sources": [{"target": "target", "weight": 1}]}}]},
    {"id": "target", "name": "Target"}
  ]})", engine.activeScene());
  ASSERT_TRUE(built) << built.error();
  GameObject* target = engine.Find("Target");
  // Find takes a path of names, not the ids used in the text: "ArmRig" here, "armRig" there.
  IKConstraint* ik = engine.Find("Hands/ArmRig/Arm")->GetComponent<IKConstraint>();
  EXPECT_EQ(ik->target.get(), target);
  EXPECT_FLOAT_EQ(ik->EffectiveWeight(), 0.25f);
  LookAtConstraint* look = engine.Find("Head")->GetComponent<LookAtConstraint>();
  EXPECT_EQ(look->target().get(), target);
  Animator* animator = engine.Find("Hands")->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(animator->speed, 0.5f);
  EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
}  // namespace engine

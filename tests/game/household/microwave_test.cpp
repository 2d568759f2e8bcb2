// The faulty microwave: a task whose last step targets it makes it spark and
// flicker; the pliers repair it with the hand; the light switch works only
// while it is not faulty.

#include "engine/world/particle_effect.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_oven.h"
#include "game/player/pickable_generic.h"
#include "station_scene.h"

namespace Game::test {
namespace {

class Microwave : public StationScene {
 protected:
  InteractableOven& oven = Station<InteractableOven>("Microwave", InteractionTarget::Microwave, {ItemType::Pliers});
  engine::GameObject& light = Object("Light", {}, &oven.transform());
  engine::ParticleEffect& electric = Object("Electric", {}, &oven.transform()).AddComponent<engine::ParticleEffect>();
  GenericBasePickable& pliers = Item<GenericBasePickable>("Pliers", ItemType::Pliers);
  TaskData fixStep, otherStep;
  Task fixTask, otherTask;
  int experience = 0;

  Microwave() {
    oven.isInteractionEndPoint = false;
    oven.hasIdleAction = true;
    oven.experienceType = ExperienceType::SimpleInteraction;
    oven._light = &light;
    oven.electric = &electric;
    electric.playOnAwake = false;
    electric.Stop(true);
    oven.interactPos = &Object("InteractPos", {0, 0.05f, 0.4f});
    light.SetActive(false);
    fixStep.interactionTarget = InteractionTarget::Microwave;
    otherStep.interactionTarget = InteractionTarget::Fridge;
    fixTask.taskData = {&otherStep, &fixStep};
    otherTask.taskData = {&fixStep, &otherStep};  // the microwave, but not as the last step
    counter_ = EventManager::Experience::AddInteractExperience.Connect([this](InteractionTarget) { ++experience; });
    engine.RunFrames(2, kDt);
  }

  // Flips the switch with empty hands.
  void Switch() {
    handler->EmptyHand();
    body.transform().SetPosition({0, 0.05f, 0});
    body.transform().SetRotation(engine::Quat::Identity());
    eye.transform().SetLocalRotation(engine::Quat::Identity());
    engine.Frame(kDt);
    handler->Interaction(true);
  }
  bool LightSeenDuring(double seconds, bool on) {
    const double end = engine.time().time + seconds;
    bool seen = false;
    while (engine.time().time < end) {
      engine.Frame(kDt);
      seen = seen || light.activeSelf() == on;
    }
    return seen;
  }

 private:
  engine::Connection counter_;
};

TEST_F(Microwave, OnlyATaskEndingAtTheMicrowaveMakesItFaulty) {
  EventManager::Tasks::OnTaskActivated.Raise(otherTask);
  EXPECT_FALSE(oven.isFaulty);
  EXPECT_FALSE(LightSeenDuring(1.0, true));

  EventManager::Tasks::OnTaskActivated.Raise(fixTask);
  EXPECT_TRUE(oven.isFaulty);
  EXPECT_TRUE(electric.isPlaying());
  EXPECT_TRUE(LightSeenDuring(0.6, true)) << "the light flickers";
  EXPECT_TRUE(LightSeenDuring(0.6, false));
}

TEST_F(Microwave, ATaskActivatedWhileItIsDisabledNeverArmsIt) {
  oven.SetEnabled(false);
  EventManager::Tasks::OnTaskActivated.Raise(fixTask);
  oven.SetEnabled(true);
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(oven.isFaulty);
  EXPECT_FALSE(electric.isPlaying());
  EventManager::Tasks::OnTaskActivated.Raise(fixTask);
  EXPECT_TRUE(oven.isFaulty) << "the next matching task arms it";
}

TEST_F(Microwave, TheSwitchFlipsTheLightOnlyWhileWorking) {
  Switch();
  EXPECT_TRUE(oven.isOn);
  EXPECT_TRUE(light.activeSelf());
  EXPECT_EQ(experience, 1);

  EventManager::Tasks::OnTaskActivated.Raise(fixTask);
  Switch();
  EXPECT_EQ(experience, 2) << "switching while faulty still pays the interaction experience";
  EXPECT_TRUE(oven.isOn) << "and changes nothing";
  EXPECT_TRUE(oven.isFaulty);
}

TEST_F(Microwave, ThePliersRepairItEndToEnd) {
  EventManager::Tasks::OnTaskActivated.Raise(fixTask);
  HoldAndUse(pliers);
  ASSERT_EQ(bus.Of("input off").size(), 1u);

  // 0.7 s approach, then the reach starts: the rig is on and the weight rises over 0.35 s.
  RunFor(0.7 + 0.2);
  EXPECT_TRUE(rig->enabled());
  EXPECT_GT(ik->weight, 0.0f);
  EXPECT_LT(ik->weight, 1.0f);
  EXPECT_LT(engine::Distance(body.transform().position(), oven.interactPos->transform().position()), 0.1f);
  RunFor(0.35 + 1.0);
  EXPECT_FLOAT_EQ(ik->weight, 1.0f) << "twisting with the hand out";
  EXPECT_TRUE(bus.Of("use").empty()) << "no report before the 2 s of twisting end";

  RunFor(1.0);  // past 0.7 + 0.35 + 2 s
  const std::vector<Raise> uses = bus.Of("use");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_NEAR(uses[0].at, 3.05, 0.08);
  EXPECT_EQ(uses[0].item, ItemType::Pliers);
  EXPECT_EQ(uses[0].target, InteractionTarget::Microwave);
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 3.05, 0.08);
  ASSERT_EQ(bus.Of("empty hand").size(), 1u);
  EXPECT_FALSE(pliers.gameObject().activeSelf()) << "the pliers are parked";
  EXPECT_EQ(handler->heldObject(), nullptr);
  EXPECT_FALSE(oven.isFaulty);
  EXPECT_FALSE(electric.isPlaying());

  RunFor(0.4);  // the 0.35 s release, then the rig goes off
  EXPECT_FLOAT_EQ(ik->weight, 0.0f);
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(LightSeenDuring(2.0, true)) << "the flicker stopped with the light off";

  // The parked pliers count real time: a pause of the game does not hold them back.
  engine.SetTimeScale(0.0f);
  engine.RunFrames(int(10.0 / kDt), kDt);
  engine.SetTimeScale(1.0f);
  RunFor(1.6);  // 17.25 s of real time since the use began, 14.2 s since the pliers were parked
  EXPECT_FALSE(pliers.gameObject().activeSelf());
  RunFor(1.2);
  EXPECT_TRUE(pliers.gameObject().activeSelf()) << "the pliers are back 15 s after the use";
}

}  // namespace
}  // namespace Game::test

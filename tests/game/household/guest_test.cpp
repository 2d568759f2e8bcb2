// The guest chat spot: arming by any step that targets it, the talk's walk and
// its real-time length, and its report.

#include "engine/core/transform.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_guest.h"
#include "station_scene.h"

namespace Game::test {
namespace {

class GuestSpot : public StationScene {
 public:
  InteractableGuest& spot = Station<InteractableGuest>("ChatSpot", InteractionTarget::ChatSpot, {});
  engine::GameObject& stand = Object("TalkStand", {2, 0.05f, 3});
  engine::GameObject& face = Object("GuestFace", {4, 1.7f, 6});
  TaskData pick, talk;
  Task task;
  int experience = 0;
  engine::Connection xp = EventManager::Experience::AddInteractExperience.Connect([this](InteractionTarget) {
    ++experience;
  });

  GuestSpot() {
    spot.targetTransform = &stand;
    spot.targetLookAt = &face;
    spot.experienceType = ExperienceType::SimpleInteraction;
    pick.interactionItem = ItemType::Cookie;
    talk.interactionTarget = InteractionTarget::ChatSpot;
    task.taskData = {&pick, &talk};
    body.transform().SetRotation(engine::Quat::Euler(0, 135, 0));
    engine.RunFrames(3, kDt);
  }
  void Talk() {
    bus.origin = engine.time().time;
    bus.raises.clear();
    spot.Interact(nullptr);
  }
};

TEST_F(GuestSpot, OnlyATaskWithAStepAtTheSpotArmsIt) {
  Task other;
  other.taskData = {&pick};
  EventManager::Tasks::OnTaskActivated.Raise(other);
  EXPECT_FALSE(spot.hasIdleAction);
  Talk();
  EXPECT_TRUE(bus.raises.empty()) << "not usable before it is armed";
  EventManager::Tasks::OnTaskActivated.Raise(task);
  EXPECT_TRUE(spot.hasIdleAction) << "its second step targets the spot";
}

// Without a guest character the talk still runs: the walk takes 1 s of game
// time, the talk ends after talkTime seconds of real time though the game is
// paused meanwhile, and the report carries no item and pays nothing.
TEST_F(GuestSpot, TheTalkEndsInRealTimeAndReportsWithoutAnItem) {
  spot.talkTime = 2;
  EventManager::Tasks::OnTaskActivated.Raise(task);
  Talk();
  RunFor(1.05);
  const engine::Vec3 at = body.transform().position();
  EXPECT_LT((at - stand.transform().position()).Length(), 0.02f) << "walked there in 1 s";
  EXPECT_LT(engine::AngleBetween(body.transform().rotation(), engine::Quat::Identity()), 0.5f)
      << "facing world forward, whatever the guest's place";
  RunFor(0.2);  // the last look-at of the walk
  const engine::Vec3 toFace = (face.transform().position() - eye.transform().position()).Normalized();
  EXPECT_GT(engine::Dot(eye.transform().forward(), toFace), 0.999f) << "the camera looks at the guest";

  engine.SetTimeScale(0);
  engine.RunFrames(38, kDt);  // about 1.88 s of real time in all
  EXPECT_TRUE(bus.Of("use").empty());
  engine.RunFrames(12, kDt);
  engine.SetTimeScale(1);
  const std::vector<Raise> uses = bus.Of("use");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].item, ItemType::None);
  EXPECT_EQ(uses[0].target, InteractionTarget::ChatSpot);
  ASSERT_EQ(bus.Of("input off").size(), 1u);
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_FALSE(spot.hasIdleAction) << "unusable until the next task";
  EXPECT_EQ(experience, 0);
}

}  // namespace
}  // namespace Game::test

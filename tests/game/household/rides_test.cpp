// The rides: boarding and leaving with empty hands, the seesaw's first swing by
// seat, and what a ride leaves behind once the player is off.

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/household/interactable_rides.h"
#include "station_scene.h"

namespace Game::test {
namespace {

class Rides : public StationScene {
 public:
  int experience = 0;
  engine::Connection xp = EventManager::Experience::AddInteractExperience.Connect([this](InteractionTarget) {
    ++experience;
  });

  template <typename T>
  T& Ride(const std::string& name) {
    auto& ride = Station<T>(name, InteractionTarget::Swing, {});
    ride.hasIdleAction = true;
    ride.experienceType = ExperienceType::SimpleInteraction;
    return ride;
  }
  // An empty-handed use, as the handler makes it (its aim is not what is tested here).
  void Use(BaseInteractable& ride) {
    ride.Interact(nullptr);
    engine.Frame(kDt);
  }
};

// The player stands under a parent that is itself moved and turned: leaving puts
// it back at the world point it boarded from.
TEST_F(Rides, LeavingTheSwingRestoresTheWorldPositionUnderAMovedParentAndReportsNothing) {
  engine::GameObject& room = Object("Room", {0.4f, 0, -0.3f});
  room.transform().SetRotation(engine::Quat::Euler({0, 20, 0}));
  auto& swing = Ride<InteractableSwing>("Swing");
  swing.seat = &Object("Seat", {0, -0.8f, 0}, &swing.transform());
  engine.RunFrames(3, kDt);
  body.transform().SetParent(&room.transform(), true);
  body.transform().SetPosition({0, 0.05f, 0});
  const engine::Vec3 boarded = body.transform().position();
  bus.origin = engine.time().time;
  Use(swing);
  ASSERT_TRUE(swing.player);
  EXPECT_EQ(body.transform().parent(), &swing.seat->transform());
  RunFor(1.0);
  EXPECT_NE(swing.transform().localEulerAngles(), engine::Vec3::Zero()) << "swinging";
  Use(swing);
  EXPECT_FALSE(swing.player);
  EXPECT_EQ(body.transform().parent(), &room.transform());
  EXPECT_LT((body.transform().position() - boarded).Length(), 0.001f);
  RunFor(0.3);
  EXPECT_LT(engine::AngleBetween(swing.transform().localRotation(), engine::Quat::Identity()), 0.01f)
      << "the swing at rest 0.25 s after";
  EXPECT_TRUE(bus.Of("use").empty()) << "rides report nothing";
  EXPECT_EQ(experience, 0) << "and pay no experience";
}

struct SeatCase {
  const char* name;
  float bodyX;  // sitPos1 at x -0.5, sitPos2 at x 0.5
  float firstAngle;
};

class SeesawSeat : public Rides, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeesawSeat, RocksFirstToTheAngleOfTheNearerSeat) {
  auto& seesaw = Ride<InteractableSeesaw>("Seesaw");
  seesaw.seat = &Object("Beam", {}, &seesaw.transform());
  seesaw.sitPos1 = &Object("Sit1", {-0.5f, 0, 0}, &seesaw.seat->transform());
  seesaw.sitPos2 = &Object("Sit2", {0.5f, 0, 0}, &seesaw.seat->transform());
  seesaw.lookAtPoint = &Object("Look", {0, 1.6f, 3});
  engine.RunFrames(3, kDt);
  // Level with the seats, so only the sideways offset counts (the beam rests tilted).
  const engine::Vec3 centre = seesaw.seat->transform().position();
  body.transform().SetPosition({centre.x + GetParam().bodyX, 1.65f, centre.z});
  Use(seesaw);
  // The first tilt the beam reaches once it moves away from its rest at -12 (none: it rocks from there).
  auto signedZ = [&] {
    const float z = seesaw.seat->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  float first = -12;
  for (const double end = engine.time().time + 2.2; engine.time().time < end;) {
    engine.Frame(kDt);
    if (std::abs(signedZ() + 12) > 1 && std::abs(signedZ()) > 11.5f) {
      first = signedZ();
      break;
    }
  }
  EXPECT_NEAR(first, GetParam().firstAngle, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Rides, SeesawSeat,
                         ::testing::Values(SeatCase{"NearerTheFirst", -0.3f, 12}, SeatCase{"NearerTheSecond", 0.3f, -12},
                                           SeatCase{"JustBetween", 0.0f, -12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rides, LeavingTheSeesawDuringItsLookAtSkipsTheRocking) {
  auto& seesaw = Ride<InteractableSeesaw>("Seesaw");
  seesaw.seat = &Object("Beam", {}, &seesaw.transform());
  seesaw.sitPos1 = &Object("Sit1", {-0.5f, 0, 0}, &seesaw.seat->transform());
  engine.RunFrames(3, kDt);
  const engine::Vec3 rest = seesaw.seat->transform().localEulerAngles();
  Use(seesaw);
  RunFor(0.5);
  Use(seesaw);
  RunFor(2.0);
  EXPECT_LT((seesaw.seat->transform().localEulerAngles() - rest).Length(), 0.01f) << "the beam never moved";
}

TEST_F(Rides, EveryTrampolineRideEndsItsOwnSequence) {
  auto& trampoline = Ride<InteractableTrampoline>("Trampoline");
  trampoline.jumpPos1 = &Object("Low", {0, 0.3f, 0}, &trampoline.transform());
  trampoline.jumpPos2 = &Object("High", {0, 1.3f, 0}, &trampoline.transform());
  engine.RunFrames(3, kDt);
  const engine::Vec3 boarded = body.transform().position();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  for (int ride = 0; ride < 3; ++ride) {
    Use(trampoline);
    RunFor(1.5);
    EXPECT_GT(body.transform().position().y, trampoline.jumpPos1->transform().position().y + 0.1f) << "jumping";
    Use(trampoline);
    RunFor(0.5);
    EXPECT_EQ(tweens.ActiveCount(), 0) << "ride " << ride << " left nothing running";
    EXPECT_LT((body.transform().position() - boarded).Length(), 0.001f);
  }
}

}  // namespace
}  // namespace Game::test

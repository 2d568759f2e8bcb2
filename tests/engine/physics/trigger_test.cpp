#include "physics_fixture.h"

namespace engine::test {
namespace {

// A trigger volume and a ball on a kinematic body that is carried into it.
class TriggerTest : public PhysicsTest {
 protected:
  BoxCollider& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  CallbackLog& zoneLog = zone.gameObject().AddComponent<CallbackLog>();
  GameObject& ball = MakeBall();
  CallbackLog& ballLog = ball.AddComponent<CallbackLog>();

  GameObject& MakeBall() {
    GameObject& o = Object("ball", {5, 0, 0});
    o.AddComponent<SphereCollider>().SetRadius(0.25f);
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    return o;
  }
  void MoveBallInside() {
    ball.transform().SetPosition({0.5f, 0, 0});
    Step(3);
  }
  CharacterController& Player(Vec3 at) {
    auto& cc = Object("player", at).AddComponent<CharacterController>();
    cc.SetHeight(1.0f);
    cc.SetRadius(0.3f);
    return cc;
  }
};

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnceEach) {
  Step(2);
  EXPECT_TRUE(zoneLog.events.empty());
  MoveBallInside();
  EXPECT_EQ(zoneLog.Count("TriggerEnter:ball"), 1);
  EXPECT_EQ(ballLog.Count("TriggerEnter:zone"), 1);
  EXPECT_GE(zoneLog.Count("TriggerStay:ball"), 1);
  ball.transform().SetPosition({5, 0, 0});
  Step(3);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:ball"), 1);
  EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(TriggerTest, DeactivatingInsideGivesTheOtherSideOneExit) {
  MoveBallInside();
  ball.SetActive(false);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 0);  // an inactive object hears nothing
  Step(3);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
  // Back inside: a fresh enter.
  ball.SetActive(true);
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:ball"), 2);
  EXPECT_EQ(ballLog.Count("TriggerEnter:zone"), 2);
}

TEST_F(TriggerTest, DestroyingInsideGivesTheOtherSideOneExitAndTheDestroyedNone) {
  MoveBallInside();
  size_t ballEvents = ballLog.events.size();
  Ref<CallbackLog> ballLogRef(&ballLog);
  engine.Destroy(ball);
  Step(3);
  EXPECT_FALSE(ballLogRef);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:ball"), 1);
  (void)ballEvents;
}

TEST_F(TriggerTest, DestroyingTheTriggerGivesTheBallOneExit) {
  MoveBallInside();
  engine.Destroy(zone.gameObject());
  Step(2);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 1);
}

TEST_F(TriggerTest, DisablingTheColliderTellsBothSides) {
  MoveBallInside();
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 1);  // its object is still active
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball"), 1);
}

TEST_F(TriggerTest, ListenerThatDeactivatesTheOtherSideOnEnterStopsItsPair) {
  // The zone swallows what enters it; the ball must not hear an enter after its exit.
  struct Swallow : Component, ICollisionListener {
    void OnTriggerEnter(const Collider& other) override { other.gameObject().SetActive(false); }
  };
  zone.gameObject().AddComponent<Swallow>();
  MoveBallInside();
  EXPECT_FALSE(ball.activeSelf());
  EXPECT_EQ(ballLog.Count("TriggerEnter:zone"), 0);
  EXPECT_EQ(zoneLog.Count("TriggerExit:ball") + zoneLog.Count("TriggerEnter:ball"), 2);
}

// A ball on the floor and a static trigger box, stepped until the ball sleeps.
class SleepingBallTest : public PhysicsTest {
 protected:
  GameObject& ball = MakeBall();
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  CallbackLog& ballLog = ball.AddComponent<CallbackLog>();

  GameObject& MakeBall() {
    Floor();
    GameObject& o = Object("ball", {0, 0.25f, 0});
    o.AddComponent<SphereCollider>().SetRadius(0.25f);
    o.AddComponent<Rigidbody>();
    return o;
  }
  BoxCollider& ZoneAsleep(Vec3 at) {
    BoxCollider& zone = Box("zone", at, {1, 1, 1}, 0, true);
    for (int i = 0; i < 500 && !body.IsSleeping(); ++i) Step();
    return zone;
  }
};

// The step leaves the bounds of static objects to the sync: a trigger moved onto a body at rest
// must still meet it there, and leave it when moved off.
TEST_F(SleepingBallTest, MovedStaticTriggerMeetsASleepingBody) {
  BoxCollider& zone = ZoneAsleep({6, 0.5f, 0});
  ASSERT_TRUE(body.IsSleeping());
  zone.transform().SetPosition({0, 0.5f, 0});
  Step(2);
  EXPECT_EQ(ballLog.Count("TriggerEnter:zone"), 1);
  zone.transform().SetPosition({-6, 0.5f, 0});
  Step(2);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 1);
}

// A still trigger's test against a body asleep inside it is not repeated every step; the contact
// found last still counts, so the stays go on until either side moves, however long both rest.
TEST_F(SleepingBallTest, ASleepingBodyInsideAStillTriggerStaysUntilEitherMoves) {
  BoxCollider& zone = ZoneAsleep({0, 0.5f, 0});
  ASSERT_TRUE(body.IsSleeping());
  const int stays = ballLog.Count("TriggerStay:zone");
  Step(100);
  EXPECT_EQ(ballLog.Count("TriggerStay:zone"), stays + 100);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 0);
  // Off it while it sleeps, their bounds still overlapping: the box's corner stands clear of the ball.
  zone.transform().SetPosition({0.72f, 0.5f, 0.72f});
  Step(2);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 1);
  zone.transform().SetPosition({0, 0.5f, 0});
  Step(2);
  body.transform().SetPosition({-3, 0.25f, 0});  // the body leaves, the trigger stands
  Step(2);
  EXPECT_EQ(ballLog.Count("TriggerEnter:zone"), 2);
  EXPECT_EQ(ballLog.Count("TriggerExit:zone"), 2);
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
  CallbackLog& log = Box("crate", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}).gameObject().AddComponent<CallbackLog>();
  Step(3);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(TriggerTest, CharacterCapsuleEntersTriggers) {
  CharacterController& cc = Player({4, 0, 0});
  CallbackLog& playerLog = cc.gameObject().AddComponent<CallbackLog>();
  Step();
  for (int i = 0; i < 20; ++i) {
    cc.Move({-0.2f, 0, 0});
    Step();
  }
  EXPECT_EQ(zoneLog.Count("TriggerEnter:player"), 1);
  EXPECT_EQ(playerLog.Count("TriggerEnter:zone"), 1);
}

// The step leaves a still capsule's bounds alone: standing in a trigger it stays, every step, until
// it walks out.
TEST_F(TriggerTest, AStandingCapsuleStaysInATriggerUntilItWalksOut) {
  CharacterController& cc = Player({0, 0, 0});
  CallbackLog& playerLog = cc.gameObject().AddComponent<CallbackLog>();
  Step(2);
  ASSERT_EQ(playerLog.Count("TriggerEnter:zone"), 1);
  const int stays = playerLog.Count("TriggerStay:zone");
  Step(60);
  EXPECT_EQ(playerLog.Count("TriggerStay:zone"), stays + 60);
  EXPECT_EQ(playerLog.Count("TriggerExit:zone"), 0);
  for (int i = 0; i < 10; ++i) {
    cc.Move({0.3f, 0, 0});
    Step();
  }
  EXPECT_EQ(playerLog.Count("TriggerExit:zone"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerExit:player"), 1);
}

TEST_F(TriggerTest, TriggerOnAChildOfAFallingBodyFollowsItAndTellsTheBody) {
  Floor();
  GameObject& crate = Object("crate", {-5, 3, 0});
  crate.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  CallbackLog& crateLog = crate.AddComponent<CallbackLog>();
  GameObject& sensor = engine.CreateObject("sensor", &crate.transform());
  auto& reach = sensor.AddComponent<SphereCollider>();
  reach.SetRadius(0.6f);
  reach.SetIsTrigger(true);
  EXPECT_EQ(reach.attachedRigidbody(), &rb);
  Box("pad", {-5, 0.1f, 0}, {1, 0.2f, 1}, 0, true);  // a flat trigger on the floor
  Step(100);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(crateLog.Count("TriggerEnter:pad"), 2);  // the crate itself and its sensor
  EXPECT_EQ(crateLog.Count("TriggerExit:pad"), 0);
}

TEST_F(TriggerTest, IgnoredLayerPairsNeverMeet) {
  ball.SetLayer(8);
  physics.IgnoreLayerCollision(0, 8);
  MoveBallInside();
  EXPECT_TRUE(zoneLog.events.empty());
  physics.IgnoreLayerCollision(0, 8, false);
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:ball"), 1);
}

// Hears only the start of a touch: its Stay handlers are the interface's own.
class EnterCounter : public Component, public ICollisionListener {
 public:
  int enters = 0;
  void OnTriggerEnter(const Collider&) override { ++enters; }
  void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Pairs whose listeners have no Stay handler are passed over each step; a handler added to a pair
// already touching is heard from the next step on, wherever it sits: on a trigger, on the static
// side of a contact, on the body of a child trigger.
TEST_F(PhysicsTest, AStayHandlerAddedToATouchingPairIsHeardFromTheNextStep) {
  BoxCollider& floor = Floor();
  BoxCollider& zone = Box("zone", {-4, 0, 0}, {2, 2, 2}, 0, true);
  GameObject& ball = Object("ball", {-4, 0, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.25f);
  ball.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& crate = Object("crate", {4, 0.25f, 0});
  crate.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<Rigidbody>();
  GameObject& sensor = engine.CreateObject("sensor", &crate.transform());
  auto& reach = sensor.AddComponent<SphereCollider>();
  reach.SetRadius(0.3f);
  reach.SetIsTrigger(true);
  Box("pad", {4, 0.1f, 0}, {1, 0.2f, 1}, 0, true);
  auto& zoneEnters = zone.gameObject().AddComponent<EnterCounter>();
  auto& crateEnters = crate.AddComponent<EnterCounter>();
  Step(20);
  EXPECT_EQ(zoneEnters.enters, 1);
  EXPECT_EQ(crateEnters.enters, 4);  // the floor, the sensor in the floor, the pad twice (crate and sensor)

  CallbackLog& zoneLog = zone.gameObject().AddComponent<CallbackLog>();
  CallbackLog& floorLog = floor.gameObject().AddComponent<CallbackLog>();
  CallbackLog& crateLog = crate.AddComponent<CallbackLog>();
  Step(5);
  EXPECT_EQ(zoneLog.Count("TriggerStay:ball"), 5);
  EXPECT_EQ(floorLog.Count("CollisionStay:crate"), 5);
  EXPECT_EQ(crateLog.Count("TriggerStay:pad"), 10);
  EXPECT_EQ(zoneEnters.enters, 1);
}

}  // namespace
}  // namespace engine::test

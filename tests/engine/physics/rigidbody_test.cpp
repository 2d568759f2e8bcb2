#include <cmath>
#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody& Crate(const std::string& name, Vec3 position) {
    GameObject& o = Object(name, position);
    o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    return o.AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, DroppedBodyComesToRestOnTheFloor) {
  CallbackLog& floorLog = Floor().gameObject().AddComponent<CallbackLog>();
  Rigidbody& crate = Crate("crate", {0, 3, 0});
  CallbackLog& log = crate.gameObject().AddComponent<CallbackLog>();
  Step(25);  // half a second: in the air still at first, then landed
  Step(200);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
  EXPECT_LT(crate.velocity().Length(), 0.05f);
  EXPECT_TRUE(crate.IsSleeping());
  ASSERT_EQ(log.Count("CollisionEnter:floor"), 1);
  const Collision& hit = log.collisions[0];
  EXPECT_GT(hit.contactCount, 0);
  EXPECT_NEAR(hit.contact().normal.y, 1.0f, 1e-2f);  // from the floor toward the crate
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);            // the floor comes up at it fast
  EXPECT_EQ(hit.tag(), "Untagged");
  // The floor hears the same landing, seen from its side.
  ASSERT_EQ(floorLog.Count("CollisionEnter:crate"), 1);
  EXPECT_NEAR(floorLog.collisions[0].contact().normal.y, -1.0f, 1e-2f);
  EXPECT_EQ(floorLog.collisions[0].rigidbody.get(), &crate);
  EXPECT_EQ(log.Count("CollisionExit:floor"), 0);
}

TEST_F(RigidbodyTest, FallsAsGravityAndNotWithoutIt) {
  Rigidbody& falling = Crate("falling", {0, 10, 0});
  Rigidbody& floating = Crate("floating", {5, 10, 0});
  floating.SetUseGravity(false);
  Step(50);  // one second
  EXPECT_NEAR(falling.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  physics.SetGravity({0, 0, 0});
  struct Case {
    ForceMode mode;
    float mass;
    float expectedVelocity;  // after one step of a force of 10 along X
  };
  const Case cases[] = {
      {ForceMode::Force, 2, 10.0f / 2 * kStep},
      {ForceMode::Acceleration, 2, 10.0f * kStep},
      {ForceMode::Impulse, 2, 10.0f / 2},
      {ForceMode::VelocityChange, 2, 10.0f},
  };
  int i = 0;
  for (const Case& c : cases) {
    Rigidbody& rb = Crate("crate" + std::to_string(i), {float(i) * 3, 0, 0});
    rb.SetMass(c.mass);
    rb.AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-3f) << "mode " << int(c.mode);
    ++i;
  }
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
  Rigidbody& rb = Crate("crate", {0, 5, 0});
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb.SetVelocity({1, 1, 0});
  rb.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Step(10);
  EXPECT_NEAR(rb.transform().position().y, 5.0f, 1e-4f);
  EXPECT_GT(rb.transform().position().x, 0.15f);
  EXPECT_TRUE(ApproxEqual(rb.transform().rotation(), Quat::Identity()));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndMovePosition) {
  Rigidbody& rb = Crate("platform", {0, 1, 0});
  rb.SetIsKinematic(true);
  Step(10);
  EXPECT_NEAR(rb.transform().position().y, 1.0f, 1e-5f);
  rb.MovePosition({1, 1, 0});
  EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-5f);  // moves with the step
  Step();
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-5f);
  auto hit = physics.Raycast({1, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.25f, 1e-3f);
}

TEST_F(RigidbodyTest, MovedStaticFloorWakesWhatRestsOnIt) {
  BoxCollider& floor = Floor();
  Rigidbody& crate = Crate("crate", {0, 0.3f, 0});
  Step(200);
  ASSERT_TRUE(crate.IsSleeping());
  floor.transform().SetPosition({0, -2.5f, 0});  // the floor drops two units
  Step(100);
  EXPECT_NEAR(crate.transform().position().y, -1.75f, 0.02f);
}

// Islands are made from the bodies alone, by their slots in the world's list: a static collider
// leaving the world ahead of them moves those slots, and two crates that touch still sleep and
// wake together.
TEST_F(RigidbodyTest, TouchingBodiesWakeTogetherAfterAStaticColliderLeaves) {
  Floor();
  BoxCollider& post = Box("post", {5, 0.5f, 0}, {0.2f, 1, 0.2f});
  Rigidbody& left = Crate("left", {0, 0.25f, 0});
  Rigidbody& right = Crate("right", {0.5f, 0.25f, 0});
  Step(300);
  ASSERT_TRUE(left.IsSleeping());
  ASSERT_TRUE(right.IsSleeping());
  post.SetEnabled(false);
  Step(50);
  EXPECT_TRUE(left.IsSleeping());
  EXPECT_TRUE(right.IsSleeping());
  left.SetVelocity({0, 1, 0});
  Step();
  EXPECT_FALSE(right.IsSleeping());
  Step(400);
  EXPECT_TRUE(left.IsSleeping());
  EXPECT_TRUE(right.IsSleeping());
}

// A parked kinematic body sleeps; the move that wakes it still pushes, with the move's velocity.
TEST_F(RigidbodyTest, KinematicBodyLeftStillSleepsAndItsNextMovePushes) {
  Floor();
  Rigidbody& crate = Crate("crate", {1, 0.3f, 0});
  Rigidbody& pusher = Crate("pusher", {0, 0.25f, 0});
  pusher.SetIsKinematic(true);
  Step(300);  // six seconds: both asleep
  ASSERT_TRUE(crate.IsSleeping());
  for (int i = 1; i <= 25; ++i) {
    pusher.MovePosition({0.04f * float(i), 0.25f, 0});
    Step();
  }
  EXPECT_GT(crate.transform().position().x, 1.4f);  // shoved along, not passed through
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
}

// Settings reach the world through their setters, also on a body that sleeps: one held up in the air
// falls once it is let go, and stops where it is when held again.
TEST_F(RigidbodyTest, SettingsSetOnASleepingBodyApplyAtTheNextStep) {
  Floor();
  Rigidbody& crate = Crate("crate", {0, 5, 0});
  crate.SetIsKinematic(true);
  Step(300);  // parked kinematic: asleep
  EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-4f);
  crate.SetIsKinematic(false);
  Step(25);
  float heldAt = crate.transform().position().y;
  EXPECT_LT(heldAt, 4.0f);
  crate.SetIsKinematic(true);
  Step(10);
  EXPECT_NEAR(crate.transform().position().y, heldAt, 1e-4f);
  crate.SetIsKinematic(false);
  crate.SetUseGravity(false);
  Step(10);
  EXPECT_NEAR(crate.transform().position().y, heldAt, 1e-4f) << "let go without gravity, it floats";
  crate.SetUseGravity(true);
  Step(150);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
}

// The world's pools of touching pairs are sized for a house; a pile with more pairs than they hold
// still lands.
TEST_F(RigidbodyTest, MoreTouchingPairsThanAHouseNeedsStillCollide) {
  Floor();
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 300; ++i)
    crates.push_back(&Crate("crate", {-9.0f + 0.6f * float(i % 30), 0.3f, -3.0f + 0.6f * float(i / 30)}));
  Step(50);
  EXPECT_GE(physics.touchingPairCount(), 300u);  // each on the floor
  for (Rigidbody* crate : crates) ASSERT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, DynamicBodyMovedByItsTransformIsTeleported) {
  Floor();
  Rigidbody& crate = Crate("crate", {0, 0.3f, 0});
  Step(20);
  crate.transform().SetPosition({3, 4, 0});
  Step();
  EXPECT_NEAR(crate.transform().position().x, 3.0f, 1e-3f);
  EXPECT_GT(crate.transform().position().y, 3.9f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndReportThemselves) {
  GameObject& cart = Object("cart", {0, 5, 0});
  GameObject& wheel = engine.CreateObject("wheel", &cart.transform());
  wheel.transform().SetLocalPosition({1, 0, 0});
  wheel.AddComponent<SphereCollider>().SetRadius(0.25f);
  cart.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  Rigidbody& rb = cart.AddComponent<Rigidbody>();
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
  Step(20);
  float y = cart.transform().position().y;
  EXPECT_LT(y, 4.5f);
  auto hit = physics.Raycast({1, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "wheel");
  EXPECT_EQ(hit->rigidbody.get(), &rb);
  EXPECT_NEAR(hit->point.y, y + 0.25f, 0.05f);
  // Without the body the wheel is a static collider where it stands.
  rb.SetEnabled(false);
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  Step(10);
  EXPECT_NEAR(cart.transform().position().y, y, 1e-4f);
}

TEST_F(RigidbodyTest, RunsAreTheSameEveryTime) {
  auto run = [] {
    Engine e;
    auto& floor = e.CreateObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
      auto& o = e.CreateObject("b" + std::to_string(i));
      o.transform().SetPosition({float(i % 4) * 0.3f, 1.0f + float(i) * 0.6f, float(i % 3) * 0.2f});
      if (i % 2) o.AddComponent<SphereCollider>().SetRadius(0.25f);
      else o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    e.RunFrames(150, 1.0f / 50.0f);
    std::vector<float> out;
    for (auto* b : bodies) {
      Vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::test

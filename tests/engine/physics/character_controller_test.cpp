#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// A capsule of radius 0.5 and height 2 standing on a floor whose top is y = 0.
class CharacterTest : public PhysicsTest {
 protected:
  static constexpr float kGravityStep = -0.2f;  // downward motion added to every move

  BoxCollider& floor = Floor();
  GameObject& player = Object("player", {0, 1.2f, 0});
  CharacterController& cc = player.AddComponent<CharacterController>();

  // Moves `frames` times by `perFrame` plus gravity; returns the union of the flags.
  CollisionFlags Walk(Vec3 perFrame, int frames) {
    CollisionFlags all = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      all |= cc.Move(perFrame + Vec3{0, kGravityStep, 0});
      Step();
    }
    return all;
  }
  // Height of the capsule's bottom above the ground it stands on.
  float Feet() const { return player.transform().position().y - 1.0f; }
};

TEST_F(CharacterTest, FallsToTheFloorAndReportsGrounded) {
  EXPECT_FALSE(cc.isGrounded());
  CollisionFlags flags = Walk({}, 5);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(Feet(), cc.skinWidth, 0.01f);
  // Stepping off the floor's edge ends the ground.
  player.transform().SetPosition({30, 1.2f, 0});
  cc.Move({0, kGravityStep, 0});
  EXPECT_FALSE(cc.isGrounded());
}

TEST_F(CharacterTest, SlidesAlongAWall) {
  Box("wall", {2, 1, 0}, {1, 2, 20});  // its face at x = 1.5
  Walk({}, 3);
  CollisionFlags flags = Walk({0.1f, 0, 0.1f}, 30);
  Vec3 p = player.transform().position();
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(p.x, 1.5f - cc.radius() - cc.skinWidth, 0.02f);
  EXPECT_NEAR(p.z, 3.0f, 0.05f);  // the along-the-wall part is kept
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(Feet(), cc.skinWidth, 0.01f);
}

TEST_F(CharacterTest, ClimbsStepsWithinTheStepOffsetOnly) {
  struct Case {
    float height;
    float speed;  // per frame
    bool climbs;
  };
  const Case cases[] = {{0.1f, 0.08f, true},  {0.25f, 0.08f, true},  {0.25f, 0.02f, true}, {0.25f, 0.3f, true},
                        {0.45f, 0.08f, false}, {0.45f, 0.3f, false}, {0.8f, 0.08f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.height << " at " << c.speed);
    BoxCollider& step = Box("step", {0, c.height * 0.5f, 3}, {4, c.height, 2});  // from z = 2 to 4
    player.transform().SetPosition({0, 1.2f, 0});
    Walk({}, 3);
    Walk({0, 0, c.speed}, int(3.2f / c.speed));  // 3.2 forward: onto the step's middle, or against it
    Vec3 p = player.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.z, 2.9f);
      EXPECT_NEAR(Feet(), c.height + cc.skinWidth, 0.02f);
    } else {
      EXPECT_NEAR(p.z, 2.0f - cc.radius() - cc.skinWidth, 0.03f);
      EXPECT_NEAR(Feet(), cc.skinWidth, 0.02f);
    }
    EXPECT_TRUE(cc.isGrounded());
    engine.DestroyImmediate(step.gameObject());
  }
}

TEST_F(CharacterTest, WalksUnderALintelItsStepLiftWouldStrike) {
  // The head (with its skin) at 2.16 clears the lintel's underside at 2.3; lifted by the step offset it would not.
  Box("lintel", {0, 2.55f, 3}, {4, 0.5f, 0.2f});
  Walk({}, 3);
  const CollisionFlags flags = Walk({0, 0, 0.1f}, 50);
  EXPECT_GT(player.transform().position().z, 4.5f);
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(Feet(), cc.skinWidth, 0.01f);
}

TEST_F(CharacterTest, WalksUpWalkableSlopesAndNotSteepOnes) {
  struct Case {
    float degrees;
    float speed;  // per frame
    bool climbs;
  };
  const Case cases[] = {{25, 0.08f, true},  {40, 0.02f, true},  {40, 0.3f, true},   {55, 0.02f, false},
                        {55, 0.3f, false},  {70, 0.08f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slope " << c.degrees << " at " << c.speed);
    // A long board tilted about X, its lower edge buried near z = 2, rising toward +z.
    BoxCollider& ramp = Box("ramp", {0, 0, 0}, {4, 0.2f, 12});
    float a = c.degrees * kDeg2Rad;
    ramp.transform().SetEulerAngles({-c.degrees, 0, 0});
    ramp.transform().SetPosition({0, std::sin(a) * 6.0f - 0.1f, 2 + std::cos(a) * 6.0f});
    player.transform().SetPosition({0, 1.2f, 0});
    Walk({}, 3);
    Walk({0, 0, c.speed}, int(4.0f / c.speed));  // 4 forward
    float climbed = Feet();
    if (c.climbs) {
      EXPECT_GT(climbed, 1.0f);
    } else {
      EXPECT_LT(climbed, cc.stepOffset + 0.1f);
    }
    engine.DestroyImmediate(ramp.gameObject());
  }
}

TEST_F(CharacterTest, CeilingStopsAnUpwardMove) {
  Box("ceiling", {0, 3, 0}, {4, 0.2f, 4});  // its underside at y = 2.9
  Walk({}, 3);
  CollisionFlags flags = cc.Move({0, 2, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  EXPECT_NEAR(player.transform().position().y + 1.0f, 2.9f - cc.skinWidth, 0.02f);
}

TEST_F(CharacterTest, RaysHitTheCapsuleOnItsLayerAndItsVelocityIsTheMove) {
  player.SetLayer(9);
  Walk({}, 3);
  auto hit = physics.Raycast({0, 1, -5}, {0, 0, 1}, 10, 1u << 9);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), &cc);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-2f);
  EXPECT_FALSE(physics.Raycast({0, 1, -5}, {0, 0, 1}, 10, ~(1u << 9)));
  engine.Frame(0.02f);
  cc.Move({0.05f, kGravityStep, 0});
  EXPECT_NEAR(cc.velocity().x, 0.05f / 0.02f, 1e-3f);
}

TEST_F(CharacterTest, PushedOutOfAColliderThatMovedIntoIt) {
  Walk({}, 3);
  Box("crate", {0.6f, 1, 0}, {1, 1, 1});  // overlaps the capsule by 0.4
  Walk({}, 1);
  EXPECT_LT(player.transform().position().x, 0.6f - 0.5f - cc.radius() + 0.01f);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks the world's queries (rays, sweeps and overlaps) first against a fixed row of three
 * colliders, then against a textured quad, and then against colliders that change after they were
 * placed. The expected distances follow from the geometry: the surface facing the ray lies half a
 * depth or one radius before the centre. The later tests alternate a change, a sync or step, and a
 * query, because a changed transform or field has to reach the world before a ray can find it.
 */
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Along +Z from the origin: a solid box on layer 8 at z = 3, a trigger on layer 0 at z = 5,
  // a solid sphere on layer 9 at z = 8.
  void SetUp() override {
    // Seen from the origin, the front surfaces lie at z = 2.5, 4.5 and 7.5. Each collider has its
    // own layer, so a mask can single out any of them. The creation order also matters, since the
    // overlap test expects near before trigger.
    Box("near", {0, 0, 3}, {1, 1, 1}, 8);
    Box("trigger", {0, 0, 5}, {1, 1, 1}, 0, true);
    Sphere("far", {0, 0, 8}, 0.5f, 9);
  }
};

// One ray along the row and what it should meet. The distance is not read when a miss is expected.
struct RayCase {
  const char* name;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* expected;  // "" for a miss
  float distance;
};

TEST_F(RaycastTest, HitsTheNearestColliderTheMaskAndTriggerOptionAllow) {
  const RayCase cases[] = {
      {"everything", kAllLayers, QueryTriggerInteraction::UseGlobal, 100, "near", 2.5f},
      {"too short", kAllLayers, QueryTriggerInteraction::UseGlobal, 2.0f, "", 0},
      {"without layer 8 the trigger", ~(1u << 8), QueryTriggerInteraction::UseGlobal, 100, "trigger", 4.5f},
      {"triggers ignored", ~(1u << 8), QueryTriggerInteraction::Ignore, 100, "far", 7.5f},
      {"triggers collide", ~(1u << 8), QueryTriggerInteraction::Collide, 100, "trigger", 4.5f},
      {"layer 9 only", 1u << 9, QueryTriggerInteraction::Collide, 100, "far", 7.5f},
      {"layer 8 only", 1u << 8, QueryTriggerInteraction::Collide, 100, "near", 2.5f},
      {"an empty layer", 1u << 20, QueryTriggerInteraction::Collide, 100, "", 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose: distances must still come back in world units, 2.5
    // for the near box and not 1.25, and maxDistance 2.0 must still fall short of it.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(hit);
      // A miss has no hit to look into, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.expected);
    // The hit names both an object and a collider, and the two must belong together.
    EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject.get());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray runs from the origin along +Z, so the z of the point equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(RaycastTest, GlobalTriggerSettingDecidesUseGlobal) {
  physics.queriesHitTriggers = false;
  // The mask removes the near box and the setting removes the trigger, so the ray passes 4.5 and
  // first meets the sphere. With the setting left on, the same mask gives the trigger, as in the
  // table above.
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "far");
}

TEST_F(RaycastTest, RaycastAllReturnsEveryColliderNearestFirst) {
  // The trigger does not stop the ray: the sphere behind it is listed as well.
  auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "near");
  EXPECT_EQ(hits[1].gameObject->name(), "trigger");
  EXPECT_EQ(hits[2].gameObject->name(), "far");
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  // The origin is the centre of the near box. Triggers are ignored so that the one at z = 5 does
  // not become the answer in place of the sphere.
  auto hit = physics.Raycast({0, 0, 3}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "far");
}

TEST_F(RaycastTest, QueriesSeeCollidersMovedSinceTheLastStep) {
  Step();
  physics.Raycast({0, 0, 0}, {0, 0, 1});  // the frame's first query has synced already
  GameObject* near = engine.Find("near");
  near->transform().SetPosition({0, 0, 1.5f});
  // Needed because the query above has used up the frame's automatic sync; the box's new front
  // face is at 1.5 - 0.5 = 1.0.
  physics.SyncTransforms();
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
  near->transform().SetPosition({5, 0, 3});
  // Here the step, not an explicit sync, carries the move to the world. The box now stands at x =
  // 5, beside the ray.
  Step();
  hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "far");
}

TEST_F(RaycastTest, DisabledColliderIsNotHitAndReturnsWhenEnabled) {
  BoxCollider* near = engine.Find("near")->GetComponent<BoxCollider>();
  // Disabling takes the collider out of queries without destroying it, so the same pointer can be
  // enabled again below.
  near->SetEnabled(false);
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "far");
  near->SetEnabled(true);
  hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "near");
}

TEST_F(RaycastTest, SweepsReportWhatTheShapeTouchesFirst) {
  auto sphere = physics.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->gameObject->name(), "near");
  // The distance is how far the sphere's centre travels: its front touches the face at 2.5 when
  // the centre is at 2.5 - 0.25.
  EXPECT_NEAR(sphere->distance, 2.25f, 1e-2f);
  // A sphere passing beside everything (x = 1) hits nothing.
  EXPECT_FALSE(physics.SphereCast({1.0f, 0, 0}, 0.25f, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore));
  // The size argument holds half extents. The box spans x = 0.4 to 1.4 and so clips the near box,
  // which ends at 0.5; read as full sizes it would span 0.65 to 1.15 and miss. Its front starts at
  // z = 0.5 and meets the face at 2.5 after 2.0.
  auto box = physics.BoxCast({0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quat::Identity(), 100, kAllLayers,
                             QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->gameObject->name(), "near");
  EXPECT_NEAR(box->distance, 2.0f, 1e-2f);
}

TEST_F(RaycastTest, OverlapsListCollidersInTheVolumeInIdOrder) {
  // The sphere reaches from z = 2.8 to 5.2. The near box ends at 3.5 and the trigger begins at
  // 4.5, so both are inside, while the far sphere begins at 7.5.
  auto around = physics.OverlapSphere({0, 0, 4}, 1.2f);
  ASSERT_EQ(around.size(), 2u);
  EXPECT_EQ(around[0]->gameObject().name(), "near");
  EXPECT_EQ(around[1]->gameObject().name(), "trigger");
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 4}, 1.2f, kAllLayers, QueryTriggerInteraction::Ignore).size() == 1);
  // Half extents again: the volume covers z = 6.4 to 7.6 and just takes in the sphere's front at
  // 7.5. As a full size, 0.6 would end at 7.3 and find nothing.
  auto box = physics.OverlapBox({0, 0, 7}, {0.3f, 0.3f, 0.6f});
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0]->gameObject().name(), "far");
  EXPECT_TRUE(physics.OverlapBox({0, 3, 3}, {0.3f, 0.3f, 0.3f}).empty());
}

TEST_F(RaycastTest, BoundsFollowTheTransformAndShape) {
  BoxCollider& box = Box("rotated", {10, 0, 0}, {2, 1, 1});
  box.transform().SetEulerAngles({0, 90, 0});
  box.transform().SetLocalScale({1, 2, 1});
  // Scale acts along the box's own axes before the turn: 2 x 1 x 1 becomes 2 x 2 x 1, then 90
  // degrees about Y swaps X and Z to give 1 x 2 x 2. The extents are half of that.
  Bounds b = box.bounds();
  EXPECT_TRUE(ApproxEqual(b.center, {10, 0, 0}));
  EXPECT_TRUE(ApproxEqual(b.extents, {0.5f, 1.0f, 1.0f}));
}

// A quad of 2 x 1 facing -Z at z = 2, its UV (0, 0) at the bottom left.
class QuadTest : public PhysicsTest {
 protected:
  // Runs MakeQuad while the fixture is constructed, which works because the base class and its
  // engine are complete by then.
  MeshCollider& quad = MakeQuad();
  MeshCollider& MakeQuad() {
    auto& mesh = Object("board", {0, 1, 2}).AddComponent<MeshCollider>();
    mesh.SetMesh(CollisionMesh::Quad(2, 1));
    return mesh;
  }
};

TEST_F(QuadTest, RayHitReportsTheInterpolatedTextureCoordinate) {
  struct Case {
    Vec3 origin;
    Vec2 uv;
  };
  // The quad spans x = -1 to 1 and y = 0.5 to 1.5, so u = (x + 1) / 2 and v = y - 0.5. For
  // example, (-0.5, 0.75) gives (0.25, 0.25). The last case lies close to the corner.
  const Case cases[] = {
      {{0, 1, 0}, {0.5f, 0.5f}}, {{-0.5f, 0.75f, 0}, {0.25f, 0.25f}}, {{0.9f, 1.4f, 0}, {0.95f, 0.9f}},
      {{-0.99f, 0.51f, 0}, {0.005f, 0.01f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y);
    auto hit = physics.Raycast(c.origin, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_GE(hit->triangleIndex, 0);
    EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-3f);
    EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-3f);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
  // The edge is at x = 1, so this ray passes just outside it.
  EXPECT_FALSE(physics.Raycast({1.1f, 1, 0}, {0, 0, 1}, 10));
}

TEST_F(QuadTest, TextureCoordinateFollowsAScaledAndTurnedQuad) {
  // Turned half a turn about Y and doubled in width: it now faces +Z and spans x = -2..2, mirrored.
  quad.transform().SetEulerAngles({0, 180, 0});
  quad.transform().SetLocalScale({2, 1, 1});
  // World x = 1 is local x = -0.5 after the half turn and the doubled width, so u = (-0.5 + 1) / 2
  // = 0.25. Height is unaffected: v = 1.25 - 0.5 = 0.75.
  auto hit = physics.Raycast({1, 1.25f, 5}, {0, 0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->textureCoord.x, 0.25f, 1e-3f);
  EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
  // The collider's own ray test gives the same.
  auto own = quad.Raycast({1, 1.25f, 5}, {0, 0, -1});
  ASSERT_TRUE(own);
  EXPECT_NEAR(own->textureCoord.x, 0.25f, 1e-3f);
}

// Static colliders are pushed into the world only when something changed; each kind of change must
// still reach the world at the next sync.
TEST_F(PhysicsTest, AStaticColliderFollowsAnAncestorAFieldAndItsLayer) {
  GameObject& shelf = Object("shelf", {0, 0, 0});
  GameObject& holder = Object("holder", {0, 0, 0});
  holder.transform().SetParent(&shelf.transform(), false);
  auto& box = Object("box", {0, 0, 0}).AddComponent<BoxCollider>();
  box.transform().SetParent(&holder.transform(), false);
  box.transform().SetLocalPosition({0, 0, 3});
  // Syncs before each ray, so the answer reflects the latest change. A miss becomes -1, which no
  // real hit can return.
  auto distance = [&] {
    physics.SyncTransforms();
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 2.5f, 1e-3f);
  shelf.transform().SetPosition({0, 0, 4});  // the grandparent moves, the box's own pose does not
  // The box's centre is now at z = 4 + 3 = 7, with its face half a unit nearer.
  EXPECT_NEAR(distance(), 6.5f, 1e-3f);
  box.SetSize({1, 1, 3});
  // A depth of 3 puts the face 1.5 before the centre: 7 - 1.5 = 5.5.
  EXPECT_NEAR(distance(), 5.5f, 1e-3f);
  box.gameObject().SetLayer(8);
  physics.SyncTransforms();
  // If the world still held the old layer 0, this mask would let the ray hit the box.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers & ~(1u << 8))) << "the new layer is masked out";
  Step();
  EXPECT_NEAR(distance(), 5.5f, 1e-3f) << "a step with nothing changed keeps it where it is";
}

// Moved objects tell the world themselves: one that left the world (its place then taken by another)
// and came back, and the one in its place, must both still be followed; a moved object the world no
// longer holds is not seen.
TEST_F(PhysicsTest, ObjectsThatLeftAndCameBackStillTellTheWorldOfTheirMoves) {
  auto& a = Box("a", {0, 0, 3}, {1, 1, 1});
  auto distance = [&](Vec3 from) {
    physics.SyncTransforms();
    auto hit = physics.Raycast(from, {0, 0, 1}, 100);
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance({0, 0, 0}), 2.5f, 1e-3f);
  a.transform().SetPosition({0, 0, 4});  // queued, then gone before the sync
  a.SetEnabled(false);
  auto& b = Box("b", {5, 0, 3}, {1, 1, 1});
  // The box b stands at x = 5, off this ray, so -1 shows that a has really left.
  EXPECT_EQ(distance({0, 0, 0}), -1.0f);
  // Moved while disabled: the world must not see it now, but must use z = 6 once it is enabled
  // again, which gives 5.5 below.
  a.transform().SetPosition({0, 0, 6});
  b.transform().SetPosition({5, 0, 7});
  EXPECT_EQ(distance({0, 0, 0}), -1.0f);
  EXPECT_NEAR(distance({5, 0, 0}), 6.5f, 1e-3f);
  a.SetEnabled(true);
  EXPECT_NEAR(distance({0, 0, 0}), 5.5f, 1e-3f);
  // Both move after the return, so each must still be watched under its own place in the world.
  a.transform().SetPosition({0, 0, 2});
  b.transform().SetPosition({5, 0, 2});
  EXPECT_NEAR(distance({0, 0, 0}), 1.5f, 1e-3f);
  EXPECT_NEAR(distance({5, 0, 0}), 1.5f, 1e-3f);
}

// A setter is how the world learns of a field change: each must reach it at the next sync, also for
// a collider whose place in the world's lists moved when another left.
TEST_F(PhysicsTest, EveryShapeFieldSetOnAPlacedColliderReachesTheWorld) {
  // One kind of change: make builds the collider, change alters it after it has been placed, and
  // the ray is measured before and after.
  struct Case {
    const char* name;
    std::function<void(GameObject&)> make, change;  // on an object 5 along the case's ray
    float before, after;                            // distances along the ray (capsules: to 5 mm); -1 for a miss
  };
  // The after values come from the centre at 5 minus the new half depth or radius. A box of depth
  // 3 gives 5 - 1.5 = 3.5, and a capsule laid along Z (direction 2) with height 4 gives 5 - 2 = 3.
  // A mesh collider with neither mesh nor primitive starts as a miss.
  const Case cases[] = {
      {"box size", [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       [](GameObject& o) { o.GetComponent<BoxCollider>()->SetSize({1, 1, 3}); }, 4.5f, 3.5f},
      {"box center", [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       [](GameObject& o) { o.GetComponent<BoxCollider>()->SetCenter({0, 0, -1}); }, 4.5f, 3.5f},
      {"sphere radius", [](GameObject& o) { o.AddComponent<SphereCollider>(); },
       [](GameObject& o) { o.GetComponent<SphereCollider>()->SetRadius(1.5f); }, 4.5f, 3.5f},
      {"sphere center", [](GameObject& o) { o.AddComponent<SphereCollider>(); },
       [](GameObject& o) { o.GetComponent<SphereCollider>()->SetCenter({0, 0, 1}); }, 4.5f, 5.5f},
      {"capsule direction", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
       [](GameObject& o) { o.GetComponent<CapsuleCollider>()->SetDirection(2); }, 4.5f, 4.0f},
      {"capsule height", [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetDirection(2); },
       [](GameObject& o) { o.GetComponent<CapsuleCollider>()->SetHeight(4); }, 4.0f, 3.0f},
      {"capsule radius", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
       [](GameObject& o) { o.GetComponent<CapsuleCollider>()->SetRadius(1); }, 4.5f, 4.0f},
      {"mesh primitive", [](GameObject& o) { o.AddComponent<MeshCollider>(); },
       [](GameObject& o) { o.GetComponent<MeshCollider>()->SetPrimitive(MeshCollider::Primitive::Box); }, -1, 4.5f},
      {"mesh primitive size",
       [](GameObject& o) { o.AddComponent<MeshCollider>().SetPrimitive(MeshCollider::Primitive::Box); },
       [](GameObject& o) { o.GetComponent<MeshCollider>()->SetPrimitiveSize({1, 1, 3}); }, 4.5f, 3.5f},
      {"mesh", [](GameObject& o) { o.AddComponent<MeshCollider>(); },
       [](GameObject& o) { o.GetComponent<MeshCollider>()->SetMesh(CollisionMesh::Box({1, 1, 1})); }, -1, 4.5f},
      {"character center", [](GameObject& o) { o.AddComponent<CharacterController>(); },
       [](GameObject& o) { o.GetComponent<CharacterController>()->SetCenter({0, 0, -1}); }, 4.5f, 3.5f},
      {"character radius", [](GameObject& o) { o.AddComponent<CharacterController>(); },
       [](GameObject& o) { o.GetComponent<CharacterController>()->SetRadius(1.5f); }, 4.5f, 3.5f},
      {"trigger flag", [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       [](GameObject& o) { o.GetComponent<BoxCollider>()->SetIsTrigger(true); }, 4.5f, -1},
      // Last, so it takes the leaving collider's slot: its transform is still watched.
      {"moved", [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       [](GameObject& o) { o.transform().Translate({0, 0, 2}); }, 4.5f, 6.5f},
  };
  // Placed first, left before the changes: its slot is filled by another collider.
  GameObject& leaving = Object("leaving", {-100, 0, 0});
  leaving.AddComponent<BoxCollider>();
  auto distance = [&](size_t i) {
    // Each case has its own lane, 3 units from the next. The widest shape reaches 1.5 sideways, so
    // it stays clear of the neighbouring rays.
    Vec3 from{3.0f * float(i), 0, 0};
    // Ignoring triggers is what turns the trigger flag case into a miss.
    auto hit = physics.Raycast(from, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : -1.0f;
  };
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < std::size(cases); ++i) {
    objects.push_back(&Object(cases[i].name, {3.0f * float(i), 0, 5}));
    cases[i].make(*objects.back());
  }
  physics.SyncTransforms();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(distance(i), cases[i].before, 5e-3f) << cases[i].name;
  // No sync comes between this and the changes, so the world has to handle the freed slot and all
  // the changes together.
  leaving.GetComponent<BoxCollider>()->SetEnabled(false);
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].change(*objects[i]);
  // No case adds a Rigidbody, so the new distances come from the changes and not from falling.
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(distance(i), cases[i].after, 5e-3f) << cases[i].name;
}

}  // namespace
}  // namespace engine::test

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"

namespace engine::test {
namespace {

// A 20 x 20 floor (top at y = 0) with a wall across the middle (x = -6..6 at z = 0),
// and a separate platform far away that no path reaches.
class NavTest : public ::testing::Test {
 protected:
  Engine engine;
  NavMeshSystem& nav = NavMeshSystem::Of(engine);

  void SetUp() override {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("wall", {0, 1, 0}, {12, 2, 0.5f});
    Box("island", {40, -0.5f, 0}, {4, 1, 4});
  }
  BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  NavMeshAgent& Agent(const std::string& name, Vec3 position) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<CapsuleCollider>();  // its own collider must not carve the mesh
    return o.AddComponent<NavMeshAgent>();
  }
  void Frames(int n) { engine.RunFrames(n, 1.0f / 60.0f); }
};

TEST_F(NavTest, BuildsFromTheStaticColliders) {
  ASSERT_TRUE(nav.Build());
  EXPECT_TRUE(nav.isBuilt());
  EXPECT_GT(nav.polygonCount(), 0u);
}

// Geometry or settings set by code, past the file's checks: the build refuses them in
// double arithmetic instead of overflowing the grid size inside Recast.
TEST_F(NavTest, BuildRefusesAWorldOrGridNoHouseHas) {
  struct Case {
    const char* what;
    Vec3 doorSize;
    float cellSize;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"a door 1e30 wide", {1e30f, 2, 0.05f}, 0.1f},
      {"a door 1e30 deep", {0.9f, 2, 1e30f}, 0.1f},
      {"a door 1e30 tall", {0.9f, 1e30f, 0.05f}, 0.1f},
      {"an infinite door", {inf, 2, 0.05f}, 0.1f},
      {"a cell of 1e30", {0.9f, 2, 0.05f}, 1e30f},
      {"a cell of nan", {0.9f, 2, 0.05f}, std::nanf("")},
      {"a grid over 8000 cells", {1000, 2, 0.05f}, 0.1f},
  };
  for (const Case& c : cases) {
    BoxCollider& door = Box("door", {3, 1, 5}, c.doorSize);
    NavMeshSettings settings;
    settings.cellSize = c.cellSize;
    EXPECT_FALSE(nav.Build(settings)) << c.what;
    EXPECT_FALSE(nav.isBuilt()) << c.what;
    engine.Destroy(door.gameObject());
    Frames(1);
  }
  EXPECT_TRUE(nav.Build());  // the house itself still builds
}

TEST_F(NavTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
  ASSERT_TRUE(nav.Build());
  struct Case {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
  };
  const Case cases[] = {
      {"just above the floor", {3, 0.5f, 5}, 1.0f, true},
      {"far above the floor", {3, 6, 5}, 1.0f, false},
      {"beside the floor's edge", {10.5f, 0, 5}, 1.5f, true},
      {"far from everything", {100, 0, 100}, 2.0f, false},
      {"on top of the wall", {0, 2, 0}, 0.5f, false},
      {"on the island", {40, 0, 0}, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = nav.SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(bool(hit), c.found);
    if (!hit) continue;
    EXPECT_LE(hit->distance, c.maxDistance);
    EXPECT_NEAR(hit->distance, Distance(hit->position, c.point), 1e-4f);
    EXPECT_NEAR(hit->position.y, 0.0f, 0.1f);
  }
  // The eroded mesh keeps the agent radius from the wall and the floor's edge.
  auto nearWall = nav.SamplePosition({3, 0, 0.3f}, 2.0f);
  ASSERT_TRUE(nearWall);
  EXPECT_GE(std::fabs(nearWall->position.z), 0.25f + 0.3f - 0.11f);
  auto edge = nav.SamplePosition({10.5f, 0, 5}, 1.5f);
  EXPECT_LE(edge->position.x, 10.0f - 0.3f + 0.11f);
}

TEST_F(NavTest, CalculatePathGoesAroundTheWall) {
  ASSERT_TRUE(nav.Build());
  NavPath path = nav.CalculatePath({0, 0, -5}, {0, 0, 5});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5.0f, 0.2f);
  EXPECT_NEAR(path.corners.back().z, 5.0f, 0.2f);
  EXPECT_GT(path.Length(), 14.0f);  // straight through would be 10
  for (const Vec3& c : path.corners) EXPECT_FALSE(std::fabs(c.x) < 6.0f && std::fabs(c.z) < 0.25f);

  EXPECT_EQ(nav.CalculatePath({0, 0, -5}, {40, 0, 0}).status, NavPathStatus::Partial);
  EXPECT_EQ(nav.CalculatePath({0, 0, -50}, {0, 0, 5}).status, NavPathStatus::Invalid);
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {0, 0, -5});
  agent.stoppingDistance = 0.5f;
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  EXPECT_TRUE(agent.pathPending());
  Frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  float first = agent.remainingDistance();
  EXPECT_GT(first, 14.0f);
  bool crossedThroughWall = false;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    Vec3 p = agent.transform().position();
    crossedThroughWall |= std::fabs(p.x) < 6.0f && std::fabs(p.z) < 0.25f;
  }
  EXPECT_FALSE(crossedThroughWall);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 0.05f);
  EXPECT_NEAR(Distance(agent.transform().position(), {0, 0, 5}), agent.stoppingDistance, 0.3f);
  EXPECT_LT(agent.velocity().Length(), 0.05f);
}

// A path longer than the crowd's few corners is measured along its whole length; a kept answer is
// given only while the agent and its corridor are as they were measured, so it follows a walk, a
// stop, a new destination and a new mesh whose polygons may carry the old references.
TEST_F(NavTest, RemainingDistanceOfALongPathFollowsTheAgentAndTheMesh) {
  // Two more walls make the way from one corner of the floor to the other a zigzag.
  Box("south", {3, 1, -5}, {14, 2, 0.5f});
  Box("north", {-3, 1, 5}, {14, 2, 0.5f});
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {9, 0, -8});
  ASSERT_TRUE(agent.SetDestination({-9, 0, 8}));
  Frames(2);
  ASSERT_GT(agent.path().corners.size(), 6u);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(agent.remainingDistance(), agent.path().Length()) << "walking, frame " << i;
  }
  agent.isStopped = true;
  Frames(30);
  const float stood = agent.remainingDistance();
  EXPECT_FLOAT_EQ(stood, agent.path().Length());
  Frames(5);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), stood);
  ASSERT_TRUE(agent.SetDestination({9, 0, 8}));  // the same way out, then east instead of west
  Frames(1);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), agent.path().Length());
  EXPECT_NE(agent.remainingDistance(), stood);
  Box("pillar", {-5, 1, -2.5f}, {2, 2, 2});  // on the way: a new mesh, a longer way round
  ASSERT_TRUE(nav.Build());
  Frames(1);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), agent.path().Length());
}

// The crowd is not updated while everyone stands; what wakes it must still reach every agent.
TEST_F(NavTest, AStandingCrowdWakesForADestination) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& stander = Agent("stander", {-3, 0, -5});
  NavMeshAgent& walker = Agent("walker", {-8, 0, -5});
  Frames(120);  // both stand: the crowd settles
  ASSERT_TRUE(walker.SetDestination({2, 0, -5}));  // past the stander
  Frames(60 * 6);
  EXPECT_LT(Distance(walker.transform().position(), {2, 0, -5}), 0.3f);
  Frames(120);  // settled again
  const Vec3 rest = stander.transform().position();
  stander.isStopped = true;
  ASSERT_TRUE(stander.SetDestination({-3, 0, -8}));
  Frames(60);
  EXPECT_LT(Distance(stander.transform().position(), rest), 0.05f) << "stopped: stands";
  stander.isStopped = false;
  Frames(60 * 3);
  EXPECT_LT(Distance(stander.transform().position(), {-3, 0, -8}), 0.3f);
}

// Resting agents away from everyone sit the crowd's update out, a group of them together too; those
// a walker comes near take part again, so the walker still goes around them instead of through
// them, and they do not end up inside each other.
TEST_F(NavTest, AWalkerGoesAroundAgentsThatRestedFarFromIt) {
  ASSERT_TRUE(nav.Build());
  struct Case {
    const char* what;
    std::vector<Vec3> standers;
  };
  const Case cases[] = {
      {"one stander", {{-3, 0, -3}}},
      {"two standing side by side", {{-3, 0, -3.35f}, {-3, 0, -2.65f}}},
      {"three in a row along the way", {{-3.7f, 0, -3}, {-3, 0, -3.05f}, {-2.3f, 0, -3}}},
  };
  for (const Case& c : cases) {
    std::vector<NavMeshAgent*> standers;
    for (Vec3 at : c.standers) standers.push_back(&Agent("stander", at));
    NavMeshAgent& walker = Agent("walker", {-9.5f, 0, -3});
    Frames(120);  // all rest, farther from the walker than either looks around
    std::vector<Vec3> rest;
    for (NavMeshAgent* s : standers) rest.push_back(s->transform().position());
    ASSERT_TRUE(walker.SetDestination({5, 0, -3}));  // straight through the standers' spot
    float closest = std::numeric_limits<float>::max(), tightest = closest;
    for (int i = 0; i < 60 * 6; ++i) {
      Frames(1);
      for (size_t k = 0; k < standers.size(); ++k) {
        const Vec3 at = standers[k]->transform().position();
        closest = std::min(closest, Distance(walker.transform().position(), at));
        for (size_t j = k + 1; j < standers.size(); ++j)
          tightest = std::min(tightest, Distance(at, standers[j]->transform().position()));
      }
    }
    const float together = walker.radius + standers[0]->radius;
    EXPECT_LT(Distance(walker.transform().position(), {5, 0, -3}), 0.3f) << c.what;
    EXPECT_GT(closest, 0.8f * together) << c.what << ": walked through a resting agent";
    if (standers.size() > 1) {
      EXPECT_GT(tightest, 0.8f * together) << c.what << ": pushed into each other";
    }
    for (size_t k = 0; k < standers.size(); ++k)
      EXPECT_LT(Distance(standers[k]->transform().position(), rest[k]), 0.8f) << c.what;
    for (NavMeshAgent* s : standers) engine.Destroy(s->gameObject());
    engine.Destroy(walker.gameObject());
    Frames(1);
  }
}

// One placed into the end of a long, tight line of resting standers with nowhere to go: the push
// passes down the line without driving any two into each other, the far end stays put, and one
// from there then walks where it is sent.
TEST_F(NavTest, APushIntoALongLinePassesDownItAndLeavesTheFarEndSound) {
  ASSERT_TRUE(nav.Build());
  std::vector<NavMeshAgent*> line;
  for (int k = 0; k < 12; ++k) line.push_back(&Agent("stander", {-6.0f + 0.65f * float(k), 0, -3}));
  Frames(60);
  std::vector<Vec3> rest;
  for (NavMeshAgent* s : line) rest.push_back(s->transform().position());
  Agent("newcomer", {-6.3f, 0, -3});  // half inside the first
  const float together = 2 * line[0]->radius;
  float tightest = std::numeric_limits<float>::max();
  for (int i = 0; i < 60 * 3; ++i) {
    Frames(1);
    for (size_t k = 0; k + 1 < line.size(); ++k)
      tightest = std::min(tightest, Distance(line[k]->transform().position(), line[k + 1]->transform().position()));
  }
  EXPECT_GT(tightest, 0.8f * together) << "pushed into each other";
  EXPECT_GT(Distance(line[1]->transform().position(), rest[1]), 0.01f) << "the push stopped at the first";
  NavMeshAgent& last = *line.back();
  EXPECT_EQ(last.transform().position(), rest.back());
  ASSERT_TRUE(last.SetDestination({5, 0, -8}));
  Frames(60 * 6);
  EXPECT_LT(Distance(last.transform().position(), {5, 0, -8}), 0.3f);
}

// Walkers sent to one spot cannot all stand on it: the nearest goes there and the others stand
// round it as near as it leaves room for, at rest, instead of pushing each other about it for good;
// once the one on the spot leaves, another takes its place.
TEST_F(NavTest, WalkersSentToOneSpotStandRoundItAndTakeTurns) {
  ASSERT_TRUE(nav.Build());
  const Vec3 spot{0, 0, -5};
  std::vector<NavMeshAgent*> walkers;
  for (Vec3 from : {Vec3{-2, 0, -8}, Vec3{0, 0, -8.5f}, Vec3{2, 0, -8}, Vec3{-2.5f, 0, -2}, Vec3{0, 0, -1.5f},
                    Vec3{2.5f, 0, -2}}) {
    NavMeshAgent& walker = Agent("walker", from);
    walker.stoppingDistance = 0.1f;
    walkers.push_back(&walker);
  }
  for (NavMeshAgent* w : walkers) ASSERT_TRUE(w->SetDestination(spot));
  Frames(60 * 6);
  auto onSpot = [&] {
    return std::count_if(walkers.begin(), walkers.end(), [&](NavMeshAgent* w) {
      return w->destination() == walkers[0]->destination() && w->remainingDistance() <= w->stoppingDistance + 0.1f;
    });
  };
  EXPECT_EQ(onSpot(), 1);
  std::vector<Vec3> stood;
  for (NavMeshAgent* w : walkers) stood.push_back(w->transform().position());
  Frames(60 * 2);
  for (size_t k = 0; k < walkers.size(); ++k) {
    EXPECT_LT(Distance(walkers[k]->transform().position(), stood[k]), 0.01f) << "walker " << k << " still pushed about";
    EXPECT_LT(walkers[k]->transform().position().z, -0.3f) << "walker " << k << " went through the wall";
    for (size_t j = k + 1; j < walkers.size(); ++j)
      EXPECT_GT(Distance(walkers[k]->transform().position(), walkers[j]->transform().position()),
                0.9f * (walkers[k]->radius + walkers[j]->radius));
  }
  auto first = std::find_if(walkers.begin(), walkers.end(), [&](NavMeshAgent* w) {
    return w->remainingDistance() <= w->stoppingDistance + 0.1f;
  });
  ASSERT_NE(first, walkers.end());
  ASSERT_TRUE((*first)->SetDestination({-8, 0, -8}));
  Frames(60 * 6);
  EXPECT_EQ(onSpot(), 1) << "nobody took the spot the first one left";
  EXPECT_GT((*first)->transform().position().x, -9.0f);
  EXPECT_LT(Distance((*first)->transform().position(), {-8, 0, -8}), 0.3f);
}

// Copies sent to one spot from a tight grid round it (the nearest kept off it by the separation of
// those standing round it) come to rest for good within a few seconds, the crowd's update left
// alone once they do; one sent elsewhere afterwards still walks there.
TEST_F(NavTest, AJamRoundOneSpotSettlesForGood) {
  ASSERT_TRUE(nav.Build());
  const Vec3 spot{0, 0, -5};
  std::vector<NavMeshAgent*> copies;
  for (int k = 0; k < 12; ++k) {
    NavMeshAgent& copy = Agent("copy", spot + Vec3{0.8f * float(k % 4 - 1.5f), 0, 0.8f * float(k / 4 - 1)});
    copy.speed = 2;
    copy.stoppingDistance = 0.1f;
    copies.push_back(&copy);
  }
  for (NavMeshAgent* c : copies) ASSERT_TRUE(c->SetDestination(spot));
  auto positions = [&] {
    std::vector<Vec3> at;
    for (NavMeshAgent* c : copies) at.push_back(c->transform().position());
    return at;
  };
  int still = 0;
  std::vector<Vec3> last = positions();
  for (int frame = 0; frame < 60 * 8 && still < 60; ++frame) {
    Frames(1);
    const std::vector<Vec3> now = positions();
    still = now == last ? still + 1 : 0;
    last = now;
  }
  ASSERT_EQ(still, 60) << "the jam never came to rest";
  Frames(60 * 4);
  const std::vector<Vec3> rest = positions();
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(rest[k], last[k]) << "copy " << k << " moved after the jam settled";
    EXPECT_EQ(copies[k]->velocity(), Vec3{}) << "copy " << k;
  }
  // The farthest from the spot leaves for somewhere else: it walks there, and the rest stay put.
  const auto far = std::max_element(copies.begin(), copies.end(), [&](NavMeshAgent* a, NavMeshAgent* b) {
    return Distance(a->transform().position(), spot) < Distance(b->transform().position(), spot);
  });
  const Vec3 elsewhere{6, 0, -8};
  ASSERT_TRUE((*far)->SetDestination(elsewhere));
  Frames(60 * 6);
  EXPECT_LT(Distance((*far)->transform().position(), elsewhere), 0.3f);
}

// One that arrived and stands near a walker sits its path steps out, its path put back after each
// update: while the walker goes by its path still runs from where it stands to its spot.
TEST_F(NavTest, AStanderNearAWalkerKeepsItsPath) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& stander = Agent("stander", {-3, 0, -8});
  stander.stoppingDistance = 0.1f;
  ASSERT_TRUE(stander.SetDestination({-3, 0, -5}));
  NavMeshAgent& walker = Agent("walker", {-9, 0, -5.1f});
  Frames(60 * 3);
  ASSERT_LE(stander.remainingDistance(), stander.stoppingDistance);
  const float stood = stander.remainingDistance();
  ASSERT_TRUE(walker.SetDestination({5, 0, -5.1f}));  // by the stander's spot
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    ASSERT_TRUE(stander.hasPath()) << "frame " << i;
    const NavPath path = stander.path();
    ASSERT_FALSE(path.corners.empty()) << "frame " << i;
    EXPECT_LT(Distance(path.corners.front(), stander.nextPosition()), 0.05f) << "frame " << i;
    EXPECT_LT(Distance(path.corners.back(), stander.destination()), 0.01f) << "frame " << i;
    EXPECT_FLOAT_EQ(stander.remainingDistance(), stood) << "frame " << i;
  }
  EXPECT_LT(Distance(walker.transform().position(), {5, 0, -5.1f}), 0.3f);
}

TEST_F(NavTest, AgentTurnsTowardWhereItWalks) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {-5, 0, -5});
  agent.SetDestination({5, 0, -5});
  Frames(90);
  Vec3 forward = agent.transform().forward();
  EXPECT_GT(forward.x, 0.95f);
}

TEST_F(NavTest, TimeScaleZeroFreezesAgentsAndIsStoppedHolds) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {-5, 0, -5});
  agent.SetDestination({5, 0, -5});
  Frames(30);
  Vec3 before = agent.transform().position();
  engine.SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(agent.transform().position(), before);
  engine.SetTimeScale(1);
  agent.isStopped = true;
  Frames(120);
  Vec3 stopped = agent.transform().position();
  EXPECT_LT(Distance(stopped, before), 1.0f);  // braked within a short way
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  Frames(240);
  EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.3f);
}

TEST_F(NavTest, WarpWhileDisabledPlacesTheAgentOnEnable) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {-5, 0, -5});
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
  EXPECT_TRUE(agent.Warp({4, 0, 6}));
  EXPECT_EQ(agent.transform().position(), (Vec3{4, 0, 6}));
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(ApproxEqual(agent.transform().position(), {4, 0, 6}, 0.1f));
  EXPECT_FALSE(agent.hasPath());
  // Warp while enabled snaps to the mesh and drops the path.
  agent.SetDestination({-5, 0, 6});
  Frames(2);
  EXPECT_TRUE(agent.Warp({2, 0.5f, 7}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
}

TEST_F(NavTest, DestinationAskedBeforeTheMeshIsTakenUpWhenItIsBuilt) {
  NavMeshAgent& agent = Agent("walker", {-5, 0, -5});
  EXPECT_FALSE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  EXPECT_TRUE(agent.pathPending());
  Frames(5);
  EXPECT_EQ(agent.transform().position(), (Vec3{-5, 0, -5}));
  ASSERT_TRUE(nav.Build());
  Frames(300);
  EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.3f);
}

TEST_F(NavTest, MovingTheTransformMovesTheAgent) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& agent = Agent("walker", {-5, 0, -5});
  agent.transform().SetPosition({5, 0, 5});
  Frames(2);
  EXPECT_TRUE(ApproxEqual(agent.transform().position(), {5, 0, 5}, 0.1f));  // the mesh lies within a cell height
}

// A crowd long at rest skips its updates until something it reads changes: an object moved by
// other code, or a setting such as the speed.
TEST_F(NavTest, ACrowdLongAtRestStillSeesAMovedObjectAndANewSpeed) {
  ASSERT_TRUE(nav.Build());
  NavMeshAgent& moved = Agent("moved", {-5, 0, -5});
  NavMeshAgent& slow = Agent("slow", {-8, 0, 5});
  slow.speed = 0;
  ASSERT_TRUE(slow.SetDestination({-2, 0, 5}));
  Frames(240);
  EXPECT_LT(Distance(slow.transform().position(), {-8, 0, 5}), 0.1f) << "no speed: stands";
  moved.transform().SetPosition({5, 0, 5});
  Frames(2);
  EXPECT_TRUE(ApproxEqual(moved.transform().position(), {5, 0, 5}, 0.1f));
  Frames(240);
  slow.speed = 3.5f;
  Frames(60 * 3);
  EXPECT_LT(Distance(slow.transform().position(), {-2, 0, 5}), 0.3f);
}

// More agents than the crowd first holds make it start again, bigger, with everyone placed anew,
// and a mesh built again does the same: the crowd's agents are read where the new crowd keeps them.
TEST_F(NavTest, AgentsStillWalkAfterTheCrowdGrowsAndTheMeshIsBuiltAgain) {
  ASSERT_TRUE(nav.Build());
  std::vector<NavMeshAgent*> standers;
  for (int k = 0; k < 70; ++k) standers.push_back(&Agent("stander", {-9 + float(k % 10) * 0.9f, 0, 3 + float(k / 10) * 0.9f}));
  NavMeshAgent& walker = Agent("walker", {-8, 0, -8});
  for (Vec3 to : {Vec3{8, 0, -8}, Vec3{8, 0, -3}}) {
    ASSERT_TRUE(walker.SetDestination(to));
    Frames(60 * 6);
    EXPECT_LT(Distance(walker.transform().position(), to), 0.3f);
    for (NavMeshAgent* s : standers) ASSERT_TRUE(s->isOnNavMesh());
    EXPECT_LT(Distance(standers.back()->transform().position(), {-9 + 9 * 0.9f, 0, 3 + 6 * 0.9f}), 0.3f);
    ASSERT_TRUE(nav.Build());
  }
}

TEST(NavSceneTest, BuilderBuildsTheMeshWhenItsSceneStartsAndItGoesWithTheScene) {
  Engine engine;
  // Scene 1 has a builder, scene 2 only a floor.
  engine.SetSceneSource([](int index) -> SceneBuilder {
    if (index != 1 && index != 2) return {};
    return [index](Scene& scene) {
      GameObject& floor = scene.CreateDormant("floor");
      floor.transform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
      if (index == 2) return true;
      GameObject& agent = scene.CreateDormant("agent");
      agent.transform().SetPosition({-3, 0, 0});
      agent.AddComponent<NavMeshAgent>();
      scene.CreateDormant("navigation").AddComponent<NavMeshBuilder>();
      return true;
    };
  });
  ASSERT_TRUE(engine.LoadSceneNow(1));
  engine.RunFrames(1);
  auto& nav = NavMeshSystem::Of(engine);
  EXPECT_TRUE(nav.isBuilt());
  NavMeshAgent* agent = engine.Find("agent")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({3, 0, 0}));
  engine.RunFrames(180);
  EXPECT_NEAR(agent->transform().position().x, 3.0f, 0.3f);
  ASSERT_TRUE(engine.LoadSceneNow(2));
  EXPECT_FALSE(nav.isBuilt());
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f));
}

}  // namespace
}  // namespace engine::test

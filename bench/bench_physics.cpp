// Physics and navigation through the engine against a bare Bullet world.
//
//   BM_EngineBodiesAndAgents  500 boxes and spheres dropped onto a floor plus 50 agents
//                             walking between waypoints, 10 s of game time at 60 frames a
//                             second (500 fixed steps); reports the cost of one frame.
//   BM_EngineBodies           the same bodies alone.
//   BM_BareBullet             the same bodies in a btDiscreteDynamicsWorld stepped 500 times.
//   BM_EngineOverBareBullet   both body runs back to back; reports their time ratio.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kBodies = 500;
constexpr int kAgents = 50;
// Engine and bare runs both cover this much simulated time, the engine in frames of kFrame and
// bare Bullet in steps of kStep.
constexpr double kGameSeconds = 10.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 1.0f / 50.0f;
// The 50 repeats the rate in kStep, so change both together: 10 s at 50 steps a second gives 500
// steps.
constexpr int kSteps = int(kGameSeconds * 50);

// Where body i starts: a 10 x 10 grid, five layers high, over the floor's left half.
Vec3 BodyStart(int i) {
  // Body 237 gets x 7, z 3, y 2 and so starts at (-13.6, 2.8, -1.8). The 0.9 spacing exceeds the
  // 0.5 body width, so no two bodies overlap at the start, and each layer sits 0.05 further along
  // x than the one below.
  int x = i % 10, z = (i / 10) % 10, y = i / 100;
  return {-20.0f + float(x) * 0.9f + 0.05f * float(y), 1.0f + float(y) * 0.9f, -4.5f + float(z) * 0.9f};
}
bool IsSphere(int i) { return i % 2 == 1; }
constexpr float kHalf = 0.25f;  // box half size and sphere radius

// Walks back and forth between two points on the floor's right half.
class Shuttle : public Component {
 public:
  // `a` is the current goal and `b` the one after it; they trade places on each arrival.
  Vec3 a, b;
  int legs = 0;  // trips finished
  void Update() override {
    // Used without a null check, so the object must carry a NavMeshAgent; BuildEngineScene adds
    // one before the Shuttle.
    auto* agent = gameObject().GetComponent<NavMeshAgent>();
    // Covers the first update, when no goal has been set, and any later loss of the path.
    // Returning here leaves the distance test to a later frame.
    if (!agent->hasPath() && !agent->pathPending()) {
      agent->SetDestination(a);
      return;
    }
    // With the stopping distance of 0.3 set below, a trip counts as finished within 0.4 of the
    // goal.
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + 0.1f) {
      std::swap(a, b);
      agent->SetDestination(a);
      ++legs;
    }
  }
};

void BuildEngineScene(Engine& engine, bool withAgents) {
  GameObject& floor = engine.CreateObject("floor");
  // The floor is 1 thick, so its centre at -0.5 puts its top at y = 0, where the agents and
  // pillars stand.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({60, 1, 30});
  for (int i = 0; i < kBodies; ++i) {
    GameObject& o = engine.CreateObject("body");
    o.transform().SetPosition(BodyStart(i));
    if (IsSphere(i)) o.AddComponent<SphereCollider>().SetRadius(kHalf);
    else o.AddComponent<BoxCollider>().SetSize({2 * kHalf, 2 * kHalf, 2 * kHalf});
    o.AddComponent<Rigidbody>();
  }
  if (!withAgents) return;
  // Two rows of pillars for the agents to walk around.
  for (int i = 0; i < 8; ++i) {
    GameObject& pillar = engine.CreateObject("pillar");
    pillar.transform().SetPosition({6.0f + float(i) * 2.5f, 1, i % 2 ? 3.0f : -3.0f});
    pillar.AddComponent<BoxCollider>().SetSize({1, 2, 1});
  }
  // Runs once the floor and pillars exist and before any agent is added.
  NavMeshSystem::Of(engine).Build();
  for (int i = 0; i < kAgents; ++i) {
    GameObject& o = engine.CreateObject("agent");
    // Lanes run from -10 to 9.2, 25 agents on each side. Goals mirror the lane, so paths cross:
    // agent 30 starts at (26, 0, -6) and heads for (5, 0, 6).
    float lane = -10.0f + float(i % 25) * 0.8f;
    o.transform().SetPosition({i < 25 ? 5.0f : 26.0f, 0, lane});
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.stoppingDistance = 0.3f;
    auto& shuttle = o.AddComponent<Shuttle>();
    shuttle.a = {i < 25 ? 26.0f : 5.0f, 0, -lane};
    shuttle.b = o.transform().position();
  }
}

struct EngineRun {
  double seconds = 0;
  int legs = 0;        // agent trips finished
  float restingY = 0;  // mean height of the bodies at the end
};

// With a state, the caller must have paused timing: it resumes only around the simulation and is
// paused again on return, so building and tearing down the engine stay out. A null state leaves
// the benchmark's clock alone; `seconds` is measured either way.
EngineRun RunEngine(bool withAgents, benchmark::State* state) {
  Engine engine;
  BuildEngineScene(engine, withAgents);
  if (state) state->ResumeTiming();
  auto start = std::chrono::steady_clock::now();
  engine.RunSeconds(kGameSeconds, kFrame);
  EngineRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state) state->PauseTiming();
  for (Shuttle* s : engine.FindObjectsOfType<Shuttle>()) run.legs += s->legs;
  auto bodies = engine.FindObjectsOfType<Rigidbody>();
  for (Rigidbody* b : bodies) run.restingY += b->transform().position().y / float(bodies.size());
  return run;
}

// The same bodies with nothing but Bullet.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Bullet takes half extents, so this matches the engine floor's size of 60 x 1 x 30.
  btBoxShape floorShape{btVector3(30, 0.5f, 15)};
  btBoxShape boxShape{btVector3(kHalf, kHalf, kHalf)};
  btSphereShape sphereShape{kHalf};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btCollisionObject floor;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floor);
    for (int i = 0; i < kBodies; ++i) {
      btCollisionShape* shape = IsSphere(i) ? static_cast<btCollisionShape*>(&sphereShape) : &boxShape;
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      // There is no motion state, so the start position is set on the body itself below.
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
      Vec3 p = BodyStart(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setSleepingThresholds(0.15f, 0.15f);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  // Members die in reverse order, bodies and floor before the world, so they must leave it first
  // or its destructor would reach freed objects.
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
  }
};

double RunBare(benchmark::State* state) {
  BareWorld bare;
  if (state) state->ResumeTiming();
  auto start = std::chrono::steady_clock::now();
  // Zero substeps makes Bullet advance by exactly kStep per call, with no interpolation or
  // accumulated remainder.
  for (int i = 0; i < kSteps; ++i) bare.world.stepSimulation(kStep, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state) state->PauseTiming();
  return seconds;
}

void ReportFrames(benchmark::State& state, double seconds, int runs) {
  // The 0.5 rounds to 600; the float 1/60 is slightly too large, so plain truncation would give
  // 599.
  int frames = int(kGameSeconds / kFrame + 0.5);
  state.counters["frame_us"] = benchmark::Counter(seconds / runs / frames * 1e6);
}

void BM_EngineBodiesAndAgents(benchmark::State& state) {
  double total = 0;
  int runs = 0;
  EngineRun run;
  for (auto _ : state) {
    // The loop starts each iteration with the clock running, hence the pause here and the resume
    // at the end.
    state.PauseTiming();
    run = RunEngine(true, &state);
    total += run.seconds;
    ++runs;
    state.ResumeTiming();
  }
  ReportFrames(state, total, runs);
  // Trips and mean height come from the last run only, while the frame time averages all runs.
  state.counters["agent_trips"] = run.legs;
  state.counters["mean_body_y"] = run.restingY;
}
BENCHMARK(BM_EngineBodiesAndAgents)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineBodies(benchmark::State& state) {
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    total += RunEngine(false, &state).seconds;
    ++runs;
    state.ResumeTiming();
  }
  ReportFrames(state, total, runs);
}
BENCHMARK(BM_EngineBodies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareBullet(benchmark::State& state) {
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    total += RunBare(&state);
    ++runs;
    state.ResumeTiming();
  }
  state.counters["step_us"] = benchmark::Counter(total / runs / kSteps * 1e6);
}
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineOverBareBullet(benchmark::State& state) {
  double engineSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    // Null states leave scene building in the benchmark's reported time, but the ratio uses only
    // the simulation seconds, summed over the iterations: 3 s against 2 s gives 1.5.
    engineSeconds += RunEngine(false, nullptr).seconds;
    bareSeconds += RunBare(nullptr);
  }
  state.counters["ratio"] = benchmark::Counter(engineSeconds / bareSeconds);
}
BENCHMARK(BM_EngineOverBareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

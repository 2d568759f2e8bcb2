/*
 * Ties the navigation mesh to the life of a scene and lists the fields scene files can set on the
 * navigation components, with the range given for each number. A builder asks the NavMeshSystem
 * for a mesh in Start and keeps the answer in built_, which OnDestroy reads to decide whether
 * there is anything to clear. The Describe functions pair a field's name with its member, and the
 * builder nests the mesh settings as one field.
 */
#include "engine/nav/nav_mesh_builder.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"

namespace engine {

namespace {

// What an agent and the voxel grid of a house can be: a huge radius stalls the crowd's
// neighbour search, a huge or tiny cell overflows the grid (the build checks the grid too).
constexpr FieldRange kAgentRadius{0.01, 2};
// The mesh may be built for a radius of 0, while an agent's own radius starts at 0.01.
constexpr FieldRange kMeshRadius{0, 2};
constexpr FieldRange kAgentHeight{0.01, 5};
constexpr FieldRange kAgentClimb{0, 5};
constexpr FieldRange kSlope{0, 90};
// Serves both cellSize and cellHeight; its lower end keeps a zero cell out of the range.
constexpr FieldRange kCellSize{0.01, 1};
constexpr FieldRange kArea{0, 10000};
constexpr FieldRange kEdgeLength{0, 1000};
constexpr FieldRange kEdgeError{0, 10};
constexpr FieldRange kSpeed{0, 50};
constexpr FieldRange kAcceleration{0, 1000};
constexpr FieldRange kAngularSpeed{0, 36000};
constexpr FieldRange kStopping{0, 100};
constexpr FieldRange kBaseOffset{-10, 10};

}  // namespace

void NavMeshBuilder::Start() { built_ = NavMeshSystem::Of(engine()).Build(settings); }

// A builder whose Build failed leaves early, so it does not clear a mesh it did not make.
void NavMeshBuilder::OnDestroy() {
  if (!built_) return;
  // Looks the system up and accepts null, so tearing down does not depend on it still being there.
  if (auto* nav = engine().GetSystem<NavMeshSystem>()) nav->Clear();
}

void AddNavSystems(Engine& engine) { NavMeshSystem::Of(engine); }

void NavMeshSettings::Describe(FieldSet<NavMeshSettings>& f) {
  f.Field("agentRadius", &NavMeshSettings::agentRadius, kMeshRadius);
  f.Field("agentHeight", &NavMeshSettings::agentHeight, kAgentHeight);
  f.Field("agentClimb", &NavMeshSettings::agentClimb, kAgentClimb);
  f.Field("agentSlope", &NavMeshSettings::agentSlope, kSlope);
  f.Field("cellSize", &NavMeshSettings::cellSize, kCellSize);
  f.Field("cellHeight", &NavMeshSettings::cellHeight, kCellSize);
  f.Field("minRegionArea", &NavMeshSettings::minRegionArea, kArea);
  f.Field("mergeRegionArea", &NavMeshSettings::mergeRegionArea, kArea);
  f.Field("maxEdgeLength", &NavMeshSettings::maxEdgeLength, kEdgeLength);
  f.Field("maxEdgeError", &NavMeshSettings::maxEdgeError, kEdgeError);
  // A bit mask has no meaningful smallest or largest value, so it is given no range.
  f.Field("layerMask", &NavMeshSettings::layerMask);
}

void NavMeshBuilder::Describe(FieldSet<NavMeshBuilder>& f) { f.Field("settings", &NavMeshBuilder::settings); }

void NavMeshModifier::Describe(FieldSet<NavMeshModifier>& f) {
  f.Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}

// Lists the public settings alone: destination, path and crowd slot are run-time state and start
// from their defaults.
void NavMeshAgent::Describe(FieldSet<NavMeshAgent>& f) {
  f.Field("speed", &NavMeshAgent::speed, kSpeed);
  f.Field("acceleration", &NavMeshAgent::acceleration, kAcceleration);
  f.Field("angularSpeed", &NavMeshAgent::angularSpeed, kAngularSpeed);
  f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance, kStopping);
  f.Field("autoBraking", &NavMeshAgent::autoBraking);
  f.Field("radius", &NavMeshAgent::radius, kAgentRadius);
  f.Field("height", &NavMeshAgent::height, kAgentHeight);
  f.Field("baseOffset", &NavMeshAgent::baseOffset, kBaseOffset);
  f.Field("updatePosition", &NavMeshAgent::updatePosition);
  f.Field("updateRotation", &NavMeshAgent::updateRotation);
  f.Field("isStopped", &NavMeshAgent::isStopped);
}

void RegisterNavComponents(ComponentRegistry& r) {
  r.Register<NavMeshAgent>("NavMeshAgent");
  r.Register<NavMeshBuilder>("NavMeshBuilder");
  r.Register<NavMeshModifier>("NavMeshModifier");
}

}  // namespace engine

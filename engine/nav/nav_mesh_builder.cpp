#include "engine/nav/nav_mesh_builder.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"

namespace engine {

void NavMeshBuilder::Start() { built_ = NavMeshSystem::Of(engine()).Build(settings); }

void NavMeshBuilder::OnDestroy() {
  if (!built_) return;
  if (auto* nav = engine().GetSystem<NavMeshSystem>()) nav->Clear();
}

void AddNavSystems(Engine& engine) { NavMeshSystem::Of(engine); }

void NavMeshSettings::Describe(FieldSet<NavMeshSettings>& f) {
  f.Field("agentRadius", &NavMeshSettings::agentRadius);
  f.Field("agentHeight", &NavMeshSettings::agentHeight);
  f.Field("agentClimb", &NavMeshSettings::agentClimb);
  f.Field("agentSlope", &NavMeshSettings::agentSlope);
  f.Field("cellSize", &NavMeshSettings::cellSize);
  f.Field("cellHeight", &NavMeshSettings::cellHeight);
  f.Field("minRegionArea", &NavMeshSettings::minRegionArea);
  f.Field("mergeRegionArea", &NavMeshSettings::mergeRegionArea);
  f.Field("maxEdgeLength", &NavMeshSettings::maxEdgeLength);
  f.Field("maxEdgeError", &NavMeshSettings::maxEdgeError);
  f.Field("layerMask", &NavMeshSettings::layerMask);
}

void NavMeshBuilder::Describe(FieldSet<NavMeshBuilder>& f) { f.Field("settings", &NavMeshBuilder::settings); }

void NavMeshModifier::Describe(FieldSet<NavMeshModifier>& f) {
  f.Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}

void NavMeshAgent::Describe(FieldSet<NavMeshAgent>& f) {
  f.Field("speed", &NavMeshAgent::speed);
  f.Field("acceleration", &NavMeshAgent::acceleration);
  f.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  f.Field("autoBraking", &NavMeshAgent::autoBraking);
  f.Field("radius", &NavMeshAgent::radius);
  f.Field("height", &NavMeshAgent::height);
  f.Field("baseOffset", &NavMeshAgent::baseOffset);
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

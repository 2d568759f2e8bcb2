/*
 * Sets the world module up in two ways: it creates the module's engine systems, and it tells the
 * component registry and the asset database which of its types exist. The three functions share no
 * state and work only on the object passed in.
 */
#include "engine/world/world_types.h"

#include "engine/world/waypoint_indicator.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/world/blend_shapes.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model_dressing.h"
#include "engine/world/particle_effect.h"
#include "engine/world/pointer_raycaster_3d.h"
#include "engine/world/render_world.h"
#include "engine/world/tween_animation.h"

namespace engine {

void AddWorldSystems(Engine& engine) {
  Screen::Of(engine);
  RenderWorld::Of(engine);
  PointerRouter3D::Of(engine);
  WaypointIndicators::Of(engine);
}

void RegisterWorldComponents(ComponentRegistry& r) {
  r.Register<Camera>();
  r.Register<MeshRenderer>();
  r.Register<LineRenderer>();
  r.Register<ParticleEffect>();
  r.Register<Light>();
  r.Register<BlendShapes>();
  r.Register<PointerRaycaster3D>();
  r.Register<TweenAnimation>();
  // The waypoint classes bring their own registration function, so a component added there needs
  // no new line here.
  RegisterWaypointIndicatorComponents(r);
}

void RegisterWorldAssetTypes(AssetDatabase& database) {
  // The string is the name the type is registered under, so it has to match the one used in data.
  database.RegisterType<Material>("Material");
  database.RegisterType<ModelDressing>("ModelDressing");
}

}  // namespace engine

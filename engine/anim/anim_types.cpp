/*
 * Hooks animation into an engine: AnimatorSystem::Of creates the system only when it is absent,
 * and five component types are registered by the other call.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/assets/component_registry.h"

namespace engine {

void AddAnimSystems(Engine& engine) { AnimatorSystem::Of(engine); }

void RegisterAnimComponents(ComponentRegistry& r) {
  r.Register<Animator>();
  r.Register<Rig>();
  r.Register<RigBuilder>();
  r.Register<IKConstraint>();
  r.Register<LookAtConstraint>();
}

}  // namespace engine

#pragma once
// Set-up of this module: its engine system, and its components for scene
// files (Animator, Rig, RigBuilder, IKConstraint, LookAtConstraint). An
// animator's controller is loaded from its own file with
// AnimatorController::FromFile and set in code.

namespace engine {

class ComponentRegistry;
class Engine;

// Adds the AnimatorSystem before the first frame (see AddWorldSystems in engine/world/world_types.h).
void AddAnimSystems(Engine& engine);

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine

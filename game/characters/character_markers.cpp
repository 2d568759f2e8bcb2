/*
 * Sends a pet to a point on the nav mesh through the agent on its own object, and ties the
 * daughter's task hook to her enabling, on top of what her base class does.
 */
#include "game/characters/character_markers.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/core/event_manager.h"

namespace Game {

// --- PetController

void PetController::Describe(engine::FieldSet<PetController>& /*f*/) {}

void PetController::Awake() {
  if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent_ = engine::Ref<engine::NavMeshAgent>(agent);
}

bool PetController::WalkTo(engine::Vec3 target) {
  engine::NavMeshAgent* walker = agent_.get();
  // A missing agent, a disabled one and one off the mesh give the same false as a refused
  // destination, so a caller can't tell these cases apart.
  if (!walker || !walker->enabled() || !walker->isOnNavMesh()) return false;
  return walker->SetDestination(target);
}

// --- AI_Daughter

void AI_Daughter::Describe(engine::FieldSet<AI_Daughter>& f) { f.Include<InteractableCharacter>(); }

void AI_Daughter::OnEnable() {
  InteractableCharacter::OnEnable();
  Listen(EventManager::Tasks::AIAddTask, &AI_Daughter::OnTaskAdded);
}

void AI_Daughter::OnDisable() {
  InteractableCharacter::OnDisable();
}

void AI_Daughter::OnTaskAdded(const Task& /*task*/) {}

}  // namespace Game

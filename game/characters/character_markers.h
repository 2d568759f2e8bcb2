#pragma once
// Small character components other modules recognise by type:
//   PetController        a pet's walking controller (door volumes count pets by it)
//   AI_Daughter          the daughter: a task character with her own task hook

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/characters/interactable_character.h"

namespace engine {
template <typename T>
class FieldSet;
class NavMeshAgent;
}  // namespace engine

namespace Game {

class PetController : public engine::Component {
 public:
  HOUSE_COMPONENT(PetController)
  static void Describe(engine::FieldSet<PetController>& f);

  bool WalkTo(engine::Vec3 target);           // false: no agent or no mesh under it
  engine::NavMeshAgent* agent() const { return agent_.get(); }

 protected:
  void Awake() override;                      // finds the agent on this object

 private:
  engine::Ref<engine::NavMeshAgent> agent_;
};

class AI_Daughter : public InteractableCharacter {
 public:
  HOUSE_COMPONENT(AI_Daughter)
  static void Describe(engine::FieldSet<AI_Daughter>& f);

  void OnTaskAdded(const Task& task);               // her own hook on Tasks::AIAddTask: nothing yet

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game

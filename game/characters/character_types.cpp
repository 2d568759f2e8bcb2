#include "game/characters/character_types.h"

#include "engine/assets/component_registry.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/character_markers.h"
#include "game/characters/interactable_character.h"

namespace Game {

void RegisterCharacterComponents(engine::ComponentRegistry& r) {
  // Task characters.
  r.Register<InteractableCharacter>();
  r.Register<AI_Daughter>();
  r.Register<InteractableStudent>();
  // Their body and state.
  r.Register<BaseStateMachine>();
  r.Register<AI_ItemRefrences>();
  // Baby and pets.
  r.Register<BabyAIController>();
  r.Register<BabyPositioner>();
  r.Register<PetController>();
}

}  // namespace Game

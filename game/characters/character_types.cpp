/*
 * Tells the engine which character component types and data asset types exist, so that scene and
 * data files can use them. Components are registered one by one on the component registry. Asset
 * types go to the asset database, largely through functions that belong to the modules defining
 * them.
 */
#include "game/characters/character_types.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "game/characters/ai_animator.h"
#include "game/characters/ai_daughter.h"
#include "game/characters/ai_dialogues.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/character_body.h"
#include "game/characters/character_customization.h"
#include "game/characters/expressions_handler.h"
#include "game/characters/fsm.h"
#include "game/characters/interactable_character.h"
#include "game/characters/interactable_student.h"
#include "game/characters/patrol_points.h"
#include "game/characters/pet_controller.h"
#include "game/characters/pet_manager.h"

namespace Game {

void RegisterCharacterComponents(engine::ComponentRegistry& r) {
  // Task characters.
  r.Register<InteractableCharacter>();
  // Has its own entry beside its base; its Describe includes the base's, so both read the same
  // authored fields.
  r.Register<AI_Daughter>();
  r.Register<InteractableStudent>();
  r.Register<AIManager>();
  r.Register<AIDialogues>();
  // Their state and body.
  r.Register<BaseStateMachine>();
  r.Register<AI::PatrolPoints>();
  r.Register<AI_Animator>();
  r.Register<ExpressionsHandler>();
  r.Register<LookAtHandler>();
  r.Register<AI_ItemRefrences>();
  r.Register<AI_Footsteps>();
  // Baby and pets.
  r.Register<BabyAIController>();
  r.Register<BabyPositioner>();
  r.Register<PetController>();
  r.Register<PetManager>();
  r.Register<Pets::Pet_3D>();
  r.Register<Pets::InteractablePet>();
  // Costumes.
  r.Register<CharacterCustomization>();
}

void RegisterCharacterAssetTypes(engine::AssetDatabase& db) {
  FSM::RegisterStateAssetTypes(db);
  RegisterDialogueAssetTypes(db);
  RegisterBabyAssetTypes(db);
  // The string is the type name under which data files refer to the class and need not match it:
  // FSM registers BaseState as "State". Changing it means changing the data too.
  db.RegisterType<PetStateConfig>("PetStateConfig");
}

}  // namespace Game

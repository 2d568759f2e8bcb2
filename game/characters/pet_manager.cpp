/*
 * Swaps pet models under a lasting PetController root, which keeps the agent and the states while
 * the model and its animator come and go. A spawn checks the template, clears the old pet, creates
 * the model, moves the root and hands the animator over; only then may roaming start. Requests
 * arrive as bus events, and the stored item states decide which pet Start asks for. Pet_3D joins
 * the two sides: it requests the entrance and stores the new selection.
 */
#include "game/characters/pet_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_runner.h"
#include "game/characters/pet_controller.h"
#include "game/characters/player_turn.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/particles_manager.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "game/player/player_reference_manager.h"

namespace Game {

namespace {

// The entrance sequence lasts 0.5 + 1.0 + 0.5 = 2 s, as the scaling runs alongside the rise. The
// player's turns, 0.1 s each, are not part of it.
constexpr float kTurnSeconds = 0.1f;
constexpr float kPopSeconds = 0.5f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kRise = 0.3f;

void DestroyChildren(engine::Engine& engine, engine::Transform& parent) {
  // Counting down keeps the remaining indices valid even if a child leaves the list at once. The
  // test comes before the decrement takes effect, so a parent without children ends the loop
  // immediately.
  for (size_t i = parent.childCount(); i-- > 0;)
    if (engine::Transform* child = parent.GetChild(i)) engine.Destroy(child->gameObject());
}

}  // namespace

void PetManager::Describe(engine::FieldSet<PetManager>& f) {
  f.Field("petsData", &PetManager::petsData);
  f.Field("customizationPetParent", &PetManager::customizationPetParent);
  f.Field("petController", &PetManager::petController);
  f.Field("canInstantiateInGameplay", &PetManager::canInstantiateInGameplay);
}

void PetManager::OnEnable() {
  Listen(EventManager::Pet::InstantiateCustomizationPet, &PetManager::InstantiateCustomizationPet);
  Listen(EventManager::Pet::InstantiateGameplayPet, &PetManager::InstantiateGameplayPet);
  Listen(EventManager::Pet::InstantiateGameplayrAdPet, &PetManager::InstantiateGameplayrAdPet);
}

void PetManager::Start() {
  if (!canInstantiateInGameplay) return;
  // Goes through the bus, so the handler registered in OnEnable does the spawning. With nothing
  // selected no pet appears.
  if (const CustomizationItemSO* pet = SelectedPet()) EventManager::Pet::InstantiateGameplayPet.Raise(pet->itemId);
}

const CustomizationItemSO* PetManager::SelectedPet() const {
  // List order breaks ties: if the second and fourth items are both stored as Selected, the second
  // is returned.
  for (const CustomizationItemSO* item : petsData)
    if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Selected) return item;
  return nullptr;
}

void PetManager::SelectPet(const CustomizationItemSO& item) {
  // One pet is worn: an older Selected pet ahead in the list would otherwise win after a restart.
  for (const CustomizationItemSO* other : petsData)
    if (other && other != &item && other->itemId != item.itemId &&
        UtilityClass::GetItemState(other->itemId) == ItemState::Selected)
      UtilityClass::SetItemState(other->itemId, ItemState::Unlocked);
  // Written after the others are demoted, so a single save stores the whole change. Entries
  // sharing this itemId were passed over above, since they share its stored state.
  UtilityClass::SetItemState(item.itemId, ItemState::Selected);
  UtilityClass::SaveData();
}

engine::GameObject* PetManager::GameplayModel() const {
  PetController* controller = petController.get();
  if (!controller) return nullptr;
  // A removed model stays a child until the end of its frame.
  engine::Transform& root = controller->transform();
  // Right after a swap the root can hold both the old and the new model; the old one is marked as
  // destroying and is passed over.
  for (size_t i = root.childCount(); i-- > 0;)
    if (engine::Transform* child = root.GetChild(i); child && !child->gameObject().isDestroying())
      return &child->gameObject();
  return nullptr;
}

// Lets callers test a name before they delete anything, so an unknown name leaves the current
// gameplay pet in place.
bool PetManager::HasModel(std::string_view petName) const {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  return data && data->assets().LoadTemplate(std::string(kModelPrefix) + std::string(petName)) != nullptr;
}

engine::GameObject* PetManager::CreateModel(std::string_view petName, engine::Transform& parent) {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  return data ? data->Instantiate(std::string(kModelPrefix) + std::string(petName), &parent) : nullptr;
}

void PetManager::HandOver(engine::GameObject& model) {
  PetController* controller = petController.get();
  if (!controller) return;
  // The animator may sit anywhere below the model's root. It must be set before EnableAI, or the
  // cross-fade to "Idle" would find no animator and be skipped.
  controller->SetAnimator(model.GetComponentInChildren<engine::Animator>());
  model.transform().SetLocalPosition({});
  model.transform().SetLocalRotation(engine::Quat::Identity());
}

void PetManager::DeleteGameplayPet() {
  if (!canInstantiateInGameplay) return;
  PetController* controller = petController.get();
  if (!controller) return;
  // Stops the walk and the states before the animator and model go, so that no tick works on a pet
  // being removed. The controller itself stays for the next model.
  controller->DisableAI();
  controller->TransitionToEmptyState();
  controller->SetAnimator(nullptr);
  DestroyChildren(engine(), controller->transform());
}

void PetManager::DeleteCustomizationPet() {
  if (engine::GameObject* parent = customizationPetParent.get()) DestroyChildren(engine(), parent->transform());
}

void PetManager::EnablePet() {
  if (PetController* controller = petController.get()) controller->EnableAI();
}

void PetManager::InstantiateGameplayPet(std::string_view petName) {
  if (!canInstantiateInGameplay || !HasModel(petName)) return;
  PetController* controller = petController.get();
  if (!controller) {
    engine::LogWarning("PetManager: no pet controller for {}", petName);
    return;
  }
  DeleteGameplayPet();
  engine::GameObject* model = CreateModel(petName, controller->transform());
  if (!model) return;
  // In front of the player, on walkable ground; the root (and its agent) goes there, the model follows it.
  engine::Vec3 spot = controller->transform().position();
  // Without a player the root stays where it is.
  if (engine::GameObject* player = ScenePlayerObject().get())
    spot = UtilityClass::DropOnValidGround(model->transform(), player->transform(), 1.0f);
  if (engine::NavMeshAgent* agent = controller->Agent()) agent->Warp(spot);
  // Set directly as well as by the warp, so the root reaches the spot even when the pet has no
  // agent.
  controller->transform().SetPosition(spot);
  // Resets the model's own offset, which puts it exactly on the root that has just been moved.
  HandOver(*model);
  controller->EnableAI();
}

void PetManager::InstantiateGameplayrAdPet(std::string_view petName, engine::Transform* at) {
  if (!canInstantiateInGameplay || !HasModel(petName)) return;
  PetController* controller = petController.get();
  if (!controller) return;
  DeleteGameplayPet();
  engine::GameObject* model = CreateModel(petName, controller->transform());
  if (!model) return;
  // Appears at the given transform, or where the root already stands when `at` is null.
  const engine::Vec3 spot = at ? at->position() : controller->transform().position();
  if (engine::NavMeshAgent* agent = controller->Agent()) agent->Warp(spot);
  controller->transform().SetPosition(spot);
  HandOver(*model);

  EventManager::InputEvents::DisableInput.Raise();
  EventManager::UI::HideInteractionUI.Raise();
  // HandOver has put the model on the root, so its position is the spot itself. The player looks 1
  // unit above it, roughly where the pet pops up.
  TurnPlayerTowards(engine(), model->transform().position() + engine::Vec3{0, 1, 0}, kTurnSeconds, {});

  engine::Transform& body = model->transform();
  // Starts from nothing, because the sequence scales the body up to 1.
  body.SetLocalScale({0, 0, 0});
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // The callbacks run seconds later, when the pet or this manager may be gone. They hold handles
  // and test them instead of keeping raw pointers.
  engine::Ref<engine::GameObject> pet(model);
  engine::Ref<PetManager> self(this);
  engine::Engine* eng = &engine();
  // Moves are relative and local: up 0.3, then down 0.3, which brings the model back to the root's
  // origin. The full turn needs Beyond360, since 360 degrees as a plain target equals no rotation.
  tweens.CreateSequence()
      .Append(tweens.Move(body, {0, kRise, 0}, kPopSeconds, engine::TweenSpace::Local).SetRelative())
      .Join(tweens.Scale(body, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack))
      .Append(tweens.Rotate(body, engine::Vec3{0, 360, 0}, kSpinSeconds, engine::TweenSpace::Local,
                            engine::RotateMode::Beyond360)
                  .SetRelative())
      .Append(tweens.Move(body, {0, -kRise, 0}, kPopSeconds, engine::TweenSpace::Local).SetRelative())
      .AppendCallback([eng, pet] {
        engine::GameObject* shown = pet.get();
        if (!shown) return;
        // Lowers the player's view from the raised point to the pet on the ground. Input and the
        // interaction UI come back only when this turn ends.
        TurnPlayerTowards(*eng, shown->transform().position(), kTurnSeconds, [] {
          EventManager::InputEvents::EnableInput.Raise();
          EventManager::UI::ShowInteractionUI.Raise();
        });
      })
      .OnComplete([self] {
        PetManager* manager = self.get();
        if (!manager) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Dog, 1.0f);
        // DeleteGameplayPet left the AI off, and this path does not enable it at once as
        // InstantiateGameplayPet does. The pet therefore stands still until the delay is over.
        manager->DelayRealtime(kRoamDelay, [self] {
          if (PetManager* m = self.get()) m->EnablePet();
        });
      });
  if (ParticlesManager* particles = ParticlesManager::Instance()) particles->Play(ParticleType::ConfettiCircle);
}

void PetManager::InstantiateCustomizationPet(std::string_view petName) {
  // Clears the old preview before the name is checked, so a name without a template leaves the
  // parent empty.
  DeleteCustomizationPet();
  engine::GameObject* parent = customizationPetParent.get();
  if (!HasModel(petName)) return;
  engine::GameObject* model = parent ? CreateModel(petName, parent->transform()) : nullptr;
  if (!model) {
    engine::LogWarning("Pet Doesn't Exist -> {}", petName);
    return;
  }
  model->transform().SetLocalPosition({});
  model->transform().SetLocalRotation(engine::Quat::Identity());
}

// --- Pet_3D

namespace Pets {

void Pet_3D::Describe(engine::FieldSet<Pet_3D>& f) {
  f.Field("powerupType", &Pet_3D::powerupType);
  f.Field("customizationItem", &Pet_3D::customizationItem);
}

void Pet_3D::OnEnable() { Listen(EventManager::Powerups::OnPowerupStart, &Pet_3D::StartPowerup); }

void Pet_3D::StartPowerup(Powerups::PowerupType type) {
  // Each pad model hears every power-up start and reacts only to its own type.
  if (type != powerupType) return;
  if (type == Powerups::PowerupType::Dog) EventManager::Pet::InstantiateGameplayrAdPet.Raise("DogA", &transform());
  else if (type == Powerups::PowerupType::Cat) EventManager::Pet::InstantiateGameplayrAdPet.Raise("CatA", &transform());
  if (customizationItem) {
    PetManager* manager = nullptr;
    // Only a gameplay manager's list is used to demote the other pets. If several qualify, the
    // last one found is taken.
    for (PetManager* candidate : engine().FindObjectsOfType<PetManager>())
      if (candidate->canInstantiateInGameplay) manager = candidate;
    if (manager) {
      manager->SelectPet(*customizationItem);
    } else {
      // Without such a manager there is no list to demote from, so only this item's state is
      // written.
      UtilityClass::SetItemState(customizationItem->itemId, ItemState::Selected);
      UtilityClass::SaveData();
    }
  }
  // The pet is owned now: its pads never come back.
  if (Powerups::InteractableItemsManager* pads = Powerups::InteractableItemsManager::instance.get())
    pads->DisableAllItemsOfType(powerupType);
}

void InteractablePet::Describe(engine::FieldSet<InteractablePet>& f) { f.Include<Powerups::InteractableItem>(); }

}  // namespace Pets

}  // namespace Game

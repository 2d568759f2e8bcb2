/*
 * Decides what happens when an object is used with or without a held item, and draws its outline
 * in two styles. A held item whose type is in requiredItems goes to InteractionAction; otherwise
 * hasIdleAction opens IdleInteraction. The aim highlight and the waypoint's distance routine write
 * to the same renderer outline, and isShowingMainOutline_ makes the routine keep off while the
 * highlight is on. The outline methods have no effect until Awake has found the renderer.
 */
#include "game/player/base_interactable.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_reference_manager.h"

namespace Game {

void BaseInteractable::Describe(engine::FieldSet<BaseInteractable>& f) {
  f.Field("displayName", &BaseInteractable::displayName);
  f.Field("experienceType", &BaseInteractable::experienceType);
  f.Field("interactableType", &BaseInteractable::interactableType);
  f.Field("requiredItems", &BaseInteractable::requiredItems);
  f.Field("hasIdleAction", &BaseInteractable::hasIdleAction);
  f.Field("isInteractionEndPoint", &BaseInteractable::isInteractionEndPoint);
  f.Field("waypointIndicator", &BaseInteractable::waypointIndicator);
  f.Field("outlineDistance", &BaseInteractable::outlineDistance);
  f.Field("outlineColorSecondary", &BaseInteractable::outlineColorSecondary);
  f.Field("isBaby", &BaseInteractable::isBaby);
}

// --- Lifecycle

void BaseInteractable::Awake() {
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) {
    outline_ = engine::Ref<engine::MeshRenderer>(renderer);
    hasOutline_ = true;
    // The authored width and colour are kept here because ShowSlightOutline overwrites both on the
    // renderer.
    outlineWidth_ = renderer->outline.width;
    outlineColorMain_ = renderer->outline.color;
  }
  if (isBaby) {
    if (auto* pickable = gameObject().GetComponent<BasePickableObject>())
      pickableBaby_ = engine::Ref<BasePickableObject>(pickable);
  }
}

void BaseInteractable::Start() {
  if (EventManager::Interactions::InteractableRegister.HandlerCount() > 0)
    EventManager::Interactions::InteractableRegister.Raise(interactableType, *this);
  // The value is shared by the whole run, so an interactable that starts later moves it forward
  // for all of them.
  lastCallOut = time().time;
}

// --- Uses

bool BaseInteractable::CanInteract(const IPickable* pickable) const {
  // A null pickable means nothing is held, which leaves only the idle action. A held item that
  // does not fit is likewise accepted only if there is an idle action.
  if (!pickable) return hasIdleAction;
  if (std::ranges::find(requiredItems, pickable->GetItemType()) != requiredItems.end()) return true;
  return hasIdleAction;
}

bool BaseInteractable::Interact(IPickable* pickable) {
  // A fitting item takes precedence over the idle action. The result is false after an idle use
  // too, so a caller cannot read false as "nothing happened", even where CanInteract gave true.
  if (pickable && std::ranges::find(requiredItems, pickable->GetItemType()) != requiredItems.end()) {
    InteractionAction(*pickable);
    return true;
  }
  if (hasIdleAction) IdleInteraction(pickable);
  return false;
}

void BaseInteractable::IdleInteraction(IPickable* /*pickable*/) {
  if (experienceType != ExperienceType::SimpleInteraction) return;
  if (EventManager::Experience::AddInteractExperience.HandlerCount() > 0)
    EventManager::Experience::AddInteractExperience.Raise(interactableType);
}

void BaseInteractable::InteractionAction(IPickable& pickable) {
  if (EventManager::Haptics::PlayHaptic.HandlerCount() > 0)
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
  engine::LogInfo("Used {} on {} ({})", engine::EnumToString(pickable.GetItemType()), name(),
                  engine::EnumToString(interactableType));
  // Raised before OnUse, so listeners hear of the use before the item reacts to it.
  if (EventManager::Interactions::ItemUseEvent.HandlerCount() > 0)
    EventManager::Interactions::ItemUseEvent.Raise(pickable.GetItemType(), interactableType);
  if (auto* usable = pickable.Transform().gameObject().GetComponent<IUsable>()) usable->OnUse();
}

void BaseInteractable::MakeAvailableForPickup(IPickable& pickable) {
  // Undoes the collider switch-off that BasePickableObject::OnPickUp makes.
  if (auto* collider = pickable.Transform().gameObject().GetComponent<engine::Collider>())
    collider->SetEnabled(true);
}

// --- Name and aim highlight

std::string_view BaseInteractable::Name() const {
  return displayName.empty() ? std::string_view(gameObject().name()) : std::string_view(displayName);
}

engine::MeshRenderer* BaseInteractable::outline() const { return hasOutline_ ? outline_.get() : nullptr; }

void BaseInteractable::OnHighlightStart() {
  engine::MeshRenderer* renderer = outline();
  if (!renderer) return;
  // Width, mode and colour are all written again because the slight outline may have left its own
  // values on the renderer.
  renderer->outline.enabled = true;
  renderer->outline.width = outlineWidth_;
  isShowingMainOutline_ = true;
  renderer->outline.mode = engine::OutlineMode::VisibleOnly;
  renderer->outline.color = outlineColorMain_;
  // The baby's carried side shares the outline: its waypoint routine must leave it alone too.
  if (isBaby)
    if (BasePickableObject* pickable = pickableBaby_.get()) pickable->SetShowingMainOutline(true);
}

void BaseInteractable::OnHighlightEnd() {
  engine::MeshRenderer* renderer = outline();
  if (!renderer) return;
  // If the distance routine is running, it may switch the slight outline back on at its next
  // check.
  renderer->outline.enabled = false;
  isShowingMainOutline_ = false;
  if (isBaby)
    if (BasePickableObject* pickable = pickableBaby_.get()) pickable->SetShowingMainOutline(false);
}

// --- Waypoint

void BaseInteractable::EnableWaypoint() {
  engine::SetActive(waypointIndicator, true);
  CalculateHighlightDistance();
}

void BaseInteractable::DisableWaypoint() {
  StopDistanceRoutine();
  engine::SetActive(waypointIndicator, false);
}

void BaseInteractable::CalculateHighlightDistance() {
  // Without an outline there is nothing for the routine to draw, so none is started. Stopping the
  // old one first keeps a repeated call from leaving two loops running.
  if (!outline()) return;
  StopDistanceRoutine();
  distanceRoutine_ = StartRoutine(CalculateDistanceRoutine());
}

void BaseInteractable::StopDistanceRoutine() {
  if (!distanceRoutine_) return;
  StopRoutine(distanceRoutine_);
  distanceRoutine_ = {};
  if (engine::MeshRenderer* renderer = outline()) {
    // Puts back what ShowSlightOutline changed, so the renderer is left with its authored width
    // and colour.
    renderer->outline.width = outlineWidth_;
    renderer->outline.color = outlineColorMain_;
    renderer->outline.enabled = false;
  }
}

void BaseInteractable::ShowSlightOutline() {
  engine::MeshRenderer* renderer = outline();
  if (!renderer) return;
  renderer->outline.enabled = true;
  // With a main width of 4 the slight outline is 3.2 wide.
  renderer->outline.width = kSlightOutlineWidthFactor * outlineWidth_;
  renderer->outline.color = outlineColorSecondary;
  renderer->outline.mode = engine::OutlineMode::ThroughWalls;
}

void BaseInteractable::HideSlightOutline() {
  if (engine::MeshRenderer* renderer = outline()) renderer->outline.enabled = false;
}

engine::Routine BaseInteractable::CalculateDistanceRoutine() {
  const engine::Ref<engine::GameObject> player = ScenePlayerObject();
  for (;;) {
    // The wait stands at the top so that each continue below still yields; without it the endless
    // loop would block. The first check therefore comes one interval after the start, and the loop
    // runs until StopDistanceRoutine ends it.
    co_await engine::WaitGameTime{kDistanceCheckInterval};
    if (isShowingMainOutline_) continue;
    const engine::GameObject* target = player.get();
    if (!target) continue;
    const float distance = engine::Distance(target->transform().position(), transform().position());
    // The limit itself is outside: at outlineDistance 30, a player 29.9 away sees the outline and
    // one exactly 30 away does not.
    if (distance < outlineDistance) ShowSlightOutline();
    else HideSlightOutline();
  }
}

}  // namespace Game

#pragma once
// BaseInteractable: the base of every usable object of the house.
//
// It decides whether a held item fits (requiredItems), runs the item use
// (InteractionAction: success haptic, ItemUseEvent, the item's OnUse) or the
// idle use (IdleInteraction: interaction experience for SimpleInteraction),
// draws the aim highlight and the waypoint's distance outline through the
// MeshRenderer's outline, and registers itself with the interactable registry
// when it starts. Subclasses that declare IHighlight / IName are served by the
// highlight and Name operations here.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"
#include "game/core/shared_enums.h"
#include "game/player/interaction_interfaces.h"

namespace engine {
class GameObject;
class MeshRenderer;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BasePickableObject;

// Run state shared by every interactable (engine/core/run_state.h).
struct InteractableRunState {
  double lastCallOut = 0.0;
};

class BaseInteractable : public engine::Component, public IInteractable {
 public:
  HOUSE_COMPONENT(BaseInteractable)
  static void Describe(engine::FieldSet<BaseInteractable>& f);

  static constexpr float kSlightOutlineWidthFactor = 0.8f;  // waypoint outline width / main width
  static constexpr double kDistanceCheckInterval = 0.1;     // game seconds between distance checks

  // Authored.
  ExperienceType experienceType = ExperienceType{};
  InteractionTarget interactableType = InteractionTarget{};
  std::vector<ItemType> requiredItems;                      // accepted items (may be empty)
  bool hasIdleAction = false;
  bool isInteractionEndPoint = true;
  engine::Ref<engine::GameObject> waypointIndicator;        // on-screen marker, switched on/off
  float outlineDistance = 30.0f;                            // slight outline within this distance of the player
  engine::Color outlineColorSecondary{1.0f, 113.0f / 255.0f, 0.0f, 1.0f};  // orange
  bool isBaby = false;

  // Game time of the last voice call-out of any character or object.
  static constexpr engine::RunValue<&InteractableRunState::lastCallOut> lastCallOut{};

  // IInteractable.
  bool IsInteractionEndPoint() const override { return isInteractionEndPoint; }
  bool HasIdleAction() const override { return hasIdleAction; }
  std::span<const ItemType> RequiredItems() const override { return requiredItems; }
  bool CanInteract(const IPickable* pickable) const override;
  bool Interact(IPickable* pickable) override;               // true: the item use ran

  // Name prompt and aim highlight (for subclasses that declare IName / IHighlight).
  std::string displayName;                             // what the prompt shows ("Coffee machine"); empty: the object's name
  virtual std::string_view Name() const;
  virtual void OnHighlightStart();
  virtual void OnHighlightEnd();
  bool isShowingMainOutline() const { return isShowingMainOutline_; }
  void SetShowingMainOutline(bool on) { isShowingMainOutline_ = on; }  // the baby's other side mirrors its highlight

  // Waypoint (driven by the interactable registry).
  virtual void EnableWaypoint();
  virtual void DisableWaypoint();
  bool distanceRoutineRunning() const { return static_cast<bool>(distanceRoutine_); }

  // Lets the aim ray hit a parked item again (its collider on).
  void MakeAvailableForPickup(IPickable& pickable);

 protected:
  void Awake() override;                                    // outline and baby look-ups
  void Start() override;                                    // registration

  virtual void IdleInteraction(IPickable* pickable);        // base: interaction experience
  virtual void InteractionAction(IPickable& pickable);      // base: the use report

  void ShowSlightOutline();
  void HideSlightOutline();
  void CalculateHighlightDistance();
  void StopDistanceRoutine();

 private:
  engine::Routine CalculateDistanceRoutine();
  engine::MeshRenderer* outline() const;

  engine::Ref<engine::MeshRenderer> outline_;
  bool hasOutline_ = false;
  float outlineWidth_ = 4.0f;
  engine::Color outlineColorMain_;
  engine::RoutineHandle distanceRoutine_;
  engine::Ref<BasePickableObject> pickableBaby_;
  bool isShowingMainOutline_ = false;
};

}  // namespace Game

#pragma once
// PlayerInteractionHandler: turns the aim and the interact / drop presses into
// uses of the interaction interfaces. It is the only holder of the hand state.
//
// Every frame while interaction is allowed it casts a ray from the camera
// through the screen centre (pickupRange long, interactableLayer only) and, for
// the object of the collider hit, drives the aim highlight (IHighlight), the
// name prompt (Interactions::ShowItemName / HideItemName, raised every frame),
// the crosshair and the HUD's interact and drop buttons.
//
// Presses: the HUD's OnInteractPressed(canDrop) and OnDropPressed, and on the
// desktop the keys E (interact, may drop the held item) and Q (drop / throw).
// An interact press uses the aimed IInteractable when it accepts the held item,
// otherwise picks up the aimed IPickable (dropping or throwing the held item
// first when canDrop allows), otherwise starts the aimed power-up pad after a
// rewarded video ("Powerup_{type}"). A drop press throws a throwable item along the
// view (times throwForce), or drops a droppable one.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "game/player/interaction_interfaces.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BasePickableObject;
class Task;
class UI_HUD;

class PlayerInteractionHandler : public engine::Component {
 public:
  HOUSE_COMPONENT(PlayerInteractionHandler)
  static void Describe(engine::FieldSet<PlayerInteractionHandler>& f);

  // Authored.
  engine::Ref<engine::Camera> camera;                       // origin and direction of the aim ray
  engine::Ref<engine::GameObject> bothHands;                // the first-person hands model
  engine::Ref<engine::GameObject> hand;                     // the hand bone
  engine::Ref<engine::GameObject> handPropHolder;           // where picked items are parented
  engine::LayerMask interactableLayer = engine::kDefaultRaycastLayers;
  engine::Ref<UI_HUD> uiHUD;                                // absent: button changes are skipped
  float pickupRange = 3.0f;                                 // length of the aim ray
  float throwForce = 10.0f;                                 // multiplier of the view direction for a throw

  // Hand state (set and cleared together).
  IPickable* heldObject() const { return heldAlive() ? heldObject_ : nullptr; }
  IDropabble* heldDroppable() const { return heldAlive() ? heldDroppable_ : nullptr; }
  IUsable* heldUsable() const { return heldAlive() ? heldUsable_ : nullptr; }
  IThrowable* heldThrowable() const { return heldAlive() ? heldThrowable_ : nullptr; }
  BasePickableObject* HeldObject() const;                   // the query answer: the held item's pickable base
  IHighlight* currentHighlighted() const { return highlightedAlive() ? highlighted_ : nullptr; }
  bool interactionAllowed() const { return interactionAllowed_; }
  engine::Camera* CameraRefrence() const;

  // Presses.
  static constexpr std::string_view kDropToInteract = "Drop Item To Interact";
  static constexpr float kDropToInteractSeconds = 1.5f;
  static constexpr std::string_view kInteractKey = "e", kDropKey = "q";  // desktop stand-ins of the buttons
  void Interaction(bool canDrop);
  void Drop();

  // Bus handlers.
  void EnableInteraction() { interactionAllowed_ = true; }
  void DisableInteraction() { interactionAllowed_ = false; }
  void EmptyHand();
  void DropCurrentInHandItem();
  // Takes an item into the hand (the water tap gives its bottle back this way).
  void PickItem(IPickable& pickable, engine::GameObject& object);
  void OnTaskActivate(const Task& task);

  // Hands model.
  void EnableHands();
  void DisableHands();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::optional<engine::RaycastHit> CastAim() const;
  void AimFrame();
  void StartPad(IInteractionAd& pad, engine::GameObject& object, bool canDrop);  // a rewarded power-up pad
  static void Reward_Powerup(IInteractionAd& pad);
  void ClearHand();
  void RefreshDropButton();
  void ShowButtons();
  void HideButtons();
  void EndHighlight();
  bool heldAlive() const { return heldObject_ != nullptr && heldAnchor_.get() != nullptr; }
  bool highlightedAlive() const { return highlighted_ != nullptr && highlightAnchor_.get() != nullptr; }

  IPickable* heldObject_ = nullptr;
  IDropabble* heldDroppable_ = nullptr;
  IUsable* heldUsable_ = nullptr;
  IThrowable* heldThrowable_ = nullptr;
  engine::Ref<engine::GameObject> heldAnchor_;              // the held item's object (reads empty once destroyed)
  IHighlight* highlighted_ = nullptr;
  engine::Ref<engine::GameObject> highlightAnchor_;
  bool interactionAllowed_ = true;
};

}  // namespace Game

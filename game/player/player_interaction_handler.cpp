/*
 * Casts a ray through the screen centre and turns what it hits into highlight, prompt and button
 * changes each frame, and into uses, pick-ups or pad starts on a press. Frame and press each cast
 * their own ray, so a press acts on what is aimed at right then. PickItem fills the hand state and
 * ClearHand empties it; the held interface pointers are borrowed and are read through accessors
 * that return null once the item's object is gone. Code that changes the hand calls
 * RefreshDropButton afterwards to keep the HUD in step.
 */
#include "game/player/player_interaction_handler.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/world/camera.h"
#include "engine/assets/enum_table.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/toast.h"
#include "game/core/ui_helpers.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/player/base_pickable_object.h"
#include "game/ui/ui_hud.h"

namespace Game {

void PlayerInteractionHandler::Describe(engine::FieldSet<PlayerInteractionHandler>& f) {
  f.Field("camera", &PlayerInteractionHandler::camera);
  f.Field("bothHands", &PlayerInteractionHandler::bothHands);
  f.Field("hand", &PlayerInteractionHandler::hand);
  f.Field("handPropHolder", &PlayerInteractionHandler::handPropHolder);
  f.Field("interactableLayer", &PlayerInteractionHandler::interactableLayer);
  f.Field("uiHUD", &PlayerInteractionHandler::uiHUD);
  f.Field("pickupRange", &PlayerInteractionHandler::pickupRange);
  f.Field("throwForce", &PlayerInteractionHandler::throwForce);
}

engine::Camera* PlayerInteractionHandler::CameraRefrence() const { return camera.get(); }

// Looks the component up on the anchor object at each call, so the result is null for an empty
// hand, a destroyed item or an item without this base.
BasePickableObject* PlayerInteractionHandler::HeldObject() const {
  return heldAlive() ? heldAnchor_->GetComponent<BasePickableObject>() : nullptr;
}

// --- Subscriptions

void PlayerInteractionHandler::OnEnable() {
  // The HUD is read once per enabling; one assigned later is not listened to until the next
  // OnEnable.
  if (UI_HUD* hud = uiHUD.get()) {
    Listen(hud->OnInteractPressed, [this](bool canDrop) { Interaction(canDrop); });
    Listen(hud->OnDropPressed, [this] { Drop(); });
  }
  Listen(EventManager::InputEvents::EnableInput, &PlayerInteractionHandler::EnableInteraction);
  Listen(EventManager::InputEvents::DisableInput, &PlayerInteractionHandler::DisableInteraction);
  Listen(EventManager::Interactions::EmptyHand, &PlayerInteractionHandler::EmptyHand);
  Listen(EventManager::Interactions::DropCurrentPickedItem, &PlayerInteractionHandler::DropCurrentInHandItem);
  Listen(EventManager::Tasks::OnTaskActivated, &PlayerInteractionHandler::OnTaskActivate);
  // Unlike the handlers above, this one returns a value: it answers a query for the held item.
  Listen(EventManager::Items::GetCurrentHeldItem, &PlayerInteractionHandler::HeldObject);
}

// --- Aim

std::optional<engine::RaycastHit> PlayerInteractionHandler::CastAim() const {
  const engine::Camera* cam = camera.get();
  if (!cam) return std::nullopt;
  const engine::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
  return engine::PhysicsWorld::Of(engine()).Raycast(ray.origin, ray.direction, pickupRange, interactableLayer);
}

void PlayerInteractionHandler::Update() {
  // Keys and aim pass stop together, so highlight, prompt and buttons keep their last state until
  // interaction is enabled again.
  if (!interactionAllowed_) return;
  // The keys press the HUD's buttons, so they pass the same gates as a tap on them: a hidden
  // drop button (the baby during the onboarding) or a covered one (the pause panel) ignores them.
  const engine::Input& input = engine::Input::Of(engine());
  // Keys are read before AimFrame, so they meet the buttons as they stood after the previous pass.
  if (uiHUD && input.GetKeyDown(kInteractKey)) uiHUD->PressByKey(uiHUD->interactionButton.get());
  if (uiHUD && input.GetKeyDown(kDropKey)) uiHUD->PressByKey(uiHUD->dropButton.get());
  AimFrame();
}

void PlayerInteractionHandler::AimFrame() {
  const std::optional<engine::RaycastHit> hit = CastAim();
  engine::GameObject* object = hit ? hit->gameObject.get() : nullptr;
  // With nothing aimed at, all aim feedback is withdrawn. Within the aim pass only this branch
  // refreshes the drop button; over an object it keeps the state of the last refresh.
  if (!object) {
    EndHighlight();
    EventManager::Interactions::HideItemName.Raise();
    HideButtons();
    RefreshDropButton();
    return;
  }

  if (auto* highlight = object->GetComponent<IHighlight>()) {
    // Comparing with the current highlight makes OnHighlightStart fire once on entering an object
    // rather than every frame. The old highlight ends first, so two are never lit together.
    if (highlight != currentHighlighted()) {
      EndHighlight();
      highlighted_ = highlight;
      highlightAnchor_ = object;
      highlight->OnHighlightStart();
    }
  } else {
    EndHighlight();
  }

  if (auto* named = object->GetComponent<IName>()) {
    const std::string name(named->Name());  // the prompt copies; keep it alive over the raise
    EventManager::Interactions::ShowItemName.Raise(name);
  } else {
    EventManager::Interactions::HideItemName.Raise();
  }

  // An enabled pad decides the button by itself; the return skips the reset of the ad icon below,
  // which would undo the line that sets it.
  if (auto* pad = object->GetComponent<IInteractionAd>(); pad && pad->Enabled()) {
    if (uiHUD) uiHUD->SetRADInteraction(pad->ShowsAdIcon());
    ShowButtons();
    return;
  }
  if (uiHUD) uiHUD->SetRADInteraction(false);
  auto* interactable = object->GetComponent<IInteractable>();
  const bool usable = interactable && interactable->CanInteract(heldObject());
  // A second item can be offered only if the held one can make way: with a held item lacking
  // IDropabble, another pickable alone shows no button.
  const bool pickable = object->GetComponent<BasePickableObject>() && (!heldObject() || heldDroppable());
  if (usable || pickable)
    ShowButtons();
  else
    HideButtons();
}

void PlayerInteractionHandler::EndHighlight() {
  // currentHighlighted is null once the object is destroyed, so no call goes through a stale
  // pointer; the fields are cleared either way.
  if (IHighlight* current = currentHighlighted()) current->OnHighlightEnd();
  highlighted_ = nullptr;
  highlightAnchor_ = nullptr;
}

void PlayerInteractionHandler::ShowButtons() {
  EventManager::Interactions::HighlightCrossHair.Raise(true);
  if (uiHUD) uiHUD->ShowPickupButton();
}

void PlayerInteractionHandler::HideButtons() {
  EventManager::Interactions::HighlightCrossHair.Raise(false);
  if (uiHUD) uiHUD->HidePickupButton();
}

void PlayerInteractionHandler::RefreshDropButton() {
  if (!uiHUD) return;
  // An empty hand yields null here and so hides the button.
  IDropabble* droppable = heldDroppable();
  if (droppable && droppable->CanDrop())
    uiHUD->ShowDropButton();
  else
    uiHUD->HideDropButton();
}

// --- Presses

void PlayerInteractionHandler::Interaction(bool canDrop) {
  std::optional<engine::RaycastHit> hit = CastAim();
  engine::GameObject* object = hit ? hit->gameObject.get() : nullptr;
  if (!object) return;

  // The held item passed here may be null. An interactable that refuses it does not end the press:
  // the same object is then tried as a pickable and last as a pad.
  if (auto* interactable = object->GetComponent<IInteractable>(); interactable && interactable->CanInteract(heldObject())) {
    // Only a use that took the held item lets an end point keep it.
    const bool itemUsed = interactable->Interact(heldObject());
    if (itemUsed && interactable->IsInteractionEndPoint()) {
      ClearHand();
      RefreshDropButton();
    } else if (uiHUD) {
      uiHUD->HidePickupButton();
    }
    return;
  }

  if (auto* pickable = object->GetComponent<IPickable>()) {
    // PickItem overwrites the hand, so the old item must leave first. Having checked
    // heldDroppable, Drop is certain to empty the hand by a throw or a drop.
    if (heldObject()) {
      if (!heldDroppable() || !canDrop) return;
      Drop();
    }
    PickItem(*pickable, *object);
    return;
  }

  if (auto* pad = object->GetComponent<IInteractionAd>(); pad && !GameManager::isDayCompleted && pad->Enabled())
    StartPad(*pad, *object, canDrop);
}

void PlayerInteractionHandler::StartPad(IInteractionAd& pad, engine::GameObject& object, bool canDrop) {
  // The hand is emptied before the video is requested, so the item stays dropped whether or not a
  // reward follows.
  if (pad.EmptyHands() && heldObject()) {
    if (!heldDroppable() || !canDrop) {
      Toast::current(engine()).Show(kDropToInteract, kDropToInteractSeconds, false);
      return;
    }
    Drop();
  }
  pad.StopAdFill();
  OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get();
  if (!wrapper) {
    engine::LogWarning("Orv >> PlayerInteractionHandler: no ads wrapper for the pad {}", object.name());
    return;
  }
  // The pad may be gone when the reward arrives: read it again through its object.
  engine::Ref<engine::GameObject> padObject(&object);
  const std::string placement = fmt::format("Powerup_{}", engine::EnumName(pad.Type()));
  // The callback captures only the pad's reference and calls a static method, so it does not
  // depend on this handler still existing.
  wrapper->ShowRewardedVideo([padObject] {
    engine::GameObject* target = padObject.get();
    IInteractionAd* rewarded = target ? target->GetComponent<IInteractionAd>() : nullptr;
    if (!rewarded) return;
    Reward_Powerup(*rewarded);
  }, nullptr, placement);
}

void PlayerInteractionHandler::Reward_Powerup(IInteractionAd& pad) {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ActionPerformed, 1.0f);
  if (engine::AudioClipPtr clip = pad.RewardClip()) EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.0f);
  EventManager::Powerups::OnPowerupStart.Raise(pad.Type());
}

// Takes the item without checking for one already held, so callers empty the hand first. Without a
// prop holder the item goes to this object's transform. Pointer and anchor must both be set, or
// the accessors report an empty hand; the other three interfaces may be null.
void PlayerInteractionHandler::PickItem(IPickable& pickable, engine::GameObject& object) {
  engine::GameObject* holder = handPropHolder.get();
  pickable.OnPickUp(holder ? holder->transform() : transform());
  if (uiHUD) uiHUD->HidePickupButton();
  heldObject_ = &pickable;
  heldAnchor_ = &object;
  heldDroppable_ = object.GetComponent<IDropabble>();
  heldUsable_ = object.GetComponent<IUsable>();
  heldThrowable_ = object.GetComponent<IThrowable>();
  RefreshDropButton();
}

void PlayerInteractionHandler::Drop() {
  if (!heldObject()) return;
  // Throwing wins over dropping when the item allows it. A view direction of (0, 0, 1) with the
  // default throwForce of 10 gives (0, 0, 10). An item that can be neither thrown nor dropped
  // stays in the hand.
  if (IThrowable* throwable = heldThrowable(); throwable && throwable->CanThrow()) {
    const engine::Vec3 forward = camera ? camera->transform().forward() : transform().forward();
    throwable->OnThrow(forward * throwForce);
    ClearHand();
    RefreshDropButton();
    return;
  }
  IDropabble* droppable = heldDroppable();
  if (!droppable) return;
  droppable->OnDrop();
  ClearHand();
  RefreshDropButton();
}

void PlayerInteractionHandler::DropCurrentInHandItem() {
  // Never throws, and empties the hand even if the item has no IDropabble; such an item gets no
  // callback.
  if (IDropabble* droppable = heldDroppable()) droppable->OnDrop();
  ClearHand();
  RefreshDropButton();
}

void PlayerInteractionHandler::EmptyHand() {
  // Only forgets the item: it receives no drop or throw call.
  ClearHand();
  RefreshDropButton();
}

void PlayerInteractionHandler::ClearHand() {
  heldObject_ = nullptr;
  heldDroppable_ = nullptr;
  heldUsable_ = nullptr;
  heldThrowable_ = nullptr;
  heldAnchor_ = nullptr;
}

void PlayerInteractionHandler::OnTaskActivate(const Task& /*task*/) {
  if (!heldObject()) return;
  // The hand is read again after 0.2 seconds because the item may have been dropped, swapped or
  // destroyed meanwhile.
  DelayRealtime(0.2, [this] {
    if (IPickable* held = heldObject()) EventManager::Interactions::ItemAlreadyPickedEvent.Raise(held->GetItemType());
  });
}

// --- Hands model

void PlayerInteractionHandler::EnableHands() {
  engine::SetActive(bothHands, true);
}

void PlayerInteractionHandler::DisableHands() {
  engine::SetActive(bothHands, false);
}

}  // namespace Game

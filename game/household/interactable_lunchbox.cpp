/*
 * Runs the packing of a lunchbox as a chain of completion callbacks. Task events show and hide the
 * station; a use saves the camera and box poses, flies the camera in and opens the lid. From there
 * OfferNext and OnIngredientPlaced call each other, with _itemIndex as the shared progress, until
 * the list is used up and the closing steps run. The saved poses serve the flight back and the
 * return of the box, so they must be taken before anything moves. Callbacks hold a Ref to the
 * station and stop if it is gone.
 */
#include "game/household/interactable_lunchbox.h"

#include <fmt/format.h>

#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"
#include "game/household/panel_launch.h"
#include "game/minigames/ingredient.h"
#include "game/player/pickable_generic.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

using Scripts::Minigames::Lunchbox::Ingredient;

namespace {
// An empty step list and a null first step both count as no lunchbox task, and are tested before
// the step is read. Later steps are not looked at: a task with the lunchbox second leaves the
// station alone.
bool FirstStepIsLunchbox(const Task& task) {
  return !task.taskData.empty() && task.taskData.front() &&
         task.taskData.front()->GetItemType() == ItemType::Lunchbox;
}
}  // namespace

void InteractableLunchbox::Describe(engine::FieldSet<InteractableLunchbox>& f) {
  f.Include<BaseInteractable>();
  f.Field("_cameraPosition", &InteractableLunchbox::_cameraPosition);
  f.Field("_lunchboxLid", &InteractableLunchbox::_lunchboxLid);
  f.Field("_lidCloseTransform", &InteractableLunchbox::_lidCloseTransform);
  f.Field("_lidOpenTransform", &InteractableLunchbox::_lidOpenTransform);
  f.Field("_plates", &InteractableLunchbox::_plates);
  f.Field("_lunchbox", &InteractableLunchbox::_lunchbox);
  f.Field("_lunchboxCollider", &InteractableLunchbox::_lunchboxCollider);
  f.Field("_lunboxRenderers", &InteractableLunchbox::_lunboxRenderers);
  f.Field("_sandwitch", &InteractableLunchbox::_sandwitch);
  f.Field("_ingredients", &InteractableLunchbox::_ingredients);
}

void InteractableLunchbox::Awake() {
  BaseInteractable::Awake();
  // Hide may run before the station was ever used. Without a pose taken here, PutBoxBack would
  // then move the box to the members' default values.
  if (engine::GameObject* box = _lunchbox.get()) {
    _prevLunchboxPosition = box->transform().position();
    _prevLunchboxRotation = box->transform().eulerAngles();
    _prevLunchboxScale = box->transform().localScale();
  }
}

void InteractableLunchbox::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableLunchbox::ActivateInteraction);
  Listen(EventManager::Tasks::OnTaskCompleted, &InteractableLunchbox::DeactivateInteraction);
}

void InteractableLunchbox::ActivateInteraction(const Task& task) {
  if (FirstStepIsLunchbox(task)) Show();
}

void InteractableLunchbox::DeactivateInteraction(const Task& task) {
  if (FirstStepIsLunchbox(task)) Hide();
}

// This is the collider on the station itself, separate from _lunchboxCollider on the box.
// StartInteract switches it off and only Show switches it on again, so it stays off after a
// packing until the next lunchbox task is activated.
void InteractableLunchbox::SetStationCollider(bool on) {
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

void InteractableLunchbox::Show() {
  // The last box went to whoever it was packed for, who put it away (inactive): this day's box is the
  // station's own again, so a second lunchbox task finds one to pack.
  engine::SetActive(_lunchbox, true);
  ShowLunchbox();
  engine::SetActive(_plates, true);
  SetStationCollider(true);
}

void InteractableLunchbox::Hide() {
  SetStationCollider(false);
  // The parent is set before the pose, because PutBoxBack writes a local scale, which counts
  // relative to the parent; in the other order the box could end up at a different size.
  if (engine::GameObject* box = _lunchbox.get()) box->transform().SetParent(&transform(), true);
  PutBoxBack();
  HideLunchbox();
  engine::SetActive(_plates, false);
}

// Only the renderers and the collider are switched here. The box object's own active flag is a
// separate matter, which Show handles.
void InteractableLunchbox::ShowLunchbox() {
  for (const auto& renderer : _lunboxRenderers)
    if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(true);
  if (engine::Collider* c = _lunchboxCollider.get()) c->SetEnabled(true);
}

void InteractableLunchbox::HideLunchbox() {
  for (const auto& renderer : _lunboxRenderers)
    if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(false);
  if (engine::Collider* c = _lunchboxCollider.get()) c->SetEnabled(false);
}

void InteractableLunchbox::IdleInteraction(IPickable* /*pickable*/) { StartInteract(); }

void InteractableLunchbox::StartInteract() {
  // What is taken away from here on (family movement, waypoints, input, hands) is given back in
  // GiveBoxToHand; a step added to one needs its counterpart in the other.
  Household::FamilyHoldStill(true);
  ServiceLinks::HideWaypointIndicators.Raise();
  Household::HideAndDisable();
  const Household::UsePlayer player = Household::UsePlayer::Read();
  if (PlayerInteractionHandler* hands = player.handler.get()) hands->DisableHands();
  SetStationCollider(false);
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:{}:Start", engine::EnumToString(interactableType)));
  // Each packing starts again at the first ingredient; the index still stands at the end of the
  // list from the packing before.
  _itemIndex = 0;
  _camera = Household::PlayerCamera();
  if (engine::GameObject* cam = _camera.get()) {
    _prevCameraPosition = cam->transform().position();
    _prevCameraRotation = cam->transform().eulerAngles();
  }
  // The pose from Awake is replaced by the current one, so the box returns to where it stood when
  // this packing began.
  if (engine::GameObject* box = _lunchbox.get()) {
    _prevLunchboxPosition = box->transform().position();
    _prevLunchboxRotation = box->transform().eulerAngles();
    _prevLunchboxScale = box->transform().localScale();
  }
  Household::PlaySound(SoundEffect::Notification);
  // Kept as a callable because it has two ways in: after the camera flight, or at once when there
  // is no camera or no pose to fly to.
  auto openLid = [self = engine::Ref<InteractableLunchbox>(this)] {
    InteractableLunchbox* station = self.get();
    if (!station) return;
    station->OpenLunchboxLid().OnComplete([self] {
      if (InteractableLunchbox* s = self.get()) s->OfferNext();
    });
  };
  engine::GameObject* cam = _camera.get();
  engine::GameObject* pose = _cameraPosition.get();
  if (cam && pose)
    Household::MoveCamera(engine(), cam->transform(), pose->transform().position(), pose->transform().eulerAngles(),
                          kCameraInSeconds)
        .OnComplete(openLid);
  else
    openLid();
}

// The ingredient at _itemIndex becomes tappable; with none left the box is done.
void InteractableLunchbox::OfferNext() {
  // The index equals the list size once the last ingredient is placed, and at once for an empty
  // list.
  if (_itemIndex >= static_cast<int>(_ingredients.size())) {
    OnSandwitchComplete();
    return;
  }
  Ingredient* next = _ingredients[static_cast<size_t>(_itemIndex)].get();
  if (!next) {
    OnIngredientPlaced();  // a missing ingredient counts as placed
    return;
  }
  // The next ingredient is offered only after this one reports back, so the array order is the
  // packing order.
  next->EnableCollider([self = engine::Ref<InteractableLunchbox>(this)] {
    if (InteractableLunchbox* station = self.get()) station->OnIngredientPlaced();
  });
}

// Must run once per ingredient, as a second call would skip one. With three entries and the second
// missing, the tap on 0 gives index 1, the gap moves it on to 2, and the tap there gives 3, which
// ends the packing.
void InteractableLunchbox::OnIngredientPlaced() {
  ++_itemIndex;
  OfferNext();
}

engine::SequenceHandle InteractableLunchbox::MoveLid(const engine::Ref<engine::GameObject>& pose) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::SequenceHandle sequence = tweens.CreateSequence();
  Household::PlaySound(SoundEffect::Swoosh);
  engine::GameObject* lid = _lunchboxLid.get();
  engine::GameObject* target = pose.get();
  // Callers chain OnComplete on the result, so a sequence is returned even with no lid or pose to
  // move.
  if (!lid || !target) return sequence;
  const engine::Vec3 p = target->transform().position();
  // The first waypoint lies 0.2 above the target pose, not above the lid's present place: for a
  // target height of 1.0 the lid passes through 1.2 and then settles down to 1.0.
  sequence.Append(tweens.Path(lid->transform(), {p + engine::Vec3{0, kLidRise, 0}, p}, kLidSeconds));
  // Joined, not appended, so the turn runs alongside the path and the whole move takes 0.5 s
  // instead of 1 s.
  sequence.Join(tweens.Rotate(lid->transform(), target->transform().eulerAngles(), kLidSeconds));
  return sequence;
}

engine::SequenceHandle InteractableLunchbox::OpenLunchboxLid() { return MoveLid(_lidOpenTransform); }
engine::SequenceHandle InteractableLunchbox::CloseLunchboxLid() { return MoveLid(_lidCloseTransform); }

void InteractableLunchbox::OnSandwitchComplete() {
  Household::PlayHaptic(GameHaptic::Success);
  CloseLunchboxLid().OnComplete([self = engine::Ref<InteractableLunchbox>(this)] {
    InteractableLunchbox* station = self.get();
    if (!station) return;
    // The swap from loose ingredients to the finished sandwich waits for the lid to close, which
    // is why it sits in the completion callback.
    engine::SetActive(station->_sandwitch, true);
    for (const auto& ingredient : station->_ingredients) engine::SetActive(ingredient, false);
    auto back = [self] {
      if (InteractableLunchbox* s = self.get()) s->GiveBoxToHand();
    };
    // The flight back goes to the pose saved in StartInteract. With no camera the box is handed
    // over directly, so control still returns.
    if (engine::GameObject* cam = station->_camera.get())
      Household::MoveCamera(station->engine(), cam->transform(), station->_prevCameraPosition,
                            station->_prevCameraRotation, kCameraBackSeconds)
          .OnComplete(back);
    else
      back();
  });
}

void InteractableLunchbox::GiveBoxToHand() {
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:{}:Complete", engine::EnumToString(interactableType)));
  Household::PlayParticle(engine(), ParticleType::ConfettiCircle);
  Household::EnableAndShow();
  const Household::UsePlayer player = Household::UsePlayer::Read();
  if (PlayerInteractionHandler* hands = player.handler.get()) hands->EnableHands();
  ServiceLinks::ShowWaypointIndicators.Raise();
  Household::FamilyHoldStill(false);
  // Turns on the box's item component and collider before the hand takes it; ResetInteractable
  // turns both off again.
  SetBoxPickable(true);
  engine::GameObject* box = _lunchbox.get();
  IPickable* pickable = box ? box->GetComponent<GenericBasePickable>() : nullptr;
  if (PlayerInteractionHandler* hands = player.handler.get(); hands && pickable) hands->PickItem(*pickable, *box);
  ListenOnce(EventManager::Interactions::ItemUseEvent, &InteractableLunchbox::OnLunchboxUse);
}

void InteractableLunchbox::OnLunchboxUse(ItemType itemType, InteractionTarget /*interactionTarget*/) {
  if (itemType != ItemType::Lunchbox) return;
  // A reset still waiting is cancelled first, so a repeated use starts the 10 s afresh instead of
  // leaving two resets pending.
  CancelInvoke("ResetInteractable");
  Invoke("ResetInteractable", kResetSeconds, [this] { ResetInteractable(); });
  StopListening(EventManager::Interactions::ItemUseEvent, &InteractableLunchbox::OnLunchboxUse);
}

// Prepares the station for another packing; the box goes back to the pose saved when the last one
// started.
void InteractableLunchbox::ResetInteractable() {
  engine::SetActive(_sandwitch, false);
  SetBoxPickable(false);
  PutBoxBack();
  for (const auto& ingredient : _ingredients)
    if (Ingredient* i = ingredient.get()) i->ResetObject();
}

void InteractableLunchbox::SetBoxPickable(bool on) {
  engine::GameObject* box = _lunchbox.get();
  if (!box) return;
  if (auto* pickable = box->GetComponent<GenericBasePickable>()) pickable->SetEnabled(on);
  if (engine::Collider* c = _lunchboxCollider.get()) c->SetEnabled(on);
}

// Position and rotation are written through the world setters and scale through the local one,
// matching how they were read in Awake and StartInteract.
void InteractableLunchbox::PutBoxBack() {
  engine::GameObject* box = _lunchbox.get();
  if (!box) return;
  box->transform().SetPosition(_prevLunchboxPosition);
  box->transform().SetEulerAngles(_prevLunchboxRotation);
  box->transform().SetLocalScale(_prevLunchboxScale);
}

}  // namespace Game

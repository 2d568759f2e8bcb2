#pragma once
// InteractableLunchbox: the kitchen station where the player packs a
// lunchbox. A task whose first step needs the lunchbox shows the box, the
// plates and the station's collider; the completion of such a task hides them
// and puts the box back.
//
// Used empty-handed it holds the family still, takes input, the hands and the
// waypoints away, logs "Gameplay:{type}:Start" and flies the camera to the box
// (0.5 s). The lid opens and the ingredients are tapped in array order, one
// outlined at a time; after the last one the lid closes, the sandwich shows
// and the camera flies back (0.7 s). Then "Gameplay:{type}:Complete" is
// logged, control comes back and the packed box is put into the hand. The
// station reports nothing itself; 10 s of game time after the box has been
// used anywhere, the station resets the box and the ingredients.
//
// A station without ingredients goes straight from the open lid to the
// sandwich.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Game {
namespace Scripts::Minigames::Lunchbox {
class Ingredient;
}

class Task;

class InteractableLunchbox : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableLunchbox)
  static void Describe(engine::FieldSet<InteractableLunchbox>& f);
  static constexpr float kCameraInSeconds = 0.5f;
  static constexpr float kCameraBackSeconds = 0.7f;
  static constexpr float kLidSeconds = 0.5f;
  static constexpr float kLidRise = 0.2f;
  static constexpr double kResetSeconds = 10.0;

  engine::Ref<engine::GameObject> _cameraPosition;
  engine::Ref<engine::GameObject> _lunchboxLid;
  engine::Ref<engine::GameObject> _lidCloseTransform, _lidOpenTransform;
  engine::Ref<engine::GameObject> _plates;
  engine::Ref<engine::GameObject> _lunchbox;
  engine::Ref<engine::Collider> _lunchboxCollider;
  std::vector<engine::Ref<engine::MeshRenderer>> _lunboxRenderers;
  engine::Ref<engine::GameObject> _sandwitch;
  std::vector<engine::Ref<Scripts::Minigames::Lunchbox::Ingredient>> _ingredients;
  engine::Ref<engine::GameObject> _camera;
  engine::Vec3 _prevCameraPosition, _prevCameraRotation;
  engine::Vec3 _prevLunchboxPosition, _prevLunchboxRotation, _prevLunchboxScale{1, 1, 1};
  int _itemIndex = 0;

  void ActivateInteraction(const Task& task);
  void DeactivateInteraction(const Task& task);
  void Show();
  void Hide();
  void ShowLunchbox();
  void HideLunchbox();
  engine::SequenceHandle OpenLunchboxLid();
  engine::SequenceHandle CloseLunchboxLid();
  void OnIngredientPlaced();
  void OnSandwitchComplete();
  void OnLunchboxUse(ItemType itemType, InteractionTarget interactionTarget);
  void ResetInteractable();

 protected:
  void Awake() override;
  void OnEnable() override;
  void IdleInteraction(IPickable* pickable) override;

 private:
  void StartInteract();
  void OfferNext();
  void GiveBoxToHand();
  void PutBoxBack();
  engine::SequenceHandle MoveLid(const engine::Ref<engine::GameObject>& pose);
  void SetStationCollider(bool on);
  void SetBoxPickable(bool on);
};

}  // namespace Game

#pragma once
// PlayerReferenceManager: the holder of references to the player's parts,
// kept on the player's root object and reached through
// GameManager::Instance->PlayerReferenceManager. Its transform is the
// player's position for every distance check. When the scene's hub has no
// player yet, the holder hands itself to it at start.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class IKConstraint;
class RigBuilder;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CameraLook;
class MovementController;
class PlayerAnimator;
class PlayerInteractionHandler;

class PlayerReferenceManager : public engine::Component {
 public:
  HOUSE_COMPONENT(PlayerReferenceManager)
  static void Describe(engine::FieldSet<PlayerReferenceManager>& f);

  // The player's parts (set with the scene).
  engine::Ref<engine::Camera> mainCamera;              // the first-person camera
  engine::Ref<PlayerInteractionHandler> playerInteractionHandler;
  engine::Ref<MovementController> playerMovement;
  engine::Ref<CameraLook> cameraLook;
  engine::Ref<PlayerAnimator> anim;
  engine::Ref<engine::RigBuilder> playerRigBuilder;    // switches the hands' reaching rig
  engine::Ref<engine::IKConstraint> twoBoneIKConstraint;  // the hand's reach for an IK target
  engine::Ref<engine::GameObject> bothHands;           // the first-person hands model
  engine::Ref<engine::GameObject> hand;                // the hand bone
  engine::Ref<engine::GameObject> handPropHolder;      // where picked items go
  engine::Ref<engine::GameObject> wateringIkTarget;
  engine::Ref<engine::GameObject> basketBallIkTarget;
  engine::Ref<engine::GameObject> milkPourIkTarget;
  engine::Ref<engine::GameObject> gun;
  engine::Ref<engine::GameObject> player3D;            // the full-body model

 protected:
  void Start() override;
};

// The scene's player object as the hub knows it; empty without a hub or player.
engine::Ref<engine::GameObject> ScenePlayerObject();

}  // namespace Game

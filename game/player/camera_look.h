#pragma once
// CameraLook: first-person looking by finger drags on the free part of the
// screen. The horizontal drag turns the whole body about its up axis, the
// vertical drag tilts the main camera between two clamps. Touches that begin
// over a UI element (the joystick, the HUD buttons, panels) never turn the
// view. The drag is gathered in Update and applied in LateUpdate, then decays
// toward zero, which gives the view a short glide after the finger stops.
//
// Fingers are admitted when they begin (up to m_TouchLimit + 1 tracked), and
// the detect mode picks which of them drives the look. A finger leaves the
// list when it ends or is cancelled (its own id, whatever the mode), and when
// input comes back the ids of fingers no longer down are dropped, so a run of
// cancelled touches never leaves the look dead.
//
// It runs while input is allowed: EnableInput / EnableMovement allow it (and
// continue from the camera's current pitch, dropping any pending drag),
// DisableInput / DisableMovement stop it; not counted. EnableCamera and
// DisableCamera switch the `camera` component on and off.
//
// The settings are this component's copy of a CameraData asset (defaults when
// none is named); setters change the copy and apply at once.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/player_data.h"

namespace engine {
class Camera;
struct Touch;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CameraLook : public engine::Component {
 public:
  HOUSE_COMPONENT(CameraLook)
  static void Describe(engine::FieldSet<CameraLook>& f);

  static constexpr engine::Vec2 kBaseResolution{1568, 720};  // reference screen size of the sensitivity

  // Authored.
  engine::Ref<engine::Camera> camera;          // switched by EnableCamera / DisableCamera
  const CameraData* cameraData = nullptr;      // the authored settings; null: defaults

  // Settings of this run.
  const CameraData& settings() const { return data_; }
  float Sensitivity_X() const { return data_.m_Sensitivity.x; }
  float Sensitivity_Y() const { return data_.m_Sensitivity.y; }
  void SetSensitivity_X(float value);
  void SetSensitivity_Y(float value);
  void SetMode(int index);                     // settings drop-down: 0 All, 1 LastTouch, 2 FirstTouch
  engine::Vec2 mainSensitivity() const { return mainSensitivity_; }

  // State.
  bool inputAllowed() const { return inputAllowed_; }
  float verticalRotation() const { return verticalRot_; }   // the camera's pitch, degrees
  engine::Vec2 delta() const { return delta_; }             // gathered drag, pixels
  const std::vector<int>& trackedFingers() const { return availableTouchesId_; }

  // Bus handlers.
  void EnableInput();
  void DisableInput();
  void EnableCamera();
  void DisableCamera();

  static float NormalizeAngle(float degrees);  // into -180..180

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Bus subscriptions; the selfie variant makes none.
  virtual bool subscribesToBus() const { return true; }

 private:
  void ApplySettings();                        // inversion, touch filter, screen-scaled sensitivity
  bool Accepts(int fingerId) const;
  void Forget(int fingerId);
  void DropLiftedFingers();                    // ids of fingers that are no longer down

  CameraData data_;
  float invertX_ = 1.0f, invertY_ = 1.0f;
  float horizontalRot_ = 0.0f;
  float verticalRot_ = 0.0f;
  std::vector<int> availableTouchesId_;        // admitted fingers, oldest first
  engine::Ref<engine::GameObject> cameraObject_;  // the main camera's object, which takes the pitch
  bool hasEventSystem_ = false;
  engine::Vec2 delta_;
  bool inputAllowed_ = true;
  engine::Vec2 mainSensitivity_{1, 1};
};

// The selfie mode's look: the same, with no bus subscriptions.
class SelfieLook : public CameraLook {
 public:
  HOUSE_COMPONENT(SelfieLook)
  static void Describe(engine::FieldSet<SelfieLook>& f);

 protected:
  bool subscribesToBus() const override { return false; }
};

}  // namespace Game

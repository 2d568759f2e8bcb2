/*
 * Turns finger drags into body yaw and camera pitch. Start copies the settings and finds the
 * camera object that takes the pitch. Each frame Update adds the moves of accepted fingers to
 * delta_, then LateUpdate scales that sum into rotation and shrinks it. The two share the list of
 * tracked fingers and the inputAllowed_ flag, which the bus handlers flip and which stops both
 * while false.
 */
#include "game/player/camera_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "engine/world/render_world.h"
#include "game/core/event_manager.h"

namespace Game {

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough: 350 becomes -10 and -270 becomes 90, while 180 and -180 stay as they are.
float CameraLook::NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

// --- Settings

void CameraLook::SetSensitivity_X(float value) {
  data_.m_Sensitivity.x = value;
  // LateUpdate reads mainSensitivity_, not data_, so the scaled value has to be worked out again.
  ApplySettings();
}

void CameraLook::SetSensitivity_Y(float value) {
  data_.m_Sensitivity.y = value;
  ApplySettings();
}

// Accepts reads the mode on every call, so a change works at once without ApplySettings. An index
// outside 0 to 2 keeps the current mode.
void CameraLook::SetMode(int index) {
  switch (index) {
    case 0: data_.m_TouchDetectMode = TouchDetectMode::All; break;
    case 1: data_.m_TouchDetectMode = TouchDetectMode::LastTouch; break;
    case 2: data_.m_TouchDetectMode = TouchDetectMode::FirstTouch; break;
    default: return;
  }
}

void CameraLook::ApplySettings() {
  invertX_ = data_.m_InvertX ? -1.0f : 1.0f;
  invertY_ = data_.m_InvertY ? -1.0f : 1.0f;
  const engine::Screen& screen = engine::Screen::Of(engine());
  // Dividing by the screen's ratio to the reference size makes a drag over the same share of the
  // screen turn the view equally. On a screen 3136 wide the ratio is 2, so a sensitivity of 10
  // becomes 5. The size is read only here, so a later resize counts from the next call.
  mainSensitivity_ = {data_.m_Sensitivity.x / (screen.width() / kBaseResolution.x),
                      data_.m_Sensitivity.y / (screen.height() / kBaseResolution.y)};
}

// The list runs from oldest to newest. With fingers 4 and 7 tracked, FirstTouch takes 4, LastTouch
// takes 7 and All takes both; once 4 lifts, 7 is the first.
bool CameraLook::Accepts(int fingerId) const {
  if (availableTouchesId_.empty()) return false;
  switch (data_.m_TouchDetectMode) {
    case TouchDetectMode::FirstTouch: return availableTouchesId_.front() == fingerId;
    case TouchDetectMode::LastTouch: return availableTouchesId_.back() == fingerId;
    case TouchDetectMode::All:
      return std::find(availableTouchesId_.begin(), availableTouchesId_.end(), fingerId) != availableTouchesId_.end();
  }
  return false;
}

// An id that was never admitted, such as a finger that began on a button, is ignored.
void CameraLook::Forget(int fingerId) {
  auto it = std::find(availableTouchesId_.begin(), availableTouchesId_.end(), fingerId);
  if (it != availableTouchesId_.end()) availableTouchesId_.erase(it);
}

void CameraLook::DropLiftedFingers() {
  const engine::Input* input = engine().GetSystem<engine::Input>();
  std::erase_if(availableTouchesId_, [input](int id) {
    const engine::Touch* touch = input ? input->FindTouch(id) : nullptr;
    return !touch || touch->ended();
  });
}

// --- Lifecycle

void CameraLook::OnEnable() {
  if (!subscribesToBus()) return;
  // Input and movement events share one flag, so EnableMovement also lifts a stop made by
  // DisableInput.
  Listen(EventManager::InputEvents::EnableInput, &CameraLook::EnableInput);
  Listen(EventManager::InputEvents::EnableMovement, &CameraLook::EnableInput);
  Listen(EventManager::InputEvents::DisableInput, &CameraLook::DisableInput);
  Listen(EventManager::InputEvents::DisableMovement, &CameraLook::DisableInput);
  Listen(EventManager::Camera::EnableCamera, &CameraLook::EnableCamera);
  Listen(EventManager::Camera::DisableCamera, &CameraLook::DisableCamera);
}

void CameraLook::OnDisable() {
  if (!subscribesToBus()) return;
}

void CameraLook::Start() {
  // This replaces the whole copy, so settings changed through the setters before Start are lost.
  data_ = cameraData ? *cameraData : CameraData{};
  engine::Camera* main = engine::MainCamera(engine());
  // A day that starts with an unlock sequence switches the player's camera off in the frame this starts:
  // the player's own camera, tagged as the main one, is the main camera all the same.
  if (!main && camera && camera->gameObject().CompareTag("MainCamera")) main = camera.get();
  if (main) {
    cameraObject_ = &main->gameObject();
  } else {
    engine::LogError("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)");
  }
  // Update admits fingers only when this is true, so without an event system no drag is ever
  // gathered.
  hasEventSystem_ = engine().GetSystem<engine::UIEventSystem>() != nullptr;
  if (!hasEventSystem_) engine::LogError("Scene has no Event System!");
  ApplySettings();
}

void CameraLook::EnableInput() {
  if (cameraObject_) {
    // A pitch read back as 350 means -10; without the conversion the clamp in LateUpdate would
    // take it for a large positive angle.
    verticalRot_ = NormalizeAngle(cameraObject_->transform().localEulerAngles().x);
    delta_ = {};
  }
  // Fingers that lifted or were cancelled while the look was stopped are gone.
  DropLiftedFingers();
  inputAllowed_ = true;
}

void CameraLook::DisableInput() { inputAllowed_ = false; }

void CameraLook::EnableCamera() {
  if (camera) camera->SetEnabled(true);
}

void CameraLook::DisableCamera() {
  if (camera) camera->SetEnabled(false);
}

// --- Frame

void CameraLook::Update() {
  // Touches are not looked at while input is stopped, so a finger put down in that time misses its
  // Began phase and must be lifted and put down again to steer.
  if (!inputAllowed_) return;
  const engine::Input* input = engine().GetSystem<engine::Input>();
  if (!input || input->touchCount() == 0) return;
  const engine::UIEventSystem* ui = engine().GetSystem<engine::UIEventSystem>();
  for (const engine::Touch& touch : input->touches()) {
    if (touch.phase == engine::TouchPhase::Began && hasEventSystem_ && ui) {
      // Checked once, when the touch begins: an admitted finger that later slides onto a button
      // keeps steering.
      const bool overUI = ui->IsPointerOverUI(touch.fingerId) || input->IsPointerClaimed(touch.fingerId);
      if (!overUI && int(availableTouchesId_.size()) <= data_.m_TouchLimit)
        availableTouchesId_.push_back(touch.fingerId);
    }
    if (availableTouchesId_.empty()) continue;
    // In All mode the moves of several fingers add up. Adding comes before Forget so that a
    // finger's last move still counts.
    if (Accepts(touch.fingerId)) delta_ += touch.deltaPosition;
    // The lifted (or cancelled) finger leaves the list by its own id.
    if (touch.ended()) Forget(touch.fingerId);
  }
}

void CameraLook::LateUpdate() {
  if (!inputAllowed_) return;
  const float dt = time().deltaTime;
  // Yaw is a turn for this frame only, while pitch is kept as a running angle because it has to be
  // clamped.
  horizontalRot_ = delta_.x * mainSensitivity_.x * dt * invertX_;
  verticalRot_ += delta_.y * mainSensitivity_.y * dt * invertY_;
  // The clamped value is stored, so dragging past a limit builds up nothing: with a top clamp of
  // 80, 78 plus 5 gives 80, and a following move of -3 gives 77 at once.
  verticalRot_ = std::clamp(verticalRot_, -data_.m_BottomClamp, data_.m_TopClamp);
  if (cameraObject_) cameraObject_->transform().SetLocalRotation(engine::Quat::Euler(verticalRot_, 0.0f, 0.0f));
  transform().Rotate({0.0f, horizontalRot_, 0.0f});
  // The drag decays: half remains at 60 frames per second, none at 30 or fewer.
  delta_ = delta_ * (1.0f - engine::Clamp01(30.0f * dt));
}

}  // namespace Game

/*
 * Draws a path over the navigation mesh from this object to a target, driven almost wholly by bus
 * events. One event supplies the target, others start, hide, show or end the hint, and Update
 * rebuilds the line each frame while a hint is active. A target has to be known before
 * ActivateHint runs, or the hint doesn't start. Hiding only switches the renderer off, while
 * ending also clears the flags that Update and the show and hide handlers test.
 */
#include "game/player/hint_manager.h"

#include <cmath>
#include <vector>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/world/line_renderer.h"
#include "game/core/event_manager.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/ui/ui_hud.h"

namespace engine {

// An offsetter that may be absent: null in the scene file, or its fields.
template <>
struct FieldCodec<std::optional<Game::MaterialOffsetter>> {
  static std::string Kind() { return "MaterialOffsetter or null"; }
  static bool Read(std::optional<Game::MaterialOffsetter>& out, const nlohmann::json& value, FieldReader& reader) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    // Reading goes into a copy of the present value, or a default one if there was none, so a
    // failed read leaves out unchanged.
    Game::MaterialOffsetter offsetter = out.value_or(Game::MaterialOffsetter{});
    if (!FieldCodec<Game::MaterialOffsetter>::Read(offsetter, value, reader)) return false;
    out = std::move(offsetter);
    return true;
  }
  static nlohmann::json Write(const std::optional<Game::MaterialOffsetter>& v, const FieldWriter& writer) {
    return v ? FieldCodec<Game::MaterialOffsetter>::Write(*v, writer) : nlohmann::json(nullptr);
  }
};

}  // namespace engine

namespace Game {

void HintManager::Describe(engine::FieldSet<HintManager>& f) {
  f.Field("lineRenderer", &HintManager::lineRenderer);
  f.Field("pathHeight", &HintManager::pathHeight);
  f.Field("materialOffsetter", &HintManager::materialOffsetter);
  f.Field("smoothingSegments", &HintManager::smoothingSegments);
  f.Field("navMeshSampleDistance", &HintManager::navMeshSampleDistance);
}

// ---- lifecycle ----

void HintManager::Awake() {
  if (!lineRenderer) engine::LogError("LineRenderer is not assigned on {}", gameObject().name());
  if (!materialOffsetter) engine::LogWarning("MaterialOffsetter is not assigned on {}", gameObject().name());
}

void HintManager::OnEnable() {
  // The HUD's show and hide events share handlers with the hint's own, so the line follows the HUD
  // without a separate state.
  Listen(UI_HUD::OnHintPressed, &HintManager::HandleHintButtonPressed);
  Listen(EventManager::Hints::AssignHintTarget, &HintManager::SetHintTarget);
  Listen(EventManager::Hints::ShowHint, &HintManager::ActivateHint);
  Listen(EventManager::Hints::HideHint, &HintManager::HideHintForMiniGame);
  Listen(EventManager::UI::HideHUD, &HintManager::HideHintForMiniGame);
  Listen(EventManager::Hints::ShowHintIfAlreadyActive, &HintManager::ShowHintAfterMiniGame);
  Listen(EventManager::UI::ShowHUD, &HintManager::ShowHintAfterMiniGame);
  Listen(EventManager::Tasks::OnTaskActivated, &HintManager::ShowHintOnDay2);
  Listen(EventManager::Tasks::OnTaskCompleted, &HintManager::DeactivateHint);
}

void HintManager::Update() {
  // Tests the flag, not the renderer's visibility, so a hidden line is already up to date when it
  // is shown again.
  if (_isHintActive && _currentTarget) UpdatePath();
}

// ---- buying a hint ----

void HintManager::HandleHintButtonPressed(engine::GameObject* hintUIObject) {
  // Kept because the button is switched off only when the reward arrives, and back on in
  // DeactivateHint.
  _hintUIObject = engine::Ref<engine::GameObject>(hintUIObject);
  if (OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get()) {
    engine::Ref<HintManager> self(this);  // the video may end after this component is gone
    ads->ShowRewardedVideo(
        [self] {
          if (HintManager* hint = self.get()) hint->OnRewardedAdCompleted();
        },
        nullptr, kAdPlacement);
  }
  OrvCoreSDK::LogDesignEvent("Gameplay:HUD:Hint:Click");
}

void HintManager::OnRewardedAdCompleted() {
  ActivateHint();
  // Only a hint that started takes the button away; otherwise the player could never ask again.
  if (_isHintActive)
    engine::SetActive(_hintUIObject, false);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Hint, 1.0f);
  OrvCoreSDK::LogDesignEvent("Gameplay:HUD:Hint:Claim");
}

// ---- on and off ----

void HintManager::SetHintTarget(engine::Transform* target) {
  // A null target empties the reference; Update then stops computing, though the active flag stays
  // as it was.
  _currentTarget = target ? engine::Ref<engine::Transform>(target, target->gameObject()) : nullptr;
}

void HintManager::ActivateHint() {
  engine::LineRenderer* line = lineRenderer.get();
  if (!line || !_currentTarget) {
    engine::LogWarning("Cannot activate hint: Missing LineRenderer or Target");
    return;
  }
  // Both flags are set and cleared together: _isHintActive gates the path and the button,
  // _miniGameHintState lets the show and hide handlers act.
  _miniGameHintState = true;
  _isHintActive = true;
  SetLineVisible(true);
  if (materialOffsetter && line->material) {
    // A private copy per activation: the scrolling never touches the shared material.
    line->material = line->material->MakeInstance();
    // Must follow the line above, so that the offsetter works on the instance the line now draws
    // with.
    materialOffsetter->SetMaterial(line->material);
  }
}

void HintManager::DeactivateHint(const Task&) {
  SetLineVisible(false);
  // Has to be tested before the flag is cleared below; with no hint running the button is left
  // alone.
  if (_isHintActive)
    engine::SetActive(_hintUIObject, true);
  _miniGameHintState = false;
  _isHintActive = false;
}

void HintManager::HideHintForMiniGame() {
  if (_miniGameHintState) SetLineVisible(false);
}

void HintManager::ShowHintAfterMiniGame() {
  // Without this test, every return of the HUD would switch on a line nobody had started.
  if (_miniGameHintState) SetLineVisible(true);
}

void HintManager::ShowHintOnDay2(const Task&) {
  if (EventManager::Day::GetDayNum.Ask() != 2) return;
  if (_currentTarget) {
    EventManager::Hints::ShowHint.Raise();  // the line moves on to this task's target next frame
    return;
  }
  // The activation names the hint's target (its waypoint) only after this broadcast: with none
  // yet, as at the day's first task, the free hint starts on the next frame.
  StartRoutine(ShowFreeHint());
}

// Waits one frame and raises ShowHint. If there is still no target by then, ActivateHint logs a
// warning and leaves the flags unset.
engine::Routine HintManager::ShowFreeHint() {
  co_await engine::NextFrame();
  EventManager::Hints::ShowHint.Raise();
}

// ---- the path ----

void HintManager::UpdatePath() {
  engine::LineRenderer* line = lineRenderer.get();
  if (!line) return;
  const engine::NavMeshSystem* nav = engine().GetSystem<engine::NavMeshSystem>();
  // Each failure below empties the line instead of disabling it. Visibility stays with
  // SetLineVisible, and the line comes back by itself on the next frame that finds a path.
  if (!nav) return ClearLine();
  const auto from = nav->SamplePosition(transform().position(), navMeshSampleDistance);
  if (!from) return ClearLine();
  const auto to = nav->SamplePosition(_currentTarget->position(), navMeshSampleDistance);
  if (!to) return ClearLine();
  _path = nav->CalculatePath(from->position, to->position);
  // Only Invalid is refused by status; a path with another status is drawn if it has at least two
  // corners, the fewest that make a segment.
  if (_path.status == engine::NavPathStatus::Invalid || _path.corners.size() < 2) return ClearLine();

  // A setting of zero or less becomes 1, which keeps the division below valid and yields the bare
  // corners.
  const int segments = std::max(1, smoothingSegments);
  const std::vector<engine::Vec3>& corners = _path.corners;
  std::vector<engine::Vec3> points;
  // With 3 corners and 10 segments this is (3 - 1) * 10 + 1 = 21 points.
  points.reserve((corners.size() - 1) * static_cast<size_t>(segments) + 1);
  // With 10 segments s runs from 0 to 9, giving fractions 0.0 to 0.9. Each stretch stops short of
  // its end corner, which the next one adds as its start, so no corner is doubled and only the
  // last has to be added afterwards.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (int s = 0; s < segments; ++s)
      points.push_back(engine::Lerp(corners[i], corners[i + 1], static_cast<float>(s) / segments));
  points.push_back(corners.back());
  const engine::Vec3 lift = engine::Vec3{0, 1, 0} * pathHeight;
  for (engine::Vec3& p : points) p = p + lift;
  line->SetPositions(std::move(points));

  // Reached only when a path was drawn, so scrolling pauses while none is found.
  if (materialOffsetter) materialOffsetter->UpdateOffset(engine().time().deltaTime);
}

void HintManager::ClearLine() {
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositionCount(0);
}

void HintManager::SetLineVisible(bool visible) {
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetEnabled(visible);
}

}  // namespace Game

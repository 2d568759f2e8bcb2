#pragma once
// HintManager: the guide line on the floor from the player to the current
// waypoint target (the item to pick up or the object to use of the latest
// waypoint shown anywhere).
//
// Sits on an object carried by the player, so the line starts at the player.
// The player buys a hint with a rewarded video through the HUD's hint button
// (placement "Hint"); on day 2 every task activation gives one for free; the
// tutorial starts one too (Hints::ShowHint). While on, the path over the
// navigation mesh is recomputed every frame, subdivided into
// smoothingSegments points per segment and lifted pathHeight above the mesh;
// the line's texture scrolls through the material offsetter. The free hint of
// day 2's first task starts the frame after the activation, once the task's
// waypoint has named the target. It goes away at
// the next task completion, and hides (still computed) while the HUD is hidden.
//
// A bought hint that cannot start (no line renderer or no target) leaves the
// HUD's hint button showing, so the player is not left without one.

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_types.h"
#include "game/core/scene_effects.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Task;

class HintManager : public engine::Component {
 public:
  HOUSE_COMPONENT(HintManager)
  static constexpr std::string_view kAdPlacement = "Hint";
  static void Describe(engine::FieldSet<HintManager>& f);  // scene-file fields

  // --- Authored
  engine::Ref<engine::LineRenderer> lineRenderer;      // draws the path; on while the hint shows
  float pathHeight = 0.1f;                             // lift above the path points (world up)
  std::optional<MaterialOffsetter> materialOffsetter;  // scrolls the line's texture; none: it stands still
  int smoothingSegments = 10;                          // points per path segment
  float navMeshSampleDistance = 2.0f;                  // reach from the player and the target to the mesh

  // --- Bus handlers
  void HandleHintButtonPressed(engine::GameObject* hintUIObject);  // buy one: rewarded video
  void OnRewardedAdCompleted();
  void SetHintTarget(engine::Transform* target);
  void ActivateHint();
  void DeactivateHint(const Task& task);
  void HideHintForMiniGame();
  void ShowHintAfterMiniGame();
  void ShowHintOnDay2(const Task& task);

  // --- State
  bool isHintActive() const { return _isHintActive; }
  bool miniGameHintState() const { return _miniGameHintState; }
  engine::Transform* currentTarget() const { return _currentTarget.get(); }
  const engine::NavPath& path() const { return _path; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine ShowFreeHint();
  void UpdatePath();
  void ClearLine();
  void SetLineVisible(bool visible);

  engine::NavPath _path;                        // reused for every computation
  engine::Ref<engine::Transform> _currentTarget;
  bool _isHintActive = false;
  engine::Ref<engine::GameObject> _hintUIObject;  // the HUD's hint button
  bool _miniGameHintState = false;
};

}  // namespace Game

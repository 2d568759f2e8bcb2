#pragma once
// UI_TutorialCustomization: the once-only walk through the customization
// screen. A dark overlay with a clear round spot and a hand pointer leads the
// player through four taps: the HUD's customization button, a category tab,
// a free item and the screen's close button. Only the button lifted above the
// overlay (AddOverriddenCanvas) takes presses, and only once the pointer has
// reached it.
//
// Who drives it: the HUD, at the start of a day numbered above 1 while
// CanShow() holds, instantiates "UI_TutorialCustomization", calls Open(),
// AdvanceStep(2.5, customization button) and AddOverriddenCanvas(that button).
// The customization screen then points it at a tab, an item and its close
// button with AdvanceStep(1, target) (or AbortTutorial() when it has nothing
// free to show), and its close button calls AdvanceStep().
//
// Persistence: preferences "Tutorial_Customization" (int, default 0); 1 once
// the tutorial has finished (no immediate save).
//
// Units: the mask and the hand are scaled by the table's factors (author their
// rectangles so that the factors fit: the mask's clear spot is its size times
// the factor); the hand's offsets are in `offsetUnits` canvas units per unit.
// Every tween runs on real time.
//
//   {"type": "UI_TutorialCustomization", "fields": {"_overlay": "overlay", "_mask": "mask",
//       "_handPointer": "hand", "_handPointerIcon": "handIcon", "_placeholder": "placeholder", "_canvas": "root"}}

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/core/singleton.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class UI_TutorialCustomization : public Singleton<UI_TutorialCustomization> {
 public:
  HOUSE_COMPONENT(UI_TutorialCustomization)
  static void Describe(engine::FieldSet<UI_TutorialCustomization>& f);

  static constexpr std::string_view kDoneKey = "Tutorial_Customization";  // 1: done
  static constexpr std::string_view kResourceName = "UI_TutorialCustomization";
  static constexpr float kOverlayAlpha = 0.65f;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kTempSeconds = 0.3f;        // HideTemp and ShowTemp
  static constexpr float kPointerScale = 0.023f;     // the hand while shown
  static constexpr float kMaskScale = 0.16f;         // the spot while shown between steps
  static constexpr double kStepPause = 0.2;          // real seconds before each step
  static constexpr double kRaycasterDelay = 0.1;     // real seconds before a lifted button gets its raycaster

  // Persistent flag.
  static bool CanShow();                             // "Tutorial_Customization" is 0
  static void SetCanShow(bool canShow);              // false stores 1, true stores 0
  static bool CanShowIncludingInstance();            // an instance exists and CanShow()

  // Scene references.
  engine::Ref<engine::Image> _overlay;               // full-screen black; only its alpha changes
  engine::Ref<engine::RectTransform> _mask;          // the clear spot; its scale is the spot's size
  engine::Ref<engine::RectTransform> _handPointer;
  engine::Ref<engine::RectTransform> _handPointerIcon;  // wiggles
  engine::Ref<engine::RectTransform> _placeholder;   // turns screen points into the overlay's positions
  engine::Ref<engine::Canvas> _canvas;
  float offsetUnits = 2000.0f;                       // canvas units per unit of the hand's step offsets

  // Operations.
  void Open();                                       // input off, overlay fades in, steps begin
  void Show();
  void AdvanceStep(float delay, engine::Transform* target);  // point the next step at a UI element
  void PointAt(engine::Transform* target);           // where the next step goes; no advance of its own
  void AdvanceStep();                                // the current target was pressed
  void AddOverriddenCanvas(engine::Button& button);  // lift a button above the overlay
  void AbortTutorial();                              // straight to the end phase

  // State.
  engine::Vec3 nextMaskPosition() const { return _nextMaskPosition; }
  bool advanceRequested() const { return _advanceRequested; }
  engine::Button* lastHighlightedButton() const { return _lastHighlightedButton.get(); }
  engine::GraphicRaycaster* buttonGraphicRaycaster() const { return _buttonGraphicRaycaster.get(); }
  int stepsShown() const { return stepsShown_; }     // 1..3, 4 for the end phase
  engine::Camera* camera() const { return _camera.get(); }

 private:
  struct StepLook {
    float maskScale;
    engine::Vec2 offset;
  };
  engine::Routine TutorialRoutine();
  engine::Routine EndPhase();
  void RunStep(int step);                            // 1..3; 4: the end phase
  void MoveTo(const StepLook& look);
  void HideTemp();
  void ShowTemp(float delay);
  void Finish();
  void Hide();
  void Close();
  void RemoveOverriddenCanvas();
  engine::TweenHandle FadeOverlay(float alpha, float seconds);
  engine::TweenHandle MoveAnchored(engine::RectTransform& rect, engine::Vec3 end, float seconds);

  engine::Ref<engine::Camera> _camera;
  engine::Vec3 _nextMaskPosition;
  bool _advanceRequested = false;
  bool finishing_ = false;                           // the end phase has begun
  int stepsShown_ = 0;
  engine::Ref<engine::Button> _lastHighlightedButton;
  engine::Ref<engine::GraphicRaycaster> _buttonGraphicRaycaster;
  engine::Ref<engine::Canvas> addedCanvas_;          // the lifted button's own canvas
  engine::DelayedCallHandle raycasterCall_;
  engine::TweenHandle _pointTween, _maskScaleTween, _maskPositionTween, _pointerPositionTween;
  engine::SequenceHandle _hideSequence, _showSequence;
  engine::RoutineHandle _tutorialRoutine, endRoutine_;
};

// CustomizationTutorialLauncher: the gameplay scene's answer to the HUD's
// customization-tutorial links (HudLinks). The HUD sits below the tasks, so it
// asks whether the tutorial can show and has it started here: the resource
// "UI_TutorialCustomization" is built under the UI camera, opened, pointed at
// the customization button 2.5 s later, and the button is lifted above it.
class CustomizationTutorialLauncher : public engine::Component {
 public:
  HOUSE_COMPONENT(CustomizationTutorialLauncher)
  static void Describe(engine::FieldSet<CustomizationTutorialLauncher>& f);  // no authored fields

  static constexpr std::string_view kTemplateId = "ui/UI_TutorialCustomization";
  static constexpr float kFirstStepDelay = 2.5f;

  static bool CanShow() { return UI_TutorialCustomization::CanShow(); }
  void StartTutorial(engine::Transform* customizationButton);

 protected:
  void OnEnable() override;
};

}  // namespace Game

/*
 * Runs a guided tutorial as a coroutine that moves a mask and a hand from target to target,
 * waiting on a flag between steps. Callers open it and feed it targets: each is stored as a spot,
 * the overlay is hidden and shown again, and the end of that showing raises _advanceRequested,
 * which lets TutorialRoutine run the next table row. After three rows EndPhase shows the last one,
 * waits for another advance, saves the done flag, fades out and gives input back. The launcher
 * builds the object on demand and makes the opening calls.
 */
#include "game/tasks/ui_tutorial_customization.h"

#include <fmt/format.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/ui/ui_hud_links.h"

namespace Game {

namespace {

// One row per step, read by RunStep at index step - 1. The offset applies to the hand alone and is
// multiplied by offsetUnits: at 2000, step 2's {0.04, -0.01} puts the hand 80 right of the spot
// and 20 below it.
struct StepRow {
  SoundEffect sound;
  float maskScale;
  engine::Vec2 offset;
};
// Steps 1..3 and the end phase (4).
constexpr StepRow kSteps[] = {
    {SoundEffect::PopupOpen, 0.17f, {0.01f, -0.01f}},
    {SoundEffect::SpecialOffer, 0.3f, {0.04f, -0.01f}},
    {SoundEffect::SpecialOffer, 0.5f, {0.03f, -0.02f}},
    {SoundEffect::WhackAToy, 0.15f, {0.01f, 0.0f}},
};

}  // namespace

void UI_TutorialCustomization::Describe(engine::FieldSet<UI_TutorialCustomization>& f) {
  f.Field("_overlay", &UI_TutorialCustomization::_overlay);
  f.Field("_mask", &UI_TutorialCustomization::_mask);
  f.Field("_handPointer", &UI_TutorialCustomization::_handPointer);
  f.Field("_handPointerIcon", &UI_TutorialCustomization::_handPointerIcon);
  f.Field("_placeholder", &UI_TutorialCustomization::_placeholder);
  f.Field("_canvas", &UI_TutorialCustomization::_canvas);
  f.Field("offsetUnits", &UI_TutorialCustomization::offsetUnits);
}

// --- Persistent flag

bool UI_TutorialCustomization::CanShow() { return UserPrefs::GetValue(kDoneKey, 0) == 0; }

// The stored value means "done", so it is the inverse of the argument. A preference that was never
// written reads as 0, and the tutorial can show.
void UI_TutorialCustomization::SetCanShow(bool canShow) { UserPrefs::SetValue(kDoneKey, canShow ? 0 : 1); }

bool UI_TutorialCustomization::CanShowIncludingInstance() { return Instance() != nullptr && CanShow(); }

// --- Opening

void UI_TutorialCustomization::Open() {
  // Input and movement stay off until Close raises the matching enable events, so each path out of
  // the tutorial has to end there.
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::InputEvents::DisableMovement.Raise();
  _camera = EventManager::UI::GetUICamera.Ask().value_or(nullptr);
  if (engine::Canvas* canvas = _canvas.get()) {
    if (engine::Camera* camera = _camera.get()) {
      canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
      canvas->worldCamera = &camera->gameObject();
    }
  }
  // Cleared before the object becomes active, so that the overlay doesn't flash at its authored
  // alpha before the fade-in.
  if (engine::Image* overlay = _overlay.get()) overlay->color = {0, 0, 0, 0};
  gameObject().SetActive(true);
  Show();
}

void UI_TutorialCustomization::Show() {
  // The routine starts only when the fade completes. An advance requested earlier isn't lost,
  // because _advanceRequested stays set until the routine clears it.
  FadeOverlay(kOverlayAlpha, kFadeInSeconds).OnComplete([this] {
    StopRoutine(_tutorialRoutine);
    _tutorialRoutine = StartRoutine(TutorialRoutine());
  });
}

// --- Pointing

void UI_TutorialCustomization::AdvanceStep(float delay, engine::Transform* target) {
  // Only stores the spot; the mask and the hand travel there later, when the routine reaches
  // RunStep. With a delay of 2.5 s the showing ends at 2.8 s, and the step runs after a further
  // 0.2 s pause, at about 3 s.
  PointAt(target);
  HideTemp();
  // HideTemp takes 0.3 s and runs alongside this sequence's opening interval. A shorter delay
  // would have both sequences driving the same scales and alpha at once.
  ShowTemp(delay);
}

// On failure the previous spot is kept, and the step still runs there. The stored anchored
// position is given to the mask and the hand as it is, so it fits them only if they are anchored
// like the placeholder.
void UI_TutorialCustomization::PointAt(engine::Transform* target) {
  // The placeholder lands on the target on screen; its own position is then the overlay's spot.
  engine::RectTransform* placeholder = _placeholder.get();
  engine::RectTransform* targetRect = target ? target->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (placeholder && targetRect) {
    placeholder->SetScreenPosition(targetRect->screenPosition());
    _nextMaskPosition = {placeholder->anchoredPosition.x, placeholder->anchoredPosition.y, 0};
  } else {
    engine::LogWarning("UI_TutorialCustomization: no placeholder or no UI target; the spot stays where it was");
  }
}

void UI_TutorialCustomization::AdvanceStep() { _advanceRequested = true; }

void UI_TutorialCustomization::AddOverriddenCanvas(engine::Button& button) {
  // One button is lifted at a time; the previous one first loses what was added to it.
  RemoveOverriddenCanvas();
  _lastHighlightedButton = &button;
  engine::GameObject& object = button.gameObject();
  engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
  if (!canvas) {
    canvas = &object.AddComponent<engine::Canvas>();
    // Remembered only when the canvas was created here, so that RemoveOverriddenCanvas doesn't
    // destroy one the button already had.
    addedCanvas_ = canvas;
  }
  canvas->overrideSorting = true;
  canvas->sortingOrder = 2;
  engine::Ref<engine::Button> lifted(&button);
  raycasterCall_ = DelayRealtime(kRaycasterDelay, [this, lifted] {
    engine::Button* b = lifted.get();
    // During the delay the button may have been destroyed or another one lifted; a raycaster added
    // now would belong to no current highlight.
    if (!b || _lastHighlightedButton.get() != b) return;
    engine::GraphicRaycaster& raycaster = b->gameObject().AddComponent<engine::GraphicRaycaster>();
    raycaster.SetEnabled(false);  // the step that reaches the button switches it on
    _buttonGraphicRaycaster = &raycaster;
  });
}

void UI_TutorialCustomization::RemoveOverriddenCanvas() {
  // A call still pending would otherwise add a raycaster after the highlight has been dropped.
  if (raycasterCall_) engine().Kill(raycasterCall_);
  raycasterCall_ = {};
  if (engine::GraphicRaycaster* raycaster = _buttonGraphicRaycaster.get()) engine().Destroy(*raycaster);
  if (engine::Canvas* canvas = addedCanvas_.get()) engine().Destroy(*canvas);
  _buttonGraphicRaycaster = nullptr;
  addedCanvas_ = nullptr;
  _lastHighlightedButton = nullptr;
}

void UI_TutorialCustomization::AbortTutorial() {
  // The end phase may already be running, and a second one would compete for the same flag and
  // finish twice. finishing_ stays set until Close, so calls during the fade-out are ignored as
  // well.
  if (finishing_) return;
  // The walk-through is over: only the end phase listens to the next advance.
  StopRoutine(_tutorialRoutine);
  _tutorialRoutine = {};
  endRoutine_ = StartRoutine(EndPhase());
}

// --- Steps

engine::Routine UI_TutorialCustomization::TutorialRoutine() {
  OrvCoreSDK::LogDesignEvent("Gameplay:Tutorial:Customization:Begin");
  // This first advance comes from the showing that AdvanceStep(delay, target) started, not from a
  // tap; it means the first target is ready.
  co_await engine::WaitUntil([this] { return _advanceRequested; });
  for (int step = 1; step <= 3; ++step) {
    // Cleared before the pause and not after it, so an advance that arrives during the pause or
    // the step still satisfies the wait below.
    _advanceRequested = false;
    co_await engine::WaitRealtime(kStepPause);
    RunStep(step);
    co_await engine::WaitUntil([this] { return _advanceRequested; });
  }
  _advanceRequested = false;
  co_await engine::WaitRealtime(kStepPause);
  // This routine is about to end by itself; with the handle emptied, Finish has nothing left to
  // stop.
  _tutorialRoutine = {};
  endRoutine_ = StartRoutine(EndPhase());
}

engine::Routine UI_TutorialCustomization::EndPhase() {
  finishing_ = true;
  RunStep(4);
  co_await engine::WaitUntil([this] { return _advanceRequested; });
  _advanceRequested = false;
  co_await engine::WaitRealtime(kStepPause);
  Finish();
}

// The step must be 1 to 4, since the table is indexed without a check. Step 4 is the end phase,
// whether it is reached in order or through AbortTutorial.
void UI_TutorialCustomization::RunStep(int step) {
  const StepRow& row = kSteps[step - 1];
  stepsShown_ = step;
  OrvCoreSDK::LogDesignEvent(fmt::format("Gameplay:Tutorial:Customization:Start:{}", step));
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(row.sound, 1.0f);
  MoveTo({row.maskScale, row.offset});
}

void UI_TutorialCustomization::MoveTo(const StepLook& look) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  const engine::Vec3 spot = _nextMaskPosition;
  if (engine::RectTransform* mask = _mask.get()) {
    _maskScaleTween.Kill();
    _maskScaleTween = tweens.Scale(mask->transform(), look.maskScale, 0.3f).SetUpdate(true);
    _maskPositionTween.Kill();
    _maskPositionTween = MoveAnchored(*mask, spot, 0.5f);
  }
  if (engine::RectTransform* hand = _handPointer.get()) {
    // The mask is centred on the spot, while the hand stops beside it by the row's offset.
    const engine::Vec3 end = spot + engine::Vec3{look.offset.x * offsetUnits, look.offset.y * offsetUnits, 0};
    _pointerPositionTween.Kill();
    _pointerPositionTween = MoveAnchored(*hand, end, 0.5f)
                                .OnComplete([this] {
                                  engine::RectTransform* icon = _handPointerIcon.get();
                                  if (!icon) return;
                                  // The wiggle of the previous step goes on while the hand travels
                                  // and is replaced only on arrival. Resetting the rotation makes
                                  // each new swing run between 0 and -20 degrees, not from the
                                  // angle where the old one stopped.
                                  _pointTween.Kill();
                                  icon->transform().SetLocalRotation(engine::Quat::Identity());
                                  _pointTween = engine::TweenRunner::Of(engine())
                                                    .Rotate(icon->transform(), engine::Vec3{0, 0, -20}, 1.0f,
                                                            engine::TweenSpace::Local)
                                                    .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
                                                    .SetEase(engine::Ease::InOutQuad)
                                                    .SetUpdate(true);
                                });
  }
  // Presses are enabled as the move begins, without waiting for the tweens. If no button is
  // lifted, or its raycaster hasn't been added yet, nothing happens here.
  if (engine::GraphicRaycaster* raycaster = _buttonGraphicRaycaster.get()) raycaster->SetEnabled(true);
}

// --- Hiding and showing between steps

engine::TweenHandle UI_TutorialCustomization::MoveAnchored(engine::RectTransform& rect, engine::Vec3 end,
                                                         float seconds) {
  // The start is read once, at the call, so the tween continues from where a killed move left the
  // rectangle. The Ref is tested on each update because the rectangle may be destroyed on the way.
  engine::Ref<engine::RectTransform> target(&rect);
  const engine::Vec2 from = rect.anchoredPosition;
  return engine::TweenRunner::Of(engine())
      .FromTo(engine::Vec3{from.x, from.y, 0}, end, seconds,
              [target](engine::Vec3 p) {
                if (engine::RectTransform* r = target.get()) r->anchoredPosition = {p.x, p.y};
              })
      .SetTarget(rect)
      .SetUpdate(true);
}

engine::TweenHandle UI_TutorialCustomization::FadeOverlay(float alpha, float seconds) {
  engine::Ref<engine::Image> overlay = _overlay;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  return tweens
      .To(
          [overlay] {
            const engine::Image* o = overlay.get();
            return o ? o->color.a : 0.0f;
          },
          [overlay](float a) {
            if (engine::Image* o = overlay.get()) o->color = {0, 0, 0, a};
          },
          alpha, seconds)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true);
}

void UI_TutorialCustomization::HideTemp() {
  _hideSequence.Kill();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  _hideSequence = tweens.CreateSequence().SetUpdate(true);
  if (engine::RectTransform* hand = _handPointer.get())
    _hideSequence.Join(tweens.Scale(hand->transform(), 0.0f, kTempSeconds));
  if (engine::RectTransform* mask = _mask.get())
    _hideSequence.Join(tweens.Scale(mask->transform(), 0.0f, kTempSeconds));
  _hideSequence.Join(FadeOverlay(0.0f, kTempSeconds));
}

void UI_TutorialCustomization::ShowTemp(float delay) {
  // Drops an earlier showing together with its closing callback, so two quick calls lead to one
  // advance, for the newer target.
  _showSequence.Kill();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  _showSequence = tweens.CreateSequence().SetUpdate(true);
  _showSequence.AppendInterval(delay);
  _showSequence.Append(FadeOverlay(kOverlayAlpha, kTempSeconds));
  if (engine::RectTransform* hand = _handPointer.get())
    _showSequence.Join(tweens.Scale(hand->transform(), kPointerScale, kTempSeconds));
  if (engine::RectTransform* mask = _mask.get())
    _showSequence.Join(tweens.Scale(mask->transform(), kMaskScale, kTempSeconds));
  // Appended last, so the flag is raised only after the overlay, hand and mask are back.
  _showSequence.AppendCallback([this] { AdvanceStep(); });
}

// --- The end

void UI_TutorialCustomization::Finish() {
  // Saved before the fade-out, so leaving during the animation doesn't bring the tutorial back.
  SetCanShow(false);
  StopRoutine(_tutorialRoutine);
  _tutorialRoutine = {};
  Hide();
  RemoveOverriddenCanvas();
  engine::LogInfo("Orv >> Tutorial : Complete");
  OrvCoreSDK::LogDesignEvent("Gameplay:Tutorial:Customization:Finish");
}

void UI_TutorialCustomization::Hide() {
  _hideSequence.Kill();
  // A showing still waiting in its interval would otherwise fade the overlay back in during the
  // exit and request another advance.
  _showSequence.Kill();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  _hideSequence = tweens.CreateSequence().SetUpdate(true);
  if (engine::RectTransform* hand = _handPointer.get())
    _hideSequence.Join(tweens.Scale(hand->transform(), 0.0f, kTempSeconds));
  if (engine::RectTransform* mask = _mask.get()) _hideSequence.Join(tweens.Scale(mask->transform(), 0.0f, 0.5f));
  _hideSequence.Join(FadeOverlay(0.0f, 0.5f));
  // The hand is gone after 0.3 s, but the mask and the overlay take 0.5 s, so Close runs at 0.5 s.
  // Until then the object stays active and input stays off.
  _hideSequence.OnComplete([this] { Close(); });
}

void UI_TutorialCustomization::Close() {
  // Lets a reused instance accept AbortTutorial again the next time it is opened.
  finishing_ = false;
  gameObject().SetActive(false);
  EventManager::InputEvents::EnableInput.Raise();
  EventManager::InputEvents::EnableMovement.Raise();
}

// --- The launcher

void CustomizationTutorialLauncher::Describe(engine::FieldSet<CustomizationTutorialLauncher>&) {}

void CustomizationTutorialLauncher::OnEnable() {
  Listen(HudLinks::CanShowCustomizationTutorial, &CustomizationTutorialLauncher::CanShow);
  Listen(HudLinks::StartCustomizationTutorial, &CustomizationTutorialLauncher::StartTutorial);
}

void CustomizationTutorialLauncher::StartTutorial(engine::Transform* customizationButton) {
  // An existing instance is reused. Otherwise one is built under the UI camera, or without a
  // parent if no camera answers.
  UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance();
  if (!tutorial) {
    auto* data = engine().GetSystem<engine::AssetSystem>();
    engine::Camera* camera = EventManager::UI::GetUICamera.Ask().value_or(nullptr);
    engine::GameObject* made =
        data && data->assets().templates().Has(kTemplateId)
            ? data->Instantiate(kTemplateId, camera ? &camera->transform() : nullptr)
            : nullptr;
    tutorial = made ? made->GetComponent<UI_TutorialCustomization>() : nullptr;
    if (!tutorial) {
      engine::LogError("Orv >> CustomizationTutorialLauncher: no tutorial in \"{}\"", kTemplateId);
      // Returns before Open, so a missing template doesn't leave the player with input switched
      // off.
      return;
    }
  }
  // Open comes first because it sets the canvas to the UI camera, and AdvanceStep then places the
  // placeholder on that canvas. With a null target the tutorial still opens, but the spot isn't
  // moved and no button is lifted.
  tutorial->Open();
  tutorial->AdvanceStep(kFirstStepDelay, customizationButton);
  engine::Button* button = customizationButton ? customizationButton->gameObject().GetComponent<engine::Button>() : nullptr;
  if (button) tutorial->AddOverriddenCanvas(*button);
}

}  // namespace Game

#pragma once
// UI_HUD: the heads-up display of the gameplay scene. It carries
//   - the interact, second-interact and drop buttons, which report the moment
//     they go down (OnInteractPressed(canDrop), OnDropPressed) to the player's
//     interaction handler;
//   - the fixed buttons: pause, shop, customization, build mode, selfie,
//     energy drink, hint and task; the pause, shop, selfie, energy-drink and
//     hint buttons ignore presses while GameManager::isDayCompleted or
//     PopUpManager::PopUpDisabled is set;
//   - the day layout chosen at every day start (which buttons show from day 2,
//     the pop-in of day 2) and the day's progress bar;
//   - the animated feedback (ui_hud_feedback.cpp): the hint button's reveal and
//     its attention-shake loop, the task-complete banner, the power-up fill
//     (its length from the remote value "rAdFillTimer") and the dimming behind
//     the square banner;
//   - the selfie and build-mode tutorials.
// Panels open through EventManager::UI::OpenPanel; a panel that could not be
// built is logged and the press changes nothing else.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"
#include "game/ui/ui_hud_links.h"
#include "game/ui/ui_manager.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
class Transform;
enum class AdPosition : int;
}  // namespace engine

namespace Game {

class ButtonPointerDownListener;
class DayData;
class ProgressBar;
class Task;

class UI_HUD : public engine::Component, public IHudShakeLoop {
  HOUSE_COMPONENT(UI_HUD)

 public:
  static void Describe(engine::FieldSet<UI_HUD>& f);

  // Timings and values of the layout and the feedback.
  static constexpr float kEnergyDrinkLockSeconds = 90.0f;  // game time per use
  static constexpr float kHintRestScale = 1.15f;
  static constexpr float kBannerTargetY = -300.0f;
  static constexpr float kSqBannerDim = 0.3f;
  static constexpr float kMinAdFillSeconds = 0.1f;         // accepted range of "rAdFillTimer"
  static constexpr float kMaxAdFillSeconds = 60.0f;
  static constexpr int kSelfieSortingOrder = 1;            // a tutorial button above the overlay

  // Events.
  engine::Signal<void(bool)> OnInteractPressed;  // canDrop: true from the interact button, false from the second
  engine::Signal<void()> OnDropPressed;
  // The hint button was pressed (argument: its object); the hint manager attaches.
  static constinit inline ActionSlot<engine::GameObject*> OnHintPressed{"UI_HUD", "OnHintPressed"};

  // Scene references: overlays.
  engine::Ref<engine::Image> overlay;                      // dark overlay of the tutorials
  engine::Ref<engine::Image> sqBannerOverlay;              // dimming behind the square banner
  engine::Ref<engine::GameObject> interactionBtnContainer; // parent of the three input buttons
  // Fixed buttons.
  engine::Ref<engine::Button> pauseBtn, taskBtn, shopBtn, customizationBtn, buildModeBtn, buildModeBtnGeneric;
  // Hint button.
  engine::Ref<engine::Button> hintBtn;
  engine::Ref<engine::GameObject> hintBtnIcon;             // animated by the shake loop (transform and image)
  engine::Ref<engine::CanvasGroup> hintCanvasGroup;
  engine::Ref<engine::ParticleEffect> _hintBtnParticles;
  // Input buttons.
  engine::Ref<ButtonPointerDownListener> interactionButton, secondInteractionBtn, dropButton;
  engine::Ref<engine::GameObject> radIcon;                 // rewarded-video marker on the interact button
  engine::Ref<ProgressBar> progressBar;
  // Selfie.
  engine::Ref<engine::Button> selfieBtn;
  engine::Ref<engine::GameObject> selfieAd;
  engine::Ref<engine::GameObject> selfieCountObj;
  engine::Ref<engine::Text> selfieCount;
  // Energy drink.
  engine::Ref<engine::Button> energyDrinkBtn;
  engine::Ref<engine::GameObject> energyDrinkAdIcon;
  engine::Ref<engine::Image> energyDrinkFill;
  engine::Ref<engine::ParticleEffect> energyDrinkUIShiny;
  // Task banner.
  engine::Ref<engine::RectTransform> taskBanner;
  engine::Ref<engine::Text> taskTxt;
  engine::Ref<engine::GameObject> taskTick;
  engine::Ref<engine::ParticleEffect> taskBannerConfetti;
  // Power-up fill.
  float _rAdFillTime = 3.0f;                               // seconds
  engine::Ref<engine::GameObject> _fillContainer;
  engine::Ref<engine::Image> _fillImage;
  // Rows.
  engine::Ref<engine::CanvasGroup> bottomOverlay;
  engine::Ref<engine::CanvasGroup> taskCanvas;

  // Input buttons (the player's interaction handler).
  void ShowPickupButton();
  void HidePickupButton();
  void ShowDropButton();
  void HideDropButton();
  void HideAllButtons();
  void SetRADInteraction(bool state);
  // Desktop keys stand in for the buttons: a key presses its button as a tap on it would, so a
  // hidden, covered or non-interactable button ignores the key too. H and Esc are read here;
  // the player's interaction handler reads E and Q.
  static constexpr std::string_view kHintKey = "h", kPauseKey = "escape";
  bool PressByKey(engine::Component* button);
  void ShowCustomizationButton();
  void HideCustomizationButton();

  // Day layout.
  void SetBottomButtonsState(const DayData& dayData);            // OnDayStart
  void SetBottomButtonsState(const HudDayFacts& facts);
  void UpdateSelfieUI();                                   // also OnSelfieCapture

  // Fixed buttons.
  void OnClickPauseBtn();
  void OnClickCustomizationBtn();
  void OnClickShopBtn();
  void OnClickTaskBtn();
  void OnClickBuildModeBtn();
  void OnClickBuildModeBtnGeneric();
  void OnClickSelfieBtn();
  void OnClickDrinkBtn();
  void EnergyDrinkReward();

  // Rows and emergencies.
  void ShowBottomButtons();
  void HideBottomButtons();
  void HideInteractionBtns();
  void ShowInteractionBtns();
  void HideUIForEmergencyTask(const Task& task);
  void ShowUIAfterEmergencyTask(const Task& task);
  void OnTaskComplete(int done, int total);                // progressBar.CompleteTask

  // Tutorials.
  void StartSelfieTutorial();
  void StartBuildModeTutorial();
  void CompleteBuildModeTutorial();

  // Hint button (ui_hud_feedback.cpp).
  void EnableHintBtn(const DayData& dayData);                    // OnDayStart
  void EnableHintBtn(int dayNumber);
  void ShowHintBtn();
  void HideHintBtn();
  void StartShakeLoop() override;
  void StopShakeLoop() override;
  void OnClickHint();
  bool isShakeLoopRunning() const;

  // Task banner, power-up fill, square-banner dimming (ui_hud_feedback.cpp).
  void ShowTaskBanner(const Task& task);                         // OnTaskCompleted
  void ShowTaskBanner(std::string_view title);
  void StartPowerupCountdown(const std::function<void()>& callback);
  void StopPowerupCountdown();
  void SetAdTimer();                                       // remote "rAdFillTimer"
  void ApplyAdFillTimer(std::string_view text);            // finite, 0.1..60 s, else unchanged
  void EnableSqBannerOverlay(engine::AdPosition position);
  void HideSquareBannerOverlay();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool GuardedPressRefused();                       // day completed or popups disabled
  engine::GameObject* OpenPanel(UIPanels panel, CanvasType canvas) const;  // logs when nothing was built
  void OpenBuildMode(BuildModeCategoryType category);
  void SetupSelfie();
  void PopIn(engine::Button* button, float delay);
  void LiftAboveOverlay(engine::Button* button);
  static void DropOverlayLift(engine::Button* button);
  void ShowPointerSoon(engine::Button* button);
  void PlayClick() const;
  void Sparkle();
  void WireButtons();
  void AttachBus();

  engine::SequenceHandle _hintSequence;                    // the running shake loop, or none
  bool selfieTutorialShown_ = false;                       // the tutorial points at the selfie button
  engine::TweenHandle _fillTween;                          // the last started fill, or none
  engine::TweenHandle energyDrinkTween_;
  engine::TweenHandle sqBannerTween_;
  bool fillStarted_ = false;
};

}  // namespace Game

/*
 * Connects the gameplay HUD's buttons and the game's event bus to what the player sees and can
 * press. Enabling wires clicks and bus events to handlers; a day start then chooses the button
 * layout, and later events switch rows, counters and tutorial highlights. A press usually ends in
 * a panel request, a rewarded video or a raised event, leaving the real work to the listener.
 * Questions to other systems may get no answer, so the calls carry a fallback. The two tutorials
 * share one dark overlay and lift their button above it with an added canvas.
 */
#include "game/ui/ui_hud.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/input/input.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/ui_helpers.h"
#include "game/core/user_prefs.h"
#include "game/meta/pop_up_manager.h"  // header-only flags
#include "game/meta/selfie_mode.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/ui/progress_bar.h"

namespace Game {

namespace {

constexpr float kPopInSeconds = 0.5f;
// Both delays count from the day 2 layout. The selfie button grows from 8.0 to 8.5 s and the drink
// button from 9.0 to 9.5 s, so the two arrive one after the other.
constexpr float kSelfiePopInDelay = 8.0f;
constexpr float kDrinkPopInDelay = 9.0f;
// Seconds of real time, since it is passed to DelayRealtime.
constexpr double kPointerDelay = 0.2;

void LogDesign(std::string_view path) { ServiceLinks::LogDesignEvent.Raise(path); }

}  // namespace

// Registers the scene fields under string names. The string is separate from the member, so
// renaming a member means deciding whether its string must stay as it was. Run-time state such as
// the tween handles and selfieTutorialShown_ is left out.
void UI_HUD::Describe(engine::FieldSet<UI_HUD>& f) {
  f.Field("overlay", &UI_HUD::overlay);
  f.Field("sqBannerOverlay", &UI_HUD::sqBannerOverlay);
  f.Field("interactionBtnContainer", &UI_HUD::interactionBtnContainer);
  f.Field("pauseBtn", &UI_HUD::pauseBtn);
  f.Field("taskBtn", &UI_HUD::taskBtn);
  f.Field("shopBtn", &UI_HUD::shopBtn);
  f.Field("customizationBtn", &UI_HUD::customizationBtn);
  f.Field("buildModeBtn", &UI_HUD::buildModeBtn);
  f.Field("buildModeBtnGeneric", &UI_HUD::buildModeBtnGeneric);
  f.Field("hintBtn", &UI_HUD::hintBtn);
  f.Field("hintBtnIcon", &UI_HUD::hintBtnIcon);
  f.Field("hintCanvasGroup", &UI_HUD::hintCanvasGroup);
  f.Field("_hintBtnParticles", &UI_HUD::_hintBtnParticles);
  f.Field("interactionButton", &UI_HUD::interactionButton);
  f.Field("secondInteractionBtn", &UI_HUD::secondInteractionBtn);
  f.Field("dropButton", &UI_HUD::dropButton);
  f.Field("radIcon", &UI_HUD::radIcon);
  f.Field("progressBar", &UI_HUD::progressBar);
  f.Field("selfieBtn", &UI_HUD::selfieBtn);
  f.Field("selfieAd", &UI_HUD::selfieAd);
  f.Field("selfieCountObj", &UI_HUD::selfieCountObj);
  f.Field("selfieCount", &UI_HUD::selfieCount);
  f.Field("energyDrinkBtn", &UI_HUD::energyDrinkBtn);
  f.Field("energyDrinkAdIcon", &UI_HUD::energyDrinkAdIcon);
  f.Field("energyDrinkFill", &UI_HUD::energyDrinkFill);
  f.Field("energyDrinkUIShiny", &UI_HUD::energyDrinkUIShiny);
  f.Field("taskBanner", &UI_HUD::taskBanner);
  f.Field("taskTxt", &UI_HUD::taskTxt);
  f.Field("taskTick", &UI_HUD::taskTick);
  f.Field("taskBannerConfetti", &UI_HUD::taskBannerConfetti);
  // A plain number among the references: it is the starting fill length, which SetAdTimer can
  // later replace with the remote value.
  f.Field("_rAdFillTime", &UI_HUD::_rAdFillTime);
  f.Field("_fillContainer", &UI_HUD::_fillContainer);
  f.Field("_fillImage", &UI_HUD::_fillImage);
  f.Field("bottomOverlay", &UI_HUD::bottomOverlay);
  f.Field("taskCanvas", &UI_HUD::taskCanvas);
}

// --- Lifecycle

void UI_HUD::OnEnable() {
  WireButtons();
  AttachBus();
  // Until this event arrives, the fill length stays at the value the field already holds.
  OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(this, &UI_HUD::SetAdTimer);
}

// The hint loop restarts endlessly and would not finish by itself, so it is ended together with
// the HUD.
void UI_HUD::OnDestroy() { StopShakeLoop(); }

// Keys take the same route as a tap, so the guards inside OnClickHint and OnClickPauseBtn apply to
// them as well and need no copy here.
void UI_HUD::Update() {
  const engine::Input& input = engine::Input::Of(engine());
  if (input.GetKeyDown(kHintKey)) PressByKey(hintBtn.get());
  if (input.GetKeyDown(kPauseKey)) PressByKey(pauseBtn.get());
}

// Gives false for an empty reference; otherwise the result is whatever the event system reports
// for the simulated press.
bool UI_HUD::PressByKey(engine::Component* button) {
  return button && engine::UIEventSystem::Of(engine()).PressAsPointer(*button);
}

void UI_HUD::WireButtons() {
  // A button missing from the scene is skipped, which leaves only its own handler unconnected.
  auto wire = [this](engine::Button* button, void (UI_HUD::*handler)()) {
    if (button) Listen(button->onClick, handler);
  };
  wire(hintBtn.get(), &UI_HUD::OnClickHint);
  wire(pauseBtn.get(), &UI_HUD::OnClickPauseBtn);
  wire(shopBtn.get(), &UI_HUD::OnClickShopBtn);
  wire(customizationBtn.get(), &UI_HUD::OnClickCustomizationBtn);
  wire(buildModeBtn.get(), &UI_HUD::OnClickBuildModeBtn);
  wire(buildModeBtnGeneric.get(), &UI_HUD::OnClickBuildModeBtnGeneric);
  wire(selfieBtn.get(), &UI_HUD::OnClickSelfieBtn);
  wire(energyDrinkBtn.get(), &UI_HUD::OnClickDrinkBtn);
  if (auto* second = secondInteractionBtn.get())
    Listen(second->onPointerDown, [this] { OnInteractPressed.Raise(false); });
  if (auto* interact = interactionButton.get())
    Listen(interact->onPointerDown, [this] { OnInteractPressed.Raise(true); });
  if (auto* drop = dropButton.get()) Listen(drop->onPointerDown, [this] { OnDropPressed.Raise(); });
}

void UI_HUD::AttachBus() {
  using EM = EventManager;
  // SetBottomButtonsState, EnableHintBtn and ShowTaskBanner are overloaded, so a bare member
  // address would not say which version is meant. The casts select the one that matches the
  // event's argument.
  Listen(EM::Day::OnDayStart, static_cast<void (UI_HUD::*)(const DayData&)>(&UI_HUD::SetBottomButtonsState));
  Listen(EM::Day::OnDayStart, static_cast<void (UI_HUD::*)(const DayData&)>(&UI_HUD::EnableHintBtn));
  Listen(EM::UI::OnSelfieCapture, &UI_HUD::UpdateSelfieUI);
  Listen(EM::UI::HideInteractionUI, &UI_HUD::HideInteractionBtns);
  Listen(EM::UI::ShowInteractionUI, &UI_HUD::ShowInteractionBtns);
  Listen(EM::UI::ShowBottomButtons, &UI_HUD::ShowBottomButtons);
  Listen(EM::UI::HideBottomButtons, &UI_HUD::HideBottomButtons);
  Listen(EM::Tasks::OnTaskCompleted, static_cast<void (UI_HUD::*)(const Task&)>(&UI_HUD::ShowTaskBanner));
  Listen(EM::Tasks::CompletedTasksNum, &UI_HUD::OnTaskComplete);
  // An emergency ends either by completion or by deactivation. Both lead to the same handler,
  // which restores what HideUIForEmergencyTask took away.
  Listen(EM::Tasks::OnEmergencyTaskComplete, &UI_HUD::ShowUIAfterEmergencyTask);
  Listen(EM::Tasks::DeActivateEmergencyTask, &UI_HUD::ShowUIAfterEmergencyTask);
  Listen(EM::Tasks::ActivateTaskAsEmergency, &UI_HUD::HideUIForEmergencyTask);
  Listen(EM::Powerups::StartCountdown, &UI_HUD::StartPowerupCountdown);
  Listen(EM::Powerups::StopCountdown, &UI_HUD::StopPowerupCountdown);
  Listen(EM::AdEvents::ShowSquareBanner, &UI_HUD::EnableSqBannerOverlay);
  Listen(EM::AdEvents::HideSquareBanner, &UI_HUD::HideSquareBannerOverlay);
  Listen(EM::TutorialOnboarding::StartSelfieTutorial, &UI_HUD::StartSelfieTutorial);
  Listen(EM::TutorialOnboarding::StartBuildModeTut, &UI_HUD::StartBuildModeTutorial);
  Listen(EM::TutorialOnboarding::CompleteBuildModeTut, &UI_HUD::CompleteBuildModeTutorial);
}

// --- Input buttons

// Use is the interact button's second press (keeping the hand): both show only with a target.
void UI_HUD::ShowPickupButton() {
  engine::SetActive(interactionButton, true);
  engine::SetActive(secondInteractionBtn, true);
}
void UI_HUD::HidePickupButton() {
  engine::SetActive(interactionButton, false);
  engine::SetActive(secondInteractionBtn, false);
}
void UI_HUD::ShowDropButton() { engine::SetActive(dropButton, true); }
void UI_HUD::HideDropButton() { engine::SetActive(dropButton, false); }
void UI_HUD::HideAllButtons() {
  HidePickupButton();
  HideDropButton();
}
void UI_HUD::SetRADInteraction(bool state) { engine::SetActive(radIcon, state); }
void UI_HUD::ShowCustomizationButton() { engine::SetActive(customizationBtn, true); }
void UI_HUD::HideCustomizationButton() { engine::SetActive(customizationBtn, false); }

// Switches the parent object, not the three buttons in it, so each button keeps its own shown or
// hidden state for when the container comes back.
void UI_HUD::HideInteractionBtns() { engine::SetActive(interactionBtnContainer, false); }
void UI_HUD::ShowInteractionBtns() { engine::SetActive(interactionBtnContainer, true); }

// --- Day layout

void UI_HUD::SetBottomButtonsState(const DayData& dayData) {
  std::optional<HudDayFacts> facts = HudLinks::DayFacts.Ask(dayData);
  // Without day facts the layout still runs, with the day number from the event bus and zero
  // tasks. If that number is missing too, day 1 is assumed, which hides the selfie and energy
  // drink buttons.
  if (!facts) facts = HudDayFacts{EventManager::Day::GetDayNum.Ask().value_or(1), 0};
  SetBottomButtonsState(*facts);
}

// Chooses the buttons by day number. Day 1 hides selfie and energy drink, day 2 brings them in
// late with an animation, and from day 3 they show at once. The progress bar is set up first on
// any day.
void UI_HUD::SetBottomButtonsState(const HudDayFacts& facts) {
  if (ProgressBar* bar = progressBar.get()) bar->SetupProgress(facts.taskCount, facts.dayNumber);

  if (facts.dayNumber > 1) {
    ShowCustomizationButton();
    UpdateSelfieUI();
    engine::SetActive(energyDrinkBtn, true);
    // No answer counts as no, so the customization tutorial starts only when a listener confirms
    // it.
    const bool canShow = HudLinks::CanShowCustomizationTutorial.Ask().value_or(false);
    engine::LogInfo("Orv >> UI_TutorialCustomization/CanShow : {}", canShow ? "True" : "False");
    if (canShow) {
      engine::Button* button = customizationBtn.get();
      HudLinks::StartCustomizationTutorial.Raise(button ? &button->transform() : nullptr);
    }
  } else {
    engine::SetActive(energyDrinkBtn, false);
    engine::SetActive(selfieBtn, false);
  }

  // Day 2 has already passed through the branch above, which showed both buttons. They are hidden
  // again here, and PopIn then reactivates them at zero scale. This block must therefore stay
  // after that branch, or the buttons would be at full size before their entrance.
  if (facts.dayNumber == 2) {
    engine::SetActive(selfieBtn, false);
    engine::SetActive(energyDrinkBtn, false);
    PopIn(selfieBtn.get(), kSelfiePopInDelay);
    PopIn(energyDrinkBtn.get(), kDrinkPopInDelay);
  }
}

// The button is active from the start but has zero scale, so it stays invisible through the delay.
// OutBack carries it slightly past full size before it settles at 1.
void UI_HUD::PopIn(engine::Button* button, float delay) {
  if (!button) return;
  button->gameObject().SetActive(true);
  engine::Transform& t = button->transform();
  t.SetLocalScale(engine::Vec3::Zero());
  engine::TweenRunner::Of(engine()).Scale(t, 1.0f, kPopInSeconds).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

// --- Selfie

void UI_HUD::UpdateSelfieUI() {
  // Activates the button whatever the count is, so a caller that wants it hidden must hide it
  // after this call, as the day 2 layout does.
  engine::SetActive(selfieBtn, true);
  // With nothing saved yet, the count starts as a full refill.
  const int remaining = UserPrefs::GetValue(SelfieMode::kRemainingSelfiesKey, SelfieMode::kSelfiesPerRefill);
  if (engine::Text* label = selfieCount.get()) label->text = fmt::format("{} /3", remaining);
  // The ad marker and the counter exclude each other. With 2 left the label reads "2 /3" and the
  // marker is off; with 0 left the counter is hidden and the marker shows that the next press
  // costs a video.
  engine::SetActive(selfieAd, remaining == 0);
  engine::SetActive(selfieCountObj, remaining != 0);
}

void UI_HUD::OnClickSelfieBtn() {
  // The selfie tutorial itself disables popups and then points at this button: its press is the
  // tutorial's next step, not a popup, so only the day's end refuses it then.
  const bool tutorialPress = selfieTutorialShown_ && !GameManager::isDayCompleted;
  if (!tutorialPress && GuardedPressRefused()) return;
  const int remaining = UserPrefs::GetValue(SelfieMode::kRemainingSelfiesKey, SelfieMode::kSelfiesPerRefill);
  // Selfies are left, so no video is needed. The stored count is not reduced here.
  if (remaining != 0) {
    SetupSelfie();
    return;
  }
  OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get();
  if (!ads) {
    engine::LogWarning("UI_HUD: no ad adapter; the selfie refill is not offered");
    return;
  }
  // The HUD may be destroyed while the video plays. The callback therefore holds a Ref and does
  // nothing, not even the refill, if the HUD is gone.
  engine::Ref<UI_HUD> self(this);
  ads->ShowRewardedVideo(
      [self] {
        if (UI_HUD* hud = self.get()) {
          // Stored before SetupSelfie, so the full count is already in place when selfie mode
          // starts.
          UserPrefs::SetValue(SelfieMode::kRemainingSelfiesKey, SelfieMode::kSelfiesPerRefill);
          hud->SetupSelfie();
        }
      },
      nullptr, "SelfieMode");
}

// Leaves the tutorial state, if there is any, and then hands over to selfie mode. Both ways of
// starting a selfie, with a count left or after a video, pass through here, so the cleanup needs
// no second place.
void UI_HUD::SetupSelfie() {
  // From now on the selfie button obeys the normal guard again.
  selfieTutorialShown_ = false;
  if (engine::Button* button = selfieBtn.get()) {
    engine::GameObject& object = button->gameObject();
    if (auto* receiver = object.GetComponent<engine::GraphicRaycaster>()) engine().Destroy(*receiver);
    // A canvas on the button is taken as the sign that the tutorial lifted it. Only then is the
    // overlay switched off, so an ordinary selfie press leaves alone an overlay the build mode
    // tutorial may be using.
    if (auto* canvas = object.GetComponent<engine::Canvas>()) {
      engine().Destroy(*canvas);
      engine::SetActive(overlay, false);
    }
  }
  if (SelfieMode* selfie = SelfieMode::Instance.get()) {
    selfie->SetupSelfie();
  } else {
    engine::LogWarning("UI_HUD: no selfie mode in this scene");
  }
}

// --- Energy drink

void UI_HUD::OnClickDrinkBtn() {
  if (GuardedPressRefused()) return;
  OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get();
  if (!ads) {
    engine::LogWarning("UI_HUD: no ad adapter; the energy drink is not offered");
    return;
  }
  engine::Ref<UI_HUD> self(this);
  // The placement name is built from the enum's name, so renaming Sprint would also change the
  // string sent to the ad adapter.
  const std::string placement = fmt::format("Powerup_{}", engine::EnumName(Powerups::PowerupType::Sprint));
  ads->ShowRewardedVideo(
      [self] {
        if (UI_HUD* hud = self.get()) hud->EnergyDrinkReward();
      },
      nullptr, placement);
}

// Starts the sprint power-up and locks the button while the fill drains from 1 to 0. The button,
// its ad icon and its shine come back when the drain completes.
void UI_HUD::EnergyDrinkReward() {
  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::Sprint);
  if (engine::Button* button = energyDrinkBtn.get()) button->interactable = false;
  engine::SetActive(energyDrinkAdIcon, false);
  engine::SetActive(energyDrinkFill, true);
  if (engine::ParticleEffect* shine = energyDrinkUIShiny.get()) shine->Stop(true);
  engine::Image* fill = energyDrinkFill.get();
  if (!fill) return;
  // An earlier drain must end first, or two tweens would write the same fillAmount and the older
  // one could unlock the button too soon.
  energyDrinkTween_.Kill();
  engine::Ref<engine::Image> fillRef(fill);
  engine::Ref<UI_HUD> self(this);
  // This tween is also the lock's timer. It runs in game time, so the zero time scale set by the
  // pause button holds the 90 seconds too.
  energyDrinkTween_ = engine::TweenRunner::Of(engine())
                          .FromTo(1.0f, 0.0f, kEnergyDrinkLockSeconds,
                                  [fillRef](float v) {
                                    if (engine::Image* image = fillRef.get()) image->fillAmount = v;
                                  })
                          .SetTarget(*fill)
                          .OnComplete([self] {
                            UI_HUD* hud = self.get();
                            if (!hud) return;
                            if (engine::Button* button = hud->energyDrinkBtn.get()) button->interactable = true;
                            engine::SetActive(hud->energyDrinkAdIcon, true);
                            engine::SetActive(hud->energyDrinkFill, false);
                            if (engine::ParticleEffect* shine = hud->energyDrinkUIShiny.get()) shine->Play();
                          });
}

// --- Fixed buttons

bool UI_HUD::GuardedPressRefused() { return GameManager::isDayCompleted || PopUpManager::PopUpDisabled; }

void UI_HUD::PlayClick() const { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f); }

// No answer and a null answer are treated alike: a warning is logged and null returned. The caller
// must then undo whatever it changed before asking, such as the time scale.
engine::GameObject* UI_HUD::OpenPanel(UIPanels panel, CanvasType canvas) const {
  engine::GameObject* opened = EventManager::UI::OpenPanel.Ask(panel, canvas).value_or(nullptr);
  if (!opened) engine::LogWarning("UI_HUD: panel {} did not open", engine::EnumName(panel));
  return opened;
}

void UI_HUD::OnClickPauseBtn() {
  if (GuardedPressRefused()) return;
  LogDesign("Gameplay:UI:HUD:Pause:Click");
  // Time stops before the panel is requested, so each failed request has to be paired with
  // ResumeTimeScale.
  engine().SetTimeScale(0.0f);
  if (!OpenPanel(UIPanels::UI_PausePanel, CanvasType::ScreenSpace)) {
    // Nothing will resume the game: leave it running rather than frozen behind no panel.
    EventManager::Game::ResumeTimeScale.Raise();
  }
  PlayClick();
}

// Unlike pause, this press is not checked against GuardedPressRefused, so it also works while
// popups are disabled.
void UI_HUD::OnClickCustomizationBtn() {
  LogDesign("Gameplay:UI:HUD:Customization:Click");
  engine().SetTimeScale(0.0f);
  if (!OpenPanel(UIPanels::UI_Customization, CanvasType::ScreenSpace)) EventManager::Game::ResumeTimeScale.Raise();
  PlayClick();
}

void UI_HUD::OnClickShopBtn() {
  // The shop is also refused while another UI is open. It opens without touching the time scale,
  // so nothing has to be resumed if the panel fails.
  if (UIManager::IsUIOpen() || GuardedPressRefused()) return;
  PlayClick();
  OpenPanel(UIPanels::UI_Shop, CanvasType::Overlay);
}

void UI_HUD::OnClickTaskBtn() { PlayClick(); }

void UI_HUD::OnClickBuildModeBtn() {
  PlayClick();
  // With no current category, None is passed on unchanged; the generic button replaces it instead.
  OpenBuildMode(HudLinks::CurrentBuildCategory.Ask().value_or(BuildModeCategoryType::None));
}

void UI_HUD::OnClickBuildModeBtnGeneric() {
  if (HudLinks::IsBuildModeTaskActive.Ask().value_or(false)) EventManager::TutorialOnboarding::HidePointer.Raise();
  PlayClick();
  BuildModeCategoryType category = HudLinks::CurrentBuildCategory.Ask().value_or(BuildModeCategoryType::None);
  // The generic button can be pressed with no build category chosen, so None becomes BabyChair and
  // the panel gets a real category to start with.
  if (category == BuildModeCategoryType::None) category = BuildModeCategoryType::BabyChair;
  OpenBuildMode(category);
}

// The category is sent only after the panel exists, because InitBuildMode takes the panel by
// reference.
void UI_HUD::OpenBuildMode(BuildModeCategoryType category) {
  if (engine::GameObject* panel = OpenPanel(UIPanels::UI_BuildMode, CanvasType::Overlay))
    HudLinks::InitBuildMode.Raise(*panel, category);
}

// --- Rows and emergencies

void UI_HUD::HideBottomButtons() {
  // Only transparency and interactability change; the objects stay active. HideUIForEmergencyTask
  // instead deactivates bottomOverlay, so that row has two independent switches and is visible
  // only when both are on.
  for (engine::CanvasGroup* group : {hintCanvasGroup.get(), bottomOverlay.get()}) {
    if (!group) continue;
    group->alpha = 0.0f;
    group->interactable = false;
  }
}

void UI_HUD::ShowBottomButtons() {
  for (engine::CanvasGroup* group : {hintCanvasGroup.get(), bottomOverlay.get()}) {
    if (!group) continue;
    group->alpha = 1.0f;
    group->interactable = true;
  }
}

// The bottom row and hint button are deactivated, while the task canvas is only made transparent
// and its object stays active.
void UI_HUD::HideUIForEmergencyTask(const Task& /*task*/) {
  engine::SetActive(bottomOverlay, false);
  if (engine::CanvasGroup* tasks = taskCanvas.get()) tasks->alpha = 0.0f;
  engine::SetActive(hintBtn, false);
}

void UI_HUD::ShowUIAfterEmergencyTask(const Task& /*task*/) {
  engine::SetActive(bottomOverlay, true);
  if (engine::CanvasGroup* tasks = taskCanvas.get()) tasks->alpha = 1.0f;
  engine::SetActive(hintBtn, true);
}

// The counts are ignored and the bar is told just that one task finished, so the event has to
// arrive once per task.
void UI_HUD::OnTaskComplete(int /*done*/, int /*total*/) {
  if (ProgressBar* bar = progressBar.get()) bar->CompleteTask();
}

// --- Tutorials

void UI_HUD::LiftAboveOverlay(engine::Button* button) {
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  // Adding only what is absent makes a repeated call harmless. A canvas that is already there
  // keeps its own sorting.
  if (!object.GetComponent<engine::Canvas>()) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kSelfieSortingOrder;
  }
  // The raycaster goes with the button's own canvas, so that the lifted button can still receive
  // presses.
  if (!object.GetComponent<engine::GraphicRaycaster>()) object.AddComponent<engine::GraphicRaycaster>();
}

void UI_HUD::DropOverlayLift(engine::Button* button) {
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  // Removed in the reverse order of LiftAboveOverlay: the raycaster first, then the canvas it
  // works with.
  if (auto* receiver = object.GetComponent<engine::GraphicRaycaster>()) object.engine().Destroy(*receiver);
  if (auto* canvas = object.GetComponent<engine::Canvas>()) object.engine().Destroy(*canvas);
}

void UI_HUD::ShowPointerSoon(engine::Button* button) {
  if (!button) return;
  engine::Ref<engine::Button> target(button);
  // Real time lets the pointer appear even if the game's time scale is zero. The Ref covers a
  // button destroyed during the 0.2 seconds.
  DelayRealtime(kPointerDelay, [target] {
    if (engine::Button* b = target.get()) EventManager::TutorialOnboarding::ShowPointer.Raise(&b->transform());
  });
}

void UI_HUD::StartSelfieTutorial() {
  UserPrefs::SetValue(SelfieMode::SelfieTutorial, 0);
  engine::SetActive(selfieBtn, true);
  engine::SetActive(overlay, true);
  UpdateSelfieUI();
  // This makes pause, shop, energy drink and hint refuse presses through GuardedPressRefused. It
  // would refuse the selfie button as well, so selfieTutorialShown_ is set below to let that one
  // press through.
  PopUpManager::PopUpDisabled = true;
  ServiceLinks::HideWaypointIndicators.Raise();
  LiftAboveOverlay(selfieBtn.get());
  selfieTutorialShown_ = true;
  ShowPointerSoon(selfieBtn.get());
  LogDesign("Gameplay:UI:SelfieMode:Tutorial:Start");
}

// PopUpDisabled is not touched here. The generic build button has no guard, so its press needs no
// exemption like the selfie one.
void UI_HUD::StartBuildModeTutorial() {
  engine::SetActive(buildModeBtnGeneric, true);
  engine::SetActive(overlay, true);
  LiftAboveOverlay(buildModeBtnGeneric.get());
  ShowPointerSoon(buildModeBtnGeneric.get());
  LogDesign("Gameplay:UI:BuildMode:Tutorial:Start");
}

// Undoes both halves of the start: the overlay and the lift. Without the second, the button would
// keep its raised canvas and go on sorting by itself.
void UI_HUD::CompleteBuildModeTutorial() {
  engine::SetActive(overlay, false);
  DropOverlayLift(buildModeBtnGeneric.get());
  LogDesign("Gameplay:UI:BuildMode:Tutorial:Complete");
}

}  // namespace Game

/*
 * Draws the level, points and fill of the XP bar, plays the star effect and runs the one-time
 * tutorial that leads the player to the experience road. The controller pushes values in through
 * UpdateProgress, which may start the tutorial; a click on the panel button goes to OpenUI, which
 * ends it. tutorialRunning_ records that popups and input were taken and decides what must be
 * given back. The badge and the finished tutorial live in UserPrefs, so they carry over between
 * scenes.
 */
#include "game/core/experience_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/experience_controller.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/shell_state.h"
#include "game/core/user_prefs.h"

namespace Game::Scripts::Managers::XPSystem {

namespace {

// The onboarding answers false while it is unfinished; no answer does not hold anything back.
bool OnboardingUnfinished() {
  std::optional<bool> done = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask();
  return done.has_value() && !*done;
}

}  // namespace

void ExperienceUI::Describe(engine::FieldSet<ExperienceUI>& f) {
  f.Field("fillBar", &ExperienceUI::fillBar);
  f.Field("progressText", &ExperienceUI::progressText);
  f.Field("levelText", &ExperienceUI::levelText);
  f.Field("panelButton", &ExperienceUI::panelButton);
  f.Field("_particles", &ExperienceUI::_particles);
  f.Field("_starTransform", &ExperienceUI::_starTransform);
  f.Field("_glowParticle", &ExperienceUI::_glowParticle);
  f.Field("xpBar", &ExperienceUI::xpBar);
  f.Field("newReward", &ExperienceUI::newReward);
  f.Field("overlay", &ExperienceUI::overlay);
}

void ExperienceUI::OnEnable() {
  if (engine::Button* button = panelButton.get()) Listen(button->onClick, [this] { OpenUI(); });
}

// The flag check leaves the switch alone when something other than this tutorial turned popups
// off.
void ExperienceUI::OnDestroy() {
  // The popup switch outlives the scene: a scene left mid-tutorial must not keep popups off.
  if (tutorialRunning_) engine().State<ShellState>().popUpDisabled = false;
}

// --- Bar

float ExperienceUI::FillFor(int current, int total) {
  // Also keeps the division below from dividing by zero. Points above the requirement, such as 130
  // of 125, are clamped to a full bar.
  if (total <= 0) return 1.0f;
  return std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
}

void ExperienceUI::UpdateProgress(int level, int current, int total, bool levelUp) {
  if (engine::Image* bar = fillBar.get()) {
    const float target = FillFor(current, total);
    // Stops the previous fill first, so that two tweens never write the same image; the new one
    // starts from wherever the bar stands.
    fillTween_.Kill();
    // A drop is immediate: after a level-up with 5 of 150 points, a full bar falls to about 0.03.
    if (bar->fillAmount > target) bar->fillAmount = target;
    const float distance = target - bar->fillAmount;
    if (distance > 0.0f) {
      // The tween can outlast the image, so it holds a Ref and checks it at each step. Duration
      // follows distance: from 0.2 to 0.5 takes 0.3 / 0.1 = 3 s.
      engine::Ref<engine::Image> image(bar);
      fillTween_ = engine::TweenRunner::Of(engine())
                       .FromTo(bar->fillAmount, target, distance / kFillSpeed,
                               [image](float fill) {
                                 if (engine::Image* i = image.get()) i->fillAmount = fill;
                               })
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(true)
                       .SetTarget(*bar);
    }
  }

  // Only ever switches the badge on; OpenUI hides it. As the key is stored, the controller's first
  // fill brings back a badge left from an earlier scene.
  if (UserPrefs::GetValue(ExperienceController::PendingRewardKey, false)) engine::SetActive(newReward, true);
  // StartXpTutorial may refuse. The key then stays false, and the next level-up tries again.
  if (levelUp && !UserPrefs::GetValue(ExperienceController::TutorialKey, false)) StartXpTutorial();
  if (engine::Text* text = levelText.get()) text->text = std::to_string(level);
  // Points waiting for a level-up are capped in the text: 130 of 125 reads "125/125".
  if (engine::Text* text = progressText.get()) text->text = fmt::format("{}/{}", std::min(current, total), total);
}

void ExperienceUI::PlayCollectionEffect() {
  engine::UIParticleFlight* emitter = _particles.get();
  if (!emitter) return;
  engine::RectTransform::Of(emitter->gameObject()).anchoredPosition = {0.0f, 0.0f};
  engine::GameObject* star = _starTransform.get();
  emitter->target = star ? star->GetComponent<engine::RectTransform>() : nullptr;
  // The stars arrive later, when this component may be gone, so the callback holds a Ref instead
  // of a bare this.
  engine::Ref<ExperienceUI> self(this);
  emitter->Play({.onArrived = {}, .onAllArrived = [self] {
                   ExperienceUI* ui = self.get();
                   if (!ui) return;
                   if (engine::ParticleEffect* glow = ui->_glowParticle.get()) glow->Play();
                   engine::GameObject* icon = ui->_starTransform.get();
                   if (!icon) return;
                   icon->transform().SetLocalScale(engine::Vec3::One());
                   // Stars of a second award can arrive during the bump; the running one is left
                   // to finish rather than stacked. Two yoyo loops take the icon to 1.2 and back,
                   // 0.2 s each way.
                   if (ui->_tweener.IsActive()) return;
                   ui->_tweener = engine::TweenRunner::Of(ui->engine())
                                      .Scale(icon->transform(), kStarBumpScale, kStarBumpSeconds)
                                      .SetLoops(2, engine::LoopType::Yoyo)
                                      .SetUpdate(true);
                 }});
}

// --- Tutorial and road

void ExperienceUI::StartXpTutorial() {
  if (tutorialRunning_) return;
  ShellState& shell = engine().State<ShellState>();
  // Popups already disabled means something else holds that switch. Starting anyway would let
  // EndXpTutorial release a switch the tutorial never took.
  if (shell.IsUIOpen() || GameManager::isDayCompleted || shell.popUpDisabled) return;
  if (OnboardingUnfinished()) return;

  engine::SetActive(overlay, true);
  shell.popUpDisabled = true;
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::InputEvents::DisableInput.Raise();
  // From here on, EndXpTutorial or OnDestroy has something to give back; the refusals above return
  // before anything is changed.
  tutorialRunning_ = true;

  engine::GameObject* bar = xpBar.get();
  if (bar) {
    // Its own canvas, sorted above the overlay, with a raycaster so it takes touches there.
    if (!bar->GetComponent<engine::Canvas>()) tutorialCanvas_ = &bar->AddComponent<engine::Canvas>();
    // Set only when the tutorial added the canvas itself. A bar with a canvas of its own keeps its
    // sorting, and EndXpTutorial does not destroy that canvas.
    if (engine::Canvas* canvas = tutorialCanvas_.get()) {
      canvas->overrideSorting = true;
      canvas->sortingOrder = 1;
    }
    if (!bar->GetComponent<engine::GraphicRaycaster>())
      tutorialRaycaster_ = &bar->AddComponent<engine::GraphicRaycaster>();
  }
  LogDesignEvent("Gameplay:UI:XpRoad:Tutorial:Start");
  if (bar) EventManager::TutorialOnboarding::ShowPointer.Raise(&bar->transform());
}

void ExperienceUI::OpenUI() {
  if (engine().State<ShellState>().IsUIOpen() || GameManager::isDayCompleted) return;
  if (OnboardingUnfinished()) return;

  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  // Cleared in the store as well as on screen, or the next UpdateProgress would switch the badge
  // on again.
  UserPrefs::SetValue(ExperienceController::PendingRewardKey, false);
  engine::SetActive(newReward, false);
  engine::SetActive(overlay, false);
  // Opening the road ends the tutorial for good, also one that never ran (the player found the road
  // first); only a running one has input, popups and the pointer to give back.
  if (tutorialRunning_) {
    EndXpTutorial();
  } else if (!UserPrefs::GetValue(ExperienceController::TutorialKey, false)) {
    // The key check limits this to the first click, so later visits to the road do not log the end
    // event again.
    MarkXpTutorialDone();
  }
  // Opened last, once a running tutorial has given back popups and input.
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_XpRoad, CanvasType::ScreenSpace);
}

void ExperienceUI::EndXpTutorial() {
  tutorialRunning_ = false;
  engine().State<ShellState>().popUpDisabled = false;
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::TutorialOnboarding::HidePointer.Raise();
  EventManager::InputEvents::EnableInput.Raise();
  // Both refs are empty if the bar already had these components, so only what the tutorial added
  // is destroyed. The resets below let a later start begin from empty refs.
  if (engine::GraphicRaycaster* raycaster = tutorialRaycaster_.get()) engine().Destroy(*raycaster);
  if (engine::Canvas* canvas = tutorialCanvas_.get()) engine().Destroy(*canvas);
  tutorialRaycaster_.reset();
  tutorialCanvas_.reset();
  engine::SetActive(overlay, false);
  MarkXpTutorialDone();
}

void ExperienceUI::MarkXpTutorialDone() {
  UserPrefs::SetValue(ExperienceController::TutorialKey, true);
  LogDesignEvent("Gameplay:UI:XpRoad:Tutorial:End");
}

// --- Helpers

void ExperienceUI::LogDesignEvent(std::string_view path) { ServiceLinks::LogDesignEvent.Raise(path); }

}  // namespace Game::Scripts::Managers::XPSystem

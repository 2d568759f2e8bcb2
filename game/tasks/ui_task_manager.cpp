/*
 * Opens, fills and closes a HUD panel in step with task events, and nags the player when progress
 * stalls. OnEnable subscribes the handlers through which control arrives: an activation pops the
 * panel up and adds a card, a completion schedules a check that may close it, and a game-time tick
 * drives the reminder. isTaskPanelOpen decides whether an activation replays the opening, while
 * currentTime is shared by the tick and the handlers that restart it. The buttons slide or resize
 * the same panel, using the width that Awake recorded.
 */
#include "game/tasks/ui_task_manager.h"

#include <optional>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/meta/pop_up_manager.h"
#include "game/tasks/ui_task.h"

namespace Game {

namespace {

void PlaySound(SoundEffect effect) { EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.0f); }

}  // namespace

void UITaskManager::Describe(engine::FieldSet<UITaskManager>& f) {
  f.Field("content", &UITaskManager::content);
  f.Field("uiTaskTemplate", &UITaskManager::uiTaskTemplate);
  f.Field("collapseBtn", &UITaskManager::collapseBtn);
  f.Field("expandBtn", &UITaskManager::expandBtn);
  f.Field("hideBtn", &UITaskManager::hideBtn);
  f.Field("unhideBtn", &UITaskManager::unhideBtn);
  f.Field("warningObj", &UITaskManager::warningObj);
  f.Field("tasksContainer", &UITaskManager::tasksContainer);
  f.Field("delayTimer", &UITaskManager::delayTimer);
  f.Field("currentTime", &UITaskManager::currentTime);
  f.Field("isTaskPanelOpen", &UITaskManager::isTaskPanelOpen);
  f.Field("reminderEnabled", &UITaskManager::reminderEnabled);
  f.Field("rewardSeed", &UITaskManager::rewardSeed);
  f.Field("_containerWidth", &UITaskManager::_containerWidth);
}

// --- Lifecycle

void UITaskManager::Awake() {
  // Sampled once: the slide targets and the resize width come from this value, not from the
  // panel's present size. Without a panel it keeps its earlier value, 0 by default.
  if (engine::RectTransform* panel = tasksContainer.get()) _containerWidth = panel->sizeDelta.x;
  // Seeded here because the member initializer can't know the scene's rewardSeed and uses 1. A
  // negative seed wraps in the cast: -1 becomes 2^64 - 1.
  rewardRandom_ = SeededRandom(static_cast<std::uint64_t>(rewardSeed));
}

void UITaskManager::Start() {
  engine::SetActive(tasksContainer, false);
}

void UITaskManager::OnEnable() {
  using Tasks = EventManager::Tasks;
  Listen(Tasks::OnTaskActivated, &UITaskManager::OnTaskActivated);
  Listen(Tasks::OnTaskCompleted, &UITaskManager::OnTaskCompleted);
  Listen(EventManager::Timer::OnTickGameTime, &UITaskManager::CheckIfCanShakePanel);
  Listen(Tasks::OnTaskStepCompleted, &UITaskManager::ResetShakeTimer);
  Listen(Tasks::DisableReminder, &UITaskManager::DisableReminder);
  Listen(Tasks::EnableReminder, &UITaskManager::EnableReminder);

  auto wire = [this](engine::Button* button, void (UITaskManager::*handler)()) {
    if (button) Listen(button->onClick, handler);
  };
  wire(hideBtn.get(), &UITaskManager::OnClickHide);
  wire(unhideBtn.get(), &UITaskManager::OnClickUnhide);
  wire(collapseBtn.get(), &UITaskManager::OnClickCollapse);
  wire(expandBtn.get(), &UITaskManager::OnClickExpand);
}

// --- Tasks

void UITaskManager::OnTaskActivated(const Task& task) {
  // An open panel skips the animation and only gains a card. ClosePanel clears the flag as its
  // pop-out starts, so a task activated during those 0.5 s comes through here and reopens the
  // panel.
  if (!isTaskPanelOpen) {
    if (engine::RectTransform* panel = tasksContainer.get()) {
      // Stops a pop-out that is still running, whose completion callback would otherwise
      // deactivate the panel just reopened.
      scaleTweener.Kill();
      panel->gameObject().SetActive(true);
      panel->transform().SetLocalScale(engine::Vec3{0, 0, 0});
      scaleTweener = engine::TweenRunner::Of(engine())
                         .Scale(panel->transform(), kOpenScale, kPopSeconds)
                         .SetEase(engine::Ease::OutBack);
    }
    isTaskPanelOpen = true;
  }

  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  engine::RectTransform* parent = content.get();
  if (!assets || !parent || uiTaskTemplate.empty()) {
    engine::LogWarning("UITaskManager: no card template or content; task \"{}\" shows no card", task.taskTitle);
    return;
  }
  engine::GameObject* cardObject = assets->Instantiate(uiTaskTemplate.id, &parent->transform());
  if (!cardObject) return;  // the loader logged why
  UITask* card = cardObject->GetComponent<UITask>();
  if (!card) {
    engine::LogWarning("UITaskManager: template \"{}\" has no UITask at its root", uiTaskTemplate.id);
    // The instance already sits under content, so it would stay among the cards as a stray object
    // if it weren't destroyed.
    engine().Destroy(*cardObject);
    return;
  }
  card->Init(task, rewardRandom_);
}

// The count is asked for after the delay, not now, so a follow-up task activated within 0.5 s
// keeps the panel open. An empty answer is not taken as zero and leaves it open too.
void UITaskManager::OnTaskCompleted(const Task& /*task*/) {
  currentTime = 0;
  DelayRealtime(kCloseCheckDelay, [this] {
    const std::optional<int> active = EventManager::Tasks::GetActiveTaskCount.Ask();
    if (active && *active == 0) ClosePanel();
  });
}

void UITaskManager::ClosePanel() {
  isTaskPanelOpen = false;
  scaleTweener.Kill();
  engine::RectTransform* panel = tasksContainer.get();
  if (!panel) return;
  // The callback runs 0.5 s later, so it captures a Ref and not the raw pointer, which could
  // dangle by then.
  engine::Ref<engine::GameObject> panelObject(&panel->gameObject());
  scaleTweener = engine::TweenRunner::Of(engine())
                     .Scale(panel->transform(), 0.0f, kPopSeconds)
                     .SetEase(engine::Ease::OutBack)
                     .OnComplete([panelObject] { engine::SetActive(panelObject, false); });
}

// --- Reminder

void UITaskManager::CheckIfCanShakePanel() {
  const std::optional<int> active = EventManager::Tasks::GetActiveTaskCount.Ask();
  // Without an active task the count pauses but isn't cleared. With delayTimer at 30, the
  // thirtieth counted tick brings currentTime to 30, no longer below the limit, so the reminder is
  // due on that very tick.
  if (active && *active > 0) currentTime += 1;
  if (currentTime < delayTimer) return;
  // A disabled reminder loses its turn instead of saving it up until EnableReminder.
  if (reminderEnabled) ShakePanel();
  currentTime = 0;
}

void UITaskManager::ResetShakeTimer(const Task& /*task*/, const TaskData& /*step*/) { currentTime = 0; }

// Leaves currentTime alone, so a direct call doesn't shift the reminder's schedule. The bell rings
// even if the panel or the mark is missing, and each of those two reacts without the other.
void UITaskManager::ShakePanel() {
  PlaySound(SoundEffect::ReminderBell);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  if (engine::RectTransform* panel = tasksContainer.get()) {
    shakeTween_.Kill(true);  // back to the rest pose before shaking again
    engine::ShakeSettings settings;
    settings.vibrato = kShakeVibrato;
    settings.randomness = kShakeRandomness;
    settings.fadeOut = true;
    shakeTween_ = tweens.ShakeRotation(panel->transform(), kShakeSeconds, engine::Vec3{0, 0, kShakeDegrees}, settings);
  }
  if (engine::GameObject* warning = warningObj.get()) {
    warningTween_.Kill();  // a newer warning keeps the mark up for its own 5 s
    warning->SetActive(true);
    engine::Ref<engine::GameObject> mark(warning);
    // The empty setter turns this tween into a plain timer: its values go unused and only
    // OnComplete matters.
    warningTween_ = tweens.FromTo(0.0f, 1.0f, kWarningSeconds, [](float) {})
                        .SetTarget(*warning)
                        .OnComplete([mark] { engine::SetActive(mark, false); });
  }
}

// --- Buttons

bool UITaskManager::ButtonsRefused() { return GameManager::isDayCompleted || PopUpManager::PopUpDisabled; }

void UITaskManager::Swap(engine::Button* show, engine::Button* hide) {
  if (show) show->gameObject().SetActive(true);
  if (hide) hide->gameObject().SetActive(false);
}

// Starts from the panel's current x. Slides and resizes share expansionTweener, so starting one
// stops the other.
void UITaskManager::SlideTo(float x) {
  expansionTweener.Kill();
  engine::RectTransform* panel = tasksContainer.get();
  if (!panel) return;
  engine::Ref<engine::RectTransform> ref(panel);
  expansionTweener = engine::TweenRunner::Of(engine())
                         .To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
                             [ref](float value) {
                               if (ref) ref->anchoredPosition.x = value;
                             },
                             x, kButtonSeconds)
                         .SetTarget(*panel);
}

// Width is animated along with height: the end size takes _containerWidth, so a panel whose width
// has changed since Awake returns to the recorded one.
void UITaskManager::ResizeTo(float height) {
  expansionTweener.Kill();
  engine::RectTransform* panel = tasksContainer.get();
  if (!panel) return;
  engine::Ref<engine::RectTransform> ref(panel);
  expansionTweener =
      engine::TweenRunner::Of(engine())
          .To([ref] { return ref ? engine::Vec3{ref->sizeDelta.x, ref->sizeDelta.y, 0} : engine::Vec3{}; },
              [ref](engine::Vec3 size) {
                if (ref) ref->sizeDelta = engine::Vec2{size.x, size.y};
              },
              engine::Vec3{_containerWidth, height, 0}, kButtonSeconds)
          .SetTarget(*panel);
}

void UITaskManager::OnClickHide() {
  // Tested first, so that a refused press changes neither the panel nor the button pair and makes
  // no sound.
  if (ButtonsRefused()) return;
  // A panel 400 wide slides to 33 - 200 = -167; OnClickUnhide uses the mirrored target, 200 - 33 =
  // 167.
  SlideTo(kPeekWidth - _containerWidth / 2);
  PlaySound(SoundEffect::UI_Click);
  Swap(unhideBtn.get(), hideBtn.get());
}

void UITaskManager::OnClickUnhide() {
  if (ButtonsRefused()) return;
  SlideTo(_containerWidth / 2 - kPeekWidth);
  PlaySound(SoundEffect::UI_Click);
  Swap(hideBtn.get(), unhideBtn.get());
}

void UITaskManager::OnClickCollapse() {
  if (ButtonsRefused()) return;
  ResizeTo(kCollapsedHeight);
  PlaySound(SoundEffect::UI_Click);
  // The buttons swap as the resize starts, not when it ends. A press on expand within the 0.5 s
  // takes over from the height reached so far.
  Swap(expandBtn.get(), collapseBtn.get());
}

void UITaskManager::OnClickExpand() {
  if (ButtonsRefused()) return;
  ResizeTo(kExpandedHeight);
  PlaySound(SoundEffect::UI_Click);
  Swap(collapseBtn.get(), expandBtn.get());
}

}  // namespace Game

/*
 * Drives the task cards: builds a card's bars, ticks and scrolls them with the task's progress,
 * then pays out and removes the card. A card's Init stores the task, draws the reward and creates
 * the bars; from there the event bus leads. Step events reach bars and cards separately: a bar
 * matches them by the step's address, a card by the task's. On completion a real-time delay that
 * pays runs beside a chain of tweens that shrinks, slides and destroys the card, and the paid_
 * flag keeps the cash to one payment.
 */
#include "game/tasks/ui_task.h"

#include <algorithm>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/sdk/orv_analytics_manager.h"

namespace Game {

namespace {

void PlaySound(SoundEffect effect) { EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, 1.0f); }

// Tweens of a rect's values; each dies with the rect.
engine::TweenHandle TweenAnchoredX(engine::RectTransform& rect, float end, float duration) {
  // The Ref lets both lambdas outlive the rect: the getter then reads 0 and the setter does
  // nothing.
  engine::Ref<engine::RectTransform> ref(&rect);
  return engine::TweenRunner::Of(rect.engine())
      .To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
          [ref](float x) {
            if (ref) ref->anchoredPosition.x = x;
          },
          end, duration)
      .SetTarget(rect);
}

engine::TweenHandle TweenAnchoredY(engine::RectTransform& rect, float end, float duration) {
  engine::Ref<engine::RectTransform> ref(&rect);
  return engine::TweenRunner::Of(rect.engine())
      .To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
          [ref](float y) {
            if (ref) ref->anchoredPosition.y = y;
          },
          end, duration)
      .SetTarget(rect);
}

engine::TweenHandle TweenSize(engine::RectTransform& rect, engine::Vec2 end, float duration) {
  engine::Ref<engine::RectTransform> ref(&rect);
  return engine::TweenRunner::Of(rect.engine())
      .To([ref] { return ref ? engine::Vec3{ref->sizeDelta.x, ref->sizeDelta.y, 0} : engine::Vec3{}; },
          [ref](engine::Vec3 size) {
            if (ref) ref->sizeDelta = engine::Vec2{size.x, size.y};
          },
          engine::Vec3{end.x, end.y, 0}, duration)
      .SetTarget(rect);
}

}  // namespace

// --- UI_TasksExpansion

void UI_TasksExpansion::Describe(engine::FieldSet<UI_TasksExpansion>& f) {
  f.Field("taskTitleOffset", &UI_TasksExpansion::taskTitleOffset);
  f.Field("verticalIncrease", &UI_TasksExpansion::verticalIncrease);
  f.Field("rectTransform", &UI_TasksExpansion::rectTransform);
  f.Field("initialSize", &UI_TasksExpansion::initialSize);
}

void UI_TasksExpansion::CaptureInitialSize() {
  if (engine::RectTransform* rect = rectTransform.get()) initialSize = rect->sizeDelta;
}

// Adds to the current height rather than setting it, so a second call needs a ResetRect first.
// With the default fields, 4 steps add 65 + 40 * 4 = 225.
void UI_TasksExpansion::IncreaseRect(int steps) {
  if (engine::RectTransform* rect = rectTransform.get())
    rect->sizeDelta.y += taskTitleOffset + verticalIncrease * static_cast<float>(steps);
}

void UI_TasksExpansion::ResetRect() {
  if (engine::RectTransform* rect = rectTransform.get()) rect->sizeDelta = initialSize;
}

// --- UITaskBar

void UITaskBar::Describe(engine::FieldSet<UITaskBar>& f) {
  f.Field("taskBarImage", &UITaskBar::taskBarImage);
  f.Field("taskBar_IncompleteSprite", &UITaskBar::taskBar_IncompleteSprite);
  f.Field("taskBar_completeSprite", &UITaskBar::taskBar_completeSprite);
  f.Field("taskText", &UITaskBar::taskText);
  f.Field("tickObj", &UITaskBar::tickObj);
  f.Field("_taskData", &UITaskBar::_taskData);
}

// A collapsed card hides its bars; they keep listening so that they show the
// right ticks when the card expands again.
void UITaskBar::Awake() {
  ListenWhileAlive(EventManager::Tasks::OnTaskStepCompleted, &UITaskBar::OnStepComplete);
  ListenWhileAlive(EventManager::Tasks::OnTaskStepReset, &UITaskBar::OnStepReset);
}

// Keeps the step's address, not a copy, because events are matched by it; the step must outlive
// the bar. The tick is hidden at once here, without SetTick's pop.
void UITaskBar::Init(const TaskData& step) {
  _taskData = &step;
  if (engine::Text* text = taskText.get()) text->text = step.GetTaskString();
  engine::SetActive(tickObj, false);
  if (engine::Image* image = taskBarImage.get()) image->sprite = taskBar_IncompleteSprite;
}

// The bar grows to 1.07 in 0.2 s and only then ticks and swaps its sprite; after a 0.5 s wait it
// settles back to 1 in 0.3 s, about 1 s in all. bumpTween_ holds whichever phase is running, so a
// kill hits the right one.
void UITaskBar::OnStepComplete(const Task& /*task*/, const TaskData& step) {
  if (&step != _taskData) return;
  PlaySound(SoundEffect::ActionPerformed);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  bumpTween_.Kill();
  bumpTween_ = tweens.Scale(transform(), kBumpScale, kBumpSeconds).OnComplete([this] {
    SetTick(true);
    if (engine::Image* image = taskBarImage.get()) image->sprite = taskBar_completeSprite;
    bumpTween_ = engine::TweenRunner::Of(engine()).Scale(transform(), 1.0f, kSettleSeconds).SetDelay(kSettleDelay);
  });
}

void UITaskBar::OnStepReset(const Task& /*task*/, const TaskData& step) {
  if (&step != _taskData) return;
  // A bump still running would tick the bar again when it ends.
  if (bumpTween_.IsActive()) {
    bumpTween_.Kill();
    // A killed tween leaves the scale where it stood, between 1 and 1.07, so it is put back by
    // hand.
    transform().SetLocalScale(engine::Vec3::One());
  }
  SetTick(false);
  if (engine::Image* image = taskBarImage.get()) image->sprite = taskBar_IncompleteSprite;
}

// The scale restarts from 0 for either value of `on`; when it is false the tick is hidden while
// the tween brings its scale back to 1.
void UITaskBar::SetTick(bool on) {
  engine::GameObject* tick = tickObj.get();
  if (!tick) return;
  tick->transform().SetLocalScale(engine::Vec3{0, 0, 0});
  engine::TweenRunner::Of(engine()).Scale(tick->transform(), 1.0f, kTickPopSeconds).SetEase(engine::Ease::OutBack);
  tick->SetActive(on);
}

// --- UITask

void UITask::Describe(engine::FieldSet<UITask>& f) {
  f.Field("ui_Expansion", &UITask::ui_Expansion);
  f.Field("taskLabel", &UITask::taskLabel);
  f.Field("taskBrief", &UITask::taskBrief);
  f.Field("rewardCashText", &UITask::rewardCashText);
  f.Field("layout", &UITask::layout);
  f.Field("itemIcon", &UITask::itemIcon);
  f.Field("uiTaskBar", &UITask::uiTaskBar);
  f.Field("isExpanded", &UITask::isExpanded);
  f.Field("_task", &UITask::_task);
  f.Field("instantiatedBars", &UITask::instantiatedBars);
  f.Field("_taskCompleteRewardCash", &UITask::_taskCompleteRewardCash);
  f.Field("_stepsCompleted", &UITask::_stepsCompleted);
}

// Must run before Init grows the rect: measured later, the collapsed size would include the step
// rows.
void UITask::Awake() { ui_Expansion.CaptureInitialSize(); }

void UITask::OnEnable() {
  Listen(EventManager::Tasks::OnTaskCompleted, &UITask::OnTaskCompleted);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &UITask::OnTaskStepCompleted);
  Listen(EventManager::Tasks::OnTaskStepReset, &UITask::OnTaskStepReset);
}

// The real-time payment dies with the card: pay what it still owes now.
void UITask::OnDestroy() {
  if (paymentPending_) Pay();
}

int UITask::StepCount() const { return _task ? static_cast<int>(_task->taskData.size()) : 0; }

// Meant for one call per card: bars are appended and height is added, so a second call would stack
// both.
void UITask::Init(const Task& task, SeededRandom& random) {
  _task = &task;
  if (engine::Text* brief = taskBrief.get()) brief->text = "- " + task.taskTitle + " -";
  // The upper bound is exclusive, so the draw is 1 or 2 and the reward 5 or 10.
  _taskCompleteRewardCash = random.Range(1, 3) * kRewardUnit;

  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  engine::RectTransform* barParent = layout.get();
  if (!assets || !barParent || uiTaskBar.empty()) {
    if (!task.taskData.empty())
      engine::LogWarning("UITask: card \"{}\" has no bar template or layout; its {} steps show no bars", name(),
                         task.taskData.size());
  } else {
    // The index counts null steps too, as StepCount does, so a skipped one leaves a gap and the
    // height and scroll still fit the bar positions. Bar 2 sits at y = -212 and, once parked,
    // waits 0.5 + 0.25 * 2 = 1 s before sliding in.
    for (size_t i = 0; i < task.taskData.size(); ++i) {
      const TaskData* step = task.taskData[i];
      if (!step) continue;
      engine::GameObject* barObject = assets->Instantiate(uiTaskBar.id, &barParent->transform());
      if (!barObject) continue;  // the loader logged why
      engine::RectTransform& rect = engine::RectTransform::Of(*barObject);
      rect.anchoredPosition.y = -kBarPitch * static_cast<float>(i);
      const float slideDelay = kBarSlideDelay + kBarStagger * static_cast<float>(i);
      engine::Ref<engine::RectTransform> barRect(&rect);
      TweenAnchoredX(rect, kBarParkX, kBarParkSeconds).OnComplete([barRect, slideDelay] {
        if (barRect) TweenAnchoredX(*barRect, kBarRestX, kBarSlideSeconds).SetDelay(slideDelay);
      });
      if (UITaskBar* bar = barObject->GetComponent<UITaskBar>()) bar->Init(*step);
      instantiatedBars.emplace_back(barObject);
    }
  }

  if (engine::Text* label = taskLabel.get()) label->text = task.taskClass;
  if (engine::Image* icon = itemIcon.get()) {
    // The first step that names an item shows it: the window draws "icon/<item>" as its furniture model's icon.
    // A talk or a walk before it has no item to show: the card draws a speech bubble or a map pin.
    icon->sprite.clear();
    // Steps are searched in order until one decides the icon; one that is neither a talk nor a
    // walk and names no item is passed over. If none decides, the sprite stays empty and the icon
    // is hidden.
    for (const TaskData* step : task.taskData) {
      if (!step) continue;
      if (step->taskType == TaskType::Talk || step->taskType == TaskType::MoveTo) {
        icon->sprite = step->taskType == TaskType::Talk ? kTalkIcon : kMoveToIcon;
        break;
      }
      if (!step->interactionItemName.empty()) {
        icon->sprite = "icon/" + step->interactionItemName;
        break;
      }
    }
    engine::SetActive(itemIcon, !icon->sprite.empty());
  }
  ui_Expansion.IncreaseRect(StepCount());
  if (engine::Text* cash = rewardCashText.get()) cash->text = std::to_string(_taskCompleteRewardCash);
  SetScroll();
  DelayRealtime(kNewTaskSoundDelay, [] { PlaySound(SoundEffect::NewTask); });
}

// Scrolling stops two steps short of the end. With 5 steps, 1 done gives 106 and 4 done give
// min(4, 3) * 106 = 318; with 2 steps or fewer the result is 0. A negative count, possible after
// resets, also gives 0.
float UITask::ScrollTarget(int steps, int stepsCompleted) {
  if (stepsCompleted < 0) return 0.0f;
  const int scrollable = std::max(steps - 2, 0);
  return static_cast<float>(std::min(stepsCompleted, scrollable)) * kBarPitch;
}

// Bars run downwards at negative y, so a positive target lifts the layout and brings later bars
// up.
void UITask::SetScroll() {
  engine::RectTransform* rect = layout.get();
  if (!rect) return;
  scrollTween_.Kill();  // the newest target wins
  scrollTween_ = TweenAnchoredY(*rect, ScrollTarget(StepCount(), _stepsCompleted), kScrollSeconds).SetDelay(kScrollDelay);
}

// The bars are hidden, not destroyed, so they keep their state. Each collapse restores initialSize
// before the next growth, so repeated toggles don't add up.
void UITask::ToggleTasks() {
  isExpanded = !isExpanded;
  if (isExpanded)
    ui_Expansion.IncreaseRect(StepCount());
  else
    ui_Expansion.ResetRect();
  for (const engine::Ref<engine::GameObject>& bar : instantiatedBars)
    engine::SetActive(bar, isExpanded);
}

void UITask::OnTaskStepCompleted(const Task& task, const TaskData& /*step*/) {
  if (&task != _task) return;
  ++_stepsCompleted;
  SetScroll();
}

void UITask::OnTaskStepReset(const Task& task, const TaskData& /*step*/) {
  if (&task != _task) return;
  --_stepsCompleted;
  SetScroll();
}

// A repeated completion event is ignored once payment waits or is done, so the exit starts once.
// The tweens take 1.5 + 0.5 s to shrink and 0.75 + 0.75 s to leave, 3.5 s in all, against 2 s for
// the payment; should the card go first, OnDestroy pays.
void UITask::OnTaskCompleted(const Task& task) {
  if (&task != _task || paymentPending_ || paid_) return;
  paymentPending_ = true;
  DelayRealtime(kPaymentDelay, [this] { Pay(); });

  engine::RectTransform* card = ui_Expansion.rectTransform.get();
  if (!card) card = &engine::RectTransform::Of(gameObject());
  TweenSize(*card, kShrunkSize, kShrinkSeconds)
      .SetDelay(kShrinkDelay)
      .OnStart([this] {
        // The mask clips bars that no longer fit the shrinking card; the check avoids adding a
        // second one.
        if (!gameObject().GetComponent<engine::RectMask2D>()) gameObject().AddComponent<engine::RectMask2D>();
      })
      .OnComplete([this] { SlideOut(); });
}

void UITask::SlideOut() {
  // The panel's column stops placing the card, so it can leave sideways.
  engine::LayoutElement* element = gameObject().GetComponent<engine::LayoutElement>();
  if (!element) element = &gameObject().AddComponent<engine::LayoutElement>();
  element->ignoreLayout = true;
  engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
  TweenAnchoredX(rect, rect.anchoredPosition.x + kSlideOutDistance, kSlideOutSeconds)
      .SetEase(engine::Ease::OutQuad)
      .SetDelay(kSlideOutDelay)
      .OnStart([] { PlaySound(SoundEffect::Swoosh); })
      .OnComplete([this] { engine().Destroy(gameObject()); });
}

// Reached from the delay and from OnDestroy. paid_ is set before anything is raised, so a handler
// that leads back here can't pay twice.
void UITask::Pay() {
  if (paid_) return;
  paid_ = true;
  paymentPending_ = false;
  const engine::Screen* screen = engine().GetSystem<engine::Screen>();
  const engine::Vec2 size = screen ? screen->size() : engine::Screen::kDefaultSize;
  // Halves are cut to whole numbers: a width of 1125 gives 562.
  const engine::Vec3 centre{static_cast<float>(static_cast<int>(size.x) / 2),
                            static_cast<float>(static_cast<int>(size.y) / 2), 0.0f};
  // No answer becomes a null target; the cash is raised all the same.
  engine::Transform* cashTarget = EventManager::UI::GetCashTransform.Ask().value_or(nullptr);
  EventManager::Economy::AddCash.Raise(_taskCompleteRewardCash, centre, cashTarget, CanvasType::Overlay);
  OrvCore::Analytics::OrvAnalyticsManager::LogResourceEvent(
      OrvCore::Analytics::Internal::ResourceEventParameters(true, "Coin", _taskCompleteRewardCash, "Gameplay",
                                                            "TaskComplete"));
}

}  // namespace Game

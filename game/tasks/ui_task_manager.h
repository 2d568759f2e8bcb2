#pragma once
// UITaskManager: the HUD's task panel. It pops in when a task activates and
// out 0.5 s after a completion that leaves no task active; each activation
// adds a card (UITask) from the card template under `content`.
//
// Reminder: every game-time second (Timer::OnTickGameTime) with a task active
// counts towards delayTimer (30 s); reaching it shakes the panel, rings the
// bell and shows warningObj for 5 s, unless the reminder is disabled (mini-
// games raise Tasks::DisableReminder / EnableReminder around their play); the
// counter restarts either way. Every step and task completion restarts it.
//
// The four buttons slide the panel aside and back (hide / unhide) and collapse
// or expand it; they are ignored while GameManager::isDayCompleted or
// PopUpManager::PopUpDisabled is set.
//
// Card rewards are drawn from a generator seeded with rewardSeed when the
// panel wakes, so a scene replays the same rewards.

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/random_range.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Game {

class Task;
class TaskData;
class UITask;

class UITaskManager : public engine::Component {
  HOUSE_COMPONENT(UITaskManager)

 public:
  static void Describe(engine::FieldSet<UITaskManager>& f);

  // Timings and sizes.
  static constexpr float kOpenScale = 0.87f;
  static constexpr float kPopSeconds = 0.5f;
  static constexpr double kCloseCheckDelay = 0.5;  // real time after a completion
  static constexpr float kButtonSeconds = 0.5f;
  static constexpr float kPeekWidth = 33;           // what stays on screen of a hidden panel
  static constexpr float kCollapsedHeight = 120;
  static constexpr float kExpandedHeight = 280;
  static constexpr float kShakeSeconds = 1.0f;
  static constexpr float kShakeDegrees = 10.0f;     // about z only
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 45.0f;
  static constexpr float kWarningSeconds = 5.0f;

  // Scene references.
  engine::Ref<engine::RectTransform> content;      // parent of the cards
  engine::TemplateRef uiTaskTemplate;              // the card template (a UITask at its root)
  engine::Ref<engine::Button> collapseBtn, expandBtn, hideBtn, unhideBtn;
  engine::Ref<engine::GameObject> warningObj;      // the reminder's warning mark
  engine::Ref<engine::RectTransform> tasksContainer;  // the panel

  // Reminder.
  float delayTimer = 30;                           // seconds of game time without progress
  float currentTime = 0;                           // seconds counted so far
  bool reminderEnabled = true;

  // Rewards.
  int rewardSeed = 1;

  // State.
  bool isTaskPanelOpen = false;
  float containerWidth() const { return _containerWidth; }

  // Bus handlers.
  void OnTaskActivated(const Task& task);
  void OnTaskCompleted(const Task& task);
  void CheckIfCanShakePanel();                     // once per game-time second
  void ResetShakeTimer(const Task& task, const TaskData& step);
  void DisableReminder() { reminderEnabled = false; }
  void EnableReminder() { reminderEnabled = true; }

  // Buttons.
  void OnClickHide();
  void OnClickUnhide();
  void OnClickCollapse();
  void OnClickExpand();

  void ShakePanel();                               // bell, rotation shake, warning for 5 s

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  static bool ButtonsRefused();                    // day completed or popups disabled
  void SlideTo(float x);
  void ResizeTo(float height);
  static void Swap(engine::Button* show, engine::Button* hide);
  void ClosePanel();

  float _containerWidth = 0;
  engine::TweenHandle expansionTweener;            // the running slide or resize
  engine::TweenHandle scaleTweener;                // the running pop in or out
  engine::TweenHandle shakeTween_;
  engine::TweenHandle warningTween_;
  SeededRandom rewardRandom_{1};
};

}  // namespace Game

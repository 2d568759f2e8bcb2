#pragma once
// The task cards of the HUD's task panel (UITaskManager builds them):
//   UITask     one card: the task's label and title, one bar per step, the cash
//              it pays; it scrolls its bars as steps complete and, once its task
//              is done, pays, shrinks, slides away and destroys itself.
//   UITaskBar  one step bar: ticks when its step completes, unticks when the
//              step is reset (matched by the step itself, so two cards whose
//              tasks share a step both tick).
//
// A card made from its template is initialised with Init(task, random). Bars
// are laid out by the card, one every kBarPitch canvas units downwards, so the
// scroll moves exactly one bar per completed step.
//
// A card destroyed while its payment is still waiting (a scene change, the HUD
// torn down) pays at once: the player never loses a task's cash.

#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/random_range.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class Task;
class TaskData;

// --- The card's resizing data.
struct UI_TasksExpansion {
  float taskTitleOffset = 65;                    // height of the title block
  float verticalIncrease = 40;                   // height added per step
  engine::Ref<engine::RectTransform> rectTransform;  // the card's rect
  engine::Vec2 initialSize;                      // taken from rectTransform when the card wakes

  static void Describe(engine::FieldSet<UI_TasksExpansion>& f);

  void CaptureInitialSize();                     // initialSize = the rect's size (when set)
  void IncreaseRect(int steps);                  // height += taskTitleOffset + verticalIncrease * steps
  void ResetRect();                              // size = initialSize
};

// --- One step bar.
class UITaskBar : public engine::Component {
  HOUSE_COMPONENT(UITaskBar)

 public:
  static void Describe(engine::FieldSet<UITaskBar>& f);

  // Timings of the tick animation.
  static constexpr float kBumpScale = 1.07f;
  static constexpr float kBumpSeconds = 0.2f;
  static constexpr float kSettleDelay = 0.5f;
  static constexpr float kSettleSeconds = 0.3f;
  static constexpr float kTickPopSeconds = 0.3f;

  // Scene references.
  engine::Ref<engine::Image> taskBarImage;
  std::string taskBar_IncompleteSprite;          // sprite names
  std::string taskBar_completeSprite;
  engine::Ref<engine::Text> taskText;
  engine::Ref<engine::GameObject> tickObj;       // the tick mark

  // The step shown.
  void Init(const TaskData& step);               // its line, unticked
  const TaskData* taskData() const { return _taskData; }

  // Bus handlers (only for the bar's own step).
  void OnStepComplete(const Task& task, const TaskData& step);
  void OnStepReset(const Task& task, const TaskData& step);

  void SetTick(bool on);                         // the tick pops in (scale 0 -> 1) and shows or hides

 protected:
  void Awake() override;        // listens from creation to destruction, hidden or not

 private:
  const TaskData* _taskData = nullptr;
  engine::TweenHandle bumpTween_;                // the running bump, or none
};

// --- One task card.
class UITask : public engine::Component {
  HOUSE_COMPONENT(UITask)

 public:
  static void Describe(engine::FieldSet<UITask>& f);

  // Layout and timings.
  static constexpr float kBarPitch = 106;        // canvas units between bars, and the scroll per step
  static constexpr float kBarParkX = -229;       // where a new bar waits, left of the card
  static constexpr float kBarRestX = 287;        // where it slides in to
  static constexpr float kBarParkSeconds = 0.05f;
  static constexpr float kBarSlideSeconds = 0.25f;
  static constexpr float kBarSlideDelay = 0.5f;  // plus kBarStagger per bar
  static constexpr float kBarStagger = 0.25f;
  static constexpr float kScrollSeconds = 0.5f;
  static constexpr float kScrollDelay = 0.5f;
  static constexpr double kNewTaskSoundDelay = 0.5;   // real time
  static constexpr double kPaymentDelay = 2.0;        // real time after the task completed
  static constexpr engine::Vec2 kShrunkSize{484, 100};
  static constexpr float kShrinkDelay = 1.5f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kSlideOutDelay = 0.75f;
  static constexpr float kSlideOutSeconds = 0.75f;
  static constexpr float kSlideOutDistance = 1100;    // to the right, off the screen
  static constexpr int kRewardUnit = 5;               // the reward is 1 or 2 units
  static constexpr const char* kTalkIcon = "icon/TalkStep";    // drawn as a speech bubble
  static constexpr const char* kMoveToIcon = "icon/MoveToStep";  // drawn as a map pin

  // Scene references.
  UI_TasksExpansion ui_Expansion;
  engine::Ref<engine::Text> taskLabel, taskBrief, rewardCashText;
  engine::Ref<engine::RectTransform> layout;     // parent of the bars; scrolls
  engine::Ref<engine::Image> itemIcon;           // the item the task is about, as its model's icon (may be empty)
  engine::TemplateRef uiTaskBar;                 // the bar template
  bool isExpanded = true;

  // Set-up.
  void Init(const Task& task, SeededRandom& random);

  // State.
  const Task* task() const { return _task; }
  int reward() const { return _taskCompleteRewardCash; }
  int stepsCompleted() const { return _stepsCompleted; }
  const std::vector<engine::Ref<engine::GameObject>>& bars() const { return instantiatedBars; }
  bool paymentPending() const { return paymentPending_; }
  // The scroll the bars are heading for: 106 per completed step, at most n - 2 steps, never below 0.
  static float ScrollTarget(int steps, int stepsCompleted);

  // Operations.
  void SetScroll();
  void ToggleTasks();                            // collapse to the title or expand again

  // Bus handlers (only for the card's own task).
  void OnTaskCompleted(const Task& task);
  void OnTaskStepCompleted(const Task& task, const TaskData& step);
  void OnTaskStepReset(const Task& task, const TaskData& step);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Pay();                                    // once: the cash and its resource event
  void SlideOut();
  int StepCount() const;

  const Task* _task = nullptr;
  std::vector<engine::Ref<engine::GameObject>> instantiatedBars;
  int _taskCompleteRewardCash = 0;
  int _stepsCompleted = 0;

  engine::TweenHandle scrollTween_;
  bool paymentPending_ = false;
  bool paid_ = false;
};

}  // namespace Game

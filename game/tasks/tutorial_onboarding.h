#pragma once
// TutorialOnboarding: the once-only onboarding of the gameplay scene.
//
// On the first entry (preferences "OnBoardingDone" is not 1) it locks input,
// hides the HUD's pieces and, 2.5 s later (real time), types out a short
// series of picture-and-text prompts that the player taps through. After the
// last prompt comes the joystick lesson: the joystick fades in, its handle
// plays a drag demonstration and the first touch anywhere ends it. Then the
// first day starts (Day::StartDay), the HUD comes back, the door that was shut
// is enabled and opened, and 2 s later (real time) the hint shows. From then
// on the onboarding waits for CompleteOnboardingTutorial (raised by the
// school's question-and-answer zone), which stores "OnBoardingDone" = 1 with
// an immediate save and closes the door.
//
// The bus query IsTutorialCompleted answers while the component is enabled;
// its three answers (true, false, none) are read by each asker in its own way.
//
// Scene data: the prompts (picture and text) are fields; every scene
// reference is optional in the sense that a missing one is logged once at
// the start and its step is skipped. An empty prompt list goes straight to
// the joystick lesson.
//
//   {"type": "TutorialOnboarding", "fields": {"tutorialUIParent": "onboardingCard", "promptsData": [
//       {"promptSprite": "tutorial/mother", "promptTxt": "Good morning!"}], "door": "scienceDoor", ...}}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;
class Interactable_SingleDoor;
class LineToPoint;
class Task;

// One prompt card: its picture and its text (rich text allowed).
struct PromptData {
  std::string promptSprite;
  std::string promptTxt;
  static void Describe(engine::FieldSet<PromptData>& f);
};

class TutorialOnboarding : public engine::Component {
 public:
  HOUSE_COMPONENT(TutorialOnboarding)
  static void Describe(engine::FieldSet<TutorialOnboarding>& f);

  enum class TutorialStates { Prompts = 0, Joystick = 1, Transit = 2, Interact = 3 };

  // Persistence and timings.
  static constexpr std::string_view kDoneKey = "OnBoardingDone";  // 1: done
  static constexpr double kFirstPromptDelay = 2.5;    // real seconds after the scene start
  static constexpr double kStartEventDelay = 0.5;     // real seconds: "Gameplay:Tutorial:Start"
  static constexpr double kHintDelay = 2.0;           // real seconds after the day started
  static constexpr float kTypingSeconds = 2.5f;       // one prompt typed out, game time
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kTouchAreaGrowth = 2000.0f;  // beyond each side of the last prompt's button
  static constexpr float kBellVolume = 0.85f;
  static constexpr std::string_view kLastButtonLabel = "Start";

  // Prompt card (scene).
  engine::Ref<engine::GameObject> tutorialUIParent;   // root of the overlay, shown on top
  engine::Ref<engine::GameObject> promptContainer;
  engine::Ref<engine::Image> promptImage;
  engine::Ref<engine::Text> promptTxt;
  engine::Ref<engine::Button> nextPromptBtn;          // its own Image is the touch area
  engine::Ref<engine::Text> buttonTxt;
  std::vector<PromptData> promptsData;                // in display order
  engine::Ref<engine::AudioSource> keystorkeAudio;    // sounds while a text is typed

  // Joystick lesson (scene).
  engine::Ref<engine::GameObject> movementTutObj;
  engine::Ref<engine::CanvasGroup> joystickCanvas;
  engine::Ref<engine::RectTransform> joystickHandle;  // the demonstration drags it ...
  engine::Vec2 joystickDemoOffset{0, 80};             // ... this far from its rest, back and forth
  float joystickDemoSeconds = 0.6f;                   // one way

  // HUD pieces hidden while the prompts run (scene).
  engine::Ref<engine::CanvasGroup> staticBtnsCanvas;
  engine::Ref<engine::GameObject> tasksCanvas;
  engine::Ref<engine::GameObject> cashIcon;

  // World (scene).
  engine::Ref<LineToPoint> lineToPoint;               // guide line, on from the joystick lesson
  engine::Ref<Interactable_SingleDoor> door;          // disabled in the scene until the day starts

  // State.
  bool isTutorialCompleted() const { return _isTutorialCompleted; }
  TutorialStates currentState() const { return currentState_; }
  int earlyPromptIndex() const { return _earlyPromptIndex; }
  bool waitingInput() const { return _waitingInput; }

  // Operations.
  void HidePath();                                    // the guide line off

  // Bus handlers.
  bool IsTutorialCompleted() { return _isTutorialCompleted; }
  void CompleteOnboarding();                          // CompleteOnboardingTutorial
  void OnBabyPicked(ItemType) {}                      // held for the baby lessons; nothing yet
  void OnBabyDrop(ItemType, InteractionTarget) {}
  void OnBabyTaskStarted(const Task&) {}

  // The prompt button's click.
  void OnNextPrompt();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void WarnMissingReferences() const;                 // once, when the onboarding runs
  void EnterPrompts();
  void ShowFirstPrompt();
  void TypePrompt(size_t index);
  void StopTyping();
  void LeavePrompts();
  void EnterJoystick();
  void LeaveJoystick();
  void EnterTransit();
  void FinishLessons();                              // completion before the lesson ended: the day starts
  engine::Routine WaitForFirstTouch();
  bool TouchBeganThisFrame() const;
  void Play(SoundEffect sound, float volume) const;

  bool _isTutorialCompleted = false;
  bool running_ = false;                              // the onboarding was entered this scene
  int _earlyPromptIndex = 0;
  engine::TweenHandle _txtTweener;
  engine::TweenHandle handleTween_;                   // the joystick demonstration
  engine::Vec2 handleRest_;                           // where the demonstration started from
  bool _waitingInput = false;
  TutorialStates currentState_ = TutorialStates::Prompts;
};

}  // namespace Game

#pragma once
// The onboarding's test scene: a real engine with preferences (in memory or
// in a profile folder), the onboarding with its prompt card, the HUD pieces it
// hides and a door it opens, built in code; and a probe that hears what the
// onboarding tells the rest of the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/player/door.h"
#include "game/tasks/tutorial_onboarding.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {

// Hears the onboarding's raises.
class OnboardingProbe : public engine::Component {
 public:
  int started = 0, startDay = 0, hints = 0, disableInput = 0, enableInput = 0;
  std::vector<SoundEffect> sounds;

 protected:
  void OnEnable() override {
    Listen(EventManager::TutorialOnboarding::StartOnboardingTutorial, &OnboardingProbe::OnStarted);
    Listen(EventManager::Day::StartDay, &OnboardingProbe::OnStartDay);
    Listen(EventManager::Hints::ShowHint, &OnboardingProbe::OnHint);
    Listen(EventManager::InputEvents::DisableInput, &OnboardingProbe::OnDisableInput);
    Listen(EventManager::InputEvents::EnableInput, &OnboardingProbe::OnEnableInput);
    Listen(EventManager::Sounds::PlaySoundOneShotEnum, &OnboardingProbe::OnSound);
  }

 private:
  void OnStarted() { ++started; }
  void OnStartDay() { ++startDay; }
  void OnHint() { ++hints; }
  void OnDisableInput() { ++disableInput; }
  void OnEnableInput() { ++enableInput; }
  void OnSound(SoundEffect s, float) { sounds.push_back(s); }
};

class OnboardingScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    probe = &services().AddComponent<OnboardingProbe>();
  }

  // The whole onboarding set-up; `prompts` texts in order (pictures "p0", "p1" ...).
  TutorialOnboarding& Build(const std::vector<std::string>& prompts, bool withReferences = true) {
    // Woken once its references are set, as a scene load does.
    engine::GameObject& root = engine().CreateObject("Onboarding");
    root.SetActive(false);
    TutorialOnboarding& t = root.AddComponent<TutorialOnboarding>();
    for (size_t i = 0; i < prompts.size(); ++i) t.promptsData.push_back({"p" + std::to_string(i), prompts[i]});
    onboarding = &t;
    if (withReferences) SetReferences(root, t);
    root.SetActive(true);
    return t;
  }

  void SetReferences(engine::GameObject& root, TutorialOnboarding& t) {
    engine::GameObject& parent = engine().CreateObject("Overlay", &root.transform());
    parent.SetActive(false);
    engine::GameObject& container = engine().CreateObject("Card", &parent.transform());
    engine::GameObject& image = engine().CreateObject("Picture", &container.transform());
    engine::GameObject& text = engine().CreateObject("Text", &container.transform());
    engine::GameObject& button = engine().CreateObject("Next", &container.transform());
    engine::GameObject& label = engine().CreateObject("Label", &button.transform());
    t.tutorialUIParent = &parent;
    t.promptContainer = &container;
    t.promptImage = &image.AddComponent<engine::Image>();
    t.promptTxt = &text.AddComponent<engine::Text>();
    button.AddComponent<engine::Image>();
    engine::RectTransform::Of(button).sizeDelta = {300, 100};
    t.nextPromptBtn = &button.AddComponent<engine::Button>();
    t.buttonTxt = &label.AddComponent<engine::Text>();
    t.buttonTxt->text = "Next";

    engine::GameObject& lesson = engine().CreateObject("MovementLesson");
    lesson.SetActive(false);
    t.movementTutObj = &lesson;
    engine::GameObject& joystick = engine().CreateObject("Joystick");
    t.joystickCanvas = &joystick.AddComponent<engine::CanvasGroup>();
    engine::GameObject& handle = engine().CreateObject("Handle", &joystick.transform());
    t.joystickHandle = &engine::RectTransform::Of(handle);
    engine::GameObject& buttons = engine().CreateObject("FixedButtons");
    t.staticBtnsCanvas = &buttons.AddComponent<engine::CanvasGroup>();
    t.tasksCanvas = &engine().CreateObject("TaskCards");
    t.cashIcon = &engine().CreateObject("Cash");

    engine::GameObject& doorObject = engine().CreateObject("ScienceDoor");
    door = &doorObject.AddComponent<Interactable_SingleDoor>();
    door->SetEnabled(false);  // shut until the first day
    t.door = door;
  }

  // Taps the prompt button once.
  void Tap() { onboarding->nextPromptBtn->Press(); }
  // A touch goes down (and up again) somewhere on the screen.
  void Touch() {
    engine::Input& input = engine::Input::Of(engine());
    input.QueueTouch(0, engine::TouchPhase::Began, {500, 500});
    engine().RunFrames(1);
    input.QueueTouch(0, engine::TouchPhase::Ended, {500, 500});
    engine().RunFrames(1);
  }

  OnboardingProbe* probe = nullptr;
  TutorialOnboarding* onboarding = nullptr;
  Interactable_SingleDoor* door = nullptr;
};

}  // namespace Game::testing

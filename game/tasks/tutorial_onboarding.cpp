/*
 * Runs the first-launch lessons as a small state machine, Prompts to Joystick to Transit: a Leave
 * method tidies up one state, currentState_ changes, and an Enter method starts the next. Start
 * sets it going unless the saved flag says the lessons are done; taps on the prompt button, a
 * per-frame wait for a touch and the completion event then push it on. The delayed first prompt
 * and the waiting routine can outlive their state, so they check currentState_ or _waitingInput
 * before acting. Scene references may be unset, so they are tested at the point of use.
 */
#include "game/tasks/tutorial_onboarding.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/scene_effects.h"
#include "game/core/user_prefs.h"
#include "game/player/door.h"
#include "game/sdk/orv_core_sdk.h"

namespace Game {

namespace {

// The first `count` visible characters of a rich text, tags kept whole, so a
// half-typed prompt never shows a broken tag.
std::string TypedPrefix(const std::string& text, int count) {
  // Tags are copied without being counted, and the tag test comes before the count test. For
  // "<b>Hi</b>" a count of 0 gives "<b>", 1 gives "<b>H" and 2 gives the whole text, because the
  // closing tag is still taken after the last counted character. A '<' with no '>' after it counts
  // as an ordinary character.
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        out.append(text, i, close - i + 1);
        i = close + 1;
        continue;
      }
    }
    if (shown >= count) break;
    // One character: a UTF-8 lead byte with its continuation bytes.
    size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    out.append(text, i, next - i);
    i = next;
    ++shown;
  }
  return out;
}

// Counts characters by the same rules as TypedPrefix: whole tags skipped, a UTF-8 sequence as one.
// The two loops must stay in step, since this result is the end value of the typing count; a
// smaller one would leave the end of a prompt untyped. "<b>Hi</b>" gives 2.
int VisibleLength(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++count;
  }
  return count;
}

}  // namespace

// The strings are the keys of one entry of promptsData in the scene file, so renaming one means
// changing the scene data as well.
void PromptData::Describe(engine::FieldSet<PromptData>& f) {
  f.Field("promptSprite", &PromptData::promptSprite);
  f.Field("promptTxt", &PromptData::promptTxt);
}

// Binds the scene file's keys to the members, including the spelling keystorkeAudio. Progress such
// as currentState_ and _earlyPromptIndex is not listed, so it begins from its initial values.
void TutorialOnboarding::Describe(engine::FieldSet<TutorialOnboarding>& f) {
  f.Field("tutorialUIParent", &TutorialOnboarding::tutorialUIParent);
  f.Field("promptContainer", &TutorialOnboarding::promptContainer);
  f.Field("promptImage", &TutorialOnboarding::promptImage);
  f.Field("promptTxt", &TutorialOnboarding::promptTxt);
  f.Field("nextPromptBtn", &TutorialOnboarding::nextPromptBtn);
  f.Field("buttonTxt", &TutorialOnboarding::buttonTxt);
  f.Field("promptsData", &TutorialOnboarding::promptsData);
  f.Field("keystorkeAudio", &TutorialOnboarding::keystorkeAudio);
  f.Field("movementTutObj", &TutorialOnboarding::movementTutObj);
  f.Field("joystickCanvas", &TutorialOnboarding::joystickCanvas);
  f.Field("joystickHandle", &TutorialOnboarding::joystickHandle);
  f.Field("joystickDemoOffset", &TutorialOnboarding::joystickDemoOffset);
  f.Field("joystickDemoSeconds", &TutorialOnboarding::joystickDemoSeconds);
  f.Field("staticBtnsCanvas", &TutorialOnboarding::staticBtnsCanvas);
  f.Field("tasksCanvas", &TutorialOnboarding::tasksCanvas);
  f.Field("cashIcon", &TutorialOnboarding::cashIcon);
  f.Field("lineToPoint", &TutorialOnboarding::lineToPoint);
  f.Field("door", &TutorialOnboarding::door);
}

// --- Lifecycle

void TutorialOnboarding::Awake() { _isTutorialCompleted = UserPrefs::GetValue(kDoneKey, 0) == 1; }

// Relies on the flag Awake has read. The completion query and the completion event are heard even
// after the onboarding is done, while the item and task events are only heard as long as it is
// not.
void TutorialOnboarding::OnEnable() {
  Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &TutorialOnboarding::IsTutorialCompleted);
  Listen(EventManager::TutorialOnboarding::CompleteOnboardingTutorial, &TutorialOnboarding::CompleteOnboarding);
  if (!_isTutorialCompleted) {
    Listen(EventManager::Interactions::ItemPickUpEvent, &TutorialOnboarding::OnBabyPicked);
    Listen(EventManager::Interactions::ItemAlreadyPickedEvent, &TutorialOnboarding::OnBabyPicked);
    Listen(EventManager::Interactions::ItemUseEvent, &TutorialOnboarding::OnBabyDrop);
    Listen(EventManager::Tasks::OnTaskActivated, &TutorialOnboarding::OnBabyTaskStarted);
  }
  if (engine::Button* button = nextPromptBtn.get())
    Listen(button->onClick, [this] { OnNextPrompt(); });
}

void TutorialOnboarding::Start() {
  if (_isTutorialCompleted) {
    // The scene keeps the door's component off for a first launch; without this it would stay off on
    // every later launch, and a door opened then would never close by itself.
    if (Interactable_SingleDoor* d = door.get()) d->SetEnabled(true);
    return;
  }
  // Tells a running onboarding from a skipped one. currentState_ alone cannot, because its initial
  // value is Prompts even when the lessons never start.
  running_ = true;
  WarnMissingReferences();
  currentState_ = TutorialStates::Prompts;
  EnterPrompts();
}

// Gathers the unset references into one warning instead of one line for each, and records each of
// them separately for the miss recorder. It changes nothing: the steps themselves test their
// references again. The views in the list point at string literals, so they stay valid until the
// names are joined.
void TutorialOnboarding::WarnMissingReferences() const {
  std::vector<std::string_view> missing;
  auto check = [this, &missing](bool present, std::string_view name) {
    if (present) return;
    missing.push_back(name);
    engine::RecordUnsetReference(*this, name);
  };
  check(static_cast<bool>(tutorialUIParent), "tutorialUIParent");
  check(static_cast<bool>(promptContainer), "promptContainer");
  check(static_cast<bool>(promptImage), "promptImage");
  check(static_cast<bool>(promptTxt), "promptTxt");
  check(static_cast<bool>(nextPromptBtn), "nextPromptBtn");
  check(static_cast<bool>(buttonTxt), "buttonTxt");
  check(static_cast<bool>(keystorkeAudio), "keystorkeAudio");
  check(static_cast<bool>(movementTutObj), "movementTutObj");
  check(static_cast<bool>(joystickCanvas), "joystickCanvas");
  check(static_cast<bool>(joystickHandle), "joystickHandle");
  check(static_cast<bool>(staticBtnsCanvas), "staticBtnsCanvas");
  check(static_cast<bool>(tasksCanvas), "tasksCanvas");
  check(static_cast<bool>(cashIcon), "cashIcon");
  check(static_cast<bool>(lineToPoint), "lineToPoint");
  check(static_cast<bool>(door), "door");
  if (!missing.empty())
    engine::LogWarning("TutorialOnboarding: scene references not set, their steps are skipped: {}",
                       fmt::join(missing, ", "));
  if (promptsData.empty()) engine::LogWarning("TutorialOnboarding: no prompts; the joystick lesson comes first");
}

// --- Prompts

void TutorialOnboarding::EnterPrompts() {
  EventManager::TutorialOnboarding::StartOnboardingTutorial.Raise();
  EventManager::InputEvents::DisableInput.Raise();

  engine::SetActive(cashIcon, false);
  // The joystick is only made transparent here; EnterJoystick activates its object and fades the
  // alpha up from 0.
  if (engine::CanvasGroup* group = joystickCanvas.get()) group->alpha = 0.0f;
  engine::SetActive(tasksCanvas, false);
  if (engine::CanvasGroup* group = staticBtnsCanvas.get()) {
    // Switched off as well as transparent. LeaveJoystick starts the fade and EnterTransit switches
    // the object on, so both are needed to bring the buttons back.
    group->gameObject().SetActive(false);
    group->alpha = 0.0f;
  }

  DelayRealtime(kFirstPromptDelay, [this] {
    // Completion can come before this delay ends. If it comes after 1 s, the state is already
    // Transit at 2.5 s, and the card must not open over the running day.
    if (currentState_ != TutorialStates::Prompts) return;
    // With nothing to read, the lesson begins where the first prompt would have shown.
    if (promptsData.empty()) {
      LeavePrompts();
      currentState_ = TutorialStates::Joystick;
      EnterJoystick();
      return;
    }
    ShowFirstPrompt();
  });
  DelayRealtime(kStartEventDelay, [] { OrvCoreSDK::LogDesignEvent("Gameplay:Tutorial:Start"); });
}

void TutorialOnboarding::ShowFirstPrompt() {
  if (engine::GameObject* parent = tutorialUIParent.get()) {
    parent->transform().SetAsLastSibling();
    parent->SetActive(true);
  }
  engine::SetActive(promptImage, true);
  engine::SetActive(promptTxt, true);
  // Ends a typing tween that may still be running, so that two of them never write to the same
  // text.
  _txtTweener.Kill();
  TypePrompt(0);
}

// Types one prompt by counting from 0 to its visible length and rewriting the text at each step.
// The duration is fixed, so long prompts type faster: 50 characters in 2.5 s are 20 a second. An
// index past the end does nothing, and without a text object only the sound plays.
void TutorialOnboarding::TypePrompt(size_t index) {
  if (index >= promptsData.size()) return;
  Play(SoundEffect::ItemPick, 1.0f);
  engine::Text* text = promptTxt.get();
  if (!text) return;
  // A copy, which the tween's callback keeps for itself, so typing does not depend on promptsData
  // staying unchanged.
  const std::string full = promptsData[index].promptTxt;
  text->richText = true;
  text->text.clear();
  engine::Ref<engine::Text> target = promptTxt;
  _txtTweener = engine::TweenRunner::Of(engine())
                    .Count(0, VisibleLength(full), kTypingSeconds,
                           [target, full](int shown) {
                             if (engine::Text* t = target.get()) t->text = TypedPrefix(full, shown);
                           })
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*text)
                    .OnStart([this] {
                      if (engine::AudioSource* audio = keystorkeAudio.get()) {
                        audio->Stop();
                        audio->Play();
                      }
                    })
                    .OnComplete([this] {
                      if (engine::AudioSource* audio = keystorkeAudio.get()) audio->Stop();
                    });
}

// Cuts the typing short and silences the key sound by hand, without counting on the tween's
// OnComplete. When no tween is active it does nothing.
void TutorialOnboarding::StopTyping() {
  if (!_txtTweener.IsActive()) return;
  if (engine::AudioSource* audio = keystorkeAudio.get()) audio->Stop();
  _txtTweener.Kill();
}

void TutorialOnboarding::OnNextPrompt() {
  // Both tests are needed: running_ is false when the onboarding was skipped, and the state test
  // drops clicks that arrive after the last prompt.
  if (currentState_ != TutorialStates::Prompts || !running_) return;
  Play(SoundEffect::UI_Click, 1.0f);
  // Raised before logging, so the step number is the number of prompts tapped through: the first
  // tap logs step 1 and moves on to prompt index 1.
  ++_earlyPromptIndex;
  OrvCoreSDK::LogDesignEvent(fmt::format("Gameplay:Tutorial:Step:{}:Complete", _earlyPromptIndex));

  const int count = static_cast<int>(promptsData.size());
  if (_earlyPromptIndex >= count) {
    LeavePrompts();
    currentState_ = TutorialStates::Joystick;
    EnterJoystick();
    return;
  }
  // With three prompts this holds after the second tap, when the index is 2. The index only grows,
  // so the button is relabelled and enlarged once.
  if (_earlyPromptIndex == count - 1) {
    if (engine::Text* label = buttonTxt.get()) label->text = std::string(kLastButtonLabel);
    // The last prompt's button takes a tap anywhere on the screen.
    if (engine::Button* button = nextPromptBtn.get()) {
      // The growth is per side and sizeDelta covers both sides, so width and height each gain 2 *
      // 2000 = 4000.
      engine::RectTransform& area = engine::RectTransform::Of(button->gameObject());
      area.sizeDelta = area.sizeDelta + engine::Vec2{2 * kTouchAreaGrowth, 2 * kTouchAreaGrowth};
    }
  }
  const PromptData& prompt = promptsData[static_cast<size_t>(_earlyPromptIndex)];
  if (engine::Image* image = promptImage.get()) image->sprite = prompt.promptSprite;
  // The old tween must end before the next prompt starts, or a quick tap would leave two texts
  // being typed into one object.
  StopTyping();
  TypePrompt(static_cast<size_t>(_earlyPromptIndex));
}

void TutorialOnboarding::LeavePrompts() {
  StopTyping();
  engine::SetActive(promptContainer, false);
  engine::SetActive(promptImage, false);
  engine::SetActive(promptTxt, false);
  // StopTyping leaves the sound alone when no tween is active, so it is stopped here in either
  // case.
  if (engine::AudioSource* audio = keystorkeAudio.get()) audio->Stop();
}

// --- Joystick lesson

void TutorialOnboarding::EnterJoystick() {
  engine::SetActive(movementTutObj, true);
  // Set before the routine starts, because WaitForFirstTouch runs only as long as this is true.
  _waitingInput = true;
  engine::SetActive(joystickCanvas, true);
  // Ends the lock set by EnterPrompts. FinishLessons passes through this state too, so an early
  // completion also gives the player control back.
  EventManager::InputEvents::EnableInput.Raise();
  engine::SetActive(lineToPoint, true);

  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  if (engine::CanvasGroup* group = joystickCanvas.get()) {
    engine::Ref<engine::CanvasGroup> target = joystickCanvas;
    tweens
        .FromTo(0.0f, 1.0f, kFadeSeconds,
                [target](float a) {
                  if (engine::CanvasGroup* g = target.get()) g->alpha = a;
                })
        .SetTarget(*group);
  }
  if (engine::RectTransform* handle = joystickHandle.get()) {
    // Remembered before the tween moves the handle, so LeaveJoystick can put it back. With a rest
    // of (0, 0) and the default offset the handle swings between y 0 and y 80.
    handleRest_ = handle->anchoredPosition;
    engine::Ref<engine::RectTransform> target = joystickHandle;
    const engine::Vec3 from{handleRest_.x, handleRest_.y, 0};
    const engine::Vec3 to{handleRest_.x + joystickDemoOffset.x, handleRest_.y + joystickDemoOffset.y, 0};
    handleTween_ = tweens
                       .FromTo(from, to, joystickDemoSeconds,
                               [target](engine::Vec3 p) {
                                 if (engine::RectTransform* h = target.get()) h->anchoredPosition = {p.x, p.y};
                               })
                       .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
                       .SetEase(engine::Ease::InOutQuad)
                       .SetTarget(*handle);
  }
  StartRoutine(WaitForFirstTouch());
}

// True for a new touch of finger 0, a fresh press of the left mouse button or a movement axis away
// from zero. The axis is read as a state, not as a press, so a key already held down ends the
// lesson at the first check.
bool TutorialOnboarding::TouchBeganThisFrame() const {
  const engine::Input& input = engine::Input::Of(engine());
  for (const engine::Touch& touch : input.touches())
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
  // The movement keys stand in for the joystick: a desktop player's first step is the lesson's touch.
  return input.GetMouseButtonDown(0) || input.MoveAxis() != engine::Vec2{};
}

engine::Routine TutorialOnboarding::WaitForFirstTouch() {
  co_await engine::NextFrame();  // the release that pressed "Start" belongs to this frame
  // Checked again after each frame. If FinishLessons has ended the lesson meanwhile, the flag is
  // false and the routine runs out without entering Transit a second time.
  while (_waitingInput) {
    if (TouchBeganThisFrame()) {
      LeaveJoystick();
      currentState_ = TutorialStates::Transit;
      EnterTransit();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void TutorialOnboarding::LeaveJoystick() {
  _waitingInput = false;
  // The demonstration loops without end and can be stopped anywhere on its way, for example 40
  // units up, so the handle is set back to its rest.
  if (handleTween_.IsActive()) {
    handleTween_.Kill();
    if (engine::RectTransform* handle = joystickHandle.get()) handle->anchoredPosition = handleRest_;
  }
  engine::SetActive(movementTutObj, false);
  if (engine::CanvasGroup* group = staticBtnsCanvas.get()) {
    engine::Ref<engine::CanvasGroup> target = staticBtnsCanvas;
    engine::TweenRunner::Of(engine())
        .FromTo(0.0f, 1.0f, kFadeSeconds,
                [target](float a) {
                  if (engine::CanvasGroup* g = target.get()) g->alpha = a;
                })
        .SetTarget(*group);
  }
  // The lesson counts as one step after the prompts: three tapped prompts log steps 1 to 3, and
  // this logs 4.
  OrvCoreSDK::LogDesignEvent(fmt::format("Gameplay:Tutorial:Step:{}:Complete", _earlyPromptIndex + 1));
}

// --- The first day

void TutorialOnboarding::EnterTransit() {
  EventManager::Day::StartDay.Raise();
  Play(SoundEffect::SchoolBell, kBellVolume);
  // The fade started in LeaveJoystick has set out from alpha 0, so the buttons come up gradually
  // once their object is on.
  engine::SetActive(staticBtnsCanvas, true);
  engine::SetActive(tasksCanvas, true);
  engine::SetActive(cashIcon, true);
  if (Interactable_SingleDoor* d = door.get()) {
    // Enabled before it is opened, since the door closes by itself only while its component is on.
    d->SetEnabled(true);
    d->Open();
  }
  DelayRealtime(kHintDelay, [] { EventManager::Hints::ShowHint.Raise(); });
}

void TutorialOnboarding::CompleteOnboarding() {
  // Must come first: it may turn the guide line on and open the door, and the lines below close
  // the door and hide the line again.
  FinishLessons();
  _isTutorialCompleted = true;
  // 1 is the value Awake compares with; a missing key reads as 0 and the onboarding runs.
  UserPrefs::SetValue(kDoneKey, 1);
  // Saved at once: the onboarding must not come back if the app dies right after.
  if (engine::PrefsStore* store = UserPrefs::Store()) store->Flush();
  OrvCoreSDK::LogDesignEvent("Gameplay:Tutorial:Complete");
  if (Interactable_SingleDoor* d = door.get()) d->Close();
  HidePath();  // the guide leads to the homework corner, which has just been reached
}

void TutorialOnboarding::FinishLessons() {
  // Completion may come before the lesson's touch (the homework corner reached by keys): the
  // lessons end here and the first day starts, once, as a finished lesson would start it.
  if (!running_) return;
  // Two separate tests rather than an else, so a completion during the prompts falls through both:
  // Prompts to Joystick here, Joystick to Transit below. In Transit neither holds, and a repeated
  // completion does not start the day again.
  if (currentState_ == TutorialStates::Prompts) {
    LeavePrompts();
    currentState_ = TutorialStates::Joystick;
    EnterJoystick();
  }
  if (currentState_ == TutorialStates::Joystick) {
    LeaveJoystick();
    currentState_ = TutorialStates::Transit;
    EnterTransit();
  }
}

void TutorialOnboarding::HidePath() { engine::SetActive(lineToPoint, false); }

void TutorialOnboarding::Play(SoundEffect sound, float volume) const {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, volume);
}

}  // namespace Game

/*
 * Runs one selfie session from the pose list to the closing. Awake builds the pose buttons and
 * applies the first pose; presses and drags then act on the animator and the model of the shared
 * SelfieMode instance, and drags stop once CaptureSelfie sets the captured latch. From there
 * realtime delays carry control through TakePicture, DisplayResults and FillBar to the result
 * view, and ClosePanel, reached from the close or the resume button, ends the session. The
 * tutorial has no state machine: the steps ask TutorialDone again and move the pointer alongside
 * the normal flow.
 */
#include "game/ui/ui_selfie_mode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/render_texture.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"
#include "game/core/service_links.h"
#include "game/core/ui_helpers.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/meta/selfie_mode.h"

namespace Game {

namespace {

// Read from the preferences on each call, so the write in ClosePanel counts at once for later
// checks. A player with no stored value counts as not done.
bool TutorialDone() { return UserPrefs::GetValue(SelfieMode::SelfieTutorial, false); }

void Log(std::string_view event) { ServiceLinks::LogDesignEvent.Raise(event); }

}  // namespace

void PoseData::Describe(engine::FieldSet<PoseData>& f) {
  f.Field("type", &PoseData::type);
  f.Field("icon", &PoseData::icon);
  f.Field("isRad", &PoseData::isRad);
}

// poseButtons is not listed, because AddListeners fills it at run time from poseTemplate and
// allPoses.
void SelfieControl::Describe(engine::FieldSet<SelfieControl>& f) {
  f.Field("poseTemplate", &SelfieControl::poseTemplate);
  f.Field("parent", &SelfieControl::parent);
  f.Field("captureBtn", &SelfieControl::captureBtn);
  f.Field("saveBtn", &SelfieControl::saveBtn);
  f.Field("closeBtn", &SelfieControl::closeBtn);
  f.Field("flash", &SelfieControl::flash);
  f.Field("poseListParent", &SelfieControl::poseListParent);
  f.Field("allPoses", &SelfieControl::allPoses);
}

void SelfieResults::Describe(engine::FieldSet<SelfieResults>& f) {
  f.Field("parent", &SelfieResults::parent);
  f.Field("selfieImg", &SelfieResults::selfieImg);
  f.Field("likesCount", &SelfieResults::likesCount);
  f.Field("starsCount", &SelfieResults::starsCount);
  f.Field("fillbar", &SelfieResults::fillbar);
  f.Field("milestones", &SelfieResults::milestones);
  f.Field("resumeBtn", &SelfieResults::resumeBtn);
}

// Only the two authored groups are listed; the latch, the angles, the counts and the picture start
// from their initializers in the class with each new panel.
void UI_SelfieMode::Describe(engine::FieldSet<UI_SelfieMode>& f) {
  f.Field("controls", &UI_SelfieMode::controls);
  f.Field("results", &UI_SelfieMode::results);
}

int UI_SelfieMode::MilestonesFor(float fill) {
  // 0.334, not a third: a full bar lights two milestones, the first from 1203 likes and the second from 2405.
  return static_cast<int>(std::floor(fill / kMilestoneShare));
}

// --- Opening

void UI_SelfieMode::Awake() {
  AddListeners();
  Log("Gameplay:UI:SelfieMode:Open");
}

// Must run once per panel: a second call would append another set of pose buttons to the list and
// connect the fixed buttons twice.
void UI_SelfieMode::AddListeners() {
  if (engine::Button* b = controls.captureBtn.get()) ListenWhileAlive(b->onClick, [this] { CaptureSelfie(); });
  if (engine::Button* b = controls.saveBtn.get()) ListenWhileAlive(b->onClick, [this] { SaveSelfie(); });
  if (engine::Button* b = controls.closeBtn.get()) ListenWhileAlive(b->onClick, [this] { ClosePanel(); });
  if (engine::Button* b = results.resumeBtn.get()) ListenWhileAlive(b->onClick, [this] { ClosePanel(); });

  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  engine::GameObject* list = controls.poseListParent.get();
  for (const PoseData& pose : controls.allPoses) {
    // Without the asset system, the list parent or a template id nothing is instantiated, and the
    // pose takes the same error path as a template that lacks a SelectableButton.
    engine::GameObject* object = assets && list && !controls.poseTemplate.empty()
                                     ? assets->Instantiate(controls.poseTemplate.id, &list->transform())
                                     : nullptr;
    SelectableButton* button = object ? object->GetComponent<SelectableButton>() : nullptr;
    if (button == nullptr) {
      engine::LogError("UI_SelfieMode: template '{}' gives no SelectableButton", controls.poseTemplate.id);
      // An instance without the button component would stay in the list as an entry that answers
      // no press, so it is removed before the next pose is tried.
      if (object) engine().DestroyImmediate(*object);
      continue;
    }
    object->SetName(std::string("Pose") + std::string(engine::EnumName(pose.type)));  // pressed by name in scripts
    if (engine::Image* icon = button->icon.get()) icon->sprite = pose.icon;
    button->SetRAd(pose.isRad);
    const SelfiePose type = pose.type;
    // The listener holds a Ref rather than the raw pointer, so a press that arrives after the
    // button is gone does nothing.
    engine::Ref<SelectableButton> target(button);
    button->AddListener([this, type, target] {
      if (SelectableButton* b = target.get()) OnClickPose(type, *b);
    });
    controls.poseButtons.emplace_back(button);
  }
  // The opening choice goes through the same handler as a press, which also uses up ignoreLogOnce.
  // The first authored pose should therefore be a free one: an ad pose here would ask for its
  // video as soon as the panel opens.
  if (!controls.poseButtons.empty() && controls.poseButtons.front() && !controls.allPoses.empty()) {
    SelectableButton& first = *controls.poseButtons.front();
    OnClickPose(controls.allPoses.front().type, first);
    // OnClickPose only deselects the other buttons, so the first one has to be marked as selected
    // separately.
    first.Select();
  }
  // The check is made when the delay ends, not when it is scheduled. The pointer goes to index 1
  // because the first pose is already chosen; with a single pose the step is logged but nothing is
  // pointed at.
  DelayRealtime(kTutorialDelay, [this] {
    if (TutorialDone()) return;
    Log("Gameplay:UI:SelfieMode:Tutorial:Step1");
    if (controls.poseButtons.size() > 1) PointAt(controls.poseButtons[1].get());
  });
}

// --- Poses

void UI_SelfieMode::OnClickPose(SelfiePose pose, SelectableButton& btn) {
  engine::Ref<SelectableButton> pressed(&btn);
  // Shared by the free and the rewarded path, so both deselect the other buttons before the pose
  // changes. It captures by value because the rewarded path may run it after this call has
  // returned.
  auto choose = [this, pose, pressed] {
    for (const engine::Ref<SelectableButton>& other : controls.poseButtons)
      if (SelectableButton* b = other.get(); b && b != pressed.get()) b->DeSelect();
    AnimatePose(pose);
  };
  if (btn.isRad) {
    Log("Gameplay:UI:SelfieMode:Rewarded:Click");
    // choose uses the raw this, so the reward callback must test self first: the panel may have
    // been destroyed while the video was showing.
    engine::Ref<UI_SelfieMode> self(this);
    RequestRewardedVideo(
        [self, pressed, choose] {
          if (!self) return;
          choose();
          EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.0f);
          if (SelectableButton* b = pressed.get()) b->SetRAd(false);  // free while this panel stays open
          Log("Gameplay:UI:SelfieMode:Rewarded:Claim");
        },
        "SelfieMode");
  } else {
    choose();
  }
  // Reached in both branches, whether or not the reward has come, so pressing an ad pose also
  // moves the tutorial on to the capture button.
  AfterPose();
}

void UI_SelfieMode::AfterPose() {
  if (ignoreLogOnce) {
    ignoreLogOnce = false;  // the opening's own choice of the first pose is no tutorial step
    return;
  }
  if (TutorialDone()) return;
  Log("Gameplay:UI:SelfieMode:Tutorial:Step2");
  PointAt(controls.captureBtn.get());
}

// The enum name doubles as the animator state name, for example "Heart", so a new pose in
// GAME_SELFIE_POSE_LIST needs a state of the same name. The 0.01 s fade makes the change
// practically a cut.
void UI_SelfieMode::AnimatePose(SelfiePose pose) {
  SelfieMode* selfie = SelfieMode::Instance.get();
  if (engine::Animator* animator = selfie ? selfie->playerAnim.get() : nullptr)
    animator->CrossFadeInFixedTime(engine::EnumName(pose), 0.01f);
}

void UI_SelfieMode::OnDrag(engine::PointerEventData& event) {
  SelfieMode* selfie = SelfieMode::Instance.get();
  engine::GameObject* model = selfie ? selfie->player3d.get() : nullptr;
  // Turning stops with the latch, so the model keeps the angle it had at the press until the
  // picture is rendered.
  if (model == nullptr || captured) return;
  // Unscaled time keeps the model turning while game time is stopped. In a frame of 0.02 s the
  // step is 4.75 * 0.02 = 0.095, so a drag of 100 units turns it by 9.5 degrees.
  const float step = kSensitivity * engine().time().unscaledDeltaTime;
  yaw += step * event.delta.x;
  pitch = std::clamp(pitch + step * event.delta.y, kMinPitch, kMaxPitch);
  // The rotation is rebuilt from the accumulated angles, which start at 0, so the first drag
  // replaces whatever local rotation the model had. Yaw has no limit; only pitch is clamped.
  model->transform().SetLocalRotation(engine::Quat::Euler({pitch, yaw, 0}));
}

// --- Capture

void UI_SelfieMode::CaptureSelfie() {
  if (captured) return;  // the latch: a second tap before the picture takes nothing
  captured = true;
  SelfieMode* selfie = SelfieMode::Instance.get();
  if (engine::Animator* animator = selfie ? selfie->playerAnim.get() : nullptr) animator->speed = 0;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Camera, 1.0f);
  if (engine::Image* flash = controls.flash.get()) {
    flash->gameObject().SetActive(true);
    flash->color.a = 0;
    engine::Ref<engine::Image> target(flash);
    auto set = [target](float a) {
      if (engine::Image* image = target.get()) image->color.a = a;
    };
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    // Alpha rises to 0.9 in 0.25 s and falls back to 0 in another 0.25 s, so the flash lasts as
    // long as kCaptureDelay. The second half is started from the completion of the first, and both
    // run in real time.
    tweens.FromTo(0.0f, kFlashAlpha, kFlashHalfSeconds, set).SetUpdate(true).SetTarget(*flash).OnComplete([&tweens, set, target] {
      if (engine::Image* image = target.get()) tweens.FromTo(kFlashAlpha, 0.0f, kFlashHalfSeconds, set).SetUpdate(true).SetTarget(*image);
    });
  }
  DelayRealtime(kCaptureDelay, [this] {
    TakePicture();
    // The seed is the frame number at the moment of the picture, so the like count depends on
    // nothing the player did with the pose or the angle.
    SeededRandom random(static_cast<std::uint64_t>(engine().time().frameCount));
    DisplayResults(random.Range(kMinLikes, kMaxLikes + 1));
    Log("Gameplay:UI:SelfieMode:Capture");
    if (!TutorialDone()) Log("Gameplay:UI:SelfieMode:Tutorial:Step3");
    // With nothing stored the count starts from a full refill. The new value is written before
    // OnSelfieCapture is raised, so a listener that reads the key sees the lowered count; 0 stays
    // 0.
    const int left = UserPrefs::GetValue(SelfieMode::kRemainingSelfiesKey, SelfieMode::kSelfiesPerRefill);
    UserPrefs::SetValue(SelfieMode::kRemainingSelfiesKey, std::max(0, left - 1));
    EventManager::UI::OnSelfieCapture.Raise();
  });
}

void UI_SelfieMode::TakePicture() {
  // Hidden before the result view opens, which ends the choice of poses and the flash along with
  // it.
  engine::SetActive(controls.parent, false);
  SelfieMode* selfie = SelfieMode::Instance.get();
  engine::Camera* camera = selfie ? selfie->selfieCamera.get() : nullptr;
  const engine::Vec2 size = engine::Screen::Of(engine()).size();
  // The picture has the size of the screen, with at least one pixel per side, so a screen
  // reporting 0 still gives a valid size.
  tempCapture = std::make_shared<engine::RenderTexture>(std::max(1, static_cast<int>(size.x)),
                                                        std::max(1, static_cast<int>(size.y)), "selfie");
  if (camera) {
    // The camera's own target is put back after the single render. Otherwise it would go on
    // drawing into the picture and keep the texture alive after the panel has let go of it.
    std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture;
    camera->targetTexture = tempCapture;
    camera->Render();  // headless, the picture stays blank
    camera->targetTexture = std::move(previous);
  }
  if (engine::Image* picture = results.selfieImg.get()) picture->texture = tempCapture;
}

void UI_SelfieMode::DisplayResults(int likeCount) {
  if (!TutorialDone()) EventManager::TutorialOnboarding::HidePointer.Raise();
  engine::SetActive(results.parent, true);
  likes = likeCount;
  // Integer division comes before the doubling, so stars come in pairs: 1200 to 2399 likes give 2,
  // 2400 to 3599 give 4, and only 3600 gives 6.
  stars = StarsFor(likeCount);
  // The cast keeps this from being an integer division, which would give 0 for everything below
  // 3600. 1800 likes give 0.5, and FillBar then lights one milestone, as 0.5 / 0.334 is about 1.5.
  const float fill = static_cast<float>(likeCount) / kMaxLikes;
  DelayRealtime(kResultsDelay, [this, fill] {
    FillBar(fill);
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    engine::Ref<engine::Text> likesLabel = results.likesCount, starsLabel = results.starsCount;
    tweens.Count(0, likes, kCountSeconds, [likesLabel](int v) {
      if (engine::Text* t = likesLabel.get()) t->text = std::to_string(v);
    }).SetTarget(*this);
    tweens.Count(0, stars, kCountSeconds, [starsLabel](int v) {
      if (engine::Text* t = starsLabel.get()) t->text = std::to_string(v);
    }).SetTarget(*this).OnComplete([this] {
      if (!TutorialDone()) PointAt(results.resumeBtn.get());
    });
  });
}

// Without a bar only the sound plays: the milestones are switched on from the bar's tween, so they
// stay as they were.
void UI_SelfieMode::FillBar(float value) {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Fill, 0.5f);
  engine::Image* bar = results.fillbar.get();
  if (bar == nullptr) return;
  const int lit = MilestonesFor(value);
  engine::Ref<engine::Image> target(bar);
  engine::TweenRunner::Of(engine())
      .FromTo(bar->fillAmount, value, kFillSeconds,
              [this, target, lit](float v) {
                if (engine::Image* image = target.get()) image->fillAmount = v;
                // Each step switches on the first lit milestones again, so they appear with the
                // first step and not as the bar passes them. The size check covers a panel with
                // fewer milestone objects than lit.
                for (size_t i = 0; i < results.milestones.size() && static_cast<int>(i) < lit; ++i)
                  engine::SetActive(results.milestones[i], true);
              })
      .SetUpdate(true)
      .SetTarget(*bar);
}

// --- Closing

void UI_SelfieMode::ClosePanel() {
  // ReportClosed below belongs with this check: everything in between must happen once per panel,
  // above all the item use.
  if (isReported()) return;  // close and resume in one frame: one closing
  if (!TutorialDone()) {
    Log("Gameplay:UI:SelfieMode:Tutorial:Complete");
    UserPrefs::SetValue(SelfieMode::SelfieTutorial, true);
    EventManager::TutorialOnboarding::HidePointer.Raise();
  }
  // Raised on any close, also when no picture was taken.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::TakeSelfie, InteractionTarget::SelfieZone);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  ReportClosed();
  if (SelfieMode* selfie = SelfieMode::Instance.get()) selfie->CloseSelfie();
  engine().Destroy(gameObject());
}

// Time is resumed here and not in ClosePanel, so a panel that is destroyed by another route gives
// game time back too. The panel and the result image share ownership of the texture, so both
// references have to be dropped.
void UI_SelfieMode::OnPanelDestroy() {
  tempCapture.reset();
  if (engine::Image* picture = results.selfieImg.get()) picture->texture.reset();
  EventManager::Game::ResumeTimeScale.Raise();
  Log("Gameplay:UI:SelfieMode:Close");
}

// A null target raises nothing and leaves the pointer as it was.
void UI_SelfieMode::PointAt(engine::Component* target) {
  if (target) EventManager::TutorialOnboarding::ShowPointer.Raise(&target->transform());
}

}  // namespace Game

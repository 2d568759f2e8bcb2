#pragma once
// UI_SelfieMode: the panel of selfie mode (UIPanels::UI_SelfieMode), opened by
// SelfieMode::SetupSelfie. The player drags anywhere to turn the mother's
// model (pitch kept within -25..20 degrees), picks a pose (an ad pose costs
// one rewarded video "SelfieMode" and is free for the rest of this opening)
// and presses capture: the pose freezes, the flash plays and 0.5 s later the
// selfie camera renders one picture, which the result view shows with a
// random count of likes (1200..3600), stars and a fill bar. Closing (the close
// or the resume button) reports the use (ItemUseEvent TakeSelfie at
// SelfieZone), gives the game back and destroys the panel, which releases the
// picture.
//
// A capture is latched: the first press takes the one picture of an opening
// and lowers "RemainingSelfies" once (never below 0); later presses, also
// within the 0.5 s before the picture, do nothing.
//
// Tutorial (while "SelfieTuturialDone" is 0): the pointer goes to the second
// pose, then to capture, then to resume; any close completes it.

#include <memory>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "game/core/shared_enums.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RenderTexture;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class SelectableButton;

#define GAME_SELFIE_POSE_LIST(X) X(Victory, 0) X(Heart, 1) X(Wave, 2)
HOUSE_ENUM(SelfiePose, std::int32_t, GAME_SELFIE_POSE_LIST)

// One pose button.
struct PoseData {
  SelfiePose type = SelfiePose::Victory;
  std::string icon;    // sprite of the button's icon
  bool isRad = false;  // costs one rewarded video
  static void Describe(engine::FieldSet<PoseData>& f);
};

struct SelfieControl {
  engine::TemplateRef poseTemplate;  // one pose button (a SelectableButton)
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::Button> captureBtn, saveBtn, closeBtn;
  engine::Ref<engine::Image> flash;
  engine::Ref<engine::GameObject> poseListParent;
  std::vector<engine::Ref<SelectableButton>> poseButtons;
  std::vector<PoseData> allPoses;
  static void Describe(engine::FieldSet<SelfieControl>& f);
};

struct SelfieResults {
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::Image> selfieImg;
  engine::Ref<engine::Text> likesCount, starsCount;
  engine::Ref<engine::Image> fillbar;
  std::vector<engine::Ref<engine::GameObject>> milestones;
  engine::Ref<engine::Button> resumeBtn;
  static void Describe(engine::FieldSet<SelfieResults>& f);
};

class UI_SelfieMode : public UIPanel, public engine::IDragHandler {
  HOUSE_COMPONENT(UI_SelfieMode)

 public:
  static void Describe(engine::FieldSet<UI_SelfieMode>& f);

  static constexpr double kTutorialDelay = 0.5, kCaptureDelay = 0.5, kResultsDelay = 1.0;
  static constexpr float kFlashAlpha = 0.9f, kFlashHalfSeconds = 0.25f;
  static constexpr int kMinLikes = 1200, kMaxLikes = 3600, kLikesPerStarPair = 1200;
  static constexpr float kMilestoneShare = 0.334f;
  static constexpr float kCountSeconds = 1.5f, kFillSeconds = 1.5f;
  static constexpr float kSensitivity = 4.75f, kMinPitch = -25.0f, kMaxPitch = 20.0f;

  // Authored.
  SelfieControl controls;
  SelfieResults results;

  // State.
  std::shared_ptr<engine::RenderTexture> tempCapture;  // the last picture, released with the panel
  bool ignoreLogOnce = true;
  bool captured = false;  // the latch: one picture per opening
  int likes = 0, stars = 0;
  float pitch = 0, yaw = 0;

  void AddListeners();
  void OnClickPose(SelfiePose pose, SelectableButton& btn);
  void AnimatePose(SelfiePose pose);
  void CaptureSelfie();
  void DisplayResults(int likeCount);
  void FillBar(float value);
  void SaveSelfie() {}  // the picture stays in the panel
  void ClosePanel();

  static int StarsFor(int likeCount) { return likeCount / kLikesPerStarPair * 2; }
  static int MilestonesFor(float fill);

  void OnDrag(engine::PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnPanelDestroy() override;

 private:
  void TakePicture();
  void AfterPose();
  void PointAt(engine::Component* target);
};

}  // namespace Game

#pragma once
// The cross-promotion panels, made by the manager from templates
// ("sdk/CP_AD_Large_portrait", "sdk/CP_AD_Large_landscape", "sdk/CP_AD_Small"):
//
// CrossPromotionPanel: the full-screen ad. It pauses the game for its 5-second
// countdown (CPAdTimer, real time) and 3 s after it, then shows its close button
// and gives back the time scale it found. Download and close each end in the
// closed callback and the panel's destruction 0.15 s later; the back key closes
// it once it may be closed.
//
// CrossPromotionPanelSmall: an icon banner placed into a container of the
// caller's screen (the container's grid layout, made when missing, is one column
// of the container's size, so the banner fills it).
//
// A click opens the ad's link with the store's tracking parameters through the
// engine's URL opener, but only an https or store link; any other (javascript:,
// file:, a link with blanks or control characters) opens nothing and is logged.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/sdk/cross_promotion/cross_promotion_ad.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvCore::CrossPromotion::UI {

using Api::CrossPromotionAdGeneric;

// https, or a store's own scheme; nothing with blanks or control characters.
bool IsSafeCampaignLink(std::string_view url);
// The ad's link with its tracking parameters, opened when safe; false (logged) when refused.
bool OpenCampaignLink(engine::Engine& engine, const CrossPromotionAdGeneric& ad);

class CPAdTimer : public engine::Component {
  HOUSE_COMPONENT(CPAdTimer)

 public:
  engine::Ref<engine::Image> timerBar;
  engine::Ref<engine::Text> timerLbl;
  float totalTime = 0;
  float timeRemaining = 0;
  bool timerIsRunning = false;

  static void Describe(engine::FieldSet<CPAdTimer>& f);
  void Init(float time);
  void UpdateTimerUI();

 protected:
  void Update() override;
  void OnDisable() override;
};

class CrossPromotionPanel : public engine::Component {
  HOUSE_COMPONENT(CrossPromotionPanel)

 public:
  static constexpr std::string_view TAG = "CrossPromotionPanel";
  static constexpr float kCountdownSeconds = 5.0f;
  static constexpr float kBeforeCloseSeconds = 3.0f;
  static constexpr float kDestroyDelay = 0.15f;

  bool isLandscape = false;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Image> promoImg;
  engine::Ref<engine::Text> gameTitleLbl;
  engine::Ref<engine::Text> descriptionLbl;
  engine::Ref<engine::GameObject> bottomPanel;
  engine::Ref<CPAdTimer> adTimer;
  engine::Ref<engine::Button> crossBtn;     // close
  engine::Ref<engine::Button> downloadBtn;  // on the bottom panel
  std::shared_ptr<CrossPromotionAdGeneric> cpAd;
  std::function<void()> adClosedCallback;
  std::function<void()> adClickedCallback;
  bool canCloseAd = false;

  static void Describe(engine::FieldSet<CrossPromotionPanel>& f);
  bool SetCrossPromotionAd(std::shared_ptr<CrossPromotionAdGeneric> ad);
  void DisplayAd(std::function<void()> closedCallback, std::function<void()> clickedCallback);
  void StopTimerRoutine();
  void OnClickClose_Btn();
  void OnClickDownloadNow_Btn();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine DisplayAdRoutine();
  void GiveBackTimeScale();

  engine::RoutineHandle displayRoutine_{};
  float foundTimeScale_ = 1.0f;
  bool holdsTimeScale_ = false;
  bool closed_ = false;  // the first close decides
};

class CrossPromotionPanelSmall : public engine::Component {
  HOUSE_COMPONENT(CrossPromotionPanelSmall)

 public:
  static constexpr std::string_view TAG = "CrossPromotionPanelSmall";
  static constexpr float kHideDestroyDelay = 2.0f;

  engine::Ref<engine::GameObject> parentContainer;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> titleLbl;
  engine::Ref<engine::Button> downloadBtn;
  std::shared_ptr<CrossPromotionAdGeneric> cpAd;
  std::function<void()> adClickedCallback;

  static void Describe(engine::FieldSet<CrossPromotionPanelSmall>& f);
  bool SetCrossPromotionAd(std::shared_ptr<CrossPromotionAdGeneric> ad, engine::RectTransform* rectTransformParent);
  void DisplayAd(std::function<void()> clickedCallback);
  void HideAd(bool destroyImmediate);
  void OnClickDownloadNow_Btn();

 protected:
  void OnEnable() override;
};

}  // namespace OrvCore::CrossPromotion::UI

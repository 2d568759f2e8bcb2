/*
 * Shows a campaign ad as a full-screen panel with a countdown or as a small tile in a container,
 * and opens its link when the player asks. A panel gets its ad through SetCrossPromotionAd, which
 * can refuse, and only then DisplayAd. The full-screen panel stops the game's time while its
 * routine runs through countdown, bottom panel and close button. Buttons, the escape key and
 * destruction can end the panel, so each of those ways out hands the time scale back.
 */
#include "game/sdk/cross_promotion/cross_promotion_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/application.h"
#include "engine/world/render_texture.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/cross_promotion/cp_http.h"
#include "game/sdk/orv_core_log.h"

namespace OrvCore::CrossPromotion::UI {
namespace {

using Logger = Utilities::Logger::OrvCoreLog;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
template <typename C>
void Show(const engine::Ref<C>& component, bool shown) {
  if (C* c = component.get()) c->gameObject().SetActive(shown);
}

}  // namespace

bool IsSafeCampaignLink(std::string_view url) {
  // The cast matters: with a signed char, bytes of 0x80 and up would be negative and refused as
  // control characters.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // blanks and control characters
  for (std::string_view scheme : {"https://", "market://", "itms-apps://", "amzn://"})
    if (Api::StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool OpenCampaignLink(engine::Engine& engine, const CrossPromotionAdGeneric& ad) {
  if (!IsSafeCampaignLink(ad.Url)) {
    Logger::LogWarning("CrossPromotionPanel", "refused to open a campaign link that is not https or a store link: \"" +
                                                  ad.Url.substr(0, 200) + "\"",
                        true);
    return false;
  }
  engine::ApplicationInfo::Of(engine).OpenURL(ad.Url + Utilities::CommonUtils::GetTrackingParams(ad.cpType));
  return true;
}

// ---- CPAdTimer

void CPAdTimer::Describe(engine::FieldSet<CPAdTimer>& f) {
  f.Field("timerBar", &CPAdTimer::timerBar);
  f.Field("timerLbl", &CPAdTimer::timerLbl);
}

void CPAdTimer::Init(float time) {
  totalTime = timeRemaining = time;
  UpdateTimerUI();
  timerIsRunning = true;
}

void CPAdTimer::UpdateTimerUI() {
  if (engine::Text* label = timerLbl.get()) label->text = std::to_string(static_cast<int>(std::trunc(timeRemaining)));
  // With no total the bar is empty and nothing is divided by zero; 2 of 5 seconds left fill it to
  // 0.4.
  if (engine::Image* bar = timerBar.get())
    bar->fillAmount = totalTime > 0 ? std::clamp(timeRemaining / totalTime, 0.0f, 1.0f) : 0.0f;
}

void CPAdTimer::Update() {
  if (timerIsRunning) {
    if (timeRemaining > 0) {
      timeRemaining -= engine().time().unscaledDeltaTime;  // runs while the game is paused
    } else {
      // The last step can take the time below zero, say to -0.01. It is set to 0 one frame later,
      // and until then the label truncates to 0 and the bar clamps to 0.
      timerIsRunning = false;
      timeRemaining = 0;
    }
  }
  UpdateTimerUI();
}

// Hiding the timer also wipes its count, so each showing needs a fresh Init.
void CPAdTimer::OnDisable() {
  timerIsRunning = false;
  totalTime = timeRemaining = 0;
  if (engine::Text* label = timerLbl.get()) label->text.clear();
  if (engine::Image* bar = timerBar.get()) bar->fillAmount = 0;
}

// ---- CrossPromotionPanel

void CrossPromotionPanel::Describe(engine::FieldSet<CrossPromotionPanel>& f) {
  f.Field("isLandscape", &CrossPromotionPanel::isLandscape);
  f.Field("iconImg", &CrossPromotionPanel::iconImg);
  f.Field("promoImg", &CrossPromotionPanel::promoImg);
  f.Field("gameTitleLbl", &CrossPromotionPanel::gameTitleLbl);
  f.Field("descriptionLbl", &CrossPromotionPanel::descriptionLbl);
  f.Field("bottomPanel", &CrossPromotionPanel::bottomPanel);
  f.Field("adTimer", &CrossPromotionPanel::adTimer);
  f.Field("crossBtn", &CrossPromotionPanel::crossBtn);
  f.Field("downloadBtn", &CrossPromotionPanel::downloadBtn);
}

void CrossPromotionPanel::OnEnable() {
  if (engine::Button* b = crossBtn.get()) Listen(b->onClick, [this] { OnClickClose_Btn(); });
  if (engine::Button* b = downloadBtn.get()) Listen(b->onClick, [this] { OnClickDownloadNow_Btn(); });
}

bool CrossPromotionPanel::SetCrossPromotionAd(std::shared_ptr<CrossPromotionAdGeneric> ad) {
  canCloseAd = false;
  if (!ad) return false;
  // All checks come before cpAd is replaced, so a refusal leaves the earlier ad and the widgets as
  // they were. Only canCloseAd is reset either way.
  std::string missing;
  if (!ad->IconTexture) missing = "no icon texture";
  else if (!ad->Promo1Texture) missing = "no promo texture";
  else if (!iconImg || !promoImg || !gameTitleLbl || !descriptionLbl) missing = "the panel lacks a field";
  if (!missing.empty()) {
    Logger::Log(TAG, "SetCrossPromotionAd Exception : " + missing);
    return false;
  }
  cpAd = std::move(ad);
  gameTitleLbl->text = cpAd->Title;
  descriptionLbl->text = cpAd->Description;
  iconImg->texture = cpAd->IconTexture;
  // A tall promo picture in a wide panel keeps its shape; otherwise the template decides.
  if (isLandscape && cpAd->Promo1Texture->width() < cpAd->Promo1Texture->height()) promoImg->preserveAspect = true;
  promoImg->texture = cpAd->Promo1Texture;
  return true;
}

void CrossPromotionPanel::DisplayAd(std::function<void()> closedCallback, std::function<void()> clickedCallback) {
  Show(promoImg, false);
  Show(adTimer, false);
  Show(bottomPanel, false);
  Show(crossBtn, false);
  adClosedCallback = std::move(closedCallback);
  adClickedCallback = std::move(clickedCallback);
  displayRoutine_ = StartRoutine(DisplayAdRoutine());
}

engine::Routine CrossPromotionPanel::DisplayAdRoutine() {
  // Read before the scale goes to 0; the other way round, GiveBackTimeScale would put back 0 and
  // the game would stay stopped.
  foundTimeScale_ = engine().timeScale();
  holdsTimeScale_ = true;
  engine().SetTimeScale(0);
  Show(promoImg, true);
  if (CPAdTimer* timer = adTimer.get()) {
    timer->gameObject().SetActive(true);
    timer->Init(kCountdownSeconds);
  }
  // The panel keeps its own wait; CPAdTimer only draws the countdown and does not end this step.
  // Real time is needed, as the scale is 0.
  co_await engine::WaitRealtime(kCountdownSeconds);
  Show(adTimer, false);
  Show(bottomPanel, true);
  co_await engine::WaitRealtime(kBeforeCloseSeconds);
  GiveBackTimeScale();
  Show(crossBtn, true);
  canCloseAd = true;
}

void CrossPromotionPanel::GiveBackTimeScale() {
  // The flag lets several exits call this in a row: only the first restores the scale, and later
  // ones do not overwrite what the game has set since.
  if (!holdsTimeScale_) return;
  holdsTimeScale_ = false;
  engine().SetTimeScale(foundTimeScale_);  // a paused game stays paused; a running one runs again
}

void CrossPromotionPanel::Update() {
  if (canCloseAd && engine::Input::Of(engine()).GetKeyDown("escape")) {
    StopTimerRoutine();
    OnClickClose_Btn();
    // Cleared last, because StopTimerRoutine can just have set it to true; a second press before
    // the destruction is then ignored.
    canCloseAd = false;
  }
}

void CrossPromotionPanel::StopTimerRoutine() {
  // An inactive or disabled panel is left as it is here; its time scale comes back through
  // OnClickClose_Btn or OnDestroy.
  if (!gameObject().activeInHierarchy() || !enabled()) return;
  StopRoutine(displayRoutine_);
  GiveBackTimeScale();
  Show(adTimer, false);
  Show(bottomPanel, true);
  Show(crossBtn, true);
  canCloseAd = true;
}

void CrossPromotionPanel::OnClickClose_Btn() {
  // Both buttons and escape end here, and the flag allows one closed callback and one destruction.
  if (closed_) return;
  closed_ = true;
  GiveBackTimeScale();
  if (auto closed = std::move(adClosedCallback)) closed();
  DelayRealtime(kDestroyDelay, [this] { engine().Destroy(gameObject()); });
}

void CrossPromotionPanel::OnClickDownloadNow_Btn() {
  if (closed_) return;
  StopTimerRoutine();
  if (auto clicked = std::move(adClickedCallback)) clicked();  // the manager stores the click before the link opens
  // A refused link is only logged; the panel closes all the same.
  if (cpAd) OpenCampaignLink(engine(), *cpAd);
  OnClickClose_Btn();
}

// Without this, a panel destroyed during its countdown would leave the game at time scale 0.
void CrossPromotionPanel::OnDestroy() { GiveBackTimeScale(); }

// ---- CrossPromotionPanelSmall

void CrossPromotionPanelSmall::Describe(engine::FieldSet<CrossPromotionPanelSmall>& f) {
  f.Field("parentContainer", &CrossPromotionPanelSmall::parentContainer);
  f.Field("iconImg", &CrossPromotionPanelSmall::iconImg);
  f.Field("titleLbl", &CrossPromotionPanelSmall::titleLbl);
  f.Field("downloadBtn", &CrossPromotionPanelSmall::downloadBtn);
}

void CrossPromotionPanelSmall::OnEnable() {
  if (engine::Button* b = downloadBtn.get()) Listen(b->onClick, [this] { OnClickDownloadNow_Btn(); });
}

bool CrossPromotionPanelSmall::SetCrossPromotionAd(std::shared_ptr<CrossPromotionAdGeneric> ad,
                                                   engine::RectTransform* rectTransformParent) {
  if (!rectTransformParent || !ad) return false;
  if (!ad->IconTexture || !iconImg) {
    Logger::Log(TAG, std::string("SetCrossPromotionAd Exception : ") + (iconImg ? "no icon texture" : "no icon image"));
    return false;
  }
  Show(parentContainer, false);
  cpAd = std::move(ad);
  gameObject().transform().SetParent(&rectTransformParent->transform(), false);
  engine::GameObject& parent = rectTransformParent->gameObject();
  parent.SetActive(true);
  auto* grid = parent.GetComponent<engine::GridLayoutGroup>();
  if (!grid) grid = &parent.AddComponent<engine::GridLayoutGroup>();
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 1;
  // The single column takes the container's size as it is now: 320 x 100 gives a cell of 320 x
  // 100. Later changes of the container are not followed here.
  const engine::Rect area = rectTransformParent->rect();
  grid->cellSize = {area.width, area.height};
  iconImg->texture = cpAd->IconTexture;
  if (engine::Text* title = titleLbl.get()) title->text = cpAd->Title;
  return true;
}

void CrossPromotionPanelSmall::DisplayAd(std::function<void()> clickedCallback) {
  if (cpAd && iconImg) iconImg->texture = cpAd->IconTexture;
  adClickedCallback = std::move(clickedCallback);
  Show(parentContainer, true);
}

void CrossPromotionPanelSmall::HideAd(bool destroyImmediate) {
  Show(parentContainer, false);
  if (destroyImmediate) {
    engine().Destroy(gameObject());  // at the end of this frame
  } else {
    // The delay counts real time, so the tile also goes away while the game is paused.
    DelayRealtime(kHideDestroyDelay, [this] { engine().Destroy(gameObject()); });
  }
}

// Hides the tile but does not destroy it; that is left to HideAd.
void CrossPromotionPanelSmall::OnClickDownloadNow_Btn() {
  Show(parentContainer, false);
  if (auto clicked = std::move(adClickedCallback)) clicked();
  if (cpAd) OpenCampaignLink(engine(), *cpAd);
}

}  // namespace OrvCore::CrossPromotion::UI

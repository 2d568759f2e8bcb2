/*
 * Wires a panel of buttons to the SDK facade and shows what comes back. OnEnable attaches the
 * click handlers and the three ad display events, a click handler makes its SDK call, and the
 * outcome returns through a callback or an event to Answer, which writes it out. Callbacks handed
 * to the SDK hold a Ref to the panel instead of a bare pointer, because the panel may be closed
 * while an ad or a consent form is still open. The launcher at the end makes the panel from its
 * template, or returns the one already open.
 */
#include "game/sdk/orv_core_demo.h"

#include <functional>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
#include "game/sdk/orv_core_sdk.h"

using OrvCore::Advertisement::Internal::OrvAdPosition;
using OrvCore::Advertisement::Internal::OrvNativeMediaAspectRatio;
using OrvCore::Advertisement::Internal::OrvNativeTemplateStyle;

namespace {
// Spells the value with a capital; fmt would print a bool as "true" or "false".
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// The strings are the names the fields are registered under. Renaming a member leaves its name
// alone, while changing a string changes the name that authored data has to use.
void OrvCoreDemo::Describe(engine::FieldSet<OrvCoreDemo>& f) {
  f.Field("errorTxtLbl", &OrvCoreDemo::errorTxtLbl);
  f.Field("smallCP_Mainmenu_Parent", &OrvCoreDemo::smallCP_Mainmenu_Parent);
  f.Field("smallCP_Gameplay_Parent", &OrvCoreDemo::smallCP_Gameplay_Parent);
  f.Field("consentBtn", &OrvCoreDemo::consentBtn);
  f.Field("interstitialBtn", &OrvCoreDemo::interstitialBtn);
  f.Field("rewardedBtn", &OrvCoreDemo::rewardedBtn);
  f.Field("initBannerBtn", &OrvCoreDemo::initBannerBtn);
  f.Field("showBannerBtn", &OrvCoreDemo::showBannerBtn);
  f.Field("initNativeBtn", &OrvCoreDemo::initNativeBtn);
  f.Field("showNativeBtn", &OrvCoreDemo::showNativeBtn);
  f.Field("fullscreenCPBtn", &OrvCoreDemo::fullscreenCPBtn);
  f.Field("showSmallCPsBtn", &OrvCoreDemo::showSmallCPsBtn);
  f.Field("hideSmallCPsBtn", &OrvCoreDemo::hideSmallCPsBtn);
  f.Field("closeBtn", &OrvCoreDemo::closeBtn);
}

// Display events have no button callback of their own, so the panel subscribes to them here, ahead
// of the buttons.
void OrvCoreDemo::OnEnable() {
  OrvCoreSDK::SubscribeBannerDisplayingEvent(this, &OrvCoreDemo::OnBannerAdDisplayed);
  OrvCoreSDK::SubscribeAppOpenAdDisplayedEvent(this, &OrvCoreDemo::OnAppOpenAdDisplayed);
  OrvCoreSDK::SubscribeNativeAdDisplayingEvent(this, &OrvCoreDemo::OnNativeAdDisplayed);
  // The table points at the Ref members and not at the buttons, so a reference is resolved only in
  // the loop below. A new button needs its field, its line in Describe and its row here.
  const std::pair<engine::Ref<engine::Button>*, void (OrvCoreDemo::*)()> buttons[] = {
      {&consentBtn, &OrvCoreDemo::OnClick_UpdateConsent},
      {&interstitialBtn, &OrvCoreDemo::OnClick_Show_InterstitialAd},
      {&rewardedBtn, &OrvCoreDemo::OnClick_Show_RewardedAd},
      {&initBannerBtn, &OrvCoreDemo::OnClick_Init_BannerAd},
      {&showBannerBtn, &OrvCoreDemo::OnClick_Show_BannerAd},
      {&initNativeBtn, &OrvCoreDemo::OnClick_Init_NativeAd},
      {&showNativeBtn, &OrvCoreDemo::OnClick_Show_NativeAd},
      {&fullscreenCPBtn, &OrvCoreDemo::OnClickFullscreenCP},
      {&showSmallCPsBtn, &OrvCoreDemo::OnClickShowSmallCPs},
      {&hideSmallCPsBtn, &OrvCoreDemo::OnClickHideSmallCPs},
      {&closeBtn, &OrvCoreDemo::OnClickClose}};
  for (const auto& entry : buttons) {
    // The handler is copied out and captured by value, since the table is gone when OnEnable
    // returns but the click comes later. A button that is not set is skipped and the others still
    // work.
    void (OrvCoreDemo::*handler)() = entry.second;
    if (engine::Button* b = entry.first->get()) Listen(b->onClick, [this, handler] { (this->*handler)(); });
  }
}

// Removes the text the label was authored with. An answer that came before Start is cleared from
// the label too, but stays in the log.
void OrvCoreDemo::Start() {
  if (engine::Text* label = errorTxtLbl.get()) label->text.clear();
}

void OrvCoreDemo::Answer(std::string line) {
  // Logged before the label is set, because the move below leaves the string without a dependable
  // value. A panel without a label still logs.
  engine::LogInfo("{}", line);
  if (engine::Text* label = errorTxtLbl.get()) label->text = std::move(line);
}

// ---- buttons ----

void OrvCoreDemo::OnClick_UpdateConsent() {
  // The answer may arrive after the close button has destroyed the panel, so the lambda looks the
  // panel up when it runs and does nothing if it is gone. The other handlers with callbacks do the
  // same.
  engine::Ref<OrvCoreDemo> self(this);
  OrvCoreSDK::UpdateGDPRConsent([self] {
    if (OrvCoreDemo* me = self.get()) me->OnConsentUpdated();
  });
}

void OrvCoreDemo::OnClick_Show_InterstitialAd() {
  engine::Ref<OrvCoreDemo> self(this);
  OrvCoreSDK::ShowInterstitialAd(
      [self](bool didShow) {
        if (OrvCoreDemo* me = self.get()) me->OnInterstitialAdClosed(didShow);
      },
      "TestInterstitial");
}

// One click can give two answers, one for the reward and one for the closing. The label keeps only
// the later one; the log has both. Before the SDK is initialised the facade answers both with
// false, the reward first.
void OrvCoreDemo::OnClick_Show_RewardedAd() {
  engine::Ref<OrvCoreDemo> self(this);
  OrvCoreSDK::ShowRewardedAd(
      [self](bool hasReward) {
        if (OrvCoreDemo* me = self.get()) me->OnUserRewarded(hasReward);
      },
      [self](bool didShow) {
        if (OrvCoreDemo* me = self.get()) me->OnRewardedAdClosed(didShow);
      },
      "TestRewarded");
}

// Takes no callback: a result shows only through OnBannerAdDisplayed. Before the SDK is
// initialised the facade drops the call and no line appears.
void OrvCoreDemo::OnClick_Init_BannerAd() { OrvCoreSDK::InitializeBannerAd(true, OrvAdPosition::BottomCenter, 320.0f); }

void OrvCoreDemo::OnClick_Show_BannerAd() { OrvCoreSDK::ShowBannerAd(); }

void OrvCoreDemo::OnClick_Init_NativeAd() {
  // The last two arguments are the width and the height, in that order.
  OrvCoreSDK::InitializeNativeAds(OrvAdPosition::BottomCenter, OrvNativeMediaAspectRatio::Portrait,
                                  OrvNativeTemplateStyle::Medium, 200, 200);
}

void OrvCoreDemo::OnClick_Show_NativeAd() { OrvCoreSDK::ShowNativeAd(); }

void OrvCoreDemo::OnClickFullscreenCP() {
  // Goes straight to the cross-promotion manager and not through the facade. With three null
  // callbacks, this click writes no answer line.
  OrvCore::CrossPromotion::OrvCrosspromotionsManager::Instance(engine()).ShowCrossPromotionAd(nullptr, nullptr, nullptr);
}

void OrvCoreDemo::OnClickShowSmallCPs() {
  engine::Ref<OrvCoreDemo> self(this);
  // Both small ads get copies of the same two callbacks, so an answer line does not tell which of
  // the two parents it belongs to.
  auto displayed = [self](bool status) {
    if (OrvCoreDemo* me = self.get()) me->OnSmallCPDisplayed_Callback(status);
  };
  auto clicked = [self] {
    if (OrvCoreDemo* me = self.get()) me->OnSmallCPClicked_Callback();
  };
  OrvCoreSDK::ShowMainMenuCrossPromotionAd(smallCP_Mainmenu_Parent.get(), displayed, clicked);
  OrvCoreSDK::ShowGameplayCrossPromotionAd(smallCP_Gameplay_Parent.get(), displayed, clicked);
}

void OrvCoreDemo::OnClickHideSmallCPs() { OrvCoreSDK::HideAllCrossPromotionAds(); }

void OrvCoreDemo::OnClickClose() { engine().Destroy(gameObject()); }

// ---- callbacks ----

void OrvCoreDemo::OnConsentUpdated() { Answer("OrvCoreDemo : OnConsentUpdated"); }

void OrvCoreDemo::OnInterstitialAdClosed(bool didShow) {
  Answer(fmt::format("OrvCoreDemo : OnInterstitialAdClosed : didShow {}", TrueFalse(didShow)));
}

void OrvCoreDemo::OnUserRewarded(bool hasReward) {
  Answer(fmt::format("OrvCoreDemo : OnUserRewarded : hasReward {}", TrueFalse(hasReward)));
}

void OrvCoreDemo::OnRewardedAdClosed(bool didShow) {
  Answer(fmt::format("OrvCoreDemo : OnRewardedAdClosed : didShow {}", TrueFalse(didShow)));
}

void OrvCoreDemo::OnBannerAdDisplayed(bool isShown) {
  // The line says OnBannerAdUpdated, unlike the handler's name; search the log for that text.
  Answer(fmt::format("OrvCoreDemo : OnBannerAdUpdated : {}", TrueFalse(isShown)));
}

void OrvCoreDemo::OnAppOpenAdDisplayed(bool isShown) {
  Answer(fmt::format("OrvCoreDemo : OnAppOpenAdDisplayed : {}", TrueFalse(isShown)));
}

void OrvCoreDemo::OnNativeAdDisplayed(bool isShown) {
  Answer(fmt::format("OrvCoreDemo : OnNativeAdDisplayed : {}", TrueFalse(isShown)));
}

void OrvCoreDemo::OnSmallCPDisplayed_Callback(bool status) {
  Answer(fmt::format("OrvCoreDemo : OnSmallCPDisplayed_Callback : {}", TrueFalse(status)));
}

void OrvCoreDemo::OnSmallCPClicked_Callback() { Answer("OrvCoreDemo : OnSmallCPClicked_Callback"); }

// ---- the launcher ----

void OrvCoreDemoLauncher::Describe(engine::FieldSet<OrvCoreDemoLauncher>& f) {
  f.Field("button", &OrvCoreDemoLauncher::button);
}

void OrvCoreDemoLauncher::OnEnable() {
  if (engine::Button* b = button.get()) Listen(b->onClick, [this] { Open(); });
}

// An open panel is returned as it is, so a second click does not stack another one on top. The
// click handler ignores the result, which is there for callers in code.
OrvCoreDemo* OrvCoreDemoLauncher::Open() {
  if (OrvCoreDemo* open = engine().FindObjectOfType<OrvCoreDemo>()) return open;
  auto* data = engine().GetSystem<engine::AssetSystem>();
  // A missing asset system is treated like a missing template: both end in the error line below
  // and a null result.
  engine::GameObject* made = data ? data->Instantiate(kTemplate) : nullptr;
  if (!made) {
    engine::LogError("OrvCoreDemo : no template \"{}\"", kTemplate);
    return nullptr;
  }
  // Searches downwards from the new root, so the component may sit on a child of the template.
  return made->GetComponentInChildren<OrvCoreDemo>();
}

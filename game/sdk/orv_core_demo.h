#pragma once
// OrvCoreDemo: the SDK's test panel. Each button makes one call of the facade
// (consent, interstitial, rewarded, banner and native ads, cross-promotion)
// and every callback's answer goes to the engine log ("OrvCoreDemo : ...")
// and to the panel's answer line. It is not part of the game's flow: the
// settings panel's "SDK Test" button opens it (OrvCoreDemoLauncher) as a
// root of its own over everything, and its close button removes it.
//
// Cross-promotion is not in this build yet: its three buttons get the answer
// the facade gives without it (a small ad not shown; nothing full screen).

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

class OrvCoreDemo : public engine::Component {
 public:
  HOUSE_COMPONENT(OrvCoreDemo)
  static void Describe(engine::FieldSet<OrvCoreDemo>& f);

  // Authored.
  engine::Ref<engine::Text> errorTxtLbl;  // the last answer
  engine::Ref<engine::GameObject> smallCP_Mainmenu_Parent;
  engine::Ref<engine::GameObject> smallCP_Gameplay_Parent;
  engine::Ref<engine::Button> consentBtn, interstitialBtn, rewardedBtn, initBannerBtn, showBannerBtn, initNativeBtn,
      showNativeBtn, fullscreenCPBtn, showSmallCPsBtn, hideSmallCPsBtn, closeBtn;

  // Button handlers.
  void OnClick_UpdateConsent();
  void OnClick_Show_InterstitialAd();
  void OnClick_Show_RewardedAd();
  void OnClick_Init_BannerAd();
  void OnClick_Show_BannerAd();
  void OnClick_Init_NativeAd();
  void OnClick_Show_NativeAd();
  void OnClickFullscreenCP();
  void OnClickShowSmallCPs();
  void OnClickHideSmallCPs();
  void OnClickClose();

  // Callbacks.
  void OnConsentUpdated();
  void OnInterstitialAdClosed(bool didShow);
  void OnUserRewarded(bool hasReward);
  void OnRewardedAdClosed(bool didShow);
  void OnBannerAdDisplayed(bool isShown);
  void OnAppOpenAdDisplayed(bool isShown);
  void OnNativeAdDisplayed(bool isShown);
  void OnSmallCPDisplayed_Callback(bool status);
  void OnSmallCPClicked_Callback();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Answer(std::string line);
};

// The settings panel's button that opens the SDK test panel (template "sdk/OrvCoreDemo"), once at a time.
class OrvCoreDemoLauncher : public engine::Component {
 public:
  HOUSE_COMPONENT(OrvCoreDemoLauncher)
  static void Describe(engine::FieldSet<OrvCoreDemoLauncher>& f);
  static constexpr std::string_view kTemplate = "sdk/OrvCoreDemo";

  engine::Ref<engine::Button> button;

  OrvCoreDemo* Open();  // the open panel, or the one made now; null when the template is missing

 protected:
  void OnEnable() override;
};

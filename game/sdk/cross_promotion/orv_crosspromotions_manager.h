#pragma once
// OrvCrosspromotionsManager: the SDK's cross-promotion service. It advertises
// the studio's other games with panels of its own: a full-screen ad (the last
// step of the ads manager's interstitial chain, and the demo panel's button)
// and small icon banners in a container the caller gives.
//
// Switched by the remote value "cpGame" (-1 or any negative: off; 0: full
// screen only; 1 and up: banners too) and started by the plugin sequence. One
// initialisation attempt downloads (or takes the fresh cached) campaign file,
// reads the section of the build's store and loads every ad's images; a failed
// download returns to idle (a later request retries after initRequestCount x
// 10 s), a failure after it leaves cross-promotion off for this run.
//
// Full-screen requests rotate: numbers 3 and 6 start at the overall ad, the
// others at the category ad; each step falls to the next (category, overall,
// backfill) when its ad is missing, clicked in some run, or shown three times
// in this run; from the ninth request on all are refused. Every step reports a
// CPEvents design event.
//
// The campaign address is the settings' crossPromotionEndpoint with the studio's
// fixed path; the shipped endpoint does not answer here, so the game simply goes
// on without cross-promotion.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/cross_promotion/campaign_downloader.h"
#include "game/sdk/cross_promotion/cp_events.h"
#include "game/sdk/cross_promotion/cross_promotion_ad.h"
#include "game/sdk/cross_promotion/cross_promotion_panels.h"
#include "game/sdk/orv_core_settings.h"

namespace engine {
class GameObject;
class HttpClient;
class RectTransform;
}  // namespace engine

namespace OrvCore::CrossPromotion {

class OrvCrosspromotionsManager
    : public ::OrvCore::Internal::Utilities::AbstractManager<OrvCrosspromotionsManager> {
 public:
  using DisplayCallback = std::function<void(bool)>;
  using PlainCallback = std::function<void()>;
  using AdPtr = Api::AdPtr;

  static constexpr std::string_view kObjectName = "OrvCrosspromotionsManager";
  static constexpr std::string_view TAG = "OrvCrosspromotionsManager";
  static constexpr int MaxAdsCounter = 8;
  static constexpr std::string_view kLargeTemplateHead = "sdk/CP_AD_Large_";
  static constexpr std::string_view kSmallTemplate = "sdk/CP_AD_Small";

  // State, as the service keeps it.
  bool isCPInitialized = false;
  bool isCPInitCallSent = false;
  std::shared_ptr<Api::CPCampaignInfo> campaignInfo;
  int currentAdCounter = 1;
  int overallLargeFrequency = 3;
  int noShowRemoteValue = -1;
  int allCPsRemoteValue = 1;
  int cpRemoteValue = -1;
  std::vector<engine::Ref<UI::CrossPromotionPanelSmall>> activeSmallAds;
  int initRequestCount = 1;

  // The settings (the live SDK's copy); null before the SDK has them.
  static Internal::OrvCoreSettings* coreSettings();
  Utilities::Studios currentStudio() const;
  Utilities::Orientaitons currentOrientation() const;
  Utilities::PublishingStores currentStore() const;
  bool useCrossPromotion() const;

  void InitCrossPromotions();
  void ShowCrossPromotionAd(DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void ShowCategoryAd(DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void ShowOverallAd(DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void ShowBackfillAd(DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void ShowLargeCP(AdPtr cp_obj, PlainCallback noInventoryCallback, PlainCallback displayedCallback,
                   PlainCallback closedCallback, PlainCallback clickedCallback);
  void ShowOverallCP_Small(engine::GameObject* rectTransformParent, DisplayCallback smallShownCallback,
                           PlainCallback smallClickedCallback);
  void ShowLevelCP_Small(engine::GameObject* rectTransformParent, DisplayCallback smallShownCallback,
                         PlainCallback smallClickedCallback);
  void ShowBackfillCP_Small(engine::GameObject* cpPlaceholder, engine::RectTransform* rectTransformParent,
                            DisplayCallback smallShownCallback, PlainCallback smallClickedCallback);
  void HideCP_Small();
  void CleanUpSmallAdParent(engine::GameObject* rectTransformParent);
  double GetInitRetryDelay() const { return initRequestCount * 10.0; }

  HOUSE_COMPONENT(OrvCrosspromotionsManager)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Which full-screen step a chain is at, for its events and its next step.
  enum class Step { Category, Overall, Backfill };
  void InitInternal();
  void OnRemoteConfigsUpdatedCallback();
  void CampaignFileReadyCallback(bool status, const std::string& fileName);
  void CampaignDataReadyCallback(bool status, std::shared_ptr<Api::CPCampaignInfo> campaign);
  void ShowStep(Step step, DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void NextStep(Step step, DisplayCallback displayCallback, PlainCallback closedCallback, PlainCallback clickedCallback);
  void ScheduleRetry();
  void ShowSmall(bool overall, engine::GameObject* parent, DisplayCallback shown, PlainCallback clicked);
  void PlaceSmall(AdPtr ad, engine::GameObject& instance, engine::RectTransform* parent, Api::CPEvents clickEvent,
                  DisplayCallback shown, PlainCallback clicked);
  bool SmallGatesPass(const DisplayCallback& shown) const;
  engine::GameObject* MakeFromTemplate(std::string_view id, engine::GameObject* parent);

  std::shared_ptr<engine::HttpClient> http_;
  std::unique_ptr<Api::CampaignDownloader> cpFileDownlaoder;
  std::unique_ptr<Api::CampaignParser> cpFileParser;
};

}  // namespace OrvCore::CrossPromotion

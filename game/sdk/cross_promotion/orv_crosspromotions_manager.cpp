/*
 * Fetches the cross-promotion campaigns once a remote value allows it, then shows their ads as
 * full-screen panels or small banners. Start-up is a chain of callbacks: the remote value arrives,
 * the campaign file is fetched, it is parsed, and campaignInfo and isCPInitialized are set; until
 * then, requests to show an ad are refused. A full-screen request walks from category to overall
 * to backfill until one step has a usable ad, while a small banner goes from its first choice
 * straight to backfill. The outcome is reported through the display callback; the closed and
 * clicked callbacks matter only when something was shown.
 */
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"

#include <charconv>

#include "engine/assets/asset_system.h"
#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "engine/ui/rect_transform.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/cross_promotion/cp_events.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/routine_utils.h"

namespace OrvCore::CrossPromotion {
namespace {

using Api::CPEvents;
using Api::CPEventsHandler;
using Logger = Utilities::Logger::OrvCoreLog;
using UI::CrossPromotionPanel;
using UI::CrossPromotionPanelSmall;

// Callers may leave out any callback; calling an empty std::function would throw, so Display and
// Call test it first.
void Display(const OrvCrosspromotionsManager::DisplayCallback& callback, bool shown) {
  if (callback) callback(shown);
}
void Call(const OrvCrosspromotionsManager::PlainCallback& callback) {
  if (callback) callback();
}

// The events and lines of one full-screen step.
struct StepTexts {
  CPEvents show, noInventory, displayed, click, close, error;
  const char* noCampaign;  // nullptr: no line
  const char* clicked;
  const char* capped;
};

}  // namespace

// ---- settings

Internal::OrvCoreSettings* OrvCrosspromotionsManager::coreSettings() { return OrvCoreSDK::coreSettings(); }
// Without core settings the studio, the orientation and the store read as None and cross-promotion
// counts as switched off.
Utilities::Studios OrvCrosspromotionsManager::currentStudio() const {
  const auto* s = coreSettings();
  return s ? s->currentStudio : Utilities::Studios::None;
}
Utilities::Orientaitons OrvCrosspromotionsManager::currentOrientation() const {
  const auto* s = coreSettings();
  return s ? s->currentOrientation : Utilities::Orientaitons::None;
}
Utilities::PublishingStores OrvCrosspromotionsManager::currentStore() const {
  const auto* s = coreSettings();
  return s ? s->currentStore : Utilities::PublishingStores::None;
}
bool OrvCrosspromotionsManager::useCrossPromotion() const {
  const auto* s = coreSettings();
  return s && s->useCrossPromotion;
}

// ---- life

void OrvCrosspromotionsManager::Awake() {
  AbstractManager::Awake();
  if (!IsTheInstance()) return;
  activeSmallAds.clear();
}

void OrvCrosspromotionsManager::Start() {
  activeSmallAds.clear();
  HideCP_Small();
}

void OrvCrosspromotionsManager::OnDestroy() {
  // The downloader and the parser were handed http_ as a shared pointer, so they are let go before
  // the manager's own reference.
  cpFileDownlaoder.reset();
  cpFileParser.reset();
  http_.reset();  // what is in flight is dropped with it
}

// ---- start and the remote switch

void OrvCrosspromotionsManager::InitCrossPromotions() {
  // Only subscribes here; the fetch starts when OnRemoteConfigsUpdatedCallback runs with a value
  // that allows it.
  if (isCPInitialized) {
    Logger::Log(TAG, "CP API already initialized...");
    return;
  }
  OrvCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &OrvCrosspromotionsManager::OnRemoteConfigsUpdatedCallback);
}

void OrvCrosspromotionsManager::OnRemoteConfigsUpdatedCallback() {
  Logger::Log(TAG, "OnRemoteConfigsUpdatedCallback", true);
  // The default is the no-show value as text, so a missing key takes the same path as a key that
  // switches cross-promotion off.
  const std::string text = OrvCoreSDK::GetRemoteConfigsValueAsString(
      OrvConstants::RemoteConfigConstants::rc_crosspromotion_game_key, std::to_string(noShowRemoteValue));
  int value = noShowRemoteValue;
  const std::string trimmed = Utilities::CommonUtils::TrimString(text);
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // Both tests are needed: "2x" parses as 2 without an error but stops before the end. For the
  // same reason value is set back below, since it already holds the 2.
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
    Logger::LogWarning(TAG, "RemoteConfigsValue: \"" + text + "\" is not a whole number, cross-promotion stays off");
    value = noShowRemoteValue;  // a value that is no integer switches it off
  }
  cpRemoteValue = value;
  Logger::Log(TAG, "RemoteConfigsValue: defaultCPRemoteValue: " + std::to_string(cpRemoteValue));
  Internal::OrvCoreSettings* settings = coreSettings();
  // Runs on each config update, so a later value can switch off a module that is already
  // initialized; the show methods read the flag and the value anew on each request.
  if (cpRemoteValue == noShowRemoteValue || cpRemoteValue < 0) {
    if (settings) settings->useCrossPromotion = false;
    return;
  }
  // Set before InitInternal, which reads this flag back through useCrossPromotion() and would
  // otherwise return without fetching.
  if (settings) settings->useCrossPromotion = true;
  InitInternal();
}

// Reached from a config update and from scheduled retries, perhaps several at once. The checks let
// one attempt through at a time, and none once the campaigns are in.
void OrvCrosspromotionsManager::InitInternal() {
  if (isCPInitialized) return Logger::Log(TAG, "CP API already initialized...");
  if (cpRemoteValue == noShowRemoteValue) return Logger::Log(TAG, "CP not allowed from RC..");
  if (isCPInitCallSent) return Logger::Log(TAG, "CP API already initializing...");
  if (!useCrossPromotion()) return;
  // Banners are placed only when isCPInitialized is set and this line is reached only before that,
  // so no banner on screen is forgotten here.
  activeSmallAds.clear();
  // Set before the request goes out. If the callback answered a failure at once and the flag were
  // set afterwards, it would stay set and block each later attempt.
  isCPInitCallSent = true;
  initRequestCount += 1;
  CPEventsHandler::Log(CPEvents::Initialize);
  // The client is made once and reused by later attempts; the downloader is made anew for each.
  if (!http_) http_ = std::make_shared<engine::HttpClient>(engine().mainThread());
  cpFileDownlaoder = std::make_unique<Api::CampaignDownloader>(engine(), http_);
  const Internal::OrvCoreSettings* settings = coreSettings();
  const std::string address = Api::CrossPromotionServer::GetServerUrl(
      settings ? std::string_view(settings->crossPromotionEndpoint) : std::string_view(), currentStudio(),
      currentOrientation());
  cpFileDownlaoder->FetchCampaignsFromServer(
      address, [this](bool status, std::string fileName) { CampaignFileReadyCallback(status, fileName); }, this);
}

void OrvCrosspromotionsManager::CampaignFileReadyCallback(bool status, const std::string& fileName) {
  if (!status) {
    CPEventsHandler::Log(CPEvents::FetchCampaignsError);
    Logger::LogError(TAG, "CampaignFileReadyCallback : Downloading and LoadDisk failed...");
    // Clearing the flag lets a scheduled retry or the next config update start over. On success it
    // stays set while the parser works, so that no second fetch begins in between.
    isCPInitCallSent = false;
    return;
  }
  CPEventsHandler::Log(CPEvents::CampaignsFileReady);
  cpFileParser = std::make_unique<Api::CampaignParser>(engine(), http_);
  CPEventsHandler::Log(CPEvents::LoadCampaignData);
  cpFileParser->GetCampaignsData(
      currentStore(), fileName,
      [this](bool ok, std::shared_ptr<Api::CPCampaignInfo> campaign) { CampaignDataReadyCallback(ok, std::move(campaign)); },
      this);
}

void OrvCrosspromotionsManager::CampaignDataReadyCallback(bool status, std::shared_ptr<Api::CPCampaignInfo> campaign) {
  // A good status without a campaign counts as a failure, so isCPInitialized is set here only
  // together with a campaignInfo that is not null.
  if (status && campaign) {
    campaignInfo = std::move(campaign);
    isCPInitialized = true;
    isCPInitCallSent = false;
    CPEventsHandler::Log(CPEvents::CampaignDataReady);
    return;
  }
  Logger::LogError(TAG, "CampaignParserCallback : Downloading and LoadDisk failed...");
  CPEventsHandler::Log(CPEvents::CampaignDataError);  // isCPInitCallSent stays: no further attempt this run
}

void OrvCrosspromotionsManager::ScheduleRetry() {
  // InitInternal checks its conditions again when the delay is over, so if several requests have
  // each scheduled a retry, the ones that find an attempt running or finished just log and return.
  Utilities::Invoker::Invoke(this, [this] { InitInternal(); }, GetInitRetryDelay());
}

// ---- full screen

void OrvCrosspromotionsManager::ShowCrossPromotionAd(DisplayCallback displayCallback, PlainCallback closedCallback,
                                                     PlainCallback clickedCallback) {
  Logger::Log(TAG, "ShowCrossPromotionAd");
  // The three refusals below come before the counter, so a refused request uses up no number.
  if (!useCrossPromotion()) {
    Logger::Log(TAG, "CrossPromotion module is not active.");
    return Display(displayCallback, false);
  }
  if (cpRemoteValue == noShowRemoteValue) {
    Logger::Log(TAG, "RemoteCP value set for NoShow, wont Show CP");
    return Display(displayCallback, false);
  }
  // The test is "greater than", so the request whose number equals MaxAdsCounter is still served.
  if (currentAdCounter > MaxAdsCounter) {
    Logger::Log(TAG, "MaxCPAds limit reached, wont Show CP");
    return Display(displayCallback, false);
  }
  const int number = currentAdCounter;
  currentAdCounter += 1;  // whatever the outcome: a request that shows nothing still uses its number
  // Multiples of overallLargeFrequency skip the category step. If it were 3, requests 1 and 2
  // would start with the category ad and request 3 with the overall ad; a number 0 would start
  // with overall too.
  if (number % overallLargeFrequency != 0)
    ShowCategoryAd(std::move(displayCallback), std::move(closedCallback), std::move(clickedCallback));
  else
    ShowOverallAd(std::move(displayCallback), std::move(closedCallback), std::move(clickedCallback));
}

void OrvCrosspromotionsManager::ShowCategoryAd(DisplayCallback d, PlainCallback c, PlainCallback k) {
  ShowStep(Step::Category, std::move(d), std::move(c), std::move(k));
}
void OrvCrosspromotionsManager::ShowOverallAd(DisplayCallback d, PlainCallback c, PlainCallback k) {
  ShowStep(Step::Overall, std::move(d), std::move(c), std::move(k));
}
void OrvCrosspromotionsManager::ShowBackfillAd(DisplayCallback d, PlainCallback c, PlainCallback k) {
  ShowStep(Step::Backfill, std::move(d), std::move(c), std::move(k));
}

// The chain only moves forward and ends after backfill. There the display callback hears false,
// and the closed and clicked callbacks are dropped without being called.
void OrvCrosspromotionsManager::NextStep(Step step, DisplayCallback d, PlainCallback c, PlainCallback k) {
  if (step == Step::Category) return ShowOverallAd(std::move(d), std::move(c), std::move(k));
  if (step == Step::Overall) return ShowBackfillAd(std::move(d), std::move(c), std::move(k));
  Display(d, false);
}

// One body for the three full-screen steps, which differ only in their StepTexts and in where the
// ad comes from. It either ends the request with false, passes the callbacks on to NextStep, or
// hands them to a panel; each path consumes them, so they must not be used afterwards.
void OrvCrosspromotionsManager::ShowStep(Step step, DisplayCallback displayCallback, PlainCallback closedCallback,
                                         PlainCallback clickedCallback) {
  static const StepTexts kCategory{CPEvents::CPCategoryShow,      CPEvents::CPCategoryNoInventory,
                                   CPEvents::CPCategoryDisplayed, CPEvents::CPCategoryClick,
                                   CPEvents::CPCategoryClose,     CPEvents::CPCategoryError,
                                   "ShowCategoryAd, campaign data not available...",
                                   "Level Ad already clicked, will show Overall instead...",
                                   "Level Ad already max show reached, will show Overall instead..."};
  static const StepTexts kOverall{CPEvents::CPOverallShow,      CPEvents::CPOverallNoInventory,
                                  CPEvents::CPOverallDisplayed, CPEvents::CPOverallClick,
                                  CPEvents::CPOverallClose,     CPEvents::CPOverallError,
                                  "ShowOverallAd, campaign data not available...",
                                  "Overall Ad already clicked, will show BackfillCP instead...",
                                  "Overall Ad already max show reached, will show backfill instead..."};
  static const StepTexts kBackfill{CPEvents::CPBackfillShow,      CPEvents::CPBackfillNoInventory,
                                   CPEvents::CPBackfillDisplayed, CPEvents::CPBackfillClick,
                                   CPEvents::CPBackfillClose,     CPEvents::CPBackfillError,
                                   nullptr, nullptr, nullptr};
  const StepTexts& t = step == Step::Category ? kCategory : step == Step::Overall ? kOverall : kBackfill;
  const bool last = step == Step::Backfill;

  // Ends the whole request instead of trying the next step, which would meet the same state. The
  // category and overall steps also schedule a new attempt, so that a later request may find the
  // campaigns loaded.
  if (!isCPInitialized) {
    Logger::Log(TAG, "CrossPromotion API not initialized yet...");
    if (!last) ScheduleRetry();
    Display(displayCallback, false);
    return CPEventsHandler::Log(t.error);
  }
  CPEventsHandler::Log(t.show);
  // The three steps draw from the same campaignInfo, so without it there is nothing to fall back
  // to and the chain stops here as well.
  if (!campaignInfo) {
    if (t.noCampaign) Logger::Log(TAG, t.noCampaign);
    Display(displayCallback, false);
    return CPEventsHandler::Log(t.error);
  }
  const AdPtr ad = step == Step::Category  ? campaignInfo->GetCategoryCP()
                   : step == Step::Overall ? campaignInfo->GetOverallCP()
                                           : campaignInfo->GetBackfillCP(false);
  // passOver stays null when there is no ad at all; then only the no-inventory event is logged.
  // The clicked test comes first, so an ad that is both clicked and capped is reported as clicked.
  const char* passOver = nullptr;
  bool usable = ad != nullptr;
  if (usable && ad->GetClickedStatus()) {
    passOver = t.clicked;
    usable = false;
  } else if (usable && !ad->CanDisplay()) {
    passOver = t.capped;
    usable = false;
  }
  if (!usable) {
    if (passOver) Logger::Log(TAG, passOver);
    CPEventsHandler::Log(t.noInventory);
    return NextStep(step, std::move(displayCallback), std::move(closedCallback), std::move(clickedCallback));
  }

  // The panel's callbacks; the chain state is shared, since only one of them runs first.
  auto display = std::make_shared<DisplayCallback>(std::move(displayCallback));
  auto closed = std::make_shared<PlainCallback>(std::move(closedCallback));
  auto clicked = std::make_shared<PlainCallback>(std::move(clickedCallback));
  // The callbacks hold the manager through a Ref, so the chain can tell when it is gone and then
  // answers false instead of moving on.
  const engine::Ref<OrvCrosspromotionsManager> self(this);
  ShowLargeCP(
      ad,
      [self, step, t, display, closed, clicked] {
        // Runs only when no panel came up, before the displayed callback could be called, so
        // moving the shared callbacks out takes nothing from the other three lambdas.
        CPEventsHandler::Log(t.noInventory);
        if (OrvCrosspromotionsManager* me = self.get())
          me->NextStep(step, std::move(*display), std::move(*closed), std::move(*clicked));
        else
          Display(*display, false);
      },
      [t, display, ad] {
        CPEventsHandler::Log(t.displayed);
        Display(*display, true);
        ad->SetShowStatus();
      },
      [t, closed] {
        CPEventsHandler::Log(t.close);
        Call(*closed);
      },
      [t, clicked, ad] {
        ad->SetClickedStatus(true);  // stored before the link opens
        CPEventsHandler::Log(t.click);
        Call(*clicked);
      });
}

// Gives null when the engine has no asset system or the template is not registered; callers treat
// that as having no ad to show. Without a parent the object is made with no parent transform.
engine::GameObject* OrvCrosspromotionsManager::MakeFromTemplate(std::string_view id, engine::GameObject* parent) {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  if (!data || !data->assets().templates().Has(std::string(id))) {
    Logger::LogWarning(TAG, "no template \"" + std::string(id) + "\"");
    return nullptr;
  }
  return data->Instantiate(id, parent ? &parent->transform() : nullptr);
}

// Calls either noInventoryCallback or displayedCallback, never both; ShowStep depends on this when
// it moves its callbacks on to the next step.
void OrvCrosspromotionsManager::ShowLargeCP(AdPtr cp_obj, PlainCallback noInventoryCallback,
                                            PlainCallback displayedCallback, PlainCallback closedCallback,
                                            PlainCallback clickedCallback) {
  // The title of the current orientation ends the template id, so portrait and landscape each have
  // a template of their own.
  const std::string id =
      std::string(kLargeTemplateHead) + Utilities::CommonUtils::GetPublishingStoreTitle(currentOrientation());
  engine::GameObject* instance = MakeFromTemplate(id, nullptr);
  if (!instance) return Call(noInventoryCallback);
  // Kept inactive while the ad is filled in, and activated below only when that has worked, so a
  // panel that could not take its ad is not left showing.
  instance->SetActive(false);
  CrossPromotionPanel* panel = instance->GetComponent<CrossPromotionPanel>();
  if (!panel || !panel->SetCrossPromotionAd(cp_obj)) {
    // This call may build the next step's panel at once, while the failed one still waits,
    // inactive, for its delayed destruction.
    Call(noInventoryCallback);
    const engine::Ref<engine::GameObject> made(instance);
    // The object may be destroyed by something else during the delay; the Ref then gives null and
    // there is nothing left to do.
    engine().DelayRealtime(CrossPromotionPanel::kDestroyDelay, [this, made] {
      if (engine::GameObject* o = made.get()) engine().Destroy(*o);
    });
    return;
  }
  instance->SetActive(true);
  // Reported before DisplayAd hands the panel its closed and clicked callbacks, so the caller
  // hears that the ad is shown before it can hear of a click or a close.
  Call(displayedCallback);
  panel->DisplayAd([closedCallback] { Call(closedCallback); }, [clickedCallback] { Call(clickedCallback); });
}

// ---- small banners

bool OrvCrosspromotionsManager::SmallGatesPass(const DisplayCallback& shown) const {
  // The first condition that fails gives the logged reason. Banners ask for more than full-screen
  // ads do: the remote value must also reach allCPsRemoteValue, and this holds for the backfill
  // banner too.
  const char* refusal = nullptr;
  if (!isCPInitialized) refusal = "CP API not initialized, wont show";
  else if (!useCrossPromotion()) refusal = "CrossPromotion module is not active.";
  else if (cpRemoteValue == noShowRemoteValue) refusal = "CP index set to noShowRemoteValue, wont show";
  else if (cpRemoteValue < allCPsRemoteValue) refusal = "CP index set to only backfill, wont show";
  if (!refusal) return true;
  Logger::Log(TAG, refusal);
  // The refusal is answered here, so a caller that gets false only returns; calling shown again
  // would report the same request twice.
  Display(shown, false);
  return false;
}

void OrvCrosspromotionsManager::ShowOverallCP_Small(engine::GameObject* parent, DisplayCallback shown,
                                                    PlainCallback clicked) {
  ShowSmall(true, parent, std::move(shown), std::move(clicked));
}

void OrvCrosspromotionsManager::ShowLevelCP_Small(engine::GameObject* parent, DisplayCallback shown,
                                                  PlainCallback clicked) {
  ShowSmall(false, parent, std::move(shown), std::move(clicked));
}

// Unlike a full-screen request, this neither uses up a number of currentAdCounter nor schedules a
// retry when the campaigns are not loaded.
void OrvCrosspromotionsManager::ShowSmall(bool overall, engine::GameObject* parent, DisplayCallback shown,
                                          PlainCallback clicked) {
  if (!SmallGatesPass(shown)) return;
  if (!parent) return Display(shown, false);
  // Must come before the new banner is made: CleanUpSmallAdParent hides each banner directly under
  // the container and would take the new one along.
  CleanUpSmallAdParent(parent);
  CPEventsHandler::Log(overall ? CPEvents::CPOverallSmallShow : CPEvents::CPCategorySmallShow);
  engine::GameObject* instance = MakeFromTemplate(kSmallTemplate, parent);
  if (!instance) return Display(shown, false);
  auto* parentRect = parent->GetComponent<engine::RectTransform>();
  // Without campaignInfo the ad is null, and the request goes on to backfill like one whose ad was
  // already clicked. Only the clicked flag rules out a banner's ad; CanDisplay is asked only for
  // full-screen ads.
  const AdPtr ad = campaignInfo ? (overall ? campaignInfo->GetOverallCP() : campaignInfo->GetCategoryCP()) : nullptr;
  if (!ad || ad->GetClickedStatus()) {
    if (overall)
      Logger::Log(TAG, ad ? "Overall CP already clicked, will show backfill instead..."
                          : "Overall CP not found, will show backfill instead...");
    else
      Logger::Log(TAG, ad ? "Level CP already clicked, will show Backfill instead..."
                          : "Level CP not found, will show Backfill instead...");
    // The banner object already made is reused for the backfill ad, and with it goes the duty to
    // place or destroy it.
    return ShowBackfillCP_Small(instance, parentRect, std::move(shown), std::move(clicked));
  }
  PlaceSmall(ad, *instance, parentRect, overall ? CPEvents::CPOverallSmallClick : CPEvents::CPCategorySmallClick,
             std::move(shown), std::move(clicked));
}

void OrvCrosspromotionsManager::ShowBackfillCP_Small(engine::GameObject* cpPlaceholder,
                                                     engine::RectTransform* rectTransformParent,
                                                     DisplayCallback shown, PlainCallback clicked) {
  // Takes over cpPlaceholder: each way out either destroys it or passes it to PlaceSmall.
  // SmallGatesPass has already answered the caller, so only the object is left to deal with.
  if (!SmallGatesPass(shown)) {
    if (cpPlaceholder) engine().Destroy(*cpPlaceholder);
    return;
  }
  CPEventsHandler::Log(CPEvents::CPBackfillSmallShow);
  if (!cpPlaceholder) return Display(shown, false);
  const AdPtr ad = campaignInfo ? campaignInfo->GetBackfillCP(true) : nullptr;
  if (!ad || ad->GetClickedStatus()) {
    engine().Destroy(*cpPlaceholder);  // nothing to place: the banner made for it goes too
    return Display(shown, false);
  }
  PlaceSmall(ad, *cpPlaceholder, rectTransformParent, CPEvents::CPBackfillSmallClick, std::move(shown),
             std::move(clicked));
}

void OrvCrosspromotionsManager::PlaceSmall(AdPtr ad, engine::GameObject& instance, engine::RectTransform* parent,
                                           CPEvents clickEvent, DisplayCallback shown, PlainCallback clicked) {
  CrossPromotionPanelSmall* banner = instance.GetComponent<CrossPromotionPanelSmall>();
  // An object without the banner component, or a banner that refuses the ad, is destroyed here, so
  // no empty banner stays in the container.
  if (!banner || !banner->SetCrossPromotionAd(ad, parent)) {
    engine().Destroy(instance);
    return Display(shown, false);
  }
  instance.SetActive(true);
  // Listed so that HideCP_Small can reach it. Entries are not taken out when a banner goes away;
  // the Ref then gives null and the loop passes over it.
  activeSmallAds.emplace_back(banner);
  const engine::Ref<engine::GameObject> made(&instance);
  // A click marks the ad as clicked first, so that a request made from the caller's own callback
  // already finds it used. The banner is then switched off rather than destroyed, if it still
  // exists.
  banner->DisplayAd([ad, made, clickEvent, clicked] {
    ad->SetClickedStatus(true);
    if (engine::GameObject* o = made.get()) o->SetActive(false);
    CPEventsHandler::Log(clickEvent);
    Call(clicked);
  });
  // Comes last, when the banner is active, listed and able to take clicks, so the caller may hide
  // it from within this callback.
  Display(shown, true);
}

// Passes false for destroyImmediate, while CleanUpSmallAdParent passes true because a new banner
// is about to take the place in the container.
void OrvCrosspromotionsManager::HideCP_Small() {
  for (const engine::Ref<CrossPromotionPanelSmall>& entry : activeSmallAds)
    if (CrossPromotionPanelSmall* banner = entry.get()) banner->HideAd(false);
}

void OrvCrosspromotionsManager::CleanUpSmallAdParent(engine::GameObject* rectTransformParent) {
  if (!rectTransformParent) return;
  engine::Transform& parent = rectTransformParent->transform();
  // Looks at direct children only; those without a CrossPromotionPanelSmall are left as they are,
  // so a container may hold other things too.
  for (size_t i = 0; i < parent.childCount(); ++i)
    if (auto* banner = parent.GetChild(i)->gameObject().GetComponent<CrossPromotionPanelSmall>())
      banner->HideAd(true);
}

}  // namespace OrvCore::CrossPromotion

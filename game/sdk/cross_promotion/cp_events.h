#pragma once
// CPEvents: every step of cross-promotion reports a design event, so the funnel
// (start, file fetch, campaign load, and per kind of ad: show, no inventory,
// display, click, close, error) can be followed. CPEventsHandler turns a member
// into "OrvCore:CrossPromotion:" + its text and hands it straight to the
// analytics manager (which does not wait for the SDK's start-up):
//
//   CPEventsHandler::Log(CPEvents::CPOverallDisplayed);  // "OrvCore:CrossPromotion:Overall:Displayed"

#include <string>
#include <string_view>

namespace OrvCore::CrossPromotion::Api {

enum class CPEvents : int {
  Initialize = 0,
  FetchCampaignsFromServer,
  FetchCampaignsFromFile,
  FetchCampaignsError,
  CampaignsFileReady,
  LoadCampaignData,
  CampaignDataReady,
  CampaignDataError,
  CPCategoryShow,
  CPCategorySmallShow,
  CPCategoryNoInventory,
  CPCategoryDisplayed,
  CPCategoryClick,
  CPCategorySmallClick,
  CPCategoryClose,
  CPCategoryError,
  CPOverallShow,
  CPOverallSmallShow,
  CPOverallNoInventory,
  CPOverallDisplayed,
  CPOverallClick,
  CPOverallSmallClick,
  CPOverallClose,
  CPOverallError,
  CPBackfillShow,
  CPBackfillSmallShow,
  CPBackfillNoInventory,
  CPBackfillDisplayed,
  CPBackfillClick,
  CPBackfillSmallClick,
  CPBackfillClose,
  CPBackfillError,
  CPDefaultShow,
  CPDefaultSmallShow,
  CPDefaultDisplayed,
  CPDefaultClick,
  CPDefaultSmallClick,
  CPDefaultClose,
  CPDefaultError,  // 38
};

class CPEventsHandler {
 public:
  CPEventsHandler() = delete;
  static constexpr std::string_view TAG = "CPEventsHandler";
  static constexpr std::string_view analyticsTAG = "OrvCore:CrossPromotion:";

  static std::string EventText(CPEvents eventArgs);  // the whole path; empty outside 0..38
  static void Log(CPEvents eventArgs);               // a value outside 0..38 does nothing
  static void LogEvent(std::string_view eventType);  // any text, unchanged
};

}  // namespace OrvCore::CrossPromotion::Api

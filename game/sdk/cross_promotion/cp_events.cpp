/*
 * Turns a cross-promotion step into its design event text and sends it to the analytics manager.
 * The numeric value of the member is the index into a constant table, so the table and the
 * enumeration must keep the same order and length. Log drops values that have no text, while
 * LogEvent forwards whatever it is given.
 */
#include "game/sdk/cross_promotion/cp_events.h"

#include <array>

#include "game/sdk/orv_analytics_manager.h"

namespace OrvCore::CrossPromotion::Api {
namespace {

// In member order: the text after "OrvCore:CrossPromotion:".
constexpr std::array<std::string_view, 39> kTexts = {
    "Initialize",         "FetchCampaignsFromServer", "FetchCampaignsFromFile", "FetchCampaignsError",
    "CampaignsFileReady", "LoadCampaignData",         "CampaignDataReady",      "CampaignDataError",
    "Category:Show",      "Category:SmallShow",       "Category:NoInventory",   "Category:Displayed",
    "Category:Click",     "Category:SmallClick",      "Category:Close",         "Category:Error",
    "Overall:Show",       "Overall:SmallShow",        "Overall:NoInventory",    "Overall:Displayed",
    "Overall:Click",      "Overall:SmallClick",       "Overall:Close",          "Overall:Error",
    "Backfill:Show",      "Backfill:SmallShow",       "Backfill:NoInventory",   "Backfill:Displayed",
    "Backfill:Click",     "Backfill:SmallClick",      "Backfill:Close",         "Backfill:Error",
    "Default:Show",       "Default:SmallShow",        "Default:Displayed",      "Default:Click",
    "Default:SmallClick", "Default:Close",            "Default:Error",
};

}  // namespace

std::string CPEventsHandler::EventText(CPEvents eventArgs) {
  const int index = static_cast<int>(eventArgs);
  // Checked while still signed, as -1 would turn into a huge size_t index.
  if (index < 0 || index >= static_cast<int>(kTexts.size())) return {};
  // CPOverallDisplayed is 19 and picks "Overall:Displayed". The Default group has no NoInventory
  // entry, so its Displayed is 34, not 35.
  return std::string(analyticsTAG) + std::string(kTexts[static_cast<size_t>(index)]);
}

void CPEventsHandler::Log(CPEvents eventArgs) {
  const std::string text = EventText(eventArgs);
  if (!text.empty()) LogEvent(text);
}

void CPEventsHandler::LogEvent(std::string_view eventType) { Analytics::OrvAnalyticsManager::LogDesignEvent(eventType); }

}  // namespace OrvCore::CrossPromotion::Api

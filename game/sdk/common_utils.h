#pragma once
// CommonUtils: the SDK's small text and enumeration helpers.
//
//   CommonUtils::GetPublishingStoreTitle(PublishingStores::GooglePlayStore)  -> "playstore"
//   CommonUtils::GetTrackingParams("overall")  -> "&referrer=utm_source%3Dcrosspromotion...overallCP"
//
// A title is looked up by type and value together, so Studios::Wul and
// PublishingStores::GooglePlayStore (both 1) have titles of their own; the
// None members have none (an error line and empty text: callers pass only
// configured values).

#include <string>
#include <string_view>

#include "game/sdk/orv_core_settings.h"

namespace OrvCore::Utilities {

class CommonUtils {
 public:
  CommonUtils() = delete;

  static std::string GetPublishingStoreTitle(Studios key);
  static std::string GetPublishingStoreTitle(PublishingStores key);
  static std::string GetPublishingStoreTitle(Orientaitons key);
  // The store-referrer suffix of a cross-promotion link; empty for an empty type.
  static std::string GetTrackingParams(std::string_view cpType);
  static bool IntToBool(int value) { return value != 0; }
  static int BoolToInt(bool value) { return value ? 1 : 0; }
  static std::string TrimString(std::string_view text);  // without leading and trailing white space
};

}  // namespace OrvCore::Utilities

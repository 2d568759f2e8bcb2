/*
 * Maps ad formats to their names and back through one table, and tells which formats fill the
 * screen.
 */
#include "engine/services/ad_types.h"

namespace engine {

namespace {

// In the order of the enum's values, which index it: AppOpen is 4, so it yields the fifth name,
// appOpen.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {"interstitial", "rewarded", "banner",
                                                                       "native", "appOpen", "directInterstitial",
                                                                       "mediumRectangle"};

}  // namespace

std::string_view AdFormatName(AdFormat format) {
  // A negative value becomes huge in this cast, so one bound check rejects both ends.
  const auto index = static_cast<size_t>(format);
  return index < kFormatNames.size() ? kFormatNames[index] : std::string_view{};
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (AdFormat format : kAdFormats)
    if (AdFormatName(format) == name) return format;
  return std::nullopt;
}

bool IsFullScreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen ||
         format == AdFormat::DirectInterstitial;
}

}  // namespace engine

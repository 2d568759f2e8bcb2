#pragma once
// What the ads stand-in and its settings share: the ad formats it serves, the
// script that decides how each format behaves, the banner positions of the ads
// SDK and the paid-revenue report of one impression.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The formats of the ads network; the names are the keys of the settings file. The first five go
// through the mediation; the last two are ad units a game loads directly from the network, outside
// it (one interstitial, one 300x250 banner view), with listeners of their own.
enum class AdFormat : int {
  Interstitial = 0,
  Rewarded = 1,
  Banner = 2,
  Native = 3,
  AppOpen = 4,
  DirectInterstitial = 5,
  MediumRectangle = 6,
};
inline constexpr size_t kAdFormatCount = 7;
inline constexpr std::array<AdFormat, kAdFormatCount> kAdFormats = {
    AdFormat::Interstitial, AdFormat::Rewarded,           AdFormat::Banner,         AdFormat::Native,
    AdFormat::AppOpen,      AdFormat::DirectInterstitial, AdFormat::MediumRectangle};
inline constexpr std::array<AdFormat, 5> kMediationAdFormats = {
    AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Native, AdFormat::AppOpen};

std::string_view AdFormatName(AdFormat format);                  // "interstitial", "mediumRectangle"; "" outside the list
std::optional<AdFormat> AdFormatFromName(std::string_view name);  // exact names only
bool IsFullScreen(AdFormat format);                              // interstitial (both), rewarded, app-open

// Where the ads SDK puts a banner view on the screen.
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

// How one format behaves, as a test or the settings file scripts it.
struct AdScript {
  bool fill = true;          // a load finds an ad (false: it fails with "No fill")
  double latency = 0.5;      // real seconds from a load to its result
  bool rewarded = true;      // a rewarded ad that runs to its end grants the reward
  double showSeconds = 1.0;  // real seconds a full-screen ad stays up in the window (headless: it ends the next frame)
  double revenue = 0.01;     // paid per impression, in currency units
  // Chances (0 to 1) drawn from the stand-in's seeded generator, so a run repeats exactly:
  double fillRate = 1.0;      // of a load that `fill` allows finding an ad
  double showFailRate = 0.0;  // of a loaded full-screen ad failing to open
  double rewardRate = 1.0;    // of a rewarded ad that `rewarded` allows paying
};
using AdScripts = std::array<AdScript, kAdFormatCount>;  // indexed by AdFormat

// One impression's revenue, as the ads SDK reports it.
struct AdPaidValue {
  AdFormat format = AdFormat::Interstitial;
  int64_t valueMicros = 0;            // revenue in millionths of the currency unit
  std::string currencyCode = "USD";
  std::string precision = "Estimated";
  std::string adUnitId;               // the stand-in's unit of the format
  std::string networkName;            // the mediation adapter that served it (the ad's response)
};

// One mediation adapter as the ads SDK reports it when it has initialised.
struct AdapterStatus {
  std::string className;
  bool ready = true;
  std::string description;
};

}  // namespace engine

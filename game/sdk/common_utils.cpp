/*
 * Maps enumeration members to the fixed titles used as keys and names elsewhere, builds a link's
 * referrer suffix and trims text. The three title overloads differ only in their constant table
 * and share one search, which also reports a value that has no row. No call leaves state behind
 * for the next.
 */
#include "game/sdk/common_utils.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/log.h"

namespace OrvCore::Utilities {

namespace {

// Returns the first row whose value matches. A value without a row falls out of the loop into the
// error line and gives empty text, which CampaignParser::ExtractCampaignData treats as a missing
// store section.
template <typename E, size_t N>
std::string TitleOf(const std::array<std::pair<E, std::string_view>, N>& titles, E key) {
  for (const auto& [value, title] : titles)
    if (value == key) return std::string(title);
  engine::LogError("CommonUtils: no title for {}.{}", engine::EnumTypeName<E>(), engine::EnumToString(key));
  return {};
}

}  // namespace

std::string CommonUtils::GetPublishingStoreTitle(Studios key) {
  static constexpr std::array<std::pair<Studios, std::string_view>, 2> kTitles{{
      {Studios::Wul, "studio_wul"},
      {Studios::Pradovine, "studio_pradovine"},
  }};
  return TitleOf(kTitles, key);
}

std::string CommonUtils::GetPublishingStoreTitle(PublishingStores key) {
  static constexpr std::array<std::pair<PublishingStores, std::string_view>, 4> kTitles{{
      {PublishingStores::GooglePlayStore, "playstore"},
      {PublishingStores::AppleAppstore, "appstore"},
      {PublishingStores::HuaweiAppsGallery, "appsgallery"},
      {PublishingStores::AmazonAppstore, "amazonstore"},
  }};
  return TitleOf(kTitles, key);
}

std::string CommonUtils::GetPublishingStoreTitle(Orientaitons key) {
  static constexpr std::array<std::pair<Orientaitons, std::string_view>, 2> kTitles{{
      {Orientaitons::Portrait, "portrait"},
      {Orientaitons::Landscape, "landscape"},
  }};
  return TitleOf(kTitles, key);
}

namespace {
// Letters, digits and "-._~" as they are, every other byte as %XX.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned first: a negative char is undefined for isalnum and would index kHex below zero
    // after the shift.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}
}  // namespace

std::string CommonUtils::GetTrackingParams(std::string_view cpType) {
  // An empty type drops the whole suffix. Otherwise a space becomes %20 in the first pass and
  // %2520 in the second.
  if (cpType.empty()) return {};
  // The campaign type comes from the downloaded file: encoded for the referrer's own query and
  // again for the link's, so no character of it can add or end a parameter at either level.
  return "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3D" +
         PercentEncode(PercentEncode(cpType)) + "CP";
}

std::string CommonUtils::TrimString(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  // Text of white space alone ends here; substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  // For " ab " first is 1 and last is 2, so the length is 2.
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace OrvCore::Utilities

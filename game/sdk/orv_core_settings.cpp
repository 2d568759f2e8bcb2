/*
 * Holds the reading side of the SDK settings: ad unit ids are chosen by store and ad type, and the
 * settings asset is loaded with its secrets filled in. Load copies the shared asset into
 * per-engine state, lets ApplySecrets overwrite the secret fields of that copy, and hands out a
 * pointer to it on later calls. ForEachSecret is the one list of secrets, so filling them and
 * masking them in DumpForLog cover the same fields. The Describe methods register the fields by
 * name, and DumpForLog walks the registered entries of the settings. Ad queries go from a provider
 * to the record of a store and from there to the field of the ad type.
 */
#include "game/sdk/orv_core_settings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/assets/json_text.h"
#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "game/sdk/game_sdk_types.h"

namespace OrvCore::Internal {

namespace Utilities {

// ---- ids per store ----

std::string AdPlacementIds::GetAdPlacementIds(OrvAdType adType) const {
  // Looks at the type alone: a type that is switched off still yields its id, since IsAdTypeActive
  // answers that question separately.
  switch (adType) {
    case OrvAdType::Interstitial: return interstitialAdId;
    case OrvAdType::RewardedVideo: return rewardedAdId;
    case OrvAdType::Banner: return bannerAdId;
    case OrvAdType::AppOpen: return appOpenAdId;
    case OrvAdType::Native: return nativeAdId;
    default: return {};
  }
}

// Both switches must be on, so either side can turn a type off but neither can force it on. With
// the defaults a record has banners off, and setting only the asset's isBannerAdActive to true
// still gives false.
bool AdPlacementIds::IsAdTypeActive(OrvAdType adType, const OrvCoreSettings& asset) const {
  switch (adType) {
    case OrvAdType::Interstitial: return isInterstitialAdActive && asset.isInterstitialAdActive;
    case OrvAdType::RewardedVideo: return isRewardedAdActive && asset.isRewardedAdActive;
    case OrvAdType::Banner: return isBannerAdActive && asset.isBannerAdActive;
    case OrvAdType::AppOpen: return isAppOpenAdActive && asset.isAppOpenAdActive;
    case OrvAdType::Native: return isNativeAdActive && asset.isNativeAdActive;
    default: return false;
  }
}

void AdPlacementIds::Describe(engine::FieldSet<AdPlacementIds>& f) {
  f.Field("isBannerAdActive", &AdPlacementIds::isBannerAdActive);
  f.Field("bannerAdId", &AdPlacementIds::bannerAdId);
  f.Field("isInterstitialAdActive", &AdPlacementIds::isInterstitialAdActive);
  f.Field("interstitialAdId", &AdPlacementIds::interstitialAdId);
  f.Field("isAppOpenAdActive", &AdPlacementIds::isAppOpenAdActive);
  f.Field("appOpenAdId", &AdPlacementIds::appOpenAdId);
  f.Field("isRewardedAdActive", &AdPlacementIds::isRewardedAdActive);
  f.Field("rewardedAdId", &AdPlacementIds::rewardedAdId);
  f.Field("isNativeAdActive", &AdPlacementIds::isNativeAdActive);
  f.Field("nativeAdId", &AdPlacementIds::nativeAdId);
}

// Null stands for a store without a record, such as None or HuaweiAppsGallery, and both callers
// have to check for it. The pointer refers into this object and lives no longer than it does.
const AdPlacementIds* AdProviderSettings::RecordOf(PublishingStores store) const {
  switch (store) {
    case PublishingStores::GooglePlayStore: return &googlePlayStore;
    case PublishingStores::AppleAppstore: return &appleAppstore;
    case PublishingStores::AmazonAppstore: return &amazonStore;
    default: return nullptr;
  }
}

// A store without a record and a record with a blank id both come back as an empty string, so the
// result does not tell the two apart.
std::string AdProviderSettings::GetLivePlacementIds(PublishingStores store, OrvAdType adType) const {
  const AdPlacementIds* record = RecordOf(store);
  return record ? record->GetAdPlacementIds(adType) : std::string();
}

bool AdProviderSettings::GetAdTypeStatus(PublishingStores store, OrvAdType adType,
                                         const OrvCoreSettings& asset) const {
  const AdPlacementIds* record = RecordOf(store);
  // The null check comes first, so a store without a record answers false before the record is
  // touched.
  return record && record->IsAdTypeActive(adType, asset);
}

void AdProviderSettings::Describe(engine::FieldSet<AdProviderSettings>& f) {
  f.Field("googlePlayStore", &AdProviderSettings::googlePlayStore);
  f.Field("appleAppstore", &AdProviderSettings::appleAppstore);
  f.Field("amazonStore", &AdProviderSettings::amazonStore);
}

// The switch covers all types and stores at once; test and live ids are not mixed, and an empty
// live id does not fall back to a test one.
std::string AdmobProviderSettings::GetAdPlacementIds(PublishingStores store, OrvAdType adType) const {
  return enableTestAds ? GetTestAdPlacementIds(store, adType) : GetLivePlacementIds(store, adType);
}

std::string AdmobProviderSettings::GetTestAdPlacementIds(PublishingStores store, OrvAdType adType) const {
  // The Amazon store shares the Android test units, so the test ids need only two sets while the
  // live ids have three records.
  const bool android = store == PublishingStores::GooglePlayStore || store == PublishingStores::AmazonAppstore;
  // Stores outside the two platforms leave here with an empty id; without this, HuaweiAppsGallery
  // would be taken for iOS below, because android is false for it.
  if (!android && store != PublishingStores::AppleAppstore) return {};
  switch (adType) {
    case OrvAdType::Interstitial: return android ? iAdID_Android_Test : iAdID_IOS_Test;
    case OrvAdType::RewardedVideo: return android ? rAdID_Android_Test : rAdID_IOS_Test;
    case OrvAdType::Banner: return android ? bannerID_Android_Test : bannerID_IOS_Test;
    case OrvAdType::AppOpen: return android ? appOpenAdID_Android_Test : appOpenAdID_IOS_Test;
    case OrvAdType::Native: return android ? nativeAdID_Android_Test : nativeAdID_IOS_Test;
    default: return {};
  }
}

void AdmobProviderSettings::Describe(engine::FieldSet<AdmobProviderSettings>& f) {
  // Brings in the base's three store records; without it only the test ids, the switch and the app
  // ids would be described.
  f.Include<AdProviderSettings>();
  f.Field("bannerID_Android_Test", &AdmobProviderSettings::bannerID_Android_Test);
  f.Field("iAdID_Android_Test", &AdmobProviderSettings::iAdID_Android_Test);
  f.Field("rAdID_Android_Test", &AdmobProviderSettings::rAdID_Android_Test);
  f.Field("appOpenAdID_Android_Test", &AdmobProviderSettings::appOpenAdID_Android_Test);
  f.Field("nativeAdID_Android_Test", &AdmobProviderSettings::nativeAdID_Android_Test);
  f.Field("bannerID_IOS_Test", &AdmobProviderSettings::bannerID_IOS_Test);
  f.Field("iAdID_IOS_Test", &AdmobProviderSettings::iAdID_IOS_Test);
  f.Field("rAdID_IOS_Test", &AdmobProviderSettings::rAdID_IOS_Test);
  f.Field("appOpenAdID_IOS_Test", &AdmobProviderSettings::appOpenAdID_IOS_Test);
  f.Field("nativeAdID_IOS_Test", &AdmobProviderSettings::nativeAdID_IOS_Test);
  f.Field("enableTestAds", &AdmobProviderSettings::enableTestAds);
  f.Field("AndroidAppID", &AdmobProviderSettings::AndroidAppID);
  f.Field("iOSAppID", &AdmobProviderSettings::iOSAppID);
  f.Field("AmazonAppID", &AdmobProviderSettings::AmazonAppID);
}

void GameAnalyticsKeys::Describe(engine::FieldSet<GameAnalyticsKeys>& f) {
  f.Field("GameKey", &GameAnalyticsKeys::GameKey);
  f.Field("SecretKey", &GameAnalyticsKeys::SecretKey);
}

// Emptiness is tested before length, so an empty id is NotFilled even when nChar is -1. For
// "abcd", nChar 4 or -1 gives Filled and 5 gives LengthProblem.
EIdFillingStatus OrvCoreSettingsChecker::IsIdFilled(std::string_view id, int nChar) {
  if (id.empty()) return EIdFillingStatus::NotFilled;
  return nChar == -1 || id.size() == static_cast<size_t>(nChar) ? EIdFillingStatus::Filled
                                                                 : EIdFillingStatus::LengthProblem;
}

// Both bounds are inclusive: with 2 and 4, a length of 4 is Filled and 5 is a LengthProblem. An
// empty id is NotFilled even if minChar is 0.
EIdFillingStatus OrvCoreSettingsChecker::IsIdFilled(std::string_view id, int minChar, int maxChar) {
  if (id.empty()) return EIdFillingStatus::NotFilled;
  // A signed length keeps the comparison with the int bounds signed; against size_t a negative
  // bound would turn into a huge number.
  const auto length = static_cast<int64_t>(id.size());
  return length < minChar || length > maxChar ? EIdFillingStatus::LengthProblem : EIdFillingStatus::Filled;
}

}  // namespace Utilities

// ---- the asset ----

namespace {

// One fixed text for every secret, so the log does not give away a secret's length either.
constexpr std::string_view kMask = "********";

// The loaded asset of one engine, its secrets filled in.
struct SettingsRunState {
  // Empty until a Load finds the asset. Load returns a pointer into this value, so replacing or
  // resetting it would affect every holder of that pointer.
  std::optional<OrvCoreSettings> loaded;
};

// Every secret of the asset: its field name and where it lives.
template <typename F>
void ForEachSecret(OrvCoreSettings& s, F&& f) {
  // A new secret must be added to this list: otherwise ApplySecrets would not fill it and
  // DumpForLog would print it in clear. The strings are passed by reference, so the callback
  // changes the settings in place, and the name given here decides the environment variable and
  // the place in the secrets file.
  f("solarIOSKey", s.solarIOSKey);
  f("solarAndroidKey", s.solarAndroidKey);
  f("solarAmazonKey", s.solarAmazonKey);
  // Joins the two levels with a dot, which FileValue reads as a step into a nested object and
  // EnvironmentName turns into an underscore.
  const auto keys = [&f](const char* name, Utilities::GameAnalyticsKeys& k) {
    f(std::string(name) + ".GameKey", k.GameKey);
    f(std::string(name) + ".SecretKey", k.SecretKey);
  };
  keys("gameanalyticsIOSKeys", s.gameanalyticsIOSKeys);
  keys("gameanalyticsPlaystoreKeys", s.gameanalyticsPlaystoreKeys);
  keys("gameanalyticsAmazonKeys", s.gameanalyticsAmazonKeys);
  keys("gameanalyticsHuaweiKeys", s.gameanalyticsHuaweiKeys);
}

// "gameanalyticsIOSKeys.GameKey" -> ORVCORE_gameanalyticsIOSKeys_GameKey
std::string EnvironmentName(std::string_view field) {
  // The field's upper and lower case is kept, so the variable has to be spelled with the same case
  // where the platform distinguishes it.
  std::string name = "ORVCORE_" + std::string(field);
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

// The value at "a.b" of the secrets file, when it is text.
std::optional<std::string> FileValue(const nlohmann::json& file, std::string_view field) {
  // Walks down one object per dotted part. For "gameanalyticsIOSKeys.GameKey" the first dot is at
  // 20, so the first pass enters "gameanalyticsIOSKeys" and sets start to 21; the second finds no
  // dot, enters "GameKey" and stops.
  const nlohmann::json* at = &file;
  size_t start = 0;
  while (start <= field.size()) {
    const size_t dot = field.find('.', start);
    const std::string part(field.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    // The check must precede the lookup below: on a const JSON value, operator[] with a missing
    // key is undefined behaviour rather than an insertion.
    if (!at->is_object() || !at->contains(part)) return std::nullopt;
    at = &(*at)[part];
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // A number or nested object counts as no value, since get<std::string> would throw on it.
  if (!at->is_string()) return std::nullopt;
  return at->get<std::string>();
}

}  // namespace

std::filesystem::path OrvCoreSettings::SecretsFile() {
  const char* named = std::getenv("ORVCORE_SECRETS_FILE");
  // A variable that is set but empty counts as unset, so it selects the default file and not an
  // empty path.
  return named && *named ? std::filesystem::path(named) : std::filesystem::path("orv_core_secrets.json");
}

void OrvCoreSettings::ApplySecrets(const std::filesystem::path& secretsFile) {
  // Starts as an empty object, so with a missing, unreadable or malformed file every FileValue
  // lookup finds nothing and the environment can still supply the secrets.
  nlohmann::json file = nlohmann::json::object();
  std::error_code ec;
  // A missing file is normal and is passed over without a log line. The error_code overload
  // reports a failed check as false instead of throwing.
  if (!secretsFile.empty() && std::filesystem::exists(secretsFile, ec)) {
    std::string text, error;
    engine::JsonProblem problem;
    std::optional<nlohmann::json> parsed;
    if (!engine::ReadFileBounded(secretsFile, engine::file_cap::kServices, text, error)) {
      engine::LogError("{}: {}: cannot read the secrets ({})", TAG, secretsFile.string(), error);
    } else if (!(parsed = engine::ParseJsonText(text, problem)) || !parsed->is_object()) {
      // Only where: a secret's text must never reach the log, even from a broken file.
      engine::LogError("{}: {}: not a JSON object{}", TAG, secretsFile.string(), problem.where);
    } else {
      file = std::move(*parsed);
    }
  }
  ForEachSecret(*this, [&file](const std::string& field, std::string& value) {
    // Each secret is decided on its own, so some may come from the environment and others from the
    // file. An empty variable falls through to the file.
    if (const char* env = std::getenv(EnvironmentName(field).c_str()); env && *env) {
      value = env;
    } else if (std::optional<std::string> fromFile = FileValue(file, field)) {
      // An empty string in the file still replaces the asset's value; only an absent or non-text
      // entry leaves the asset's value as it was.
      value = std::move(*fromFile);
    }
  });
}

std::string OrvCoreSettings::DumpForLog() const {
  // Masking works on a copy, because this object must keep its real keys for the services.
  OrvCoreSettings masked = *this;
  ForEachSecret(masked, [](const std::string&, std::string& value) {
    // Empty secrets stay empty, so the log shows which keys were not supplied.
    if (!value.empty()) value = kMask;
  });
  // The ordered variant keeps the fields in the order they are inserted; the plain JSON object
  // would sort them by name.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : engine::FieldsOf<OrvCoreSettings>().entries()) {
    engine::FieldWriter writer;
    out[entry.name] = entry.write(masked, writer);
  }
  return out.dump();
}

const OrvCoreSettings* OrvCoreSettings::Load(engine::Engine& engine) {
  SettingsRunState& state = engine.State<SettingsRunState>();
  // After the first success neither the asset nor the secrets are read again, so later changes to
  // the environment or the file have no effect on this engine.
  if (state.loaded) return &*state.loaded;
  const engine::AssetSystem* data = engine.GetSystem<engine::AssetSystem>();
  const OrvCoreSettings* asset = data ? data->assets().Load<OrvCoreSettings>(SETTING_RESOURCES_PATH) : nullptr;
  if (!asset) return nullptr;  // asked again on the next read
  // The copy is made before the secrets are applied, so they go into this engine's state and the
  // asset held by the asset system stays as loaded.
  state.loaded = *asset;
  state.loaded->ApplySecrets(SecretsFile());
  return &*state.loaded;
}

// DumpForLog goes through these entries, so a field missing here is missing from the log too. A
// secret's name here should match the one in ForEachSecret, which keeps the field, the variable
// and the file entry under one name.
void OrvCoreSettings::Describe(engine::FieldSet<OrvCoreSettings>& f) {
  // Shared by the retry delays and interstitialShowDelay: 0 to 3600 whole seconds, which is up to
  // one hour.
  const engine::FieldRange delay{0.0, 3600.0};
  f.Field("default_ads_revenue_threshold1", &OrvCoreSettings::default_ads_revenue_threshold1);
  f.Field("default_ads_revenue_threshold2", &OrvCoreSettings::default_ads_revenue_threshold2);
  f.Field("default_ads_count_threshold1", &OrvCoreSettings::default_ads_count_threshold1);
  f.Field("default_ads_count_threshold2", &OrvCoreSettings::default_ads_count_threshold2);
  f.Field("default_ads_count_threshold3", &OrvCoreSettings::default_ads_count_threshold3);
  f.Field("currentStore", &OrvCoreSettings::currentStore);
  f.Field("currentStudio", &OrvCoreSettings::currentStudio);
  f.Field("currentOrientation", &OrvCoreSettings::currentOrientation);
  f.Field("privacyPolicyURL", &OrvCoreSettings::privacyPolicyURL);
  f.Field("tosURL", &OrvCoreSettings::tosURL);
  f.Field("useFirebase", &OrvCoreSettings::useFirebase);
  f.Field("useGameanalytics", &OrvCoreSettings::useGameanalytics);
  f.Field("gameanalyticsIOSKeys", &OrvCoreSettings::gameanalyticsIOSKeys);
  f.Field("gameanalyticsPlaystoreKeys", &OrvCoreSettings::gameanalyticsPlaystoreKeys);
  f.Field("gameanalyticsAmazonKeys", &OrvCoreSettings::gameanalyticsAmazonKeys);
  f.Field("gameanalyticsHuaweiKeys", &OrvCoreSettings::gameanalyticsHuaweiKeys);
  f.Field("useSolarEngine", &OrvCoreSettings::useSolarEngine);
  f.Field("solarIOSKey", &OrvCoreSettings::solarIOSKey);
  f.Field("solarAndroidKey", &OrvCoreSettings::solarAndroidKey);
  f.Field("solarAmazonKey", &OrvCoreSettings::solarAmazonKey);
  f.Field("useSingular", &OrvCoreSettings::useSingular);
  f.Field("useFacebook", &OrvCoreSettings::useFacebook);
  f.Field("useCrossPromotion", &OrvCoreSettings::useCrossPromotion);
  f.Field("crossPromotionEndpoint", &OrvCoreSettings::crossPromotionEndpoint);
  f.Field("isInterstitialAdActive", &OrvCoreSettings::isInterstitialAdActive);
  f.Field("interstitialRetryDelay", &OrvCoreSettings::interstitialRetryDelay, delay);
  f.Field("interstitialShowDelay", &OrvCoreSettings::interstitialShowDelay, delay);
  f.Field("isRewardedAdActive", &OrvCoreSettings::isRewardedAdActive);
  f.Field("rewardedRetryDelay", &OrvCoreSettings::rewardedRetryDelay, delay);
  f.Field("isBannerAdActive", &OrvCoreSettings::isBannerAdActive);
  f.Field("bannerRetryDelay", &OrvCoreSettings::bannerRetryDelay, delay);
  f.Field("isAppOpenAdActive", &OrvCoreSettings::isAppOpenAdActive);
  f.Field("appOpenRetryDelay", &OrvCoreSettings::appOpenRetryDelay, delay);
  f.Field("isNativeAdActive", &OrvCoreSettings::isNativeAdActive);
  f.Field("nativeRetryDelay", &OrvCoreSettings::nativeRetryDelay, delay);
  f.Field("isSquareBannerAdActive", &OrvCoreSettings::isSquareBannerAdActive);
  f.Field("squareBannerRetryDelay", &OrvCoreSettings::squareBannerRetryDelay, delay);
  f.Field("primaryAdSource", &OrvCoreSettings::primaryAdSource);
  f.Field("backfillAdsSource", &OrvCoreSettings::backfillAdsSource);
  f.Field("isAdmobActive", &OrvCoreSettings::isAdmobActive);
  f.Field("isApplovinMaxActive", &OrvCoreSettings::isApplovinMaxActive);
  f.Field("admobSettings", &OrvCoreSettings::admobSettings);
  f.Field("debugGeography", &OrvCoreSettings::debugGeography);
  f.Field("testDeviceHashedIds", &OrvCoreSettings::testDeviceHashedIds);
}

}  // namespace OrvCore::Internal

/*
 * Builds ads from campaign JSON, loads their two images through the cache file or the network, and
 * picks which ad to show. A campaign is filled with AddCPAd first; its DownloadTexturesRoutine
 * then walks the ads one at a time, and each ad runs LoadOne for the icon and again for the promo
 * picture. Results travel between these routines in shared_ptr boxes that stay null on failure.
 * The cache file holds both images and click flags, and image keys contain the ad's position in
 * the list, so the list must not change while images load.
 */
#include "game/sdk/cross_promotion/cross_promotion_ad.h"

#include <filesystem>
#include <regex>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/world/application.h"
#include "engine/world/render_texture.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/cross_promotion/cp_http.h"
#include "game/sdk/cross_promotion/cp_image.h"
#include "game/sdk/cross_promotion/cross_promotion_prefs.h"
#include "game/sdk/orv_core_log.h"

namespace OrvCore::CrossPromotion::Api {
namespace {

using Logger = Utilities::Logger::OrvCoreLog;
using Utilities::CommonUtils;
using Utilities::CrossPromotionPrefs;

// The running engine's cache file; null without an engine (nothing is read or kept then).
CrossPromotionPrefs* Prefs() {
  engine::Engine* running = engine::Engine::Current();
  return running ? &CrossPromotionPrefs::Of(*running) : nullptr;
}

std::string OwnIdentifier() {
  engine::Engine* running = engine::Engine::Current();
  return running ? engine::ApplicationInfo::Of(*running).identifier() : std::string();
}

bool HasText(std::string_view text) { return !CommonUtils::TrimString(text).empty(); }

}  // namespace

std::string JsonMemberText(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number() || it->is_boolean()) return it->dump();
  return {};
}

// ---- CrossPromotionAdGeneric

CrossPromotionAdGeneric::CrossPromotionAdGeneric(std::string title, std::string bundleId, std::string description,
                                                 std::string url, Texture icon, Texture promo, std::string key)
    : cpType(std::move(key)),
      Title(std::move(title)),
      Description(std::move(description)),
      BundleId(std::move(bundleId)),
      Url(std::move(url)),
      IconTexture(std::move(icon)),
      Promo1Texture(std::move(promo)) {}

bool CrossPromotionAdGeneric::GetClickedStatus() {
  CrossPromotionPrefs* prefs = Prefs();
  // Reads the cache file every time and overwrites isClicked; without an engine the answer is
  // false, even after SetClickedStatus(true).
  isClicked = prefs && prefs->GetBool(ClickedKey(), false);
  return isClicked;
}

void CrossPromotionAdGeneric::SetClickedStatus(bool status) {
  isClicked = status;
  if (CrossPromotionPrefs* prefs = Prefs()) {
    prefs->SetBool(ClickedKey(), status);
    prefs->Flush();
  }
}

// ---- CrossPromotionAd

CrossPromotionAd::CrossPromotionAd(std::string_view jsonString, std::string type) {
  if (jsonString.empty()) return;
  // The false turns exceptions off: broken JSON comes back as a discarded value instead of a
  // throw.
  const nlohmann::json object = nlohmann::json::parse(jsonString, nullptr, false);
  if (object.is_discarded()) return;
  *this = CrossPromotionAd(object, std::move(type));
}

CrossPromotionAd::CrossPromotionAd(const nlohmann::json& object, std::string type) {
  if (!object.is_object()) return;
  Title = JsonMemberText(object, "title");
  Description = JsonMemberText(object, "desc");
  Url = JsonMemberText(object, "url");
  BundleId = JsonMemberText(object, "bundleid");
  Icon_link = JsonMemberText(object, "icon");
  Promo1_link = JsonMemberText(object, "promo1");
  Promo2_link = JsonMemberText(object, "promo2");
  cpType = std::move(type);
}

bool CrossPromotionAd::IsReadyToUse(bool checkImageAssets) const {
  if (!HasText(Title) || !HasText(Description) || !HasText(Url) || !HasText(BundleId)) return false;
  // Without an engine OwnIdentifier is empty, and BundleId has text by now, so no ad is refused
  // here.
  if (BundleId == OwnIdentifier()) {
    Logger::Log(TAG, "CrossPromotionAd, BundleId is same as current game, ignoring");
    return false;
  }
  return !checkImageAssets || (IconTexture && Promo1Texture);
}

engine::Routine CrossPromotionAd::DownloadTextureRoutine(std::string url, std::shared_ptr<engine::HttpClient> http,
                                                         std::shared_ptr<Texture> out) {
  Logger::Log(TAG, "GetTextureRoutine, url : " + url.substr(0, 200));
  auto result = std::make_shared<engine::HttpResult>();
  engine::Routine get = HttpGetRoutine(std::move(http), std::move(url), kMaxImageBytes, result);
  co_await std::move(get);
  if (!result->Succeeded()) {
    Logger::Log(TAG, "GetTextureRoutine, error : " + result->error);
    co_return;
  }
  std::string error;
  *out = DecodeImage(result->body, error);
  if (!*out) Logger::Log(TAG, "GetTextureRoutine, error : " + error);
}

bool CrossPromotionAd::SaveTexture(const Texture& tex, std::string_view textureName) {
  CrossPromotionPrefs* prefs = Prefs();
  if (!tex || textureName.empty() || !prefs) return false;
  Logger::Log(TAG, "SaveTexture : " + std::string(textureName));
  const std::string png = EncodePng(*tex);
  if (png.empty()) return false;
  const std::string name(textureName);
  prefs->SetString(name, Base64Encode(png));
  // RetriveTexture reads only the text under the bare name. A new suffix here must also go into
  // the list in DeleteUnusedImageKeys, which otherwise deletes the key as stale.
  prefs->SetInt(name + "_w", tex->width());
  prefs->SetInt(name + "_h", tex->height());
  prefs->SetInt(name + "_f", 4);  // our one pixel format, RGBA8; the PNG decides what loads
  return prefs->Flush();
}

Texture CrossPromotionAd::RetriveTexture(std::string_view savedImageName) {
  CrossPromotionPrefs* prefs = Prefs();
  if (savedImageName.empty() || !prefs) return nullptr;
  Logger::Log(TAG, "RetriveTexture : " + std::string(savedImageName));
  const std::optional<std::string> text = prefs->GetString(savedImageName);
  // A missing entry and bad Base64 both end as nullopt. An empty entry decodes to no bytes, which
  // DecodeImage then refuses.
  const std::optional<std::string> png = text ? Base64Decode(*text) : std::nullopt;
  if (!png) {
    Logger::LogWarning(TAG, "RetriveTexture, saved image is not Base64: " + std::string(savedImageName));
    return nullptr;
  }
  std::string error;
  Texture texture = DecodeImage(*png, error);
  if (!texture) Logger::LogWarning(TAG, "RetriveTexture, saved image does not load: " + error);
  prefs->Flush();
  return texture;
}

// Leaves `out` null when neither the cache nor the download gives a picture; the caller learns of
// a failure only that way.
engine::Routine CrossPromotionAd::LoadOne(std::string key, std::string link, std::string_view what,
                                          std::shared_ptr<Texture> out) {
  CrossPromotionPrefs* prefs = Prefs();
  const std::string name(what);
  if (prefs && prefs->HasKey(key)) {
    Logger::Log(TAG, "DownloadTexturesRoutine, " + name + " data found, Retriving now...");
    *out = RetriveTexture(key);
    if (*out) co_return;
    // A saved image that does not rebuild is as good as none: fetched again below.
  }
  Logger::Log(TAG, "DownloadTexturesRoutine, " + name + " data not found, dowloading now...");
  auto fetched = std::make_shared<Texture>();
  // Held in a local before the await: the note in HttpGetRoutine on shared_ptrs in co_await
  // temporaries is a reason not to fold these two lines into one.
  engine::Routine download = DownloadTextureRoutine(std::move(link), http_, fetched);
  co_await std::move(download);
  Logger::Log(TAG, name + "_routine result is " +
                       (*fetched ? std::to_string((*fetched)->width()) + "x" + std::to_string((*fetched)->height())
                                 : std::string()));
  if (!*fetched) co_return;
  *out = *fetched;
  // `out` is already set, so a failed save still delivers the picture to this run.
  Logger::Log(TAG, name + "_save_routine result is " + (SaveTexture(*fetched, key) ? "True" : "False"));
}

engine::Routine CrossPromotionAd::DownloadTexturesRoutine(std::string tag, std::shared_ptr<engine::HttpClient> http) {
  Logger::Log(TAG, "DownloadTexturesRoutine");
  http_ = std::move(http);
  CrossPromotionPrefs* prefs = Prefs();
  std::error_code ec;
  // With `ec` the check does not throw; a failed lookup counts as a missing file and leads to a
  // flush too.
  if (prefs && !std::filesystem::exists(prefs->getFileName(), ec)) prefs->Flush();
  auto icon = std::make_shared<Texture>();
  engine::Routine iconRoutine = LoadOne(IconKey(tag), Icon_link, "icon", icon);
  co_await std::move(iconRoutine);
  // Assigned even when null, so a failed load clears an image the ad had before.
  IconTexture = *icon;
  auto promo = std::make_shared<Texture>();
  engine::Routine promoRoutine = LoadOne(PromoKey(tag), Promo1_link, "promo1", promo);
  co_await std::move(promoRoutine);
  Promo1Texture = *promo;
  http_.reset();
}

// ---- CPCampaignInfo

void CPCampaignInfo::AddCPAd(AdPtr obj) {
  if (!obj) return;
  Logger::Log(TAG, "SetCPAd_obj : " + obj->BundleId);
  // Images load later, in DownloadTexturesRoutine, so they are not asked for here. A refused ad
  // takes no place in the list and so no cpGame number.
  if (obj->IsReadyToUse(false)) cp_game_ads.push_back(std::move(obj));
}

void CPCampaignInfo::SetOverallAdKey(std::string_view key) {
  // An empty key leaves the earlier one in place.
  if (key.empty()) return;
  overallAdKey = key;
  Logger::Log(TAG, "SetOverallAdKey : " + overallAdKey);
}

void CPCampaignInfo::SetCategoryAdKey(std::string_view key) {
  if (key.empty()) return;
  categoryAdKey = key;
  Logger::Log(TAG, "SetCategoryAdKey : " + categoryAdKey);
}

void CPCampaignInfo::SetBackfillAdKey(std::string_view key) {
  if (key.empty()) return;
  backfillAdKey = key;
  Logger::Log(TAG, "SetBackfillAdKey : " + backfillAdKey);
}

AdPtr CPCampaignInfo::ByType(std::string_view key) const {
  for (const AdPtr& ad : cp_game_ads)
    if (ad->cpType == key) return ad;
  return nullptr;
}

AdPtr CPCampaignInfo::GetBackfillCP(bool isSmallCP) const {
  if (AdPtr keyed = ByType(backfillAdKey)) return keyed;
  return GetAnyCPAd(isSmallCP);
}

// isSmallCP skips the display limit: with MaxDisplaysAllowed at 3, an ad shown three times is out
// for full screen but may still come up small. Clicked ads are out for both, and null comes back
// when none is left.
AdPtr CPCampaignInfo::GetAnyCPAd(bool isSmallCP) const {
  AdPtr chosen;
  for (const AdPtr& ad : cp_game_ads) {  // the whole walk: every clicked flag is read
    const bool clicked = ad->GetClickedStatus();
    if (!clicked && (isSmallCP || ad->CanDisplay())) chosen = ad;  // the last candidate wins
  }
  return chosen;
}

engine::Routine CPCampaignInfo::DownloadTexturesRoutine(
    std::shared_ptr<CPCampaignInfo> campaign, std::shared_ptr<engine::HttpClient> http,
    std::function<void(bool, std::shared_ptr<CPCampaignInfo>)> callback) {
  Logger::Log(TAG, "DownloadTexturesRoutine");
  bool status = true;
  for (size_t i = 0; i < campaign->cp_game_ads.size(); ++i) {
    // The local pointer keeps the ad alive across the waits, as its routine works on `this`.
    AdPtr ad = campaign->cp_game_ads[i];
    // Ad 0 with BundleId "a.b" gets the tag "cpGame0" and the icon key "cpGame0_ic_tex_a.b". An ad
    // that moves to another position looks under a different key and does not find the image saved
    // for its old one.
    engine::Routine images = ad->DownloadTexturesRoutine("cpGame" + std::to_string(i), http);
    co_await std::move(images);
    co_await engine::WaitRealtime(0.1);
    // One ad without both images makes the result false for good, but the loop still loads the
    // rest. An empty list ends as true.
    status = status && ad->IsReadyToUse(true);
  }
  co_await engine::WaitRealtime(0.5);
  // Cleanup waits for a complete load; after a failure the older stored images stay.
  if (status) campaign->DeleteUnusedImageKeys();
  if (callback) callback(status, campaign);
}

void CPCampaignInfo::DeleteUnusedImageKeys() const {
  CrossPromotionPrefs* prefs = Prefs();
  if (!prefs) return;
  std::set<std::string, std::less<>> used;
  for (size_t i = 0; i < cp_game_ads.size(); ++i) {
    const std::string tag = "cpGame" + std::to_string(i);
    for (const std::string& key : {cp_game_ads[i]->IconKey(tag), cp_game_ads[i]->PromoKey(tag)})
      for (const char* suffix : {"", "_w", "_h", "_f"}) used.insert(key + suffix);
  }
  // Click flags start with "adClicked_" and cannot match. Only keys of this shape are candidates
  // for deletion.
  static const std::regex imageKey(R"(^cpGame[0-9]+_(ic|p1)_tex_.*)");
  std::vector<std::string> stale;
  // Collected first and deleted afterwards, so that the entries do not change while they are
  // walked.
  for (const auto& [key, value] : prefs->entries())
    if (!used.contains(key) && std::regex_match(key, imageKey)) stale.push_back(key);
  for (const std::string& key : stale) prefs->DeleteKey(key);
  if (!stale.empty()) {
    Logger::Log(TAG, "DeleteUnusedImageKeys : " + std::to_string(stale.size()) + " keys");
    prefs->Flush();
  }
}

// Runs the BundleIds together without a separator: "a.b" and "c.d" give "a.bc.d", and an empty
// campaign gives an empty string.
std::string CPCampaignInfo::ToString() const {
  std::string out;
  for (const AdPtr& ad : cp_game_ads) out += ad->BundleId;
  return out;
}

}  // namespace OrvCore::CrossPromotion::Api

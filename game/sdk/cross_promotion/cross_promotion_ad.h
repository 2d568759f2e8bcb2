#pragma once
// The campaign model: what one campaign file offers for the game's store.
//
// CrossPromotionAdGeneric is one promoted game (texts, images, its clicked flag
// in the cross-promotion cache file, and how often it was shown full screen in
// this run); CrossPromotionAd adds the image addresses from the campaign file.
// CPCampaignInfo keeps the ads in file order and the three keys (overall,
// category, backfill) that pick them.
//
// Images come from the cache file when saved before (a saved image that is not
// Base64 or not a picture counts as missing and is fetched again), else over
// http(s) with a time-out, a 4 MB body cap and a size check before decoding,
// and are saved for the next run. Once a campaign has loaded, image keys that no
// kept ad uses any more are deleted from the cache file (click flags stay).
// The cache file is the engine's running one (CrossPromotionPrefs::Of).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/routine.h"

namespace engine {
class Component;
class HttpClient;
class RenderTexture;
}  // namespace engine

namespace OrvCore::CrossPromotion::Api {

using Texture = std::shared_ptr<engine::RenderTexture>;

// A campaign member as text: a string as it is, a number or true/false as its text, anything else empty.
std::string JsonMemberText(const nlohmann::json& object, const char* name);

class CrossPromotionAdGeneric {
 public:
  static constexpr std::string_view TAG = "CrossPromotionAdGeneric";
  static constexpr std::string_view kClickedKeyHead = "adClicked_";

  CrossPromotionAdGeneric() = default;
  CrossPromotionAdGeneric(std::string title, std::string bundleId, std::string description, std::string url,
                          Texture icon, Texture promo, std::string key);
  virtual ~CrossPromotionAdGeneric() = default;

  std::string cpType;
  std::string Title;
  std::string Description;
  std::string BundleId;
  std::string Url;
  Texture IconTexture;
  Texture Promo1Texture;
  Texture Promo2Texture;  // never loaded
  bool isClicked = false;
  int MaxDisplaysAllowed = 3;
  int currentDisplayNum = 0;

  bool GetClickedStatus();                 // the stored flag (absent: added as false)
  void SetClickedStatus(bool status);      // stored and flushed at once
  bool CanDisplay() const { return currentDisplayNum < MaxDisplaysAllowed; }
  void SetShowStatus() { ++currentDisplayNum; }
  std::string ClickedKey() const { return std::string(kClickedKeyHead) + BundleId; }
};

class CrossPromotionAd : public CrossPromotionAdGeneric {
 public:
  static constexpr std::string_view TAG = "CrossPromotionAd";

  CrossPromotionAd() = default;
  CrossPromotionAd(std::string_view jsonString, std::string cpType);  // empty or broken JSON: an empty ad
  CrossPromotionAd(const nlohmann::json& object, std::string cpType);  // a member that is no object: an empty ad

  std::string Icon_link;
  std::string Promo1_link;
  std::string Promo2_link;

  // The four texts are there, not only blanks, and the game is not this one; with
  // checkImageAssets also both images.
  bool IsReadyToUse(bool checkImageAssets) const;

  // Icon, then promo image: from the cache file, else fetched and saved. Always ends.
  engine::Routine DownloadTexturesRoutine(std::string tag, std::shared_ptr<engine::HttpClient> http);
  static engine::Routine DownloadTextureRoutine(std::string url, std::shared_ptr<engine::HttpClient> http,
                                                std::shared_ptr<Texture> out);
  static bool SaveTexture(const Texture& tex, std::string_view textureName);  // flushes the cache file
  static Texture RetriveTexture(std::string_view savedImageName);             // null when it does not rebuild

  std::string IconKey(std::string_view tag) const { return std::string(tag) + "_ic_tex_" + BundleId; }
  std::string PromoKey(std::string_view tag) const { return std::string(tag) + "_p1_tex_" + BundleId; }

 private:
  engine::Routine LoadOne(std::string key, std::string link, std::string_view what, std::shared_ptr<Texture> out);
  std::shared_ptr<engine::HttpClient> http_;  // while its images load
};

using AdPtr = std::shared_ptr<CrossPromotionAd>;

class CPCampaignInfo {
 public:
  static constexpr std::string_view TAG = "CPCampaignInfo";

  std::string categoryAdKey;
  std::string overallAdKey;
  std::string backfillAdKey;
  std::vector<AdPtr> cp_game_ads;

  void AddCPAd(AdPtr obj);
  void SetOverallAdKey(std::string_view key);
  void SetCategoryAdKey(std::string_view key);
  void SetBackfillAdKey(std::string_view key);
  AdPtr GetCategoryCP() const { return ByType(categoryAdKey); }
  AdPtr GetOverallCP() const { return ByType(overallAdKey); }
  AdPtr GetBackfillCP(bool isSmallCP) const;
  AdPtr GetAnyCPAd(bool isSmallCP) const;

  // Every ad's images one after another, then callback(all ready, this campaign).
  static engine::Routine DownloadTexturesRoutine(std::shared_ptr<CPCampaignInfo> campaign,
                                                 std::shared_ptr<engine::HttpClient> http,
                                                 std::function<void(bool, std::shared_ptr<CPCampaignInfo>)> callback);
  void DeleteUnusedImageKeys() const;  // image keys of the cache file that no kept ad uses
  std::string ToString() const;

 private:
  AdPtr ByType(std::string_view key) const;
};

}  // namespace OrvCore::CrossPromotion::Api

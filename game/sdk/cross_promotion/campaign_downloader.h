#pragma once
// The campaign file: where it lives (CrossPromotionServer), a cached copy on
// disk refreshed after "cp_ref_rate" hours (CampaignDownloader), and its store
// section read into a campaign with its images (CampaignParser).
//
// The download is an http(s) GET with a 15 s time-out and a 2 MB cap; its
// length and first 200 characters are logged. Only a body that parses as a
// JSON object with "refresh_rate" is kept: it goes to a temporary file on a
// worker task, is flushed and renamed over "orv_cp_campaigns" (one write at a
// time), and only then is the download stamped fresh. A write error, a write
// past its time-out (whose late result is discarded) or a body that is not a
// campaign is a failed download and leaves the old file and stamp.
//
// Reading never throws: every JSON fault is an error line and campaign-not-ready,
// and a cached file that does not parse clears the stamp so the next start
// fetches it again. Ads "game_ad1" up to "game_ad<member count>" are read,
// absent numbers skipped; a missing or invalid "refresh_rate" keeps the stored
// rate with a warning.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/sdk/cross_promotion/cross_promotion_ad.h"
#include "game/sdk/orv_core_settings.h"

namespace engine {
class Component;
class Engine;
class HttpClient;
}  // namespace engine

namespace OrvCore::CrossPromotion::Api {

class CrossPromotionServer {
 public:
  CrossPromotionServer() = delete;
  // The file's address below the endpoint (the settings' crossPromotionEndpoint); empty for a None studio or orientation.
  static std::string GetServerUrl(std::string_view endpoint, Utilities::Studios studio, Utilities::Orientaitons orientation);
};

class CampaignDownloader {
 public:
  static constexpr std::string_view TAG = "CampaignDownloader";
  static constexpr std::string_view kFileName = "orv_cp_campaigns";
  static constexpr std::string_view kRefreshRateKey = "cp_ref_rate";
  static constexpr std::string_view kDownloadTimeKey = "cp_campaign_downloadtime";
  using FileReadyCallback = std::function<void(bool status, std::string fileName)>;

  CampaignDownloader(engine::Engine& engine, std::shared_ptr<engine::HttpClient> http);

  std::string campaigns_filename;  // profile folder + "/orv_cp_campaigns"; empty: no folder, nothing cached
  float fileWriteTimeOut = 10;

  void FetchCampaignsFromServer(std::string serverUrl, FileReadyCallback callback, engine::Component* owner);
  bool CheckExistingFile() const;
  bool ValidateExistingFile() const;
  void DownloadCampaignFile(std::string serverUrl, engine::Component* owner);

  // The download stamp: 100 ns ticks since 0001-01-01 UTC, the top two bits 10 (a local stamp).
  static std::int64_t EncodeStamp(std::chrono::system_clock::time_point when);
  static std::chrono::system_clock::time_point DecodeStamp(std::int64_t stamp);
  // A body worth keeping: a JSON object with "refresh_rate"; otherwise why not.
  static bool IsCampaignBody(std::string_view body, std::string& why);
  // Writes the bytes through a temporary renamed over the target; false with the reason.
  static bool SaveFileOnDisk(const std::filesystem::path& target, std::string_view data, std::string& error);

 private:
  engine::Routine DownloadFileFromServer(std::string uri);
  void DownloadFileCallback(bool status);

  engine::Engine& engine_;
  std::shared_ptr<engine::HttpClient> http_;
  FileReadyCallback fileReadyCallback_;
};

class CampaignParser {
 public:
  static constexpr std::string_view TAG = "CampaignParser";
  using CampaignCallback = std::function<void(bool status, std::shared_ptr<CPCampaignInfo> campaign)>;

  CampaignParser(engine::Engine& engine, std::shared_ptr<engine::HttpClient> http);

  void GetCampaignsData(Utilities::PublishingStores publishingStore, const std::string& fileName,
                        CampaignCallback callback, engine::Component* owner);
  // The reading itself: the campaign without its images, or null after an error line.
  std::shared_ptr<CPCampaignInfo> ExtractCampaignData(Utilities::PublishingStores publishingStore, std::string_view text);

 private:
  void Fail(std::string_view message);

  engine::Engine& engine_;
  std::shared_ptr<engine::HttpClient> http_;
};

}  // namespace OrvCore::CrossPromotion::Api

/*
 * Fetches the campaign file, keeps it on disk and reads one store's section of it into a campaign.
 * A fetch first tries the cached file, judged by a stamp and a refresh rate in the preferences;
 * otherwise a routine downloads the body, checks it, hands it to a detached thread for writing and
 * polls that thread. Parser and downloader are joined through the preferences: the parser stores
 * the rate that the next freshness check reads, and clears the stamp when the text is not a JSON
 * object. Results reach the caller through callbacks, which may run before the starting call
 * returns.
 */
#include "game/sdk/cross_promotion/campaign_downloader.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/net/atomic_file_writer.h"
#include "engine/prefs/prefs_system.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/cross_promotion/cp_events.h"
#include "game/sdk/cross_promotion/cp_http.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_prefs.h"

namespace OrvCore::CrossPromotion::Api {
namespace {

using Logger = Utilities::Logger::OrvCoreLog;
using Utilities::CommonUtils;
using Utilities::Orientaitons;
using Utilities::OrvCorePrefs;
using Utilities::Studios;

constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;  // 0001-01-01 to 1970-01-01 in 100 ns ticks
// The top two bits of a stamp hold its kind and the lower 62 its ticks, so the mask both clears
// the kind on encoding and strips it on decoding.
constexpr std::uint64_t kKindMask = 0xC000000000000000ULL;
constexpr std::uint64_t kLocalKind = 0x8000000000000000ULL;
constexpr std::string_view kPathHead = "/storage/v1/object/public/Orv_CP_v1/";

// One campaign file is written at a time, whichever download started it.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

// What the worker task reports back; shared so a task past its time-out lands harmlessly.
struct WriteTask {
  // Stored last by the worker with release and loaded with acquire by the waiting routine. That
  // order is what lets ok and error be plain members: read them only after done is seen true.
  std::atomic<bool> done{false};
  bool ok = false;
  std::string error;
};

// "refresh_rate" as hours: a number, or a string holding one; finite and not negative.
std::optional<double> RefreshRate(const nlohmann::json& data) {
  // Gives no value, rather than a default, when the member is absent or unusable, so the caller
  // can keep the stored rate. The text " 24 " gives 24, while "24h" gives nothing because the
  // conversion stops at the h.
  const auto it = data.find("refresh_rate");
  if (it == data.end()) return std::nullopt;
  double hours = 0;
  if (it->is_number()) {
    hours = it->get<double>();
  } else if (it->is_string()) {
    const std::string text = CommonUtils::TrimString(it->get<std::string>());
    char* end = nullptr;
    hours = std::strtod(text.c_str(), &end);
    // The empty test is needed: strtod converts nothing there, end equals the end of the text, and
    // the rate would pass as 0.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // strtod also accepts "inf" and "nan", so the range is checked after both ways of reading.
  if (!std::isfinite(hours) || hours < 0) return std::nullopt;
  return hours;
}

std::string CampaignFile(engine::Engine& engine) {
  // The file lives beside the preferences file. Without a preferences path the name stays empty,
  // which makes CheckExistingFile false and a download fail before its write.
  const std::filesystem::path& prefsFile = engine::PrefsSystem::Of(engine).path();
  if (prefsFile.empty()) return {};
  return (prefsFile.parent_path() / CampaignDownloader::kFileName).string();
}

// The display form of now, as a missing stamp reads (it is no number, so the file counts as stale).
std::string NowText() {
  const std::time_t now = std::time(nullptr);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", std::localtime(&now));
  return buffer;
}

}  // namespace

// ---- CrossPromotionServer

std::string CrossPromotionServer::GetServerUrl(std::string_view endpoint, Studios studio, Orientaitons orientation) {
  const char* file = nullptr;
  if (studio == Studios::Pradovine && orientation == Orientaitons::Portrait) file = "cp_pradovine_portrait_ads.json";
  if (studio == Studios::Pradovine && orientation == Orientaitons::Landscape) file = "cp_pradovine_landscape_ads.json";
  if (studio == Studios::Wul && orientation == Orientaitons::Portrait) file = "cp_wul_portrait_ads.json";
  if (studio == Studios::Wul && orientation == Orientaitons::Landscape) file = "cp_wul_landscape_ads.json";
  // file is still null for a pair that no line above matched. Trailing slashes are then cut from
  // the endpoint because kPathHead begins with one.
  if (!file || endpoint.empty()) return {};
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.remove_suffix(1);
  return std::string(endpoint) + std::string(kPathHead) + file;
}

// ---- CampaignDownloader

CampaignDownloader::CampaignDownloader(engine::Engine& engine, std::shared_ptr<engine::HttpClient> http)
    : campaigns_filename(CampaignFile(engine)), engine_(engine), http_(std::move(http)) {}

// The Unix epoch gives 621355968000000000 ticks; with the local kind set, the signed result is
// -8602016068854775808. Stamps are therefore negative numbers, and each later second adds
// 10000000.
std::int64_t CampaignDownloader::EncodeStamp(std::chrono::system_clock::time_point when) {
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                         when.time_since_epoch()).count() + kUnixEpochTicks;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & ~kKindMask) | kLocalKind);
}

std::chrono::system_clock::time_point CampaignDownloader::DecodeStamp(std::int64_t stamp) {
  // The kind is dropped without being checked, so the same ticks decode to the same time whatever
  // their top two bits are.
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stamp) & ~kKindMask) - kUnixEpochTicks;
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks)));
}

bool CampaignDownloader::CheckExistingFile() const {
  std::error_code ec;
  // The error_code overload turns a file system error into false instead of an exception.
  return !campaigns_filename.empty() && std::filesystem::is_regular_file(campaigns_filename, ec);
}

bool CampaignDownloader::ValidateExistingFile() const {
  OrvCorePrefs& prefs = OrvCorePrefs::Of(engine_);
  // 24 hours holds until the parser has stored a rate from a campaign file.
  const float refresh = prefs.GetFloat(kRefreshRateKey, 24.0f);
  const std::string stamp = prefs.GetString(kDownloadTimeKey, NowText());
  if (stamp.empty()) {
    Logger::LogError(TAG, "ValidateExistingFile, lastDownloadTime is invalid");
    return false;
  }
  std::int64_t value = 0;
  std::istringstream in(stamp);
  // The number must fill the whole text. The display form from NowText reads its first digits and
  // stops at the slash, so eof is not set and the file counts as stale.
  if (!(in >> value) || !in.eof()) {
    Logger::Log(TAG, "ValidateExistingFile : exception : \"" + stamp + "\" is not a download time");
    return false;
  }
  const auto age = std::chrono::duration<double>(std::chrono::system_clock::now() - DecodeStamp(value)).count();
  // The age is in seconds and the rate in hours: at 24 the limit is 86400, and a file exactly that
  // old is already stale.
  return age < static_cast<double>(refresh) * 60.0 * 60.0;
}

void CampaignDownloader::FetchCampaignsFromServer(std::string serverUrl, FileReadyCallback callback,
                                                  engine::Component* owner) {
  // Stored before the choice below, because a download reports through this member later. With a
  // fresh file the callback runs inside this call.
  fileReadyCallback_ = std::move(callback);
  if (CheckExistingFile() && ValidateExistingFile()) {
    CPEventsHandler::Log(CPEvents::FetchCampaignsFromFile);
    if (fileReadyCallback_) fileReadyCallback_(true, campaigns_filename);
    return;
  }
  DownloadCampaignFile(std::move(serverUrl), owner);
}

void CampaignDownloader::DownloadCampaignFile(std::string serverUrl, engine::Component* owner) {
  // The write wait counts this member down, so each download has to start it afresh.
  fileWriteTimeOut = 10;
  CPEventsHandler::Log(CPEvents::FetchCampaignsFromServer);
  // The routine needs a component to run on; without one the failure is reported at once.
  if (!owner) return DownloadFileCallback(false);
  owner->StartRoutine(DownloadFileFromServer(std::move(serverUrl)));
}

bool CampaignDownloader::IsCampaignBody(std::string_view body, std::string& why) {
  // With exceptions switched off, a syntax error yields a discarded value. Only the presence of
  // "refresh_rate" is tested below; whether its value is usable is decided when the parser reads
  // it.
  const nlohmann::json data = nlohmann::json::parse(body, nullptr, false);
  if (data.is_discarded()) {
    why = "the body is not JSON";
    return false;
  }
  if (!data.is_object() || !data.contains("refresh_rate")) {
    why = "the body has no \"refresh_rate\"";
    return false;
  }
  return true;
}

bool CampaignDownloader::SaveFileOnDisk(const std::filesystem::path& target, std::string_view data, std::string& error) {
  // Held for the whole write: a thread whose download has timed out may still be writing when the
  // next download's thread reaches the same target.
  const std::lock_guard lock(WriteMutex());
  engine::AtomicFileWriter writer;
  // The chain stops at the first step that fails, so Commit runs only after a complete write.
  return writer.Open(target, error) && writer.Write(data.data(), data.size(), error) && writer.Commit(error);
}

engine::Routine CampaignDownloader::DownloadFileFromServer(std::string uri) {
  auto result = std::make_shared<engine::HttpResult>();
  engine::Routine get = HttpGetRoutine(http_, std::move(uri), kMaxCampaignBytes, result);
  co_await std::move(get);
  // Protocol errors differ from other failures only in their log line; both end the download.
  if (result->kind == engine::HttpResultKind::ProtocolError) {
    Logger::LogError(TAG, "HTTP Error: " + result->error);
    co_return DownloadFileCallback(false);
  }
  if (!result->Succeeded()) {
    Logger::LogError(TAG, "Error: " + result->error);
    co_return DownloadFileCallback(false);
  }
  Logger::Log(TAG, "Received: " + DescribeBody(result->body));
  std::string why;
  if (!IsCampaignBody(result->body, why)) {
    Logger::LogError(TAG, "Error: " + why + ", the file is not kept");
    co_return DownloadFileCallback(false);
  }
  if (campaigns_filename.empty()) {
    Logger::LogError(TAG, "Error: no profile folder to keep the file in");
    co_return DownloadFileCallback(false);
  }

  auto task = std::make_shared<WriteTask>();
  // The thread captures its own copy of the path, the moved body and a share of the task, but not
  // this object. It can therefore finish after the routine has given up. result->body must not be
  // used from here on.
  std::thread([task, target = std::filesystem::path(campaigns_filename), body = std::move(result->body)] {
    std::string error;
    task->ok = SaveFileOnDisk(target, body, error);
    task->error = std::move(error);
    task->done.store(true, std::memory_order_release);
  }).detach();

  while (!task->done.load(std::memory_order_acquire)) {
    // Each pass takes 0.55 off the budget but waits 0.5 s. From 10 that makes 19 waits, the last
    // leaving -0.45, so the limit is about 9.5 s.
    if (fileWriteTimeOut <= 0) {
      Logger::Log(TAG, "Timed Out");  // the late write still lands whole, but this download has failed
      co_return DownloadFileCallback(false);
    }
    Logger::Log(TAG, "waiting..." + std::to_string(fileWriteTimeOut));
    fileWriteTimeOut -= 0.55f;
    co_await engine::WaitRealtime(0.5);
  }
  if (!task->ok) {
    Logger::LogError(TAG, "Task failed or canceled!, " + task->error);
    co_return DownloadFileCallback(false);
  }
  DownloadFileCallback(true);
}

// Each download ends here, whether it succeeded or not; a cached file does not pass through. The
// stamp is set and saved before the callback runs, so a fetch started from the callback already
// sees the new file as fresh.
void CampaignDownloader::DownloadFileCallback(bool status) {
  Logger::Log(TAG, std::string("DownloadFileCallback : status : ") + (status ? "True" : "False"));
  if (status) {
    OrvCorePrefs& prefs = OrvCorePrefs::Of(engine_);
    prefs.SetString(kDownloadTimeKey, std::to_string(EncodeStamp(std::chrono::system_clock::now())));
    prefs.Save();
  }
  // Moved out first: the callback may start the next step, which must not find this one pending.
  FileReadyCallback callback = std::move(fileReadyCallback_);
  if (callback) callback(status, campaigns_filename);
}

// ---- CampaignParser

CampaignParser::CampaignParser(engine::Engine& engine, std::shared_ptr<engine::HttpClient> http)
    : engine_(engine), http_(std::move(http)) {}

void CampaignParser::Fail(std::string_view message) { Logger::LogError(TAG, std::string(message)); }

std::shared_ptr<CPCampaignInfo> CampaignParser::ExtractCampaignData(Utilities::PublishingStores publishingStore,
                                                                    std::string_view text) {
  if (text.empty()) {
    Fail("ExtractCampaignData,  jsonStr IsNullOrEmpty");
    return nullptr;
  }
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    Fail("ExtractCampaignData, jsonData IsNull");
    // A cached file that does not read must not stay fresh: the next start fetches it again.
    OrvCorePrefs::Of(engine_).SetString(CampaignDownloader::kDownloadTimeKey, "");
    return nullptr;
  }
  OrvCorePrefs& prefs = OrvCorePrefs::Of(engine_);
  // The rate is stored before the store's section is looked up, so it takes effect even when that
  // section is missing.
  if (const std::optional<double> hours = RefreshRate(data)) {
    prefs.SetFloat(CampaignDownloader::kRefreshRateKey, static_cast<float>(*hours));
  } else {
    Logger::LogWarning(TAG, "ExtractCampaignData, refresh_rate missing or not a number, keeping " +
                                std::to_string(prefs.GetFloat(CampaignDownloader::kRefreshRateKey, 24.0f)));
  }
  const std::string title = CommonUtils::GetPublishingStoreTitle(publishingStore);
  // An empty title, from a store without one, goes the same way as a section that is not in the
  // file.
  const auto section = title.empty() ? data.end() : data.find(title);
  if (section == data.end() || !section->is_object()) {
    Fail(section == data.end() ? "ExtractCampaignData,  cpDetails IsNullOrEmpty" : "ExtractCampaignData, jsonCampaignData IsNull");
    return nullptr;
  }
  auto campaign = std::make_shared<CPCampaignInfo>();
  // The count covers every member, not just the ads. A section with game_ad1, game_ad3 and
  // cp_overall has 3, so numbers 1 to 3 are tried and 2 is skipped.
  const size_t count = section->size();
  for (size_t i = 1; i <= count; ++i) {  // every ad up to the member count; gaps are skipped
    const std::string key = "game_ad" + std::to_string(i);
    const auto member = section->find(key);
    if (member == section->end()) continue;
    if (!member->is_object()) {
      Logger::LogWarning(TAG, "ExtractCampaignData, " + key + " is not an object, skipped");
      continue;
    }
    campaign->AddCPAd(std::make_shared<CrossPromotionAd>(*member, key));
  }
  campaign->SetOverallAdKey(JsonMemberText(*section, "cp_overall"));
  campaign->SetCategoryAdKey(JsonMemberText(*section, "cp_category"));
  campaign->SetBackfillAdKey(JsonMemberText(*section, "cp_backfill"));
  return campaign;
}

void CampaignParser::GetCampaignsData(Utilities::PublishingStores publishingStore, const std::string& fileName,
                                      CampaignCallback callback, engine::Component* owner) {
  std::error_code ec;
  std::ifstream in(fileName, std::ios::binary);
  // The regular-file test is not covered by the stream's state, since some platforms let a
  // directory be opened as a stream.
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec) || !in) {
    Fail("GetCampaignsData, no campaign file");
    if (callback) callback(false, nullptr);
    return;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::shared_ptr<CPCampaignInfo> campaign;
  // Parsing itself reports errors without throwing, but reading a member as the wrong type can
  // throw; the library's exceptions derive from std::exception.
  try {
    campaign = ExtractCampaignData(publishingStore, text);
  } catch (const std::exception& e) {  // a JSON access fault is campaign-not-ready, never a crash
    Fail(std::string("ExtractCampaignData, exception : ") + e.what());
    campaign = nullptr;
  }
  // Without an owner the images cannot be loaded, so even a campaign that was read is reported as
  // a failure.
  if (!campaign || !owner) {
    if (callback) callback(false, nullptr);
    return;
  }
  // The callback is moved only here, after the early exits that still need it. The lambda owns it
  // while the images load, and passes null instead of the campaign when the status is false.
  owner->StartRoutine(CPCampaignInfo::DownloadTexturesRoutine(
      campaign, http_, [callback = std::move(callback)](bool status, std::shared_ptr<CPCampaignInfo> loaded) {
        if (callback) callback(status, status ? std::move(loaded) : nullptr);
      }));
}

}  // namespace OrvCore::CrossPromotion::Api

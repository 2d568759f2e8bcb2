#pragma once
// AnalyticsRecorder: the stand-in of the two analytics SDKs. Every event is
// one JSON object on its own line of `analytics.jsonl` in the profile folder,
// appended and flushed line by line, so a killed run loses nothing written:
//
//   {"t":12.5,"sdk":"GameAnalytics","kind":"design","event":"MainMenu:Open"}
//   {"t":13.0,"sdk":"GameAnalytics","kind":"progression","event":"Start:Gameplay:Mom:Day1",
//    "status":"Start","progression1":"Gameplay","progression2":"Mom","progression3":"Day1","score":1}
//
// Fields: `t` (seconds from the recorder's clock: real time since start unless
// told otherwise), `sdk` (which analytics SDK the caller speaks to; the game
// has two), `kind` (design, progression, resource, ad, custom), `event` (the
// event's identifier) and the call's other arguments.
// Any thread may record (paid-revenue reports arrive off the main thread).

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

class AnalyticsRecorder final : public EngineSystem {
 public:
  using Clock = std::function<double()>;  // seconds; called under the recorder's lock
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // Appends to <profileDir>/analytics.jsonl; an empty folder writes no file (events are only counted).
  // Without a clock, `t` is real (steady) time since the recorder was made.
  explicit AnalyticsRecorder(const std::filesystem::path& profileDir, Clock clock = {});
  ~AnalyticsRecorder() override;
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // Where the lines go.
  const std::filesystem::path& path() const { return path_; }  // empty without a folder
  bool isWriting() const { return file_ != nullptr; }

  // Events of the analytics SDKs.
  void Design(std::string_view sdk, std::string_view eventId, std::optional<double> value = {});
  void Progression(std::string_view sdk, std::string_view status, std::string_view progression1,
                   std::string_view progression2 = {}, std::string_view progression3 = {},
                   std::optional<int> score = {});  // event: the non-empty parts joined by ':'
  void Resource(std::string_view sdk, std::string_view flowType, std::string_view currency, double amount,
                std::string_view itemType, std::string_view itemId);  // event: flow:currency:itemType:itemId
  void Ad(std::string_view sdk, std::string_view action, std::string_view adType, std::string_view adNetwork,
          std::string_view placement);                                 // event: action:adType:adNetwork:placement
  void Custom(std::string_view sdk, std::string_view name,
              const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());

  // Any event: `fields` (an object) follow t, sdk, kind and event on the line.
  void Record(std::string_view sdk, std::string_view kind, std::string_view event,
              const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

  // What was recorded in this run (also when no file is written).
  size_t eventCount() const;

 private:
  mutable std::mutex mutex_;
  Clock clock_;
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;  // guarded by mutex_
  size_t count_ = 0;           // guarded by mutex_
};

}  // namespace engine

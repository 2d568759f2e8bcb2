#pragma once
// OrvCoreLog: the SDK's tagged log. Every line reads
//   "<local date and time> - OrvCore/<tag>: <message>"
// and goes to the engine log. Information and warning lines are written only
// when the call is marked important or analytics debugging is on; error lines
// always. The level only mattered inside the original editor and is kept for
// the callers' sake. Any thread may log.

#include <atomic>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/enum_table.h"

namespace OrvCore::Utilities::Logger {

#define ORV_CORE_LOG_LEVEL_LIST(X) X(ERROR, 0) X(WARNING, 1) X(DEBUG, 2)
HOUSE_ENUM(OrvCoreLogLevel, int, ORV_CORE_LOG_LEVEL_LIST)

class OrvCoreLog {
 public:
  OrvCoreLog() = delete;

  static constexpr std::string_view PRODUCTTAG = "OrvCore";
  static constexpr std::string_view TAG = "OrvCoreLog";

  // Set-up.
  static void Initialize(OrvCoreLogLevel level);
  static void SetAnalyticsDebugging(bool enabled);   // lets unimportant lines through
  static bool IsAnalyticsDebugging();

  // Lines.
  static void Log(std::string_view tag, std::string_view message, bool isImportant = false);
  static void LogWarning(std::string_view tag, std::string_view message, bool isImportant = false);
  static void LogError(std::string_view tag, std::string_view message, bool isImportant = false);

  // A third-party SDK's call, only with analytics debugging on:
  // "<wrapper> ... : <event> , <parameters as JSON>" (empty text without parameters).
  static void Log3rdParty(std::string_view wrapperName, std::string_view eventName, const nlohmann::json* param);
  static void Log3rdPartyException(std::string_view wrapperName, std::string_view eventName,
                                   const nlohmann::json* param, const std::exception& exception);

  // The engine's whole log output (Initialize switches it on).
  static void EnableLogs();
  static void DisableLogs();
  static bool IsLogsEnabled();

  static std::string Format(std::string_view tag, std::string_view message);

 private:
  // Process-wide switches of the log, like the engine log's minimum level.
  static inline std::atomic<int> level_{static_cast<int>(OrvCoreLogLevel::ERROR)};
  static inline std::atomic<bool> analyticsDebugging_{false};
  static inline std::atomic<int> levelBeforeDisable_{-1};  // the engine log's level while disabled; -1: enabled
};

}  // namespace OrvCore::Utilities::Logger

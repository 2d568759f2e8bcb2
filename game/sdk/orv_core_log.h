#pragma once
// OrvCoreLog: the SDK's tagged log. Every line reads
//   "<local date and time> - OrvCore/<tag>: <message>"
// and goes to the engine log. Information and warning lines are written only
// when the call is marked important or analytics debugging is on; error lines
// always. The level only mattered inside the original editor and is kept for
// the callers' sake. Any thread may log.

#include <atomic>
#include <string>
#include <string_view>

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

  static std::string Format(std::string_view tag, std::string_view message);

 private:
  // Process-wide switches of the log, like the engine log's minimum level.
  static inline std::atomic<int> level_{static_cast<int>(OrvCoreLogLevel::ERROR)};
  static inline std::atomic<bool> analyticsDebugging_{false};
};

}  // namespace OrvCore::Utilities::Logger

#include "game/sdk/orv_core_log.h"

#include <chrono>
#include <ctime>

#include "engine/core/log.h"

namespace OrvCore::Utilities::Logger {

void OrvCoreLog::Initialize(OrvCoreLogLevel level) { level_.store(static_cast<int>(level)); }

void OrvCoreLog::SetAnalyticsDebugging(bool enabled) { analyticsDebugging_.store(enabled); }

bool OrvCoreLog::IsAnalyticsDebugging() { return analyticsDebugging_.load(); }

std::string OrvCoreLog::Format(std::string_view tag, std::string_view message) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char when[32] = {};
  std::strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S", &local);
  return fmt::format("{} - {}/{}: {}", when, PRODUCTTAG, tag, message);
}

void OrvCoreLog::Log(std::string_view tag, std::string_view message, bool isImportant) {
  if (!isImportant && !IsAnalyticsDebugging()) return;
  engine::LogInfo("{}", Format(tag, message));
}

void OrvCoreLog::LogWarning(std::string_view tag, std::string_view message, bool isImportant) {
  if (!isImportant && !IsAnalyticsDebugging()) return;
  engine::LogWarning("{}", Format(tag, message));
}

void OrvCoreLog::LogError(std::string_view tag, std::string_view message, bool /*isImportant*/) {
  engine::LogError("{}", Format(tag, message));
}

}  // namespace OrvCore::Utilities::Logger

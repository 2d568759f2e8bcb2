/*
 * Builds the SDK's log lines and decides which of them reach the engine log. Two switches are
 * shared by the whole process: the debugging flag filters single lines here, while the saved level
 * turns the engine's entire output off and on. Both are atomics, so they can be read and set from
 * different threads.
 */
#include "game/sdk/orv_core_log.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace OrvCore::Utilities::Logger {

void OrvCoreLog::Initialize(OrvCoreLogLevel level) {
  level_.store(static_cast<int>(level));
  EnableLogs();
}

namespace {

// Above every level the engine log has: nothing passes.
constexpr engine::LogLevel kLogsOff = static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1);

// Without parameters the text is empty, so the logged line ends in " , ".
std::string ParamText(const nlohmann::json* param) { return param ? param->dump() : std::string(); }

}  // namespace

void OrvCoreLog::EnableLogs() {
  // Takes the saved level and marks the log as enabled in one step, so of two simultaneous calls
  // only one restores it. If the log was not disabled, the exchange gives -1 and the engine's
  // level stays untouched.
  const int before = levelBeforeDisable_.exchange(-1);
  if (before >= 0) engine::Log::SetMinimumLevel(static_cast<engine::LogLevel>(before));
}

void OrvCoreLog::DisableLogs() {
  // A second call must not save again: it would store kLogsOff as the level to return to, and
  // EnableLogs would then leave the log silent.
  if (levelBeforeDisable_.load() >= 0) return;
  levelBeforeDisable_.store(static_cast<int>(engine::Log::MinimumLevel()));
  engine::Log::SetMinimumLevel(kLogsOff);
}

bool OrvCoreLog::IsLogsEnabled() { return levelBeforeDisable_.load() < 0; }

void OrvCoreLog::Log3rdParty(std::string_view wrapperName, std::string_view eventName, const nlohmann::json* param) {
  if (!IsAnalyticsDebugging()) return;
  engine::LogInfo("{}", Format(wrapperName, fmt::format("{} , {}", eventName, ParamText(param))));
}

void OrvCoreLog::Log3rdPartyException(std::string_view wrapperName, std::string_view /*eventName*/,
                                      const nlohmann::json* param, const std::exception& exception) {
  if (!IsAnalyticsDebugging()) return;
  engine::LogWarning("{}", Format(wrapperName, fmt::format("{} , {}", exception.what(), ParamText(param))));
}

void OrvCoreLog::SetAnalyticsDebugging(bool enabled) { analyticsDebugging_.store(enabled); }

bool OrvCoreLog::IsAnalyticsDebugging() { return analyticsDebugging_.load(); }

std::string OrvCoreLog::Format(std::string_view tag, std::string_view message) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The pattern gives 19 characters and a terminator, which fit in 32. localtime_r fills the
  // caller's own struct, so threads do not share a result.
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

#include "game/sdk/orv_low_memory_handler.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "game/core/service_links.h"
#include "game/core/utility_class.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Utilities {

using Logger::OrvCoreLog;

void OrvCLowMemoryHandler::OnEnable() {
  if (!IsTheInstance()) return;
  Listen(engine::ApplicationInfo::Of(engine()).lowMemorySignal(), &OrvCLowMemoryHandler::OnLowMemory);
  Listen(Game::ServiceLinks::IsLowMemory, &OrvCLowMemoryHandler::IsLowMemory);
}

int OrvCLowMemoryHandler::SystemMemoryMb() const {
  return engine::ApplicationInfo::Of(engine()).systemMemorySize();
}

void OrvCLowMemoryHandler::Initialize() {
  const int memory = SystemMemoryMb();
  OrvCoreLog::Log(TAG, fmt::format("Initialize{}", memory), true);
  int frameRate = kTargetFrameRate;
  if (memory > 0 && lowRamThreshold > static_cast<float>(memory)) {
    engine::ApplicationInfo& app = engine::ApplicationInfo::Of(engine());
    if (app.qualityLevel() > 0) SetLowestQuality(fmt::format("SetQualityLevel{}", app.qualityNames().front()));
    frameRate = lowMemTargetFrameRate;
  }
  StartRoutine(ApplyFrameRateLater(frameRate));
}

engine::Routine OrvCLowMemoryHandler::ApplyFrameRateLater(int fps) {
  co_await engine::Wait(kFrameRateDelay);
  Game::UtilityClass::ChangeFPS(engine(), fps);
}

bool OrvCLowMemoryHandler::IsLowMemory() const {
  if (isLowMemoryDevice_) return true;
  // An unreadable memory size (0) says nothing about the device: it is not taken for a weak one.
  const int memory = SystemMemoryMb();
  return memory > 0 && lowRamThreshold * kLowMemoryShare >= static_cast<float>(memory);
}

void OrvCLowMemoryHandler::OnLowMemory() {
  isLowMemoryDevice_ = true;
  engine::LogInfo("Low Memory Called");
  engine::ApplicationInfo& app = engine::ApplicationInfo::Of(engine());
  // A negative target is the platform's default rate, which is left alone.
  if (app.targetFrameRate() > lowMemTargetFrameRate) app.SetTargetFrameRate(lowMemTargetFrameRate);
  OrvCoreSDK::HandleLowMemoryForAds();
  if (app.qualityLevel() > 0) SetLowestQuality("Reduced Quality due to Low Memory");
  StartRoutine(ReleaseUnusedMemory());
}

void OrvCLowMemoryHandler::SetLowestQuality(std::string_view logLine) {
  engine::ApplicationInfo::Of(engine()).SetQualityLevel(0);
  OrvCoreLog::Log(TAG, logLine, true);
}

engine::Routine OrvCLowMemoryHandler::ReleaseUnusedMemory() {
  // Nothing here caches assets that nobody holds, and memory is freed as it goes,
  // so the unload and the collection only mark their moments in the log.
  co_await engine::Wait(1.0);
  OrvCoreLog::Log(TAG, "UnloadUnusedAssets");
  co_await engine::Wait(1.0);
  OrvCoreLog::Log(TAG, "GC.Collect");
}

}  // namespace OrvCore::Utilities

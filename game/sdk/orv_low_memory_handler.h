#pragma once
// OrvCLowMemoryHandler: fits the app to devices with little memory.
//   - Initialize (the ad adapter calls it 2 s after it starts): reads the
//     system memory; below lowRamThreshold the device is weak: quality level 0
//     and, 3 s of game time later, lowMemTargetFrameRate, else 60 frames a second.
//   - A memory-pressure notice of the platform (ApplicationInfo's low-memory
//     signal, while enabled) flags the device as low-memory for the rest of
//     the run, lowers the frame rate and the quality, and has the ads manager
//     shed its banner (OrvCoreSDK::HandleLowMemoryForAds).
//   - IsLowMemory answers the core (ServiceLinks::IsLowMemory) and the ad
//     adapter: flagged, or at most 0.85 x lowRamThreshold MB of system memory.
//     The weak class of Initialize and this answer use different limits, so a
//     2 GB device runs at low quality yet is not "low memory" until a notice.
//
//   if (OrvCLowMemoryHandler* handler = OrvCLowMemoryHandler::Instance(); handler && handler->IsLowMemory()) ...
//
// One instance (AbstractManager), placed with the SDK in the boot scene.

#include <string_view>

#include "engine/core/routine.h"
#include "game/sdk/abstract_manager.h"

namespace OrvCore::Utilities {

class OrvCLowMemoryHandler : public ::OrvCore::Internal::Utilities::AbstractManager<OrvCLowMemoryHandler> {
 public:
  static constexpr std::string_view kObjectName = "OrvCLowMemoryHandler";
  static constexpr std::string_view TAG = "OrvCLowMemoryHandler";
  static constexpr int kTargetFrameRate = 60;        // devices that are not weak
  static constexpr double kFrameRateDelay = 3.0;     // game seconds from Initialize to the frame rate
  static constexpr float kLowMemoryShare = 0.85f;    // of lowRamThreshold, for IsLowMemory

  // Settings.
  float lowRamThreshold = 2250.0f;  // MB; below it a device is weak
  int lowMemTargetFrameRate = 30;   // weak devices and memory pressure

  void Initialize();
  bool IsLowMemory() const;
  void OnLowMemory();  // the platform's memory-pressure notice

  bool isLowMemoryDevice() const { return isLowMemoryDevice_; }

  HOUSE_COMPONENT(OrvCLowMemoryHandler)

 protected:
  void OnEnable() override;

 private:
  int SystemMemoryMb() const;
  void SetLowestQuality(std::string_view logLine);
  engine::Routine ApplyFrameRateLater(int fps);
  engine::Routine ReleaseUnusedMemory();

  bool isLowMemoryDevice_ = false;  // set by the first memory-pressure notice, never cleared
};

}  // namespace OrvCore::Utilities

#pragma once
// DeviceStandIn: the phone the game runs on, as the services settings script
// it (`"device"`): its system memory, and the moments (real seconds from the
// start) at which the operating system reports memory pressure, each raised as
// the application's low-memory notice (ApplicationInfo::RaiseLowMemory).
//
//   {"device": {"memoryMb": 1536, "lowMemoryAt": [30, 45.5]}}
//
// The memory is given to the application facts when the stand-ins are added
// (AddServiceStandIns); a machine a test set up already keeps its own.

#include <optional>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

struct DeviceScript {
  std::optional<int> memoryMb;     // MB of system memory; this machine's when not set
  std::vector<double> lowMemoryAt;  // real seconds of the memory-pressure notices
};

class DeviceStandIn final : public EngineSystem {
 public:
  explicit DeviceStandIn(DeviceScript script);
  int noticesRaised() const { return static_cast<int>(next_); }
  void BeginFrame(Engine& engine) override;

 private:
  DeviceScript script_;  // lowMemoryAt sorted
  size_t next_ = 0;      // the next notice to raise
};

}  // namespace engine

/*
 * Raises scripted low-memory notices as real time passes them, walking a sorted list with one
 * index.
 */
#include "engine/services/device_stand_in.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/application.h"

namespace engine {

DeviceStandIn::DeviceStandIn(DeviceScript script) : script_(std::move(script)) {
  std::sort(script_.lowMemoryAt.begin(), script_.lowMemoryAt.end());
}

void DeviceStandIn::BeginFrame(Engine& engine) {
  const double now = engine.time().unscaledTime;
  // A long frame raises several: with {30, 45.5}, a first frame at 50 raises both.
  while (next_ < script_.lowMemoryAt.size() && script_.lowMemoryAt[next_] <= now) {
    ++next_;
    LogInfo("device: memory pressure notice");
    ApplicationInfo::Of(engine).RaiseLowMemory();
  }
}

}  // namespace engine

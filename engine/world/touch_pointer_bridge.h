#pragma once
// TouchPointerBridge: hands the touches that the UI did not take to the 3D
// pointer router, so a tap on the scene reaches the collider under it. Added
// after the UI event system, so it sees this frame's claims.

#include "engine/core/engine.h"

namespace engine {

class TouchPointerBridge : public EngineSystem {
 public:
  void BeginFrame(Engine& engine) override;
};

}  // namespace engine

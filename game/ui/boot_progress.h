#pragma once
// BootProgress: the boot scene's loading bar. The boot scene shows the
// splash's art from its first frame; this fills the bar with the SDK's
// start-up (PluginsInitializer::startUpProgress) up to where the splash's own
// bar begins (UI_Splash::kFillFrom), so the bar runs on without a jump.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
class Image;
}

namespace Game {

class BootProgress : public engine::Component {
  HOUSE_COMPONENT(BootProgress)

 public:
  engine::Ref<engine::Image> filler;  // a filled image

  static void Describe(engine::FieldSet<BootProgress>& f);

 protected:
  void Update() override;
};

}  // namespace Game

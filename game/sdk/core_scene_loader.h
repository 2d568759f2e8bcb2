#pragma once
// CoreSceneLoader: in the boot scene, waits for the SDK's init-finished event,
// then logs "LoadGame" (tag "CoreSceneLoader") and loads build scene 1, the
// splash, activating it once it has loaded.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"

class CoreSceneLoader : public engine::Component {
 public:
  static constexpr std::string_view TAG = "CoreSceneLoader";
  static constexpr int kSplashScene = 1;

  HOUSE_COMPONENT(CoreSceneLoader)

 protected:
  void Start() override;

 private:
  void LoadScene();
  engine::Routine LoadGame();
};

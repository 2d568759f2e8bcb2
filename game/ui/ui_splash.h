#pragma once
// UI_Splash: the splash scene (build scene 1). It logs "Splash", fills its
// loading bar from three quarters to full (after 1 s, over splashWaitTime, in
// game time), starts the music where the boot music had got to, and after
// splashWaitTime loads the main menu (scene 2), or gameplay (scene 3) on the
// very first launch. The bar is still filling when the next scene is asked for.
// The first splash created is in charge; a later one destroys its object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace engine {
template <typename T>
class FieldSet;
class Image;
}

namespace Game {

class UI_Splash : public engine::Component {
  HOUSE_COMPONENT(UI_Splash)

 public:
  static constexpr int kMenuScene = 2;
  static constexpr int kGameplayScene = 3;
  static constexpr float kFillFrom = 0.75f;     // the bar starts three quarters full
  static constexpr float kFillDelay = 1.0f;     // seconds before it moves
  static constexpr float kMusicVolume = 0.75f;

  // The splash in charge (the first one created).
  static constexpr engine::RunInstance<UI_Splash> Instance{};

  // Authored.
  engine::Ref<engine::Image> filler;            // the loading bar (a filled image)
  float splashWaitTime = 3.0f;                  // seconds the splash stays
  std::string musicClip;                        // clip name; empty: no music change

  static void Describe(engine::FieldSet<UI_Splash>& f);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Run();
  void StartFakeLoading();
  void StartMusic();
};

}  // namespace Game

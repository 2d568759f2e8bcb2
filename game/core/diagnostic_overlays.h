#pragma once
// Two diagnostic overlays.
//
// FPSSettings: every frame shows the frame rate of that frame (the whole part
// of 1 / the unscaled frame time) followed by " FPS". A frame of no duration
// has no frame rate: avgFrameRate reads 0 and the label keeps its text.
//
// test_performance: a 300 x 300 pixel panel in the middle of the screen (its
// top-left corner at (width / 2 - 150, height / 2 - 100) from the screen's top
// left) with four 120 x 50 buttons at x 20, y 20, 90, 160 and 230 from the
// panel's top left: "Hide 1" and "Show 2" deactivate and activate
// hideParticles, "Hide Characters" and "Show  Characters" the characters.
// The panel is built as UI objects under this one on its first frame.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class FPSSettings : public engine::Component {
 public:
  HOUSE_COMPONENT(FPSSettings)
  static void Describe(engine::FieldSet<FPSSettings>& f);

  engine::Ref<engine::Text> fpsTxt;
  int avgFrameRate = 0;

  // The frame rate of one frame; 0 for a frame of no duration.
  static int FrameRateOf(float unscaledDeltaTime);

 protected:
  void Update() override;
};

class test_performance : public engine::Component {
 public:
  HOUSE_COMPONENT(test_performance)
  static void Describe(engine::FieldSet<test_performance>& f);

  // Scene references.
  std::vector<engine::Ref<engine::GameObject>> hideParticles;
  std::vector<engine::Ref<engine::GameObject>> characters;

  // The panel's buttons, by label ("Hide 1", "Show 2", "Hide Characters", "Show  Characters"); null before the first frame.
  engine::Button* FindButton(std::string_view label) const;

 protected:
  void Start() override;

 private:
  void AddButton(engine::GameObject& panel, std::string_view label, float y,
                 std::vector<engine::Ref<engine::GameObject>>& targets, bool active);
  static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

  std::vector<engine::Ref<engine::Button>> buttons_;
};

}  // namespace Game

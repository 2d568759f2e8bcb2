#pragma once
// UI_Customization: the customization screen, as far as the days and the
// customization tutorial need it. The HUD opens it (UIPanels::UI_Customization,
// time scale 0); its close button closes it (OnUIClose, then the resume). It
// takes the first-person camera away while it is open.
//
// The catalogues, the character previews, the category tabs and the items
// grow with the meta-progression; until then the screen has nothing locked to
// make free, so while the customization tutorial can show, the screen aborts
// it as its Part says, but first points it at the close button and lifts that
// button above the overlay: the overlay would otherwise cover the only way
// out. The close press is then the tutorial's last advance.
//
//   {"type": "UI_Customization", "fields": {"closeBtn": "customizationClose"}}

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class UI_Customization : public UIPanel {
  HOUSE_COMPONENT(UI_Customization)

 public:
  static void Describe(engine::FieldSet<UI_Customization>& f);

  static constexpr double kTutorialPointDelay = 0.1;  // real seconds after opening
  static constexpr double kTutorialAbortDelay = 0.2;  // after the lifted close button has its raycaster

  engine::Ref<engine::Button> closeBtn;

  void OnClickClose();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPanelDestroy() override;

 private:
  void GuideTutorialOut();
};

}  // namespace Game

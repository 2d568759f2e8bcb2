#pragma once
// UI_Customization: the customization screen, as far as the days and the
// customization tutorial need it. The HUD opens it (UIPanels::UI_Customization,
// time scale 0); its close button closes it (OnUIClose, then the resume). It
// takes the first-person camera away while it is open.
//
// The catalogues, the character previews and the items grow with the
// meta-progression; until then the screen has nothing locked to make free, so
// while the customization tutorial can show, the screen aborts it, but first
// points it at the close button and lifts that button above the overlay: the
// overlay would otherwise cover the only way out. The close press is then the
// tutorial's last advance.
//
// The row of category tabs is there already. The screen is their manager and
// initialises them when it opens: tab i takes the shown character's category
// i, or NONE past the character's last one, and with no catalogue yet no
// character has any, so every tab reads "Soon" and ignores taps.
//
//   {"type": "UI_Customization",
//    "fields": {"closeBtn": "customizationClose", "categoryTabs": ["tab0", "tab1"]}}

#include <vector>

#include "engine/core/ref.h"
#include "game/meta/customization_links.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CategoryTabUI;

class UI_Customization : public UIPanel, public ICustomizationManager {
  HOUSE_COMPONENT(UI_Customization)

 public:
  static void Describe(engine::FieldSet<UI_Customization>& f);

  static constexpr double kTutorialPointDelay = 0.1;  // real seconds after opening
  static constexpr double kTutorialAbortDelay = 0.2;  // after the lifted close button has its raycaster

  engine::Ref<engine::Button> closeBtn;
  std::vector<engine::Ref<CategoryTabUI>> categoryTabs;

  void OnClickClose();

  // The tabs' manager. No catalogue yet: no category has items to show or a free one to point at.
  void SelectCategory(CategoryType category) override;
  void PointToItem() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPanelDestroy() override;

 private:
  void GuideTutorialOut();
  void InitCategoryTabs();
};

}  // namespace Game

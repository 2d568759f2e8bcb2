#pragma once
// UI_Customization: the customization screen. The HUD, the main menu and the
// pause and level-complete panels open it (UIPanels::UI_Customization, time
// scale 0); its close button closes it (OnUIClose, then the resume). It takes
// the first-person camera and the input away while it is open.
//
// It binds to the scene's CustomizationManager (the catalogue and its rules)
// and shows the mother or the pet: the character buttons pick one, tab i
// takes that character's category i (NONE, a "Soon" tab, past its last one),
// and the shown category's items are tiles built from `itemTemplate` under
// `itemContainer`, popping in one after another in real time. The worn item
// of the category is named in `selectedTxt`.
//
// The right side shows the 3D preview the manager's cameras draw (`rightContainer` takes its picture): the
// whole mother, her hands, or the pet, which stands 8.4 right and 22.4 up of `position3D` (the manager's
// stand when the panel names none). The close shrinks `container` in 0.5 real seconds before the panel goes.
//
// The customization tutorial (while it can show): the first locked item of
// the mother past her first category and past the first place in its
// category becomes free for the rest of the run, and the tutorial points at
// that category's tab, then at a free item of the tab, then at the close
// button, each once per screen. With nothing to make free it is sent to the
// close button and ended there.
//
//   {"type": "UI_Customization",
//    "fields": {"closeBtn": "customizationClose", "categoryTabs": ["tab0", "tab1"], "momCategory": "momBtn",
//               "_momSlct": "momMark", "petCategory": "petBtn", "petselectOutline": "petMark",
//               "selectedTxt": "selected", "itemContainer": "items", "itemTemplate": "ui/UI_Customization_Item",
//               "cashTransform": "cash", "rightContainer": "preview", "shadow": "previewShadow",
//               "container": "body", "panelCanvas": "panelCanvas"}}

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/enum_table.h"
#include "engine/assets/template_ref.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/customization_links.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CategoryTabUI;
class CustomizationItemUI;
class CustomizationManager;

// Entry points into the screen (only Mom and Pet have a button).
#define GAME_CUSTOMIZATION_CHARACTER_LIST(X) X(Baby, 0) X(Mom, 1) X(Pet, 2) X(Daughter, 3) X(Son, 4) X(Dad, 5)
HOUSE_ENUM(CustomizationCharacter, std::int32_t, GAME_CUSTOMIZATION_CHARACTER_LIST)

class UI_Customization : public UIPanel, public ICustomizationManager {
  HOUSE_COMPONENT(UI_Customization)

 public:
  static void Describe(engine::FieldSet<UI_Customization>& f);

  static constexpr double kTutorialPointDelay = 0.1;  // real seconds after opening
  static constexpr double kTutorialAbortDelay = 0.2;  // after the lifted close button has its raycaster
  static constexpr float kTutorialShowDelay = 1.0f;   // the pointer shows again at its next target
  static constexpr float kTilePopSeconds = 0.2f, kTilePopStagger = 0.1f;
  static constexpr int kTileColumns = 3;
  static constexpr float kTileStepX = 160.0f, kTileStepY = 170.0f;
  static constexpr float kCloseShrinkSeconds = 0.5f;  // real time
  static constexpr engine::Vec3 kPetOffset{8.400001f, 22.4f, 0.0f};  // the pet's stand from position3D

  // Authored.
  engine::Ref<engine::Button> closeBtn;
  std::vector<engine::Ref<CategoryTabUI>> categoryTabs;
  engine::Ref<engine::Button> momCategory, petCategory;
  engine::Ref<engine::GameObject> _momSlct, petselectOutline;
  engine::Ref<engine::Text> selectedTxt;
  engine::Ref<engine::GameObject> itemContainer;
  engine::TemplateRef itemTemplate;
  engine::Ref<engine::GameObject> cashTransform;  // the counter purchases fly from
  engine::Ref<engine::Image> rightContainer;      // shows the preview's picture
  engine::Ref<engine::GameObject> shadow;         // under the mother; hidden for the pet
  engine::Ref<engine::GameObject> position3D;     // where the preview stands (unset: the manager's stand)
  engine::Ref<engine::GameObject> container;      // the body that shrinks on close
  engine::Ref<engine::CanvasGroup> panelCanvas;   // stops taking input once the close is pressed

  // Buttons.
  void OnClickMomCategoryBtn();
  void OnClickPetCategoryBtn();
  void OnClickClose();
  // The experience road opens the screen at a reward's character and category.
  void OpenAtCategory(CustomizationCharacter character, CategoryType category);

  // The tabs' manager.
  void SelectCategory(CategoryType category) override;
  void PointToItem() override;

  // State.
  CustomizationManager* manager() const { return manager_.get(); }
  const std::vector<engine::Ref<CustomizationItemUI>>& activeItems() const { return activeItems_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPanelDestroy() override;

 private:
  void SetCharacterUI(CharacterType type);
  void SetTabSelectionStates(CategoryType category);
  void RebuildItemsUI();
  void RefreshActiveItems();
  void PrepareTutorial();
  void PointToBackButton();
  void GuideTutorialOut();
  engine::Vec3 PreviewPoint() const;

  engine::Ref<CustomizationManager> manager_;
  std::vector<engine::Ref<CustomizationItemUI>> activeItems_;
  int tutorialTab_ = -1;
  bool _denyFurtherItemsCalls = false, _denyFurtherBackButtonCalls = false;
  bool closing_ = false;
};

}  // namespace Game

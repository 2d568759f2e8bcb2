/*
 * Drives one tab of a category row: its label, its click and its selected look. Init ties the tab
 * to a category and an owner, and OnTabClicked passes later clicks to that owner. SetState changes
 * the look alone and does not depend on Init having run.
 */
#include "game/tasks/category_tab_ui.h"

#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/tasks/ui_tutorial_customization.h"

namespace Game {
namespace {

// Moves an element vertically and keeps its x; a null element or one without a RectTransform is
// left alone.
void SetAnchoredY(engine::Component* element, float y) {
  if (!element) return;
  if (auto* rect = element->gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = y;
}

}  // namespace

// The manager field is left out here because Init supplies it at run time, not the scene data.
void CategoryTabUI::Describe(engine::FieldSet<CategoryTabUI>& f) {
  f.Field("category", &CategoryTabUI::category);
  f.Field("tabButton", &CategoryTabUI::tabButton);
  f.Field("image", &CategoryTabUI::image);
  f.Field("tabText", &CategoryTabUI::tabText);
  f.Field("selectedColor", &CategoryTabUI::selectedColor);
  f.Field("unselectedColor", &CategoryTabUI::unselectedColor);
  f.Field("outlineSelected", &CategoryTabUI::outlineSelected);
  f.Field("outlineUnSelected", &CategoryTabUI::outlineUnSelected);
}

void CategoryTabUI::Init(ICustomizationManager* owner, CategoryType tabCategory) {
  category = tabCategory;
  engine::Button* button = tabButton.get();
  engine::Text* label = tabText.get();
  if (tabCategory == CategoryType::NONE) {
    if (button) button->interactable = false;
    if (label) {
      label->text = std::string(kSoonLabel);
      // The "Soon" label has its own line spacing, so the branch for a real category sets 1.0
      // again in case the same tab is reused.
      label->lineSpacing = kSoonLineSpacing;
    }
    SetAnchoredY(label, 0.0f);
    return;
  }
  if (button) button->interactable = true;
  if (label) {
    label->text = std::string(engine::EnumToString(tabCategory));
    label->lineSpacing = 1.0f;
  }
  SetAnchoredY(label, 0.0f);
  manager = owner ? engine::Ref<ICustomizationManager>(owner) : nullptr;
  if (button) {
    // The tab's click listener is replaced: a tab initialised again selects only its new category.
    clickConnection_ = button->onClick.Connect(*this, [this] { OnTabClicked(); });
  }
}

void CategoryTabUI::OnTabClicked() {
  ICustomizationManager* owner = manager.get();
  // The owner is looked up at each click, so a tab whose manager is gone does nothing.
  if (!owner) return;
  owner->SelectCategory(category);
  // The category is selected first, so that the manager points at an item with the new selection
  // already made.
  if (UI_TutorialCustomization::CanShowIncludingInstance()) owner->PointToItem();
}

void CategoryTabUI::SetState(bool selected) {
  if (engine::Image* tabImage = image.get()) {
    // Unselected means white with zero alpha: the image becomes invisible while its object stays
    // active, unlike the outlines, which are switched off.
    tabImage->color = selected ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    SetAnchoredY(tabImage, selected ? kSelectedImageY : kUnselectedImageY);
  }
  engine::SetActive(outlineSelected, selected);
  engine::SetActive(outlineUnSelected, !selected);
  if (engine::Text* label = tabText.get()) {
    label->color = selected ? selectedColor : unselectedColor;
    SetAnchoredY(label, selected ? kSelectedLabelY : kUnselectedLabelY);
  }
}

}  // namespace Game

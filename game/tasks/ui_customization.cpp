#include "game/tasks/ui_customization.h"

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_manager.h"
#include "game/tasks/category_tab_ui.h"
#include "game/tasks/customization_item_ui.h"
#include "game/tasks/ui_tutorial_customization.h"

namespace Game {

namespace {

// The live tutorial while it can still show.
UI_TutorialCustomization* ShowingTutorial() {
  return UI_TutorialCustomization::CanShowIncludingInstance() ? UI_TutorialCustomization::Instance() : nullptr;
}

}  // namespace

void UI_Customization::Describe(engine::FieldSet<UI_Customization>& f) {
  f.Field("closeBtn", &UI_Customization::closeBtn);
  f.Field("categoryTabs", &UI_Customization::categoryTabs);
  f.Field("momCategory", &UI_Customization::momCategory);
  f.Field("_momSlct", &UI_Customization::_momSlct);
  f.Field("petCategory", &UI_Customization::petCategory);
  f.Field("petselectOutline", &UI_Customization::petselectOutline);
  f.Field("selectedTxt", &UI_Customization::selectedTxt);
  f.Field("itemContainer", &UI_Customization::itemContainer);
  f.Field("itemTemplate", &UI_Customization::itemTemplate);
  f.Field("cashTransform", &UI_Customization::cashTransform);
}

void UI_Customization::Awake() {
  EventManager::Camera::DisableCamera.Raise();
  manager_ = CustomizationManager::GetCustomizationManager.Ask().value_or(nullptr);
  if (CustomizationManager* m = manager_.get()) {
    ListenWhileAlive(m->itemsChanged, [this] { RefreshActiveItems(); });
    ListenWhileAlive(m->selectedName, [this](std::string_view name) {
      if (engine::Text* label = selectedTxt.get()) label->text = std::string(name);
    });
  }
  if (UI_TutorialCustomization::CanShowIncludingInstance()) PrepareTutorial();
  OnClickMomCategoryBtn();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:Customization:Open");
  if (tutorialTab_ >= 0) {
    DelayRealtime(kTutorialPointDelay, [this] {
      UI_TutorialCustomization* tutorial = ShowingTutorial();
      const size_t tab = static_cast<size_t>(tutorialTab_);
      CategoryTabUI* target = tab < categoryTabs.size() ? categoryTabs[tab].get() : nullptr;
      if (!tutorial || !target || !target->tabButton) return;
      tutorial->AdvanceStep(kTutorialShowDelay, &target->transform());
      tutorial->AddOverriddenCanvas(*target->tabButton);
    });
  } else if (UI_TutorialCustomization::CanShowIncludingInstance()) {
    DelayRealtime(kTutorialPointDelay, [this] { GuideTutorialOut(); });
  }
}

void UI_Customization::OnEnable() {
  if (engine::Button* button = closeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
  if (engine::Button* button = momCategory.get()) Listen(button->onClick, [this] { OnClickMomCategoryBtn(); });
  if (engine::Button* button = petCategory.get()) Listen(button->onClick, [this] { OnClickPetCategoryBtn(); });
}

void UI_Customization::OnPanelDestroy() {
  EventManager::Camera::EnableCamera.Raise();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:Customization:Close");
}

void UI_Customization::PrepareTutorial() {
  // The first locked item of the mother past her first category and past the first place of its category
  // is made free for this run, and its category's tab is where the tutorial goes.
  CustomizationManager* m = manager_.get();
  const CharacterCustomizationSO* mom = m ? m->CharacterOf(CharacterType::Teacher) : nullptr;
  if (mom == nullptr) return;
  for (size_t c = 1; c < mom->categories.size(); ++c) {
    const CustomizationCategorySO* category = mom->categories[c];
    if (category == nullptr) continue;
    for (size_t i = 1; i < category->items.size(); ++i) {
      const CustomizationItemSO* item = category->items[i];
      if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked) {
        CustomizationManager::MakeFreeForTutorial(*item);
        tutorialTab_ = static_cast<int>(c);
        return;
      }
    }
  }
}

void UI_Customization::GuideTutorialOut() {
  UI_TutorialCustomization* tutorial = ShowingTutorial();
  engine::Button* button = closeBtn.get();
  if (!tutorial) return;
  if (button) {
    tutorial->PointAt(&button->transform());
    tutorial->AddOverriddenCanvas(*button);
  }
  // Nothing locked to make free: straight to the end phase, once the close button can take the press.
  engine::Ref<UI_TutorialCustomization> guided(tutorial);
  DelayRealtime(kTutorialAbortDelay, [guided] {
    if (UI_TutorialCustomization* t = guided.get()) t->AbortTutorial();
  });
}

void UI_Customization::OnClickMomCategoryBtn() {
  SetCharacterUI(CharacterType::Teacher);
  engine::SetActive(petselectOutline, false);
  engine::SetActive(_momSlct, true);
}

void UI_Customization::OnClickPetCategoryBtn() {
  SetCharacterUI(CharacterType::Pet);
  engine::SetActive(_momSlct, false);
  engine::SetActive(petselectOutline, true);
}

void UI_Customization::OpenAtCategory(CustomizationCharacter character, CategoryType category) {
  if (character == CustomizationCharacter::Pet) OnClickPetCategoryBtn();
  if (character == CustomizationCharacter::Mom) OnClickMomCategoryBtn();
  SelectCategory(category);
}

void UI_Customization::SetCharacterUI(CharacterType type) {
  CustomizationManager* m = manager_.get();
  const CharacterCustomizationSO* character = m ? m->CharacterOf(type) : nullptr;
  if (m) m->currentCharacter = character;
  // Tab i takes the character's category i; past its last one the tab reads "Soon".
  for (size_t i = 0; i < categoryTabs.size(); ++i) {
    const CustomizationCategorySO* category =
        character && i < character->categories.size() ? character->categories[i] : nullptr;
    if (CategoryTabUI* tab = categoryTabs[i].get()) tab->Init(this, category ? category->categoryType : CategoryType::NONE);
  }
  if (character && !character->categories.empty() && character->categories.front())
    SelectCategory(character->categories.front()->categoryType);
}

void UI_Customization::SelectCategory(CategoryType category) {
  CustomizationManager* m = manager_.get();
  if (m == nullptr || m->currentCharacter == nullptr) {
    engine::LogWarning("No character selected.");
    return;
  }
  if (!m->SetCurrentCategory(category)) {
    engine::LogWarning("Category {} not found for {}.", engine::EnumName(category),
                       engine::EnumName(m->currentCharacter->characterType));
    return;
  }
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.5f);
  SetTabSelectionStates(category);
  RebuildItemsUI();
}

void UI_Customization::SetTabSelectionStates(CategoryType category) {
  for (const engine::Ref<CategoryTabUI>& tab : categoryTabs)
    if (CategoryTabUI* t = tab.get(); t && t->category != CategoryType::NONE) t->SetState(t->category == category);
}

void UI_Customization::RebuildItemsUI() {
  for (const engine::Ref<CustomizationItemUI>& tile : activeItems_)
    if (CustomizationItemUI* t = tile.get()) engine().DestroyImmediate(t->gameObject());
  activeItems_.clear();
  CustomizationManager* m = manager_.get();
  engine::GameObject* container = itemContainer.get();
  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  if (!m || !m->currentCategory || !container || !assets || itemTemplate.empty()) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  int k = 0;
  for (const CustomizationItemSO* item : m->currentCategory->items) {
    if (item == nullptr) continue;
    engine::GameObject* object = assets->Instantiate(itemTemplate.id, &container->transform());
    CustomizationItemUI* tile = object ? object->GetComponent<CustomizationItemUI>() : nullptr;
    if (tile == nullptr) {
      engine::LogError("UI_Customization: template '{}' gives no CustomizationItemUI", itemTemplate.id);
      if (object) engine().DestroyImmediate(*object);
      continue;
    }
    object->SetName(item->itemId);  // a script presses a tile by its item
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {kTileStepX * static_cast<float>(k % kTileColumns - 1),
                                -kTileStepY * static_cast<float>(k / kTileColumns)};
    // Tiles pop in one after another, also while the game is paused.
    object->transform().SetLocalScale(engine::Vec3{0, 0, 0});
    tweens.Scale(object->transform(), 1.0f, kTilePopSeconds).SetDelay(kTilePopStagger * static_cast<float>(k))
        .SetUpdate(true);
    tile->Setup(*item, *m, cashTransform.get(), [this] {
      if (UI_TutorialCustomization::CanShowIncludingInstance()) PointToBackButton();
    });
    activeItems_.emplace_back(tile);
    ++k;
  }
  m->SetDefaultSelection();
}

void UI_Customization::RefreshActiveItems() {
  for (const engine::Ref<CustomizationItemUI>& tile : activeItems_)
    if (CustomizationItemUI* t = tile.get()) t->RefreshUI();
}

void UI_Customization::PointToItem() {
  UI_TutorialCustomization* tutorial = ShowingTutorial();
  if (!tutorial || _denyFurtherItemsCalls) return;
  _denyFurtherItemsCalls = true;
  for (size_t i = 1; i < activeItems_.size(); ++i) {
    CustomizationItemUI* tile = activeItems_[i].get();
    if (tile && tile->ItemData() && CustomizationManager::UnlockTypeOf(*tile->ItemData()) == UnlockType::Free) {
      engine::Ref<CustomizationItemUI> target(tile);
      DelayRealtime(kTutorialPointDelay, [target] {
        UI_TutorialCustomization* t = ShowingTutorial();
        CustomizationItemUI* item = target.get();
        if (!t || !item || !item->container) return;
        t->AdvanceStep(kTutorialShowDelay, &item->transform());
        t->AddOverriddenCanvas(*item->container);
      });
      return;
    }
  }
  tutorial->AbortTutorial();
}

void UI_Customization::PointToBackButton() {
  if (_denyFurtherBackButtonCalls) return;
  _denyFurtherBackButtonCalls = true;
  DelayRealtime(kTutorialPointDelay, [this] {
    UI_TutorialCustomization* tutorial = ShowingTutorial();
    engine::Button* button = closeBtn.get();
    if (!tutorial || !button) return;
    tutorial->AdvanceStep(kTutorialShowDelay, &button->transform());
    tutorial->AddOverriddenCanvas(*button);
  });
}

void UI_Customization::OnClickClose() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (UI_TutorialCustomization* tutorial = ShowingTutorial()) tutorial->AdvanceStep();
  Close();
}

}  // namespace Game

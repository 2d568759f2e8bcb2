/*
 * Runs the customization screen from its opening in Awake to the shrink that closes it. A
 * character button has the manager switch character, relabels the tabs and selects the first
 * category; selecting a category rebuilds the tiles. The manager holds the current character and
 * category which these steps read, so each step must follow the manager call that sets them. While
 * the tutorial can show, delayed steps steer it to a tab, a tile or the close button, and look it
 * up again when they fire.
 */
#include "game/tasks/ui_customization.h"

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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
  f.Field("rightContainer", &UI_Customization::rightContainer);
  f.Field("shadow", &UI_Customization::shadow);
  f.Field("position3D", &UI_Customization::position3D);
  f.Field("container", &UI_Customization::container);
  f.Field("panelCanvas", &UI_Customization::panelCanvas);
}

// Order matters: the manager is fetched and synced first, then the tutorial item is made free, and
// only then does the mother's button build the first tiles. Without a manager the screen still
// opens, but with no preview picture, no listeners and no tiles.
void UI_Customization::Awake() {
  EventManager::Camera::DisableCamera.Raise();
  // When nobody answers the question, manager_ is null; later uses check it each time.
  manager_ = CustomizationManager::GetCustomizationManager.Ask().value_or(nullptr);
  if (CustomizationManager* m = manager_.get()) {
    m->SyncWithUI();
    if (engine::Image* picture = rightContainer.get()) picture->texture = m->previewTexture();
    ListenWhileAlive(m->itemsChanged, [this] { RefreshActiveItems(); });
    ListenWhileAlive(m->selectedName, [this](std::string_view name) {
      if (engine::Text* label = selectedTxt.get()) label->text = std::string(name);
    });
  }
  if (UI_TutorialCustomization::CanShowIncludingInstance()) PrepareTutorial();
  OnClickMomCategoryBtn();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:Customization:Open");
  if (tutorialTab_ >= 0) {
    // The tutorial and the tab are looked up only after the delay, since either may have gone by
    // then. The index works for both lists because tab i shows category i: a locked item found in
    // categories[2] sends the tutorial to categoryTabs[2].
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

// EnableCamera pairs with the DisableCamera raised in Awake, so it is raised on this path whether
// or not the close button was used.
void UI_Customization::OnPanelDestroy() {
  // A screen that goes without its close (its scene unloads) still puts the preview away.
  if (CustomizationManager* m = manager_.get(); m && m->isBound()) m->OnClose();
  EventManager::Camera::EnableCamera.Raise();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:Customization:Close");
}

// Leaves tutorialTab_ untouched when nothing qualifies, and Awake then takes its other branch.
// Both loops start at 1: with categories A and B, the search begins at B's second item. It stops
// at the first match, so at most one item is made free.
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

// Even without a close button the abort is still scheduled, so the tutorial cannot stay stuck on
// this screen. The handle is checked again when the delay ends, as the tutorial may be gone.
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

// The authored point wins, then the manager's stand for the mother, and the origin when neither
// exists.
engine::Vec3 UI_Customization::PreviewPoint() const {
  if (engine::GameObject* point = position3D.get()) return point->transform().position();
  const CustomizationManager* m = manager_.get();
  if (engine::GameObject* stand = m ? m->momCharacterPosition.get() : nullptr) return stand->transform().position();
  return {};
}

// The mother is placed after SetCharacterUI, which already runs ShowMotherFor through
// SelectCategory, so this position is the last one set during the tap.
void UI_Customization::OnClickMomCategoryBtn() {
  engine::SetActive(shadow, true);
  SetCharacterUI(CharacterType::Teacher);
  if (CustomizationManager* m = manager_.get())
    if (engine::GameObject* mom = m->momCharacter.get()) mom->transform().SetPosition(PreviewPoint());
  engine::SetActive(petselectOutline, false);
  engine::SetActive(_momSlct, true);
}

// Mirrors the mother's button, but moves the pet's parent object and adds kPetOffset to the shared
// preview point.
void UI_Customization::OnClickPetCategoryBtn() {
  engine::SetActive(shadow, false);
  SetCharacterUI(CharacterType::Pet);
  if (CustomizationManager* m = manager_.get())
    if (engine::GameObject* parent = m->petParent.get()) parent->transform().SetPosition(PreviewPoint() + kPetOffset);
  engine::SetActive(_momSlct, false);
  engine::SetActive(petselectOutline, true);
}

// The character's button already selects its first category; the second selection then replaces
// those tiles with the wanted ones. The character has to come first, because SelectCategory looks
// the category up in the current character.
void UI_Customization::OpenAtCategory(CustomizationCharacter character, CategoryType category) {
  if (character == CustomizationCharacter::Pet) OnClickPetCategoryBtn();
  if (character == CustomizationCharacter::Mom) OnClickMomCategoryBtn();
  SelectCategory(category);
}

// currentCharacter is read only after CharacterMeshEnabler, so the tabs follow the character that
// call leaves current. With two categories and four tabs, tabs 0 and 1 get their types and tabs 2
// and 3 get NONE. An empty list, or a null first category, selects nothing.
void UI_Customization::SetCharacterUI(CharacterType type) {
  CustomizationManager* m = manager_.get();
  if (m) m->CharacterMeshEnabler(type);
  const CharacterCustomizationSO* character = m ? m->currentCharacter : nullptr;
  // Tab i takes the character's category i; past its last one the tab reads "Soon".
  for (size_t i = 0; i < categoryTabs.size(); ++i) {
    const CustomizationCategorySO* category =
        character && i < character->categories.size() ? character->categories[i] : nullptr;
    if (CategoryTabUI* tab = categoryTabs[i].get()) tab->Init(this, category ? category->categoryType : CategoryType::NONE);
  }
  if (character && !character->categories.empty() && character->categories.front())
    SelectCategory(character->categories.front()->categoryType);
}

// ShowMotherFor runs before the checks, so the preview is updated even when the selection then
// fails. On either failure the tabs and tiles stay as they were, and no click sound is played.
void UI_Customization::SelectCategory(CategoryType category) {
  CustomizationManager* m = manager_.get();
  if (m) m->ShowMotherFor(category, PreviewPoint());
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

// Tabs with NONE are skipped and keep the look Init gave them, as they stand for no category.
void UI_Customization::SetTabSelectionStates(CategoryType category) {
  for (const engine::Ref<CategoryTabUI>& tab : categoryTabs)
    if (CategoryTabUI* t = tab.get(); t && t->category != CategoryType::NONE) t->SetState(t->category == category);
}

// The old tiles go first, so a missing container, template or category leaves an empty grid rather
// than tiles of the previous category.
void UI_Customization::RebuildItemsUI() {
  for (const engine::Ref<CustomizationItemUI>& tile : activeItems_)
    if (CustomizationItemUI* t = tile.get()) engine().DestroyImmediate(t->gameObject());
  activeItems_.clear();
  CustomizationManager* m = manager_.get();
  engine::GameObject* container = itemContainer.get();
  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  if (!m || !m->currentCategory || !container || !assets || itemTemplate.empty()) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // Counts only tiles really made: null items and failed templates take no number, so the grid and
  // the pop-in have no gaps.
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
    // Column 0 lies one step left of the anchor, and a new row starts every kTileColumns tiles. So
    // k = 0 gives (-kTileStepX, 0), k = 1 gives x = 0, and k = kTileColumns returns to the left
    // edge one row lower.
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {kTileStepX * static_cast<float>(k % kTileColumns - 1),
                                -kTileStepY * static_cast<float>(k / kTileColumns)};
    // Tiles pop in one after another, also while the game is paused.
    object->transform().SetLocalScale(engine::Vec3{0, 0, 0});
    // The delay grows with k: the first tile starts at once, the third after two staggers.
    // SetUpdate(true) keeps the tween running on unscaled time.
    tweens.Scale(object->transform(), 1.0f, kTilePopSeconds).SetDelay(kTilePopStagger * static_cast<float>(k))
        .SetUpdate(true);
    tile->Setup(*item, *m, cashTransform.get(), [this] {
      if (UI_TutorialCustomization::CanShowIncludingInstance()) PointToBackButton();
    });
    activeItems_.emplace_back(tile);
    ++k;
  }
  // Called last, once all the tiles exist and are listed in activeItems_.
  m->SetDefaultSelection();
}

// Updates the existing tiles in place, without a rebuild; handles whose tile has gone are skipped.
void UI_Customization::RefreshActiveItems() {
  for (const engine::Ref<CustomizationItemUI>& tile : activeItems_)
    if (CustomizationItemUI* t = tile.get()) t->RefreshUI();
}

// Works once: the flag is set only when a tutorial is showing, so an earlier call without one does
// not use it up. The search skips the first tile and takes the next one whose item unlocks for
// free; if there is none, the tutorial is aborted.
void UI_Customization::PointToItem() {
  UI_TutorialCustomization* tutorial = ShowingTutorial();
  if (!tutorial || _denyFurtherItemsCalls) return;
  _denyFurtherItemsCalls = true;
  for (size_t i = 1; i < activeItems_.size(); ++i) {
    CustomizationItemUI* tile = activeItems_[i].get();
    if (tile && tile->ItemData() && CustomizationManager::UnlockTypeOf(*tile->ItemData()) == UnlockType::Free) {
      engine::Ref<CustomizationItemUI> target(tile);
      // Captures a handle to the tile, since choosing another category within the delay destroys
      // the tiles.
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
  // Set before the delay, so repeated calls while it runs schedule only one step.
  _denyFurtherBackButtonCalls = true;
  DelayRealtime(kTutorialPointDelay, [this] {
    UI_TutorialCustomization* tutorial = ShowingTutorial();
    engine::Button* button = closeBtn.get();
    if (!tutorial || !button) return;
    tutorial->AdvanceStep(kTutorialShowDelay, &button->transform());
    tutorial->AddOverriddenCanvas(*button);
  });
}

// closing_ lets only the first tap through, so the manager's OnClose, the sound and the tutorial
// step happen once per closing. Without a body to shrink, the panel closes at once.
void UI_Customization::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  // Presses still stop at the shrinking panel, so none reaches the screen below it.
  if (engine::CanvasGroup* group = panelCanvas.get()) group->interactable = false;
  if (CustomizationManager* m = manager_.get()) m->OnClose();
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (UI_TutorialCustomization* tutorial = ShowingTutorial()) tutorial->AdvanceStep();
  engine::GameObject* body = container.get();
  // The tween may finish after the panel was destroyed some other way, so its callback goes
  // through a handle rather than this.
  if (body == nullptr) return Close();
  // The body shrinks away, also while the game is paused; the panel goes with the shrink.
  engine::Ref<UI_Customization> self(this);
  engine::TweenRunner::Of(engine())
      .Scale(body->transform(), 0.0f, kCloseShrinkSeconds)
      .SetUpdate(true)
      .OnComplete([self] {
        if (UI_Customization* panel = self.get()) panel->Close();
      });
}

}  // namespace Game

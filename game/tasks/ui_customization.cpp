#include "game/tasks/ui_customization.h"

#include "engine/assets/field_set.h"
#include "engine/ui/button.h"
#include "game/core/event_manager.h"
#include "game/tasks/category_tab_ui.h"
#include "game/tasks/ui_tutorial_customization.h"

namespace Game {

void UI_Customization::Describe(engine::FieldSet<UI_Customization>& f) {
  f.Field("closeBtn", &UI_Customization::closeBtn);
  f.Field("categoryTabs", &UI_Customization::categoryTabs);
}

void UI_Customization::Awake() {
  EventManager::Camera::DisableCamera.Raise();
  InitCategoryTabs();
  if (UI_TutorialCustomization::CanShowIncludingInstance()) DelayRealtime(kTutorialPointDelay, [this] { GuideTutorialOut(); });
}

void UI_Customization::OnEnable() {
  if (engine::Button* button = closeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
}

void UI_Customization::OnPanelDestroy() { EventManager::Camera::EnableCamera.Raise(); }

void UI_Customization::GuideTutorialOut() {
  UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance();
  engine::Button* button = closeBtn.get();
  if (!tutorial || !UI_TutorialCustomization::CanShow()) return;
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

void UI_Customization::InitCategoryTabs() {
  // The shown character's categories fill the tabs in order; it has none until the catalogue exists.
  for (const engine::Ref<CategoryTabUI>& tab : categoryTabs)
    if (CategoryTabUI* t = tab.get()) t->Init(this, CategoryType::NONE);
}

void UI_Customization::SelectCategory(CategoryType) {}

void UI_Customization::PointToItem() {
  // No free item in any category: the tutorial goes straight to its end phase.
  UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance();
  if (tutorial && UI_TutorialCustomization::CanShow()) tutorial->AbortTutorial();
}

void UI_Customization::OnClickClose() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (UI_TutorialCustomization::CanShowIncludingInstance()) UI_TutorialCustomization::Instance()->AdvanceStep();
  Close();
}

}  // namespace Game

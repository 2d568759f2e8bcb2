/*
 * Wires up the open shop panel and sends the player from a section to the customization screen.
 * Enabling takes the screen, then subscribes the close button, the section buttons and the query
 * for the cash counter's transform; disabling gives the screen back. A section click opens the
 * other screen, passes it the section's character and category, and closes the shop last.
 */
#include "game/tasks/ui_shop.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/event_manager.h"
#include "game/tasks/meta_panel_screen.h"

namespace Game {

void Shop_Container::Describe(engine::FieldSet<Shop_Container>& f) {
  f.Field("selectBtn", &Shop_Container::selectBtn);
  f.Field("character", &Shop_Container::character);
  f.Field("category", &Shop_Container::category);
}

void UI_Shop::Describe(engine::FieldSet<UI_Shop>& f) {
  f.Field("closeBtn", &UI_Shop::closeBtn);
  f.Field("cashTransform", &UI_Shop::cashTransform);
  f.Field("sections", &UI_Shop::sections);
}

void UI_Shop::OnEnable() {
  TakeScreenForPanel();
  if (engine::Button* button = closeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
  // An unset section or one without a button is skipped. The lambda holds a Ref, not the raw
  // pointer, so a click after the section is gone does nothing.
  for (const engine::Ref<Shop_Container>& section : sections) {
    Shop_Container* s = section.get();
    if (engine::Button* button = s ? s->selectBtn.get() : nullptr) {
      engine::Ref<Shop_Container> target(s);
      Listen(button->onClick, [this, target] {
        if (const Shop_Container* chosen = target.get()) OnClickSection(*chosen);
      });
    }
  }
  Listen(GetTransform, [this] { return GetCashTransform(); });
}

void UI_Shop::OnDisable() {
  GiveScreenBack();  // the listeners go with the disable
}

engine::Transform* UI_Shop::GetCashTransform() const {
  engine::GameObject* cash = cashTransform.get();
  return cash ? &cash->transform() : nullptr;
}

void UI_Shop::OnClickClose() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  Close();
}

void UI_Shop::OnClickSection(const Shop_Container& section) {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  // The screen opens first, so the shop's closing leaves the game paused for it.
  EventManager::Game::PauseTimeScale.Raise();
  engine::GameObject* opened =
      EventManager::UI::OpenPanel.Ask(UIPanels::UI_Customization, CanvasType::ScreenSpace).value_or(nullptr);
  // When no panel comes back, or it lacks the component, the section's choice is dropped and the
  // shop still closes.
  if (UI_Customization* screen = opened ? opened->GetComponent<UI_Customization>() : nullptr)
    screen->OpenAtCategory(section.character, section.category);
  Close();
}

}  // namespace Game

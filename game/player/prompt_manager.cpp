/*
 * Shows a panel with the aimed object's name and hides it again, driven entirely by two bus
 * events.
 */
#include "game/player/prompt_manager.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace Game {

void PromptManager::Describe(engine::FieldSet<PromptManager>& f) {
  f.Field("promptPanel", &PromptManager::promptPanel);
  f.Field("promptText", &PromptManager::promptText);
}

void PromptManager::Awake() {
  // Keeps the panel hidden until the first name arrives, whatever state the scene saved.
  engine::SetActive(promptPanel, false);
}

void PromptManager::OnEnable() {
  Listen(EventManager::Interactions::ShowItemName, &PromptManager::ShowPrompt);
  Listen(EventManager::Interactions::HideItemName, &PromptManager::HidePrompt);
}

void PromptManager::ShowPrompt(std::string_view text) {
  engine::GameObject* panel = promptPanel.get();
  // The events repeat every frame, so the panel is switched only when its state differs.
  if (panel && !panel->activeSelf()) panel->SetActive(true);
  // The view is valid only during the raise, so the label takes a copy.
  if (engine::Text* label = promptText.get()) label->text = std::string(text);
}

void PromptManager::HidePrompt() {
  engine::GameObject* panel = promptPanel.get();
  if (panel && panel->activeSelf()) panel->SetActive(false);
}

}  // namespace Game

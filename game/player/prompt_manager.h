#pragma once
// PromptManager: the HUD's name prompt. It shows the name of the aimed object
// as the interaction handler raises it (Interactions::ShowItemName) and hides
// on Interactions::HideItemName; hidden when created.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class PromptManager : public engine::Component {
 public:
  HOUSE_COMPONENT(PromptManager)
  static void Describe(engine::FieldSet<PromptManager>& f);

  // Scene references.
  engine::Ref<engine::GameObject> promptPanel;
  engine::Ref<engine::Text> promptText;

  // Bus handlers.
  void ShowPrompt(std::string_view text);
  void HidePrompt();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Game

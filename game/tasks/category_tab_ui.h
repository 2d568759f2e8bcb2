#pragma once
// CategoryTabUI: one tab of the customization screen's category row. The
// screen's manager calls Init with the tab's category: a real category makes
// a pressable tab named after it, whose click selects the category on the
// manager and, while the customization tutorial can show, asks the manager to
// point the tutorial at an item; NONE makes a "Soon" tab that ignores taps.
// SetState shows the tab selected (opaque image, selected outline and colour,
// label raised) or not.
//
// The outline effects are scene objects switched on and off.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/meta/customization_links.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CategoryTabUI : public engine::Component {
 public:
  HOUSE_COMPONENT(CategoryTabUI)
  static void Describe(engine::FieldSet<CategoryTabUI>& f);

  static constexpr std::string_view kSoonLabel = "Soon";
  static constexpr float kSoonLineSpacing = 0.7f;
  static constexpr float kSelectedImageY = 0.0f, kUnselectedImageY = 5.0f;
  static constexpr float kSelectedLabelY = 8.0f, kUnselectedLabelY = 4.3f;

  // Authored.
  CategoryType category = CategoryType::NONE;
  engine::Ref<engine::Button> tabButton;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> tabText;
  engine::Color selectedColor = engine::Color::White();
  engine::Color unselectedColor = engine::Color::White();
  engine::Ref<engine::GameObject> outlineSelected;
  engine::Ref<engine::GameObject> outlineUnSelected;
  engine::Ref<ICustomizationManager> manager;

  void Init(ICustomizationManager* owner, CategoryType tabCategory);
  void SetState(bool selected);

 private:
  void OnTabClicked();

  engine::Connection clickConnection_;
};

}  // namespace Game

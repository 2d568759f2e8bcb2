#pragma once
// UI_LevelSelect: a testing widget that moves the stored day counter
// "CurrentDay" (zero-based) down or up, showing it one-based. It works only
// when enableTesting is set and the onboarding is done ("OnBoardingDone" is
// non-zero); otherwise it deactivates its own object when enabled. The day
// chosen applies at the next day start or gameplay scene load.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class Text;
}  // namespace engine

namespace Game {

class UI_LevelSelect : public engine::Component {
  HOUSE_COMPONENT(UI_LevelSelect)

 public:
  static void Describe(engine::FieldSet<UI_LevelSelect>& f);

  static constexpr std::string_view kCurrentDayKey = "CurrentDay";
  static constexpr std::string_view kOnBoardingDoneKey = "OnBoardingDone";

  // Scene references.
  engine::Ref<engine::Button> addBtn;  // plus
  engine::Ref<engine::Button> subBtn;  // minus
  engine::Ref<engine::Text> lvlTxt;    // the selected day, one-based
  // Authored switch.
  bool enableTesting = false;

  void OnClickAdd();
  void OnClickSub();

 protected:
  void OnEnable() override;

 private:
  void ShowDay(long long oneBasedDay);
};

}  // namespace Game

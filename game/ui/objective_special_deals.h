#pragma once
// Objective_SpecialDeals: the deals offered as a day starts, beside the day's
// objective ("UI_Popup_DayStartDeals", opened by PopUpManager on the days its
// `dayStartDeals` rule names). It is the special-deals popup in its day-start
// variant (no square banner, no skip interstitial, "DayStartDeals" events and
// placement); the objective line reads the day's `objective`, the close button
// grows in after 2.5 s so the objective is read first, and a close tap lifts
// the objective away with the body.

#include "engine/core/ref.h"
#include "game/ui/ui_popup_special_deal.h"

namespace engine {
template <typename T>
class FieldSet;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class Objective_SpecialDeals : public UI_PopUp_SpecialDeal {
  HOUSE_COMPONENT(Objective_SpecialDeals)

 public:
  static constexpr float kCloseDelay = 2.5f, kCloseGrow = 0.5f;  // real time
  static constexpr float kObjectiveLift = 500.0f, kObjectiveLiftSeconds = 0.3f;

  // Scene references.
  engine::Ref<engine::RectTransform> objectiveContainer;
  engine::Ref<engine::Text> objectiveTxt;

  static void Describe(engine::FieldSet<Objective_SpecialDeals>& f);

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace Game

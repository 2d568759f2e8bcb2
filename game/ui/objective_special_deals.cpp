/*
 * Adds an objective line and a late close button to the special-deals popup. Start fills the line
 * from the current day, and OnEnable puts its own listener on the close button to move the
 * objective away.
 */
#include "game/ui/objective_special_deals.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"

namespace Game {

void Objective_SpecialDeals::Describe(engine::FieldSet<Objective_SpecialDeals>& f) {
  f.Include<UI_PopUp_SpecialDeal>();
  f.Field("objectiveContainer", &Objective_SpecialDeals::objectiveContainer);
  f.Field("objectiveTxt", &Objective_SpecialDeals::objectiveTxt);
}

void Objective_SpecialDeals::OnEnable() {
  UI_PopUp_SpecialDeal::OnEnable();
  engine::Button* close = closeBtn.get();
  if (!close) return;
  Listen(close->onClick, [this] {
    engine::RectTransform* objective = objectiveContainer.get();
    // The lift is an offset from the current position: a container at local y 120 ends at 620.
    if (!objective) return;
    // Real time: the game is paused behind the popup.
    engine::TweenRunner::Of(engine())
        .Move(objective->transform(), {0.0f, kObjectiveLift, 0.0f}, kObjectiveLiftSeconds, engine::TweenSpace::Local)
        .SetRelative()
        .SetUpdate(true);
  });
}

void Objective_SpecialDeals::Start() {
  if (engine::Text* text = objectiveTxt.get()) {
    const DayData* day = EventManager::Day::GetCurrentDay.Ask().value_or(nullptr);
    // Without a current day the line is emptied, so the text authored in the scene never stays
    // visible.
    text->text = day ? day->objective : std::string();
  }
  GrowInCloseButton(kCloseDelay, kCloseGrow);
}

}  // namespace Game

/*
 * Steps a day number held in the preferences store with two buttons. The component keeps no copy:
 * each click reads the store, writes the new day and passes ShowDay the stored value plus one.
 */
#include "game/ui/day_select_tool.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Game {

void UI_LevelSelect::Describe(engine::FieldSet<UI_LevelSelect>& f) {
  f.Field("addBtn", &UI_LevelSelect::addBtn);
  f.Field("subBtn", &UI_LevelSelect::subBtn);
  f.Field("lvlTxt", &UI_LevelSelect::lvlTxt);
  f.Field("enableTesting", &UI_LevelSelect::enableTesting);
}

void UI_LevelSelect::OnEnable() {
  engine::PrefsStore& store = engine::PrefsSystem::Of(engine());
  // A missing key reads as 0, so the tool also hides before onboarding has ever been stored.
  // Returning here leaves the buttons unconnected.
  if (store.GetInt(kOnBoardingDoneKey, 0) == 0 || !enableTesting) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::Button* add = addBtn.get()) Listen(add->onClick, [this] { OnClickAdd(); });
  if (engine::Button* sub = subBtn.get()) Listen(sub->onClick, [this] { OnClickSub(); });
  ShowDay(store.GetInt(kCurrentDayKey, 0) + 1);
}

void UI_LevelSelect::OnClickAdd() {
  engine::PrefsStore& store = engine::PrefsSystem::Of(engine());
  const std::int64_t day = store.GetInt(kCurrentDayKey, 0);
  store.SetInt(kCurrentDayKey, day + 1);
  // One for the step and one for the one-based label: a stored 4 becomes 5 and shows as 6.
  ShowDay(day + 2);
}

void UI_LevelSelect::OnClickSub() {
  engine::PrefsStore& store = engine::PrefsSystem::Of(engine());
  const std::int64_t day = store.GetInt(kCurrentDayKey, 0);
  if (day <= 0) return;
  store.SetInt(kCurrentDayKey, day - 1);
  // The old zero-based day equals the new one-based label: a stored 4 becomes 3 and shows as 4.
  ShowDay(day);
}

void UI_LevelSelect::ShowDay(long long oneBasedDay) {
  if (engine::Text* label = lvlTxt.get()) label->text = fmt::format("{}", oneBasedDay);
}

}  // namespace Game

#include "game/household/guest_visit.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"

namespace Game {

void GuestVisit::Describe(engine::FieldSet<GuestVisit>& f) {
  f.Field("character", &GuestVisit::character);
  f.Field("visitors", &GuestVisit::visitors);
}

void GuestVisit::OnEnable() { Listen(EventManager::Day::OnDayStart, &GuestVisit::OnDayStarted); }

bool GuestVisit::HasVisit(const DayData& day, TaskCharacter character) {
  for (const Task* task : day.tasks)
    if (task)
      for (const TaskAi& entry : task->taskCharacters)
        if (entry.character == character) return true;
  return false;
}

// Before the day's tasks are handed out (after the day's start delay), so the
// guest is there to take its task and the chat spot to be armed by it.
void GuestVisit::OnDayStarted(const DayData& day) {
  const bool visit = HasVisit(day, character);
  for (const engine::Ref<engine::GameObject>& visitor : visitors)
    if (engine::GameObject* object = visitor.get()) object->SetActive(visit);
}

}  // namespace Game

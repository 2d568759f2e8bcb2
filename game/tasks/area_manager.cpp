/*
 * Decides which areas are open by comparing the stored count of finished days with each area's
 * unlock day. Awake fills the list of areas, Start reopens the stored ones without animation, and
 * the day events then unlock whatever has come due. A pass over the list may repeat, because
 * Area::Unlock ignores an area whose sequence is still playing.
 */
#include "game/tasks/area_manager.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/tasks/area.h"

namespace Game {

void AreaManager::Describe(engine::FieldSet<AreaManager>& f) { f.Field("allAreas", &AreaManager::allAreas); }

// --- Lifecycle

void AreaManager::Awake() {
  // A list authored in the scene is kept as it is, with no search added.
  if (!allAreas.empty()) return;
  for (Area* area : engine().FindObjectsOfType<Area>(true)) allAreas.emplace_back(area);
}

void AreaManager::OnEnable() {
  Listen(EventManager::Day::StartDay, &AreaManager::OnNewDayStart);
  Listen(EventManager::Day::OnDayStart, &AreaManager::OnDayStarted);
  Listen(CheckAreaUnlocked, &AreaManager::CheckAreaUnlocking);
}

void AreaManager::Start() { ApplyStoredUnlocks(); }

// --- Day rule

int AreaManager::FinishedDays() { return UserPrefs::GetValue(kCurrentDayKey, 0, 0, UserPrefs::kMaxStoredDay); }

// The sum is taken in 64 bits so that adding 1 cannot overflow. With 2 days finished, an area with
// unlockDay 3 is due because 2 + 1 >= 3.
bool AreaManager::IsDue(const Area& area) { return std::int64_t{FinishedDays()} + 1 >= area.unlockDay; }

Area* AreaManager::Find(AreaName name) const {
  for (const auto& area : allAreas)
    if (Area* a = area.get(); a && a->areaName == name) return a;
  return nullptr;
}

bool AreaManager::CheckAreaUnlocking(AreaName name) {
  const Area* area = Find(name);
  if (!area) {
    engine::LogError("AreaManager: no area {} in allAreas", name);
    return false;
  }
  return IsDue(*area);
}

// --- Applying unlocks

void AreaManager::UnlockDue(bool animate) {
  for (const auto& area : allAreas)
    if (Area* a = area.get(); a && IsDue(*a)) a->Unlock(animate);
}

void AreaManager::OnNewDayStart() { UnlockDue(true); }

void AreaManager::OnDayStarted(const DayData& /*day*/) { UnlockDue(true); }

void AreaManager::SetupUnlocking() { UnlockDue(false); }

void AreaManager::ApplyStoredUnlocks() {
  for (const auto& area : allAreas)
    if (Area* a = area.get(); a && a->IsStoredUnlocked()) a->Unlock(false);
}

}  // namespace Game

#pragma once
// AreaManager: the house's areas (Area), each unlocking on a day of its own.
// One manager lives in the gameplay scene and holds every area.
//
// Day rule: an area is due when the stored "CurrentDay" (days finished) + 1
// is at least its unlockDay. An unlock, once stored ("{area}_isUnlocked"), is
// for good.
//
// When unlocks are applied:
//   - when the manager starts: every stored unlock, at once (a relaunch
//     finds the rooms it had opened open again, before any day starts);
//   - at every day start (Day.OnDayStart, raised at scene start and on each
//     StartDay) and on Day.StartDay itself: every due area; a stored one at
//     once, a new one with its camera sequence when it has an unlock camera.
//     An area already playing its sequence is left to finish it.
//
// The static slots are the callbacks other parts call: carried items
// unregister their renderers from their home area while carried and register
// them again when back (RegisterItem / UnRegisterItem, attached by every
// Area); patrolling characters skip points in locked areas
// (CheckAreaUnlocked, answered by the manager). Callers skip them when empty.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"
#include "game/player/area_links.h"

namespace engine {
class MeshRenderer;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Area;
class DayData;

class AreaManager : public engine::Component {
 public:
  HOUSE_COMPONENT(AreaManager)
  static void Describe(engine::FieldSet<AreaManager>& f);

  static constexpr std::string_view kCurrentDayKey = "CurrentDay";  // days finished, from 0

  // Callbacks of other parts.
  // RegisterItem / UnRegisterItem live with the carried items (game/player/area_links.h).
  static constexpr auto& RegisterItem = AreaLinks::RegisterItem;
  static constexpr auto& UnRegisterItem = AreaLinks::UnRegisterItem;
  static constinit inline QuerySlot<bool(AreaName)> CheckAreaUnlocked{"AreaManager", "CheckAreaUnlocked"};

  // Authored: every area that is asked about (empty: the scene's areas, found at awake).
  std::vector<engine::Ref<Area>> allAreas;

  // Day rule.
  static int FinishedDays();                      // the stored "CurrentDay", default 0
  static bool IsDue(const Area& area);
  bool CheckAreaUnlocking(AreaName name);         // the rule for that area; false (logged) for an unknown one
  Area* Find(AreaName name) const;

  // Applying unlocks.
  void OnNewDayStart();                           // every due area, with its sequence where it has one
  void OnDayStarted(const DayData& day);                // the same, at each day start
  void SetupUnlocking();                          // every due area, at once
  void ApplyStoredUnlocks();                      // every stored area, at once

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void UnlockDue(bool animate);
};

}  // namespace Game

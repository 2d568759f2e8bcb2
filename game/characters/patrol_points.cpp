/*
 * Maps the patrol data to named fields for the engine's field system: PatrolPoints gives its
 * waypoint list, and WaypointInfo gives the fields of one stop in it.
 */
#include "game/characters/patrol_points.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"

namespace Game::AI {

void WaypointInfo::Describe(engine::FieldSet<WaypointInfo>& f) {
  f.Field("point", &WaypointInfo::point);
  f.Field("onReachAnim", &WaypointInfo::onReachAnim);
  f.Field("stayDuration", &WaypointInfo::stayDuration);
  f.Field("area", &WaypointInfo::area);
  f.Field("isInNonNavmeshArea", &WaypointInfo::isInNonNavmeshArea);
}

void PatrolPoints::Describe(engine::FieldSet<PatrolPoints>& f) { f.Field("waypoints", &PatrolPoints::waypoints); }

}  // namespace Game::AI

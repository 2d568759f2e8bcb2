#pragma once
// PatrolPoints (namespace Game::AI): the waypoints a character patrols, in
// visiting order. A waypoint in a locked house area is skipped; one off the
// navigation mesh is reached by a tween with the agent switched off.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
}  // namespace engine

namespace Game::AI {

struct WaypointInfo {
  engine::Ref<engine::GameObject> point;   // where to stand; its rotation is the facing at the stop
  std::string onReachAnim;                 // cross-faded on arrival ("" for none)
  float stayDuration = 3.0f;               // seconds
  AreaName area{};
  bool isInNonNavmeshArea = false;
  static void Describe(engine::FieldSet<WaypointInfo>& f);
};

class PatrolPoints : public engine::Component {
 public:
  HOUSE_COMPONENT(PatrolPoints)
  static void Describe(engine::FieldSet<PatrolPoints>& f);

  std::vector<WaypointInfo> waypoints;
};

}  // namespace Game::AI

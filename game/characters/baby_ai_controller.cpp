#include "game/characters/baby_ai_controller.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/baby_container.h"
#include "game/core/event_manager.h"

namespace Game {

// --- BabyAIController

void BabyAIController::Describe(engine::FieldSet<BabyAIController>& /*f*/) {}

void BabyAIController::Awake() {
  if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent_ = engine::Ref<engine::NavMeshAgent>(agent);
}

void BabyAIController::DisableAI() {
  if (auto* agent = agent_.get()) agent->SetEnabled(false);
  isOnGround_ = false;
}

void BabyAIController::EnableAI() {
  if (auto* agent = agent_.get()) agent->SetEnabled(true);
  state_ = BabyState::Idle;
  isOnGround_ = true;
}

// --- BabyPositioner

void BabyPlacement::Describe(engine::FieldSet<BabyPlacement>& f) {
  f.Field("day", &BabyPlacement::day);
  f.Field("container", &BabyPlacement::container);
}

void BabyPositioner::Describe(engine::FieldSet<BabyPositioner>& f) {
  f.Field("placements", &BabyPositioner::placements);
}

void BabyPositioner::Start() {
  DelayRealtime(kPlaceDelay, [this] { PlaceForCurrentDay(); });
}

void BabyPositioner::PlaceForCurrentDay() {
  std::optional<int> day = EventManager::Day::GetDayNum.Ask();
  if (!day) return;
  auto row = std::ranges::find(placements, *day, &BabyPlacement::day);
  if (row == placements.end()) return;
  engine::GameObject* object = row->container.get();
  IBabyContainer* container = object ? object->GetComponent<IBabyContainer>() : nullptr;
  if (!container) {
    engine::LogWarning("BabyPositioner: the container for day {} is missing; the baby stays where it is", *day);
    return;
  }
  container->SetPosition(transform());
}

}  // namespace Game

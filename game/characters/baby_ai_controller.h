#pragma once
// BabyAIController: the baby's walking controller. The baby pickable switches
// it off while the baby is carried and on again once it is set down (through
// IBabyWalking); door volumes count the baby by this component.
//
// BabyPositioner: seats the baby in the day's container shortly after the
// scene starts (0.1 s of real time, so the day manager has answered by then).

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/character_links.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace Game {

class BabyAIController : public engine::Component, public IBabyWalking {
 public:
  HOUSE_COMPONENT(BabyAIController)
  static void Describe(engine::FieldSet<BabyAIController>& f);

  // The baby's own small states.
  enum class BabyState { Idle, Crawl, Cry };

  // IBabyWalking.
  void DisableAI() override;   // agent off, not on the ground
  void EnableAI() override;    // agent on, idle state, on the ground

  // State.
  bool isOnGround() const { return isOnGround_; }
  BabyState state() const { return state_; }

 protected:
  void Awake() override;       // finds the agent on this object

 private:
  engine::Ref<engine::NavMeshAgent> agent_;
  bool isOnGround_ = true;
  BabyState state_ = BabyState::Idle;
};

// One row of the positioner's table: on this day the baby sits in this container.
struct BabyPlacement {
  int day = 1;
  engine::Ref<engine::GameObject> container;   // an object with an IBabyContainer

  static void Describe(engine::FieldSet<BabyPlacement>& f);
};

class BabyPositioner : public engine::Component {
 public:
  HOUSE_COMPONENT(BabyPositioner)
  static void Describe(engine::FieldSet<BabyPositioner>& f);

  static constexpr double kPlaceDelay = 0.1;   // real seconds after the scene starts

  // Authored.
  std::vector<BabyPlacement> placements;       // day number -> container

  // Seats the baby for the current day now (no answer or no row: nothing).
  void PlaceForCurrentDay();

 protected:
  void Start() override;                        // schedules PlaceForCurrentDay
};

}  // namespace Game

#pragma once
// BabyAIController: the baby on its own on the floor. It sits, crawls between
// its floor points and now and then cries, on the small state machine
// (small_state_machine.h) with three states tuned by a BabyStateConfig asset:
//
//   idle  --(idleToCrawlChance)-->  crawling  --(crawlToIdleChance)-->  idle
//     \--(else)--> crying --> idle      \--(else)--> crying
//
// The baby pickable switches it off while the baby is carried and on again
// once it is set down (through IBabyWalking); door volumes count the baby by
// this component. At scene start no state runs and the baby is not on the
// ground: it stays as placed (seated by the positioner) until it is first set
// down. A baby without floor points ends each crawl at once into idle.
//
// BabyPositioner: seats the baby in the day's container shortly after the
// scene starts (0.1 s of real time, so the day manager has answered by then).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/characters/small_state_machine.h"
#include "game/player/character_links.h"

namespace engine {
class AssetDatabase;
class Animator;
template <typename T>
class FieldSet;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Game {

// The baby's timings (seconds) and chances (0..1), a data asset.
struct BabyStateConfig {
  float minIdleTime = 2.0f;
  float maxIdleTime = 5.0f;
  float idleToCrawlChance = 0.6f;
  float minCrawlTime = 3.0f;
  float maxCrawlTime = 7.0f;
  float crawlToIdleChance = 0.8f;
  float minCryTime = 2.0f;
  float maxCryTime = 4.0f;
  static void Describe(engine::FieldSet<BabyStateConfig>& f);
};

void RegisterBabyAssetTypes(engine::AssetDatabase& db);

class BabyAIController;

namespace BabyAI {

using Scripts::StateMachine::IState;
using Scripts::StateMachine::StateValidator;

// What every baby state holds: its controller, its allowed targets and its timer.
class BabyStateBase : public IState {
 public:
  explicit BabyStateBase(BabyAIController& baby) : _babyAI(baby) {}
  bool CanTransitionTo(const IState* newState) const override { return validator.CanTransitionTo(newState); }
  float stateTimer = 0.0f;
  float stateDuration = 0.0f;

 protected:
  bool TimeUp();                  // adds the frame time; true once the duration has run out
  BabyAIController& _babyAI;
  StateValidator validator;
};

class IdleState : public BabyStateBase {
 public:
  explicit IdleState(BabyAIController& baby);
  void Enter() override;          // "sit", a duration from the config's idle range
  void Tick() override;           // at the end: crawl with idleToCrawlChance, else cry
  void Exit() override {}
};

class CrawlingState : public BabyStateBase {
 public:
  explicit CrawlingState(BabyAIController& baby);
  void Enter() override;          // "crawl", a duration, the first floor point
  void Tick() override;           // at a point: the next one, or (time up) idle or cry
  void Exit() override {}
  void SetPath();                 // the next floor point, each once per pass
  std::vector<int> availablePathIndices;
};

class CryingState : public BabyStateBase {
 public:
  explicit CryingState(BabyAIController& baby);
  void Enter() override;          // "Baby: Crying", "sit", a duration
  void Tick() override;           // at the end: idle
  void Exit() override {}
};

}  // namespace BabyAI

class BabyAIController : public engine::Component, public IBabyWalking {
 public:
  HOUSE_COMPONENT(BabyAIController)
  static void Describe(engine::FieldSet<BabyAIController>& f);
  BabyAIController();
  ~BabyAIController() override;

  // Which state runs (None before the first EnableAI).
  enum class BabyState { None, Idle, Crawl, Cry };

  // Authored.
  std::vector<engine::Ref<engine::GameObject>> paths;   // floor points to crawl to
  const BabyStateConfig* config = nullptr;              // the defaults when none is set

  // IBabyWalking.
  void DisableAI() override;   // agent off, not on the ground; the state stays
  void EnableAI() override;    // agent on, idle requested, on the ground

  void TransitionToIdle();
  void TransitionToCrawling();
  void TransitionToCrying();

  // State.
  bool isOnGround() const { return isOnGround_; }
  BabyState state() const;
  const BabyStateConfig& Config() const;
  engine::Animator* Animator() const { return animator_.get(); }
  engine::NavMeshAgent* Agent() const { return agent_.get(); }
  engine::Transform& Transform() { return transform(); }
  float Random(float minInclusive, float maxInclusive);  // the characters' seeded draw
  // The states, for tests that look at their timers.
  BabyAI::IdleState& idle() { return *idleState; }
  BabyAI::CrawlingState& crawling() { return *crawlingState; }

 protected:
  void Awake() override;       // finds the agent and the animator on this object
  void Update() override;      // runs the machine while on the ground

 private:
  Scripts::StateMachine::StateMachine stateMachine;
  std::unique_ptr<BabyAI::IdleState> idleState;
  std::unique_ptr<BabyAI::CrawlingState> crawlingState;
  std::unique_ptr<BabyAI::CryingState> cryingState;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> animator_;
  bool isOnGround_ = false;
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

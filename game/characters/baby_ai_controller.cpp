/*
 * Drives a baby that sits, crawls between points and cries, each for a random time, and puts it in
 * its container for the day. The controller owns one object per state for its whole life and ticks
 * the current one from Update, but only between EnableAI and DisableAI. A state picks its duration
 * in Enter and, when done, asks the controller for the next one, so changes go through the
 * controller's TransitionTo methods. BabyPositioner works apart from this and runs shortly after
 * Start.
 */
#include "game/characters/baby_ai_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/baby_container.h"
#include "game/characters/character_random.h"
#include "game/characters/nav_arrival.h"
#include "game/core/event_manager.h"

namespace Game {

// --- BabyStateConfig

void BabyStateConfig::Describe(engine::FieldSet<BabyStateConfig>& f) {
  const engine::FieldRange seconds{0.0, 3600.0};
  const engine::FieldRange chance{0.0, 1.0};
  f.Field("minIdleTime", &BabyStateConfig::minIdleTime, seconds);
  f.Field("maxIdleTime", &BabyStateConfig::maxIdleTime, seconds);
  f.Field("idleToCrawlChance", &BabyStateConfig::idleToCrawlChance, chance);
  f.Field("minCrawlTime", &BabyStateConfig::minCrawlTime, seconds);
  f.Field("maxCrawlTime", &BabyStateConfig::maxCrawlTime, seconds);
  f.Field("crawlToIdleChance", &BabyStateConfig::crawlToIdleChance, chance);
  f.Field("minCryTime", &BabyStateConfig::minCryTime, seconds);
  f.Field("maxCryTime", &BabyStateConfig::maxCryTime, seconds);
}

void RegisterBabyAssetTypes(engine::AssetDatabase& db) { db.RegisterType<BabyStateConfig>("BabyStateConfig"); }

namespace BabyAI {

namespace {

void CrossFade(BabyAIController& baby, std::string_view state, float normalizedDuration) {
  if (engine::Animator* animator = baby.Animator()) animator->CrossFade(state, normalizedDuration);
}

}  // namespace

// Advances the timer as well as testing it, so it may be called only once per tick. Enter has to
// reset the timer, or the next stay would end at once.
bool BabyStateBase::TimeUp() {
  stateTimer += _babyAI.engine().time().deltaTime;
  return stateTimer >= stateDuration;
}

IdleState::IdleState(BabyAIController& baby) : BabyStateBase(baby) {
  // These lists have to agree with the transitions the state's own methods ask for; a new exit
  // needs an entry here too.
  validator.AddAllowedTransition<CrawlingState>();
  validator.AddAllowedTransition<CryingState>();
}

void IdleState::Enter() {
  CrossFade(_babyAI, "sit", 0.5f);
  const BabyStateConfig& c = _babyAI.Config();
  stateDuration = _babyAI.Random(c.minIdleTime, c.maxIdleTime);
  stateTimer = 0.0f;
}

void IdleState::Tick() {
  if (!TimeUp()) return;
  // One roll picks between the two exits: with a chance of 0.7, a roll of 0.4 crawls and a roll of
  // 0.8 cries.
  if (_babyAI.Random(0.0f, 1.0f) < _babyAI.Config().idleToCrawlChance) _babyAI.TransitionToCrawling();
  else _babyAI.TransitionToCrying();
}

CrawlingState::CrawlingState(BabyAIController& baby) : BabyStateBase(baby) {
  validator.AddAllowedTransition<IdleState>();
  validator.AddAllowedTransition<CryingState>();
}

void CrawlingState::Enter() {
  CrossFade(_babyAI, "crawl", 0.1f);
  const BabyStateConfig& c = _babyAI.Config();
  stateDuration = _babyAI.Random(c.minCrawlTime, c.maxCrawlTime);
  stateTimer = 0.0f;
  // Nowhere to crawl: back to sitting rather than waiting for a point that never comes.
  if (_babyAI.paths.empty()) return _babyAI.TransitionToIdle();
  SetPath();
}

// Deals the points like cards: each index is removed when picked, and the list is refilled only
// once it is empty, so no index comes twice in a round. Enter does not clear the list, so a round
// carries on into the next crawl.
void CrawlingState::SetPath() {
  const int count = static_cast<int>(_babyAI.paths.size());
  if (count == 0) return;
  if (availablePathIndices.empty())
    for (int i = 0; i < count; ++i) availablePathIndices.push_back(i);
  const int pick = static_cast<int>(_babyAI.Random(0.0f, 1.0f) * float(availablePathIndices.size()));
  // Random includes its upper end, so a roll of 1.0 over three entries gives 3, one past the last;
  // the clamp makes it 2. A roll of 0.5 gives 1.
  const size_t at = std::min(static_cast<size_t>(pick), availablePathIndices.size() - 1);
  const int index = availablePathIndices[at];
  availablePathIndices.erase(availablePathIndices.begin() + static_cast<std::ptrdiff_t>(at));
  // The list may have been filled when there were more points, hence the bounds check. An index
  // without a live point is used up and sets no destination.
  engine::GameObject* point = index < count ? _babyAI.paths[static_cast<size_t>(index)].get() : nullptr;
  engine::NavMeshAgent* agent = _babyAI.Agent();
  if (point && agent && agent->enabled()) agent->SetDestination(point->transform().position());
}

void CrawlingState::Tick() {
  // The timer runs on every tick but is compared only on arrival, so a leg is never cut short.
  // With a duration of 5 s, arriving after 4 s starts another leg, and the arrival at 9 s ends the
  // crawl.
  stateTimer += _babyAI.engine().time().deltaTime;
  engine::NavMeshAgent* agent = _babyAI.Agent();
  if (_babyAI.paths.empty()) return _babyAI.TransitionToIdle();
  // Without an agent every point counts as reached at once.
  if (agent && agent->enabled() && !ReachedDestination(*agent)) return;
  if (stateTimer < stateDuration) return SetPath();
  if (_babyAI.Random(0.0f, 1.0f) < _babyAI.Config().crawlToIdleChance) _babyAI.TransitionToIdle();
  else _babyAI.TransitionToCrying();
}

// Crying has a single exit, so after it the baby always sits before it can crawl or cry again.
CryingState::CryingState(BabyAIController& baby) : BabyStateBase(baby) { validator.AddAllowedTransition<IdleState>(); }

void CryingState::Enter() {
  engine::LogInfo("Baby: Crying");
  // Plays the same animator state as sitting, but through Play and with no blend time, unlike the
  // other two states.
  if (engine::Animator* animator = _babyAI.Animator()) animator->Play("sit");
  const BabyStateConfig& c = _babyAI.Config();
  stateDuration = _babyAI.Random(c.minCryTime, c.maxCryTime);
  stateTimer = 0.0f;
}

void CryingState::Tick() {
  if (TimeUp()) _babyAI.TransitionToIdle();
}

}  // namespace BabyAI

// --- BabyAIController

void BabyAIController::Describe(engine::FieldSet<BabyAIController>& f) {
  f.Field("paths", &BabyAIController::paths);
  f.Field("config", &BabyAIController::config);
}

// The states keep a reference to this controller from construction on, before Awake has found the
// agent and the animator. Their constructors must therefore not use either.
BabyAIController::BabyAIController()
    : idleState(std::make_unique<BabyAI::IdleState>(*this)),
      crawlingState(std::make_unique<BabyAI::CrawlingState>(*this)),
      cryingState(std::make_unique<BabyAI::CryingState>(*this)) {}

BabyAIController::~BabyAIController() = default;

void BabyAIController::Awake() {
  if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent_ = engine::Ref<engine::NavMeshAgent>(agent);
  if (auto* animator = gameObject().GetComponent<engine::Animator>())
    animator_ = engine::Ref<engine::Animator>(animator);
}

void BabyAIController::Update() {
  // Until EnableAI has run, the state machine is not executed and no timer moves.
  if (isOnGround_) stateMachine.Execute();
}

// Without a config asset, all babies share one set of built-in defaults, so callers need no null
// check.
const BabyStateConfig& BabyAIController::Config() const {
  static const BabyStateConfig kDefaults;
  return config ? *config : kDefaults;
}

float BabyAIController::Random(float minInclusive, float maxInclusive) {
  return RandomFloat(CharacterRandom(engine()), minInclusive, maxInclusive);
}

// Tells the state by the identity of the owned objects; a machine in none of the three reads as
// None.
BabyAIController::BabyState BabyAIController::state() const {
  const auto* current = stateMachine.CurrentState();
  if (current == idleState.get()) return BabyState::Idle;
  if (current == crawlingState.get()) return BabyState::Crawl;
  if (current == cryingState.get()) return BabyState::Cry;
  return BabyState::None;
}

// The state machine keeps its current state and is only no longer ticked, so state() still
// reports, say, Crawl while the baby is off.
void BabyAIController::DisableAI() {
  if (auto* agent = agent_.get()) agent->SetEnabled(false);
  isOnGround_ = false;
}

void BabyAIController::EnableAI() {
  if (auto* agent = agent_.get()) agent->SetEnabled(true);
  // Starts over from sitting with a new timer, whatever the baby did before DisableAI. Ticking is
  // allowed only after that, so an old state gets no further tick.
  TransitionToIdle();
  isOnGround_ = true;
}

void BabyAIController::TransitionToIdle() { stateMachine.ChangeState(idleState.get()); }
void BabyAIController::TransitionToCrawling() { stateMachine.ChangeState(crawlingState.get()); }
void BabyAIController::TransitionToCrying() { stateMachine.ChangeState(cryingState.get()); }

// --- BabyPositioner

void BabyPlacement::Describe(engine::FieldSet<BabyPlacement>& f) {
  f.Field("day", &BabyPlacement::day);
  f.Field("container", &BabyPlacement::container);
}

void BabyPositioner::Describe(engine::FieldSet<BabyPositioner>& f) {
  f.Field("placements", &BabyPositioner::placements);
}

void BabyPositioner::Start() {
  // The wait runs on real time, so a paused or slowed game clock does not hold it up.
  DelayRealtime(kPlaceDelay, [this] { PlaceForCurrentDay(); });
}

void BabyPositioner::PlaceForCurrentDay() {
  // The answer is optional: with no day number the baby stays where it is, as it does when no row
  // names the day. Of two rows for one day, the first counts.
  std::optional<int> day = EventManager::Day::GetDayNum.Ask();
  if (!day) return;
  auto row = std::ranges::find(placements, *day, &BabyPlacement::day);
  if (row == placements.end()) return;
  engine::GameObject* object = row->container.get();
  // A missing object and an object without the interface both end in the warning below.
  IBabyContainer* container = object ? object->GetComponent<IBabyContainer>() : nullptr;
  if (!container) {
    engine::LogWarning("BabyPositioner: the container for day {} is missing; the baby stays where it is", *day);
    return;
  }
  // The container gets the baby's transform and does the placing itself.
  container->SetPosition(transform());
}

}  // namespace Game

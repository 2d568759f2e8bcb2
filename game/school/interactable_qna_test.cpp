/*
 * Starts the question-and-answer test when the player enters the trigger zone and ends an
 * onboarding that still runs; the school components are registered here too.
 */
#include "game/school/interactable_qna_test.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/event_manager.h"
#include "game/player/player_interaction_handler.h"
#include "game/school/emergency_task_manager.h"

namespace Game {

void InteractableQNATest::OnTriggerEnter(const engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  if (!other.gameObject().GetComponentInParent<PlayerInteractionHandler>()) return;
  StartTest();
  // Only a running onboarding is ended here; no answer or a finished one: nothing.
  const auto done = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask();
  // The answer is optional, so its presence is tested before its value is read.
  if (done && !*done) EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
}

void InteractableQNATest::StartTest() {
  // Nothing limits the test to one start: a player who walks in twice leaves the count at 2.
  ++testsStarted_;
  engine::LogInfo("Orv >> QNA test started at {}", name());
}

void RegisterSchoolComponents(engine::ComponentRegistry& registry) {
  registry.Register<InteractableQNATest>();
  registry.Register<EmergencyTaskManager>();
}

}  // namespace Game

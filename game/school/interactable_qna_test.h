#pragma once
// InteractableQNATest: the trigger zone of the question-and-answer test. The
// player walking in (an object carrying the interaction handler) starts the
// test and, while the onboarding answers that it is not done yet, ends the
// onboarding (TutorialOnboarding::CompleteOnboardingTutorial). The test's own
// play comes with the school tasks; until then the start is only logged.
//
//   {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
//   {"type": "InteractableQNATest"}

#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/collision_listener.h"

namespace engine {
class ComponentRegistry;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableQNATest : public engine::Component, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(InteractableQNATest)
  static void Describe(engine::FieldSet<InteractableQNATest>&) {}

  void OnTriggerEnter(const engine::Collider& other) override;

  int testsStarted() const { return testsStarted_; }

 private:
  void StartTest();
  int testsStarted_ = 0;
};

void RegisterSchoolComponents(engine::ComponentRegistry& registry);

}  // namespace Game

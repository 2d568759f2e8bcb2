// The question-and-answer zone ends a running onboarding when the player walks in.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/event_manager.h"
#include "game/player/player_interaction_handler.h"
#include "game/school/interactable_qna_test.h"

namespace Game {
namespace {

// Answers the onboarding query (or not) and counts completions.
class Onboarding : public engine::Component {
 public:
  // Read in OnEnable to decide whether the query gets a listener at all, so it has to be set
  // before the object is activated; nullopt leaves the query unanswered.
  std::optional<bool> answer;
  int completions = 0;
  // The dereference relies on OnEnable registering this handler just when answer holds a value.
  bool Done() const { return *answer; }
  void Complete() { ++completions; }

 protected:
  void OnEnable() override {
    if (answer) Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &Onboarding::Done);
    Listen(EventManager::TutorialOnboarding::CompleteOnboardingTutorial, &Onboarding::Complete);
  }};

struct ZoneCase {
  const char* name;
  std::optional<bool> answer;
  bool player;      // the walker carries the interaction handler
  int completions;  // CompleteOnboardingTutorial raised
  int tests;        // tests started
};

class QnaZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(QnaZone, OnlyThePlayerStartsTheTestAndOnlyARunningOnboardingEnds) {
  const ZoneCase c = GetParam();
  engine::Engine engine;
  engine::PhysicsWorld::Of(engine);
  engine::GameObject& hub = engine.CreateObject("Onboarding");
  // The object stays inactive while the component is added and its answer filled in. On an active
  // object the component would be enabled with an empty answer and would not listen to the query.
  hub.SetActive(false);
  auto& onboarding = hub.AddComponent<Onboarding>();
  onboarding.answer = c.answer;
  hub.SetActive(true);

  engine::GameObject& zone = engine.CreateObject("QnaZone");
  zone.transform().SetPosition({0, 1, 3});
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({2, 2, 2});
  auto& test = zone.AddComponent<InteractableQNATest>();

  engine::GameObject& walker = engine.CreateObject("Walker");
  auto& capsule = walker.AddComponent<engine::CharacterController>();
  capsule.SetCenter({0, 0.9f, 0});
  if (c.player) walker.AddComponent<PlayerInteractionHandler>();
  engine.RunFrames(2, 1.0f / 60.0f);
  // 60 moves of 0.1 take the walker 6 units along z, through the zone placed at z = 3 and out
  // beyond it. Many of these frames lie inside the box, so a count of 1 also shows that staying in
  // the zone does not start the test again.
  for (int frame = 0; frame < 60; ++frame) {
    capsule.Move({0, 0, 0.1f});
    engine.Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(test.testsStarted(), c.tests);
  EXPECT_EQ(onboarding.completions, c.completions);
}

// An unanswered query counts like a finished onboarding: neither raises a completion, yet the test
// still starts.
INSTANTIATE_TEST_SUITE_P(Cases, QnaZone,
                         ::testing::Values(ZoneCase{"OnboardingRunning", false, true, 1, 1},
                                           ZoneCase{"OnboardingDone", true, true, 0, 1},
                                           ZoneCase{"NoOnboarding", std::nullopt, true, 0, 1},
                                           ZoneCase{"NotThePlayer", false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game

#include "tests/support/step_actions.h"

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/pressable.h"
#include "game/core/task_assets.h"
#include "game/player/base_pickable_object.h"
#include "tests/support/input_driver.h"

namespace autoplay {

namespace {

constexpr double kPressPause = 1.0;  // seconds: a HUD press opens its panel, a drop lands

// The HUD button that starts a step, or none.
const char* HudButtonFor(const Game::TaskData& step) {
  if (step.GetInteractionTarget() == Game::InteractionTarget::BuildMode) return "BuildModeButton";
  if (step.GetItemType() == Game::ItemType::TakeSelfie) return "SelfieButton";
  return nullptr;
}

}  // namespace

bool StepActions::StandsOn(const Game::TaskData& step) {
  using Game::InteractionTarget;
  const InteractionTarget target = step.GetInteractionTarget();
  return step.GetTaskType() == Game::TaskType::MoveTo || target == InteractionTarget::SelfieZone ||
         target == InteractionTarget::DeliveryZone;
}

bool StepActions::Act(engine::Engine& engine, const Game::TaskData& step, const Game::BasePickableObject* held,
                      double now, InputDriver& hands) {
  if (now < readyAt_) {
    hands.Release();
    return true;
  }
  if (step.GetTaskType() == Game::TaskType::Talk && held) {
    // A character is talked to with an empty hand: what is held goes down first.
    hands.Release();
    hands.Tap("q");
    lastAction_ = "dropped " + std::string(held->gameObject().name()) + " to talk";
    readyAt_ = now + kPressPause;
    return true;
  }
  if (const char* button = HudButtonFor(step)) {
    // The selfie button shows only on the selfie spot: until it does, the walk there goes on. The build-mode
    // button waits for the task's lead-in; there is nowhere to walk meanwhile.
    engine::Pressable* pressable = engine::FindPressable(engine, button);
    if (!pressable || !pressable->CanBePressed()) {
      if (StandsOn(step)) return false;
      hands.Release();
      return true;
    }
    engine::LogInfo("AutoPlayer: step \"{}\": press {}", step.GetTaskString(), button);
    hands.Release();
    pressable->Press();
    lastAction_ = button;
    readyAt_ = now + kPressPause;
    return true;
  }
  return false;
}

}  // namespace autoplay

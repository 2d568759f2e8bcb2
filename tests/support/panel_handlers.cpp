#include "tests/support/panel_handlers.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/pressable.h"
#include "game/core/experience_ui.h"
#include "game/tasks/tutorial_onboarding.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "tests/support/input_driver.h"

namespace autoplay {

namespace {

// A panel is open while a button only it carries can be pressed.
std::function<bool(engine::Engine&)> Shows(std::string button) {
  return [button = std::move(button)](engine::Engine& engine) { return engine::FindPressable(engine, button) != nullptr; };
}

}  // namespace

PanelHandlers::PanelHandlers() {
  using XpBar = Game::Scripts::Managers::XPSystem::ExperienceUI;
  // The customization tutorial's hand leads through four taps and glides between them.
  Add({"customization tutorial",
                       [](engine::Engine& engine) {
                         return engine.FindObjectOfType<Game::UI_TutorialCustomization>() != nullptr &&
                                Game::UI_TutorialCustomization::CanShow();
                       },
                       {"CustomizationButton", "CategoryTab1", "Nail_Blue", "customizationClose"}, 1.5});
  // The first level-up points at the XP bar: its tap opens the road, which is closed again.
  Add({"experience bar tutorial",
                       [](engine::Engine& engine) {
                         const auto* bar = engine.FindObjectOfType<XpBar>();
                         return bar && bar->isTutorialRunning();
                       },
                       {"ExperienceBar"}});
  Add({"onboarding prompt", Shows("NextButton"), {"NextButton"}});
  // The joystick lesson waits for a first touch; a step with the movement keys is a desktop player's.
  Add({"joystick lesson",
                       [](engine::Engine& engine) {
                         const auto* onboarding = engine.FindObjectOfType<Game::TutorialOnboarding>();
                         return onboarding && onboarding->waitingInput();
                       },
                       {}, 0.6, "w"});
  Add({"level complete", Shows("lcNext"), {"lcNext"}, 1.0});
  Add({"daily reward", Shows("ClaimButton"), {"ClaimButton"}, 1.0});
  Add({"experience road", Shows("xpRoadClose"), {"xpRoadClose"}});
  Add({"customization", Shows("customizationClose"), {"customizationClose"}});
  Add({"popup", Shows("CloseBtn"), {"CloseBtn"}, 1.0});
}

bool PanelHandlers::Act(engine::Engine& engine, double now, InputDriver& hands) {
  for (Handler& handler : handlers_) {
    if (!handler.isOpen(engine)) {
      handler.next = 0;
      continue;
    }
    if (now < readyAt_) return true;  // the panel is up; the last press is still taking effect
    readyAt_ = now + handler.pause;
    if (handler.buttons.empty()) {
      hands.Tap(handler.key);
      lastPressed_ = "key " + handler.key;
      return true;
    }
    const std::string& button = handler.buttons[std::min(handler.next, handler.buttons.size() - 1)];
    if (engine::Pressable* pressable = engine::FindPressable(engine, button)) {
      engine::LogInfo("AutoPlayer: {}: press {}", handler.panel, button);
      pressable->Press();
      lastPressed_ = button;
      if (handler.next + 1 < handler.buttons.size()) ++handler.next;
    }
    return true;
  }
  return false;
}

}  // namespace autoplay

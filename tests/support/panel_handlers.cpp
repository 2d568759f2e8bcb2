#include "tests/support/panel_handlers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/pressable.h"
#include "game/core/experience_ui.h"
#include "engine/world/camera.h"
#include "engine/world/pointer_raycaster_3d.h"
#include "game/meta/spin_wheel_manager.h"
#include "game/minigames/ingredient.h"
#include "engine/ui/button.h"
#include "game/tasks/ui_build_mode.h"
#include "game/tasks/ui_build_mode_items.h"
#include "game/tasks/tutorial_onboarding.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "tests/support/input_driver.h"

namespace autoplay {

namespace {

constexpr std::string_view kScreenTap = "screen";  // a handler's "key" that is a tap on the screen

// The lunchbox station's ingredient waiting for its tap, if one is.
const Game::Scripts::Minigames::Lunchbox::Ingredient* OfferedIngredient(engine::Engine& engine) {
  for (const auto* ingredient : engine.FindObjectsOfType<Game::Scripts::Minigames::Lunchbox::Ingredient>())
    if (ingredient->isTappable() && ingredient->gameObject().activeInHierarchy()) return ingredient;
  return nullptr;
}

// Where a thing in the house shows on the screen, through the camera that takes taps on the house.
std::optional<engine::Vec2> OnScreen(engine::Engine& engine, engine::Vec3 world) {
  for (const engine::PointerRaycaster3D* raycaster : engine.FindObjectsOfType<engine::PointerRaycaster3D>()) {
    const engine::Camera* camera = raycaster->camera();
    if (!camera || !raycaster->enabled() || !camera->IsInView(world)) continue;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return engine::Vec2{screen.x, screen.y};
  }
  return std::nullopt;
}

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
  // The household's panels, each through to its end, as the day's task asks: two goods ordered, the homework
  // marked (a mark is read out before the next statement comes up), a tune, a pose on the stream.
  Add({"phone shop", Shows("shopOrder"), {"shopRowHoney", "shopRowMilk", "shopOrder"}});
  Add({"test check", Shows("checkTrue"), {"checkTrue"}, 1.5});
  Add({"piano", Shows("pianoClose"), {"pianoKey0", "pianoKey2", "pianoKey4", "pianoClose"}});
  Add({"livestream", Shows("streamEnd"), {"streamPose", "streamEnd"}, 1.5});
  // Selfie mode: the picture's results come after the capture; resume closes it.
  Add({"selfie results", Shows("selfieResume"), {"selfieResume"}, 1.0});
  Add({"selfie mode", Shows("selfieCapture"), {"PoseHeart", "selfieCapture"}, 2.0});
  // Build mode: a tile of the category it opens on is picked, then the panel is closed.
  Handler build{"build mode",
                [](engine::Engine& engine) { return engine.FindObjectOfType<Game::UI_BuildMode>() != nullptr; },
                {"ItemTile", "CloseBtn"}, 1.0};
  build.find = [](engine::Engine& engine, const std::string& button) -> engine::Pressable* {
    if (button != "ItemTile") return engine::FindPressable(engine, button);
    // A new look: the tile with a price on it (an ad's is a video); with none affordable, the placed one stays.
    engine::Pressable* placed = nullptr;
    for (Game::BuildModeCategoryItem* tile : engine.FindObjectsOfType<Game::BuildModeCategoryItem>()) {
      engine::Button* pressable = tile->button.get();
      if (!tile->gameObject().activeInHierarchy() || !pressable || !pressable->CanBePressed()) continue;
      if (tile->showsCashBadge()) return pressable;
      if (tile->isMarkedPlaced()) placed = pressable;
    }
    return placed;
  };
  Add(std::move(build));
  // The prize wheel waits for a tap on the screen to spin; it pays and closes by itself.
  Add({"prize wheel",
       [](engine::Engine& engine) {
         const auto* wheel = engine.FindObjectOfType<Game::SpinWheelManager>();
         return wheel && wheel->isWheelActive && wheel->canSpin && !wheel->isSpinning;
       },
       {}, 1.0, std::string(kScreenTap)});
  // The lunchbox station offers its ingredients one by one: each is tapped where it shows.
  Handler lunchbox{"lunchbox ingredient", [](engine::Engine& engine) { return OfferedIngredient(engine) != nullptr; },
                   {}, 1.0, std::string(kScreenTap)};
  lunchbox.tapAt = [](engine::Engine& engine) -> std::optional<engine::Vec2> {
    const auto* ingredient = OfferedIngredient(engine);
    return ingredient ? OnScreen(engine, ingredient->transform().position()) : std::nullopt;
  };
  Add(std::move(lunchbox));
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
      if (handler.key == kScreenTap) {
        const std::optional<engine::Vec2> at = handler.tapAt ? handler.tapAt(engine) : std::nullopt;
        engine::LogInfo("AutoPlayer: {}: tap the screen at {}", handler.panel,
                        at ? fmt::format("({:.0f}, {:.0f})", at->x, at->y) : std::string("its centre"));
        hands.TapScreen(at);
      }
      else hands.Tap(handler.key);
      lastPressed_ = "key " + handler.key;
      return true;
    }
    const std::string& button = handler.buttons[std::min(handler.next, handler.buttons.size() - 1)];
    if (engine::Pressable* pressable =
            handler.find ? handler.find(engine, button) : engine::FindPressable(engine, button)) {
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
